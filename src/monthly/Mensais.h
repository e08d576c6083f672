// The work of the "Movimentos Contábeis" window without its widgets: the monthly run ("&Gerar Arquivos"),
// the values it sets for its builders, and the services the builders and the current-account generators call
// (the generation log, the settings, the entity and unit codes, the journal locks, the register checks).
//
// The window gathers the choices (EscolhasMensais) and hands them to btngerarClick, which reads them once;
// everything the builders need afterwards is read from this object, never from the window.
#pragma once

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "common/ExecucaoGeracao.h"
#include "common/Funcoes.h"
#include "monthly/Construtores.h"
#include "platform/data/DataSet.h"
#include "platform/fb/Value.h"

class TDM;
class LogGeracao;

// The texts of the window's lists (month, package, documents), in list order.
inline constexpr std::array<const char*, 14> MESES_MENSAIS = {"Janeiro",
                                                              "Fevereiro",
                                                              "Março",
                                                              "Abril",
                                                              "Maio",
                                                              "Junho",
                                                              "Julho",
                                                              "Agosto",
                                                              "Setembro",
                                                              "Outubro",
                                                              "Novembro",
                                                              "Dezembro",
                                                              "13º Encerramento Parcial",
                                                              "14º Encerramento Final"};
inline constexpr std::array<const char*, 2> PACOTES_MENSAIS = {"BALANCETE-ISOLADO", "BALANCETE-CONJUNTO"};
inline constexpr std::array<const char*, 3> DOCUMENTOS_MENSAIS = {
    "CADASTROS-CONTABEIS", "CONTA-CONTABIL", "CONTA-CORRENTE (Detalhamento das Contas Contabeis)"};

// What the user chose on the window when "&Gerar Arquivos" was pressed.
struct EscolhasMensais {
    std::string empresa;               // local code of the chosen entity (TABEMPRESA.EMPRESA); empty: none
    int mes = 0;                       // 1 to 12, 13 (partial closing), 14 (final closing); 0: none
    int pacote = -1;                   // 0 "BALANCETE-ISOLADO", 1 "BALANCETE-CONJUNTO"; -1: none
    std::array<bool, 3> documentos{};  // CADASTROS-CONTABEIS, CONTA-CONTABIL, CONTA-CORRENTE
};

// How a press of "&Gerar Arquivos" ended.
enum class FimMensal {
    Recusada,       // a check before the run refused it (its message was shown; nothing was generated)
    Cancelada,      // "Operação cancelada pelo usuário!"
    ComErros,       // files written, findings in "Log Erros"; nothing registered, the lock left
    Limpa,          // "Arquivos gerados com sucesso!": registered in DESCRITOR, the lock advanced
    ErroDescritor,  // "Erro ao Gravar a Tabela Descritor!": nothing registered, the lock left
};

// The control a refused check sends the user to.
enum class FocoMensal { Nenhum, Pacote, Mes, Documentos };

struct ResultadoMensal {
    FimMensal fim = FimMensal::Recusada;
    FocoMensal foco = FocoMensal::Nenhum;
};

// An entity as the window shows it: code and name.
using EntidadeMensal = EntidadeEscolhida;

// AoExecutar (shared with the annual run): the window also shows the elapsed time while a run is in progress.
class Mensais : public ExecucaoGeracao {
  public:
    // geradores: the builders of the run (the program passes GERADORES_MENSAIS(); tests their own).
    Mensais(TDM& dm, LogGeracao& log, GeradoresMensais geradores);
    ~Mensais();

    GeradoresMensais& Geradores() { return geradores_; }

    // --- hooks of the window
    // Opens the entity-file loader in previous-year mode (the chosen entity's final-closing file of the last
    // exercise is not registered). Empty: the loader does not exist yet.
    std::function<void()> CarregaXmlAnoAnterior;

    // --- the run
    // "&Gerar Arquivos": the checks, the builders of the checked documents, the end. Exceptions of a builder
    // pass through (after the restoring step).
    ResultadoMensal btngerarClick(const EscolhasMensais& escolhas);

    // The checks before a run, without running it: on success (fim Limpa) every value of the run below is
    // set, as a builder expects it. btngerarClick calls it first; a builder's tests call it to set the scene.
    ResultadoMensal PREPARA(const EscolhasMensais& escolhas);

