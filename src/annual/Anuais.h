// The work of the "Contas Anuais" window without its widgets: the annual run ("&Gerar Arquivos"), the values
// it sets for its two generators (the balances file and the bank reconciliation file), and the services they
// call (the generation log, the settings, the entity codes, the bank check).
//
// The window gathers the choices (EscolhasAnuais) and hands them to btngerarClick, which reads them once;
// the generators read everything else from this object, never from the window.
#pragma once

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "common/ExecucaoGeracao.h"
#include "platform/fb/Value.h"

class TDM;
class LogGeracao;

// The texts of the window's lists, in list order.
inline constexpr std::array<const char*, 2> PACOTES_ANUAIS = {"ISOLADO", "CONJUNTO"};
inline constexpr std::array<const char*, 5> ARQUIVOS_ANUAIS = {
    "BALANÇOS", "CONCILIAÇÃO BANCÁRIA", "CONTRATOS DE CONCESSÃO (INTERAÇÃO DIRETA NO SITE DO AUDESP)",
    "MAPA DE PRECATORIOS (INTERAÇÃO DIRETA NO SITE DO AUDESP)",
    "RELATÓRIO DE ATIVIDADES (INTERAÇÃO DIRETA NO SITE DO AUDESP)"};
enum ItemAnual { ITEM_BALANCOS = 0, ITEM_CONCILIACAO = 1 };

// What the user chose on the window when "&Gerar Arquivos" was pressed.
struct EscolhasAnuais {
    int pacote = -1;              // 0 "ISOLADO", 1 "CONJUNTO"; -1: none
    std::string entidade;         // local code of the chosen entity (TABEMPRESA.EMPRESA); empty: none
    std::array<bool, 5> itens{};  // the ticked items of "Arquivos Anuais"
};

// How a press of "&Gerar Arquivos" ended.
enum class FimAnual {
    Recusada,   // a check before the run refused it (its message was shown; nothing was generated)
    Cancelada,  // "Operação Cancelada!!!"
    ComErros,   // "Existem Arquivos Gerados com Erro!!!": a file was not written or has findings
    Limpa,      // "Arquivos gerados com sucesso!"
};

// How one generator ended.
enum class FimGerador {
    Gerado,     // its file was written
    Falhou,     // its file was not written (the reason is in the log or was shown); the run goes on
    Cancelado,  // the user's cancel stopped it: the run stops
};

// An entity as the window shows it: code and name.
using EntidadeAnual = EntidadeEscolhida;

// AoExecutar (shared with the monthly run): the window swaps "&Gerar Arquivos" for "Cancela&r" while a run is
// in progress.
class Anuais : public ExecucaoGeracao {
  public:
    Anuais(TDM& dm, LogGeracao& log);
    ~Anuais();

    // The generators of a run (the program's own by default; tests may put theirs in place).
    std::function<FimGerador(Anuais&)> GERA_BALANCOS, GERA_CONCILIACAO;

    // --- the run
    // "&Gerar Arquivos": the checks, the generators of the ticked items, the end. An exception of a generator
    // passes through after the restoring step.
    FimAnual btngerarClick(const EscolhasAnuais& escolhas);

    // --- the choices of the run, read once at its start
    const EscolhasAnuais& Escolhas() const { return escolhas_; }
    bool Conjunto() const { return escolhas_.pacote == 1; }
    std::string TextoPacote() const;  // "ISOLADO" / "CONJUNTO"

    // --- values of the run (set by the run; read and written by the generators)
    std::string TCE;                  // AUDESP code of the chosen entity, decimal text ("0" without one)
    std::string ANO;                  // CADCLI.MEXER
    std::string DATAINI;              // "01.01." + ANO
    std::string DATAFIM;              // "31.12." + ANO
    std::string SIAFI;                // the municipality's code (4 characters)
    std::string ENTIDADE;             // local code of the chosen entity; empty when none
    std::string CODAUDESP;            // AUDESP code of the chosen entity, only when grouping by AUDESP code
    std::string DIRETORIO_XML;        // the output folder, ending with the path separator
    bool ERROGERAL = false;           // a generator reported an error (or wrote no file) in this run
    bool GERA_CODIGO_AUDESP = false;  // CADCLI.ADP_TIPOBALANC = 'G': entities grouped by AUDESP code
    // The exercise as a number (ANO); a year that is not a number stops the run with its error.
    int AnoExercicio() const;

    // The condition that limits a column of local entity codes to the run's entity (the chosen one, or every
    // one of its AUDESP code when grouping); its value goes into p (:EMP or :COD).
    std::string FILTRO_ENTIDADE(const std::string& coluna, std::map<std::string, fb::Value>& p) const;

    // --- settings and codes (CAMINHO and RETORNA_ENTIDADE are shared with the monthly run)
    // The bank code check of the registers file (an empty code becomes "001").
    static bool VALIDA_BANCO(std::string& E);
    // The month's name, 1 to 12 ("MARCO" without cedilla), "ENCERRAMENTO" for 13; empty for any other.
    static std::string RETORNA_NOME_MES(int MES);

    // --- the window's entity choice
    // Whether the entities are grouped by AUDESP code (CADCLI.ADP_TIPOBALANC = 'G'): read when the window
    // is shown and again at every run.
    // The own entity, the entities that may be chosen and their look-up are shared with the monthly run.
    void FormShow();

  private:
    void RecarregaCliente();

    EscolhasAnuais escolhas_;
};
