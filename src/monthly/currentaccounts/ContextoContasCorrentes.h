// The values a Contas Correntes run shares with its current-account generators (the period, the conditions on
// the journal, the document's ContasCorrentes element, the working amounts of the record being computed) and
// the procedures they share: the revenue and expense code mappers, the checks of the accounting modules
// against the journal, the routine-entry check, the nature and absolute value of a balance.
//
// The driver fills one of these per run before the first kind; each generator reads it and writes only the
// working values. Everything the window offers (the log, the codes of entities, the journal-lock bracket, the
// register checks) is reached through the monthly run, `m`.
#pragma once

#include <compare>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "common/Funcoes.h"
#include "model/monthly/ContasCorrentes.h"
#include "platform/fb/Value.h"

class Mensais;
class TDM;
class LogGeracao;

// An amount of the current accounts: a currency value with four decimals, exact. Sums of the journal arrive
// with two decimals; the stored and written amounts are rounded to two.
struct Moeda {
    int64_t dezmilesimos = 0;

    static Moeda De(const fb::Value& v);  // a NULL sum counts as 0
    // Rounded half away from zero to two decimals, as the working tables store and the files write it.
    fb::Decimal Centavos() const { return fb::Decimal{dezmilesimos, 4}.Rescaled(2); }
    std::string Texto() const;  // the 0.00 form of the messages: "1234.50", "-3.00"
    bool Zero() const { return dezmilesimos == 0; }

    Moeda operator+(Moeda o) const { return {dezmilesimos + o.dezmilesimos}; }
    Moeda operator-(Moeda o) const { return {dezmilesimos - o.dezmilesimos}; }
    Moeda& operator+=(Moeda o) {
        dezmilesimos += o.dezmilesimos;
        return *this;
    }
    auto operator<=>(const Moeda&) const = default;
};

// The date as a bound value of the conditions below ("2011-03-31": the database reads it as a date or as
// midnight of a timestamp alike).
std::string TEXTO_DATA_SQL(const fb::Date& d);
fb::Date DIA_SEGUINTE(const fb::Date& d);
// The values of a condition, added to the parameters of a statement.
void PARAMETROS_CONDICAO(const CONDICAO_SQL& c, std::map<std::string, fb::Value>& p);
// Both conditions one after the other, their values together.
CONDICAO_SQL operator+(const CONDICAO_SQL& a, const CONDICAO_SQL& b);

class ContextoContasCorrentes {
  public:
    // Takes the run's month and the client row's exercise; the driver sets the rest.
    explicit ContextoContasCorrentes(Mensais& m);

    Mensais& m;
    TDM& dm;
    LogGeracao& log;

    // --- the run
    // ---------------------------------------------------------------------------------------------
    int mes = 0;        // 1 to 14
    std::string MM;     // "01" to "14"
    std::string MEXER;  // CADCLI.MEXER as text
    bool VINC_AUDESP = false, VINC_CRODES_AUDESP = false, VINC_PREVRECORC_AUDESP = false;
    // First and last day of the period. Months 13 and 14: the day after the closing entry's date and that
    // date (DATA_INICIAL then lies after DATA_FINAL).
    fb::Date DATA_INICIAL, DATA_FINAL;
    // The days whose entries the completeness check looks at: the month's (from its 2nd in January), and in
    // months 13 and 14 the closing date, where the closing entries lie.
    fb::Date INICIO_VERIFICACAO, FIM_VERIFICACAO;
    // The journal's entries of the package's entity (" AND ..." on CONDIA_TCE.UG): a condition of every query
    // of the kinds on the balances before the period and the movement.
    CONDICAO_SQL ENTIDADE;
    // " AND ..." conditions on CONDIA_TCE: the movement's dates; the entry kinds of the balances before the
    // period and of the movement. Dates are bound values: CC_INI (DATA_INICIAL) and CC_FIM (the day after
    // DATA_FINAL, so that an entry of the last day counts also when DATAE holds a time).
    CONDICAO_SQL FILTRO_PERIODO, FILTRO_IE_ANTERIOR, FILTRO_IE_PERIODO;
    // The beginnings of the account codes the period leaves out of the movement (the final closing's budget
    // controls); the run's FILTRO_CONTA is the same list as a condition.
    std::vector<std::string> CONTAS_FORA;
    mensal::TXMLListaContasCorrentes_t LISTA_CC;