    // --- the choices of the run, read once at its start
    const EscolhasMensais& Escolhas() const { return escolhas_; }
    int Mes() const { return escolhas_.mes; }  // 1 to 14
    std::string MM() const;                    // the month in two digits, "01" to "14"
    std::string TextoMes() const;              // as the month list shows it ("Março")
    std::string TextoPacote() const;           // "BALANCETE-ISOLADO" / "BALANCETE-CONJUNTO"

    // --- values of the run (set by the run and the Contas Correntes driver; read by builders and generators)
    std::string Ano;                     // first four characters of CADCLI.MEXER
    std::string EMPRESA_SELECIONADA;     // local code of the chosen entity
    std::string DIRETORIO_XML;           // output folder, ending with the path separator
    std::string CODIGO_SIAFI;            // municipality code (gen:Municipio)
    std::string CODIGO_ENTIDADE_AUDESP;  // AUDESP code of the package's entity, decimal text (gen:Entidade)
    bool ANULA_REPNUM = false;           // CADCLI.ANULAREPNUM = 'S'
    bool CARREGA_XML_ATIVO = false;      // CADCLI.CARREGA_XML = 'S'
    bool BALANCETE_CONJUNTO = false;     // the joint package
    bool CALCULA_ENTIDADE = false;       // the own entity's detail is computed from the journal
    bool BALANCETE_CONSOLIDADO = false;  // never set: no package of this program is consolidated
    bool gravatabela = false;            // the generators rebuild their working tables
    bool GERA_CODIGO_AUDESP = false;     // entities grouped by AUDESP code (CADCLI.ADP_TIPOBALANC = 'G')
    std::string CODAUDESP;               // grouping by AUDESP code: the chosen entity's code
    std::string CAMPO_ENTIDADE_AUDESP;   // " CONDIA_TCE.UG " or, grouping, " TABEMPRESA.CODAUDESP "
    bool VERIFICA_DETALHAMENTO = false;  // months 12 to 14: the zero-account detail check runs
    CONDICAO_SQL FILTRO_DETALHAMENTO;    // month 12: the accounts beginning "295"; the driver adds to it
    // Set by the Contas Correntes driver.
    bool verificasaldo = false;
    bool CONVERSAO_DIARIO = false;
    CONDICAO_SQL FILTRO_CONTA, FILTRO_VERIFIC;

    // --- settings and codes (CAMINHO and RETORNA_ENTIDADE are shared with the annual run)
    // Local code of AUDESP code E: an entity of type 1 first, then the first in code order; 0 when none.
    int RETORNA_ENTIDADE_ZUNT(const std::string& E);
    // AUDESP code of budget unit E (power and organ) / executing unit E (CODLO); a unit not configured shows
    // its message and gives 0.
    int RETORNA_UO(const std::string& E);
    int RETORNA_UE(const std::string& E);

    // --- the window's entity choice: shared with the annual run

    // --- journal locks
    // X := CADCLI.TRAVADIARIO as text ("" for none); a lock is then lifted (NULL).
    void TIRA_TRAVADIARIO(std::string& X);
    // Writes X back into CADCLI.TRAVADIARIO (nothing when X is empty).
    void POE_TRAVADIARIO(const std::string& X);
    // The same two on CADCLI.TRAVA.
    void TIRA_TRAVA(std::string& X);
    void POE_TRAVA(const std::string& X);
    // The lock bracket: every change of this program to CONDIA_TCE runs inside it. The lock is lifted, the
    // change runs and the lock is put back, all in one transaction (the one in progress, or one of its own
    // that commits at the end): no other program ever sees the journal without its lock, and a change that
    // fails leaves the lock as it was before the failure goes on to the caller.
    void ALTERA_DIARIO(const std::function<void()>& alteracao);
    // After a clean run: moves CADCLI.TRAVADIARIO to the end of the run's month (months 1 to 12; 31 December
    // for month 13; month 14 leaves it), unless the lock already lies later. A lock that existed and moved is
    // announced ("SEGURANÇA AUDESP").
    void TRAVA_DIARIO();

