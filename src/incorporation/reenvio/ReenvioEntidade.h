// The register resend of another entity: the Cadastros Contábeis file of one entity and one month holding
// only that entity's loaded registers (the nine ADP_CAD tables) marked for resending in that month. The
// window "Reenvio dos Cadastros Contábeis das Entidades (Exceto Prefeitura)" gathers the month and the entity
// and shows the log; this class does the run and talks to the user only through ui::UserInterface.
//
// The sections are data: per record kind its table and, in the order they are written, its children with the
// column and the rule of each value.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "common/LogGeracao.h"
#include "platform/xml/Binding.h"

class TDM;

namespace reenvio {

// How a value of the row becomes a child of the record.
enum class Regra {
    Texto,           // the column's text, unchanged (an empty element for an empty column)
    TextoNaoVazio,   // the column's text when it is not blank; otherwise no element
    Inteiro,         // the column's value as an integer; NULL gives 0
    Numero,          // the digits of the text as an integer ("0012" gives 12); none, or too many, is an error
    InteiroFundeb,   // an integer child whose name takes "FUNDEB" unless the row's FUNDEB is exactly "N"
    Identificacao,   // the identification choice by the type code: columns "TYPE;NUMBER"
    AtributoTexto,   // an attribute ("Elemento/@Tipo"), as text
    AtributoInteiro  // an attribute, as an integer
};

struct FilhoReenvio {
    const char* caminho;  // "Nome", "Endereco/gen:Logradouro", "Legislacao/@Tipo"
    const char* coluna;
    Regra regra;
};

struct SecaoReenvio {
    const char* elemento;  // the record element, also the text of its log row
    const char* tabela;
    std::vector<FilhoReenvio> filhos;
    std::span<const TXMLChildInfo> (
        *declarados)();  // the record's children as the document model declares them
};
// The nine sections in the order of the run.
const std::vector<SecaoReenvio>& SECOES_REENVIO();

class ReenvioEntidade {
  public:
    ReenvioEntidade(TDM& dm, LogGeracao& log);

    // "Janeiro" to "Dezembro" and "13º Encerramento " (with its blank): the month code is the position plus
    // one; the item's text goes into the file name.
    static const std::vector<std::string>& ITENS_MES();
    // The entities offered: neither generating their own files nor the client's own entity, and every entity
    // whose GERA_AUDESP is not set.
    static std::string SQL_ENTIDADES();

    // ---- the window's controls and fields
    int RzMes = -1;
    std::string editempresa;   // as typed
    std::string labelempresa;  // code, a blank, name
    std::string Entidade;      // the chosen entity's code as read from TABEMPRESA; empty when none is chosen
    // gen:DataCriacaoXML ("YYYY-MM-DD"); empty: today.
    std::string DataCriacao;

    // The entity picked in the look-up.
    void EscolheEntidade(const std::string& empresa, const std::string& nome);
    // Leaving the entity edit. False when the typed code is not an entity offered: the label and Entidade
    // are empty, and the window opens the look-up.
    bool editempresaExit();

    enum class Resultado { Gerado, Recusado, FocoMes, FocoEntidade, Falhou };
    // "Gerar arquivos": the choices checked, then the run.
    Resultado btngerarClick();
    // One run for the month and the entity chosen.
    Resultado Cadastros();

    // The path of the last run's file (set once the name is known).
    const std::string& Arquivo() const { return arquivo_; }

    // One value of AUDESP.INI beside the executable; empty when the file or the key is missing.
    std::string LE_AUDESP_INI(const std::string& secao, const std::string& chave) const;

  private:
    void Secao(const SecaoReenvio& s, TXMLNode raiz, const std::string& mes, int64_t entidade);

    TDM& dm_;
    LogGeracao& log_;
    std::string arquivo_;
};

}  // namespace reenvio