    // --- working values of the record being computed
    // -----------------------------------------------------------
    Moeda SALDO_ANTERIOR, MOV_CREDITO, MOV_DEBITO;
    bool ERRO_CC = false;  // the findings of the kind being generated
    TXMLNode REGISTRO_CC;  // the record just added

    // --- shared procedures
    // ------------------------------------------------------------------------------------- A revenue code
    // (with or without separators) as the court's eight digits, through the revenue chart (accounts beginning
    // "4"). Found: X := the digits and true. Not placed: X := its first eight digits, the current log row
    // gets the findings image and false; the caller writes its own line.
    bool DEVOLVE_CODRE(std::string& X);
    // An expense account ("3" and the eight digits of the classification) as its eight-digit category through
    // the expense chart; a synthetic account (TIPO "S") is never an answer. X unchanged on failure.
    bool DEVOLVE_CATEC(std::string& X);
    // A record of a generator: account, opening balance, credits, debits, closing balance. Nothing is done
    // with it here; an installation that audits the records hooks in at this point.
    void SALVA(const std::string& BALCO, Moeda SI, Moeda C, Moeda D, Moeda SA);
    // Whether a cancel is pending; asks nothing.
    bool CANCELA() const;
    // The period's budget revenue of the modules against the journal's revenue movement / the committed
    // budget expense against the journal's commitment movement; a difference is a block of findings and
    // false.
    bool CONFERE_RECEITAS_DIARIO();
    bool CONFERE_DESPESAS_DIARIO();
    // Months 1 to 12: false, with its block of findings and its message, when the routine entries are not
    // posted up to the month's last day (CADCLI.TRAVA).
    bool VERIFICA_ROTINA_DIARIO();
    // "D" for a positive balance, "C" for a negative one; a zero balance takes the nature of the account's
    // class (first digit odd "D", even "C": 1, 3, 5, 7, 9 and 2, 4, 6, 8, 0).
    static std::string NATUREZA_SALDO_CC(const std::string& conta, Moeda valor);
    static Moeda VALOR_ABSOLUTO_CC(Moeda valor);
    // Months 2 to 13: the earlier movement is not part of the period's (the movement query holds only the
    // period); January and month 14 keep it, to take it out of the cumulative movement.
    void ZERA_MOVIMENTO_ANTERIOR();
    // Rewrites the journal's revenue codes (every entity and date) into their mapped form, inside the
    // journal-lock bracket; an empty code is told to the user once per account. The codes are those of
    // CODRES_DO_DIARIO when the run read them already, otherwise read here.
    void CORRIGE_CODRE();
    // The journal's distinct revenue codes that CORRIGE_CODRE looks at (neither NULL nor beginning with "9"),
    // in the database's order, as the run's one pass over the journal found them.
    std::optional<std::vector<std::string>> CODRES_DO_DIARIO;
    // True when the run's pass over the journal found no entry up to the period's end whose revenue code
    // has separators or ten characters or more, and no code was rewritten since: the revenue kind then has
    // nothing to cut and needs no scan of the journal. False when unknown.
    bool SEM_CODIGOS_SEPARADOS = false;

    // Movement groups of later kinds read along with an earlier kind's, whose query was the same but for the
    // kind's mark (see GeradorContaCorrente.cpp): by kind, the query and values it would have read them with,
    // its columns' names and its groups in the order read, as places in rows packed once for all the kinds.
    struct GruposAdiantados {
        std::string consulta;
        std::map<std::string, fb::Value> parametros;
        std::vector<std::string> colunas;
        std::shared_ptr<const std::vector<std::string>> linhas;
        std::vector<uint32_t> grupos;
    };
    std::map<int, GruposAdiantados> GRUPOS_ADIANTADOS;

    // The AUDESP code of a local entity, looked up once per code in the run.
    int ENTIDADE_AUDESP(const std::string& ug);

  private:
    // The chart's accounts of a class (BALCO -> TIPO), read once per run from the data module's chart set.
    const std::unordered_map<std::string, std::string>& Plano(bool receita);
    bool Mapeia(bool receita, std::string& K);
    bool Confere(bool receita);

    std::unordered_map<std::string, std::string> receitas_, despesas_;
    bool receitasLidas_ = false, despesasLidas_ = false;
    std::unordered_map<std::string, int> entidades_;
};
