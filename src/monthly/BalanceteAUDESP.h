// The monthly trial balance ("balancete"): the table CONPLA_TCE_MES, one row per month, unit and account with
// the opening balance, the month's credits and debits and the closing balance (balances signed, debit
// positive), rebuilt from the journal CONDIA_TCE and the chart of accounts CONPLA_TCE.
//
// The work of the balancete review window without the window: the Contas Contábeis builder of the monthly run
// computes through it headless, and the review window shows its working set and recomputes through it.
#pragma once

#include <map>
#include <optional>
#include <string>

#include "platform/data/DataSet.h"

class TDM;

class BalanceteAUDESP {
  public:
    explicit BalanceteAUDESP(TDM& dm);

    // Whether one entity's computation covers every unit whose entity shares its AUDESP code. The monthly run
    // lets the computation decide it from the client's options (DECIDE_MESMO_CODAUDESP): the state is "SP",
    // the scope is one entity and CADCLI.ADP_TIPOBALANC is "G", and the entity shares the own entity's code.
    // The review window asks the user and sets CALCULA_MESMO_CODAUDESP and CODAUDESP itself.
    bool DECIDE_MESMO_CODAUDESP = false;
    bool CALCULA_MESMO_CODAUDESP = false;
    int CODAUDESP = 0;  // AUDESP code (TABEMPRESA.CODAUDESP) of the entity being computed

    // The month's rows joined to their chart accounts: MES, UG, BALCO, SALDO_INICIAL, TITCO, CREDI, DEBIT,
    // SALDO_FINAL, GRUPO, TIPO, D_C, ESPECIFIC and the calculated CC ("(" + the kinds' digits + ")"). Only
    // CONPLA_TCE_MES is written back, keyed by (BALCO, UG, MES); a refused row is reported and ends the
    // apply.
    data::DataSet cdsbalancete;
    // The statement behind it; each view appends its condition on A (CONPLA_TCE_MES) and B (CONPLA_TCE).
    static constexpr const char* SQL_BALANCETE =
        "SELECT A.*,B.GRUPO,B.TIPO,B.D_C,B.TITCO,B.ESPECIFIC FROM CONPLA_TCE_MES A INNER JOIN CONPLA_TCE B "
        "ON A.BALCO=B.BALCO";

    // Rebuilds month MES (0 opening day, 1-12, 13 partial closing, 14 final closing) for the scope TIPO:
    //   0 one entity (ENTIDADE, the local code as text; with CALCULA_MESMO_CODAUDESP also every unit whose
    //     entity carries CODAUDESP), results per unit;
    //   1 every unit (rows with UG other than 0), results per unit;
    //   2 consolidated: the whole journal summed into rows with UG 0.
    // Rows of units outside the scope (other entities' loaded rows among them) are never touched.
    // The delete of the scope's rows and the rows computed are one transaction: true when it was committed;
    // false after a stop (chart without parent levels, month 13 or 14 without closing entries, a row the
    // database refuses), each told to the user, with the month's rows of the scope left as they were.
    // A database error is thrown, after the same rollback.
    bool CALCULA_BALANCETE(int MES, int TIPO, const std::string& ENTIDADE);

    // The closing date of months 13 and 14, one rule for the trial balance and the current accounts: the day
    // of the final-closing entries (kind 34) of the entities the computation covers, the latest when they lie
    // on several days (they all lie on 31 December once the monthly run has cleaned the entity's). `entidades`
    // limits the journal's lines (" AND " + a condition on CONDIA_TCE.UG, with its values in `parametros`);
    // empty: every entity. Empty when there is none.
    static std::optional<fb::Date> DATA_ENCERRAMENTO(TDM& dm, const std::string& entidades = {},
                                                     const std::map<std::string, fb::Value>& parametros = {});

  private:
    void DECIDE_CODAUDESP(int TIPO, int64_t entidade);
    TDM& dm_;
};
