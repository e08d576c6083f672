// The consistency checks of the trial-balance review: the month's trial balance (CONPLA_TCE_MES joined to the
// chart CONPLA_TCE) against the court's validation rules and the system's own alerts. Every finding is a set
// of lines of text for the review window's findings panel; nothing is written to the database.
#pragma once

#include <string>
#include <vector>

class TDM;

namespace revisao {

// What the review window shows: month (0 opening, 1-12, 13, 14), package (0 one entity, 1 joint, 2
// consolidated) and the entity's local code (package 0). With mesmoCodigo the view covers every entity whose
// AUDESP code is codaudesp.
struct Visao {
    int mes = 0;
    int tipo = 0;
    std::string entidade;
    bool mesmoCodigo = false;
    int codaudesp = 0;
};

// Sums of the analytic accounts of a view, in cents (the totals line of the window).
struct Totais {
    int64_t saldoInicial = 0, credito = 0, debito = 0, saldoFinal = 0;
};

// "#,##0.00" with "," between thousands and "." before the cents; cents in, text out.
std::string Valor(int64_t centavos);

class Inconsistencias {
  public:
    explicit Inconsistencias(TDM& dm);

    // The totals of the view: the analytic accounts' rows of the month under the view's entity condition.
    Totais SALDOS(const Visao& v);

    // Runs the checks on the view with the view's totals; clears memo first and fills it. True when a finding
    // was written.
    bool INCONSISTENCIAS(const Visao& v, std::vector<std::string>& memo);

    // Set by the payables comparisons with the accounting module when the journal's payables balance differs;
    // kept from one call to the next of the same window.
    bool ERRO_SALDO_RESTOS = false;

  private:
    TDM& dm_;
};

}  // namespace revisao
