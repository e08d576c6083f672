// The work of the "Peças do Planejamento" window without its widgets: the planning run ("&Gerar Arquivos"),
// the values it sets for its generators, the window's rules for its choices, and the services the generators
// share (the settings, the AUDESP codes of entities and units, the checks of functions and application
// codes, the cancel request).
//
// The window gathers the choices (EscolhasPlanejamento) and hands them to btngerarClick, which reads them
// once; everything the generators need afterwards is read from this object, never from the window.
#pragma once

#include <array>
#include <functional>
#include <string>

#include "planning/Geradores.h"
#include "platform/fb/Value.h"

class TDM;
class LogGeracao;

// The texts of the window's lists, in list order.
inline constexpr std::array<const char*, 2> TIPOS_PACOTE_PLANEJAMENTO = {"INICIAL", "ATUALIZADO"};
inline constexpr std::array<const char*, 3> QUADRIMESTRES_PLANEJAMENTO = {
    "01 - QUADRIMESTRE", "02 - QUADRIMESTRE", "03 - QUADRIMESTRE"};
inline constexpr std::array<const char*, 5> ITENS_PLANEJAMENTO = {"CADASTROS PLANEJAMENTO", "PPA", "LDO",
                                                                  "LOA", "CADASTROS (REENVIO)"};
// The PPA item while the package is initial (no initial PPA file is produced).
inline constexpr const char* ITEM_PPA_INICIAL = "PPA (Arquivo Inicial não é necessário para 2011)";

// The items by index.
enum ItemPlanejamento : int { ITEM_CADASTRO = 0, ITEM_PPA = 1, ITEM_LDO = 2, ITEM_LOA = 3, ITEM_REENVIO = 4 };

// What the user chose on the window when "&Gerar Arquivos" was pressed.
struct EscolhasPlanejamento {
    int tipo = -1;          // 0 "INICIAL", 1 "ATUALIZADO"; -1: none chosen
    int quadrimestre = -1;  // 0, 1, 2 (months 04, 08, 12); -1: none chosen
    std::array<bool, 5> itens{};
};

// How the items of the list stand for a package type (the window's type change).
struct EstadoItens {
    std::array<bool, 5> habilitados{};
    std::array<std::string, 5> textos;
    bool mostraMes = false;  // the quadrimester panel
};

// How a press of "&Gerar Arquivos" ended.
enum class FimPlanejamento {
    Recusada,      // a check before the first file refused it (its message was shown; nothing written)
    Interrompida,  // an item's check stopped it (its message was shown); the earlier items' files stay
    Cancelada,     // "Operação Cancelada pelo Usuário!"
    Erro,          // an error escaped a generator: shown, on its log row and in the findings
    ComErros,      // "Arquivos gerados, verifique os erros encontrados na aba "Log Erros"!"
    Sucesso,       // "Arquivos gerados com sucesso!"
};

// The control a stop sends the user to.
enum class FocoPlanejamento { Nenhum, Itens, Tipo, Mes };

struct ResultadoPlanejamento {
    FimPlanejamento fim = FimPlanejamento::Recusada;
    FocoPlanejamento foco = FocoPlanejamento::Nenhum;
};

class PecasPlanejamento {
  public:
    // geradores: the generators of the run (the program passes GERADORES_PLANEJAMENTO(); tests may pass their
    // own). The log's new rows should start with IMAGEM_PROBLEMA, as this window's legend has it.
    PecasPlanejamento(TDM& dm, LogGeracao& log, GeradoresPlanejamento geradores);
    ~PecasPlanejamento();
    PecasPlanejamento(const PecasPlanejamento&) = delete;
    PecasPlanejamento& operator=(const PecasPlanejamento&) = delete;

    TDM& DM() const { return dm_; }
    LogGeracao& Log() const { return log_; }
    GeradoresPlanejamento& Geradores() { return geradores_; }

    // --- the window's rules --------------------------------------------------------------------------------
    // Type change: every item is unchecked by the window; "INICIAL" (and no choice) hides the quadrimester
    // and disables the PPA item with its initial text; "ATUALIZADO" shows the quadrimester and enables them
    // all.
    static EstadoItens COMBOTIPOChange(int tipo);
    // Item change: without a package type it says "Especifique primeiramente o tipo de pacote!" and answers
    // false (the window then drops the type list down). The item keeps its state either way.
    bool RzCheckList1Change(int tipo);