    // --- register checks and formatters
    // Whether X (a group of application codes, read as an integer) is accepted by the court; a refused group
    // is a finding (prefix ONDE) and marks the current log row; so is an empty X. X another text that is not
    // an integer: data::ConversionError.
    bool VERIFICA_CODIGO_APLICACAO(const std::string& X, const std::string& ONDE);
    // Whether group X may have split Y ("001"/"001" is the old form of 110/"000"); a refused split (or an
    // empty group) is a finding.
    bool VERIFICA_DESDOBRO_CODIGO_APLICACAO(const std::string& X, const std::string& Y,
                                            const std::string& ONDE);
    // State code (upper case; empty becomes "SP") / bank code (empty becomes "001") checked against the
    // court's lists.
    static bool VALIDA_UF(std::string& E);
    static bool VALIDA_BANCO(std::string& E);
    // The numbers of a bank account as the court's files carry them when no numbers of the court's own were
    // kept for it (the DESCON columns ..._XML): the account is the digits of its code without the last
    // character, which is its check digit (upper case); the agency is its first four digits with zeros in
    // front up to five characters, and its check digit the digit after those four ("0" when there is none):
    // "1234-5" gives 01234 and 5. The registers file and the bank reconciliation file derive them alike.
    struct NUMEROS_BANCARIOS {
        std::string ContaCorrente, DVContaCorrente, Agencia, DVAgencia;
    };
    static NUMEROS_BANCARIOS DERIVA_NUMEROS_BANCARIOS(const std::string& CONTA, const std::string& AGENCIA);
    // A contract or agreement number as "number/year" (the year from its last two characters, or Ano).
    std::string FORMATA(const std::string& E) const;
    // The number of a commitment as the files write it: repeated numbers of types "DA" (and "AN" when
    // ANULA_REPNUM) get a suffix counting the earlier ones.
    std::string DEVOLVE_NUMERO_EMPENHO(const std::string& TPEM, const std::string& NEMPG,
                                       const fb::Date& DATA);
    // Masks the suppliers' tax documents (DESFOR.INSMF): 11 digits as a CPF, 14 as a CNPJ; fewer than 10
    // digits clear it; other lengths stay as stored.
    void CORRIGE_DOCUMENTOS_FORNECEDORES();
    // The masked document, or nothing (NULL) for a document of fewer than 10 digits.
    static std::optional<std::string> FORMATA_CPF_CNPJ(const std::string& S);

    // The court's lists.
    static const char* LISTA_UF;
    static const char* LISTA_BANCOS;

    // The condition that limits a column of local entity codes to the package's entities (the chosen one, or
    // every one of its AUDESP code); its value goes into p (:EMP or :COD).
    std::string CONDICAO_UG(const std::string& coluna, std::map<std::string, fb::Value>& p) const;

  private:
    // The steps of the run.
    void EXECUTA();
    FimMensal FINALIZA();
    void GERA_CADASTROS();
    void GERA_CONTA_CONTABIL();
    void GERA_CONTA_CORRENTE();
    void VERIFICA_SALDO_ZERO_DETALHADO();
    // Other live entities of the joint package without their file of the month (kind "CONTABIL"/"CORRENTE").
    void VERIFICA_ENTIDADES_CONJUNTO(const std::string& tipo, bool incluiSemCodigo);
    // The entities whose DESCRITOR rows the run writes: the chosen one, or every one of its AUDESP code.
    std::vector<std::string> ENTIDADES_DO_PACOTE();
    // Deletes the month's DESCRITOR rows of one kind (the chosen entity, or every entity of its code).
    void APAGA_DESCRITOR(const std::string& tipo, bool doGrupo);
    std::string MES_EXERCICIO_DESCRITOR(const std::string& alias);
    void VERIFICA_TIPOS_ILEGIVEIS();
    // A document the run wanted and did not get.
    void NAO_GERADO(int documento, bool semGerador);
    void RecarregaCliente();
    fb::Date FIM_REFERENCIA() const;
    int AnoExercicio() const;

    GeradoresMensais geradores_;
    EscolhasMensais escolhas_;
    std::array<bool, 3> gerados_{};  // the files written by this run
    std::string mexer_;              // CADCLI.MEXER as text
    data::DataSet CdsDescritor;
    std::string erroDescritor_;  // the server's text of a DESCRITOR row that could not be written
};

// A postal code of 8 digits written "99.999-999" (S rewritten); false and S unchanged otherwise.
bool FORMATA_CEP(std::string& S);