    // --- the run -------------------------------------------------------------------------------------------
    // Called with true when the first generator is about to run and with false when the run ends, however it
    // ends: the window swaps "&Gerar Arquivos" for "Cancela&r" and holds its inputs back meanwhile.
    std::function<void(bool emAndamento)> AoExecutar;
    // "&Gerar Arquivos": the checks, the checked items in the order Cadastro Planejamento, its resend, PPA,
    // LDO, LOA, and the closing message.
    ResultadoPlanejamento btngerarClick(const EscolhasPlanejamento& escolhas);
    // From the press of "&Gerar Arquivos" until its closing message: the window cannot be closed.
    bool EmAndamento() const { return emAndamento_; }

    // --- the choices of the run, read once at its start ----------------------------------------------------
    const EscolhasPlanejamento& Escolhas() const { return escolhas_; }
    bool Inicial() const { return escolhas_.tipo == 0; }
    // The quadrimester's month: "04", "08", "12"; empty when none is chosen.
    std::string MES() const;
    // 1 to 3; 0 when none is chosen.
    int Quadrimestre() const { return escolhas_.quadrimestre + 1; }

    // --- values of the run (set by its checks; read by the generators) -------------------------------------
    std::string Ano;                     // first four characters of CADCLI.MEXER
    std::string DIRETORIO_XML;           // output folder, as the settings hold it
    std::string CODIGO_SIAFI;            // municipality code (gen:Municipio)
    std::string CODIGO_ENTIDADE_AUDESP;  // AUDESP code of the accounting entity, decimal text (gen:Entidade)
    // The date of gen:DataCriacaoXML (today; tests fix it).
    std::function<fb::Date()> Hoje;
    // The path of a file in the output folder.
    std::string CAMINHO_ARQUIVO(const std::string& arquivo) const;

    // --- services of the generators
    // ------------------------------------------------------------------------- Key B of section A of
    // AUDESP.INI beside the program; empty when the file or the key is missing.
    std::string CAMINHO(const std::string& A, const std::string& B) const;
    // AUDESP code of local entity E; 0 and a finding (prefixed by MODULO) for an empty code, an entity not
    // offered or one without an AUDESP code.
    int RETORNA_ENTIDADE(const std::string& E, const std::string& MODULO);
    // AUDESP code of budget unit E (power and organ) / executing unit E (CODLO); 0 and a finding for a unit
    // not offered or one without an AUDESP code. E is looked up trimmed; the finding shows it as given.
    int RETORNA_UO(const std::string& E, const std::string& MODULO);
    int RETORNA_UE(const std::string& E, const std::string& MODULO);
    // The government function FUNCAO unchanged; a blank one, or one other than 1 to 28 and 99, is a finding
    // and marks the current row with IMAGEM_PROBLEMA. A FUNCAO that is not a whole number:
    // data::ConversionError.
    std::string VALIDA_FUNCAO(const std::string& MODULO, const std::string& FUNCAO);
    // The action code ACAO unchanged.
    std::string VALIDA_ACAO(const std::string& MODULO, const std::string& ACAO);
    // Whether the group of application codes X (a whole number) is one the planning files accept; a refused
    // one is a finding (prefix ONDE) and marks the current row with IMAGEM_ERRO. X not a whole number:
    // data::ConversionError.
    bool VERIFICA_CODIGO_APLICACAO(const std::string& X, const std::string& ONDE);
    // The cancel request: throws data::Abort when "Cancela&r" was pressed.
    void VERIFICA_CANCELAMENTO() const;

  private:
    bool VERIFICACOES(ResultadoPlanejamento& r);
    void EXECUTA(ResultadoPlanejamento& r);
    // Runs one generator call; false when the run must end (a cancel, an error).
    bool GERA(const char* item, ResultadoPlanejamento& r, const std::function<bool()>& gerador);
    void NAO_GERADO(const char* item, bool semGerador);
    bool Para(ResultadoPlanejamento& r, FimPlanejamento fim, const std::string& texto,
              FocoPlanejamento foco = FocoPlanejamento::Nenhum);

    TDM& dm_;
    LogGeracao& log_;
    GeradoresPlanejamento geradores_;
    EscolhasPlanejamento escolhas_;
    bool emAndamento_ = false;
};

// The digits "0" to "9" of the text, in their order / the digits and the commas.
std::string SOMENTE_NUMEROS(const std::string& texto);
std::string SOMENTE_NUMEROS_VIRGULA(const std::string& texto);

// A law number as the planning files write it: the digits of the number typed (a "/" and what follows it in
// the typed number are its year, which `ano` gives) as a whole number of at least four digits, "/" and the
// year: ("12", "2011") and ("12/2011", "2011") give "0012/2011". A number without a digit before its "/" is
// data::ConversionError.
std::string NUMERO_LEI(const std::string& numero, const std::string& ano);
