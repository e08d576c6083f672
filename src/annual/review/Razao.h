// The ledger ("razão") of the journal CONDIA_TCE: per account, the balance before the period, every entry of
// the period with its running balance, and the period's totals; and its printed report.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/fb/Value.h"
#include "platform/report/Report.h"

class TDM;

namespace revisao {

// What the ledger covers; empty texts and missing dates are not conditions.
struct FiltroRazao {
    std::string balco;    // account
    std::string empresa;  // entity (CONDIA_TCE.UG)
    std::optional<fb::Date> de, ate;
    std::string vingrupo, vincodigo;  // patterns of the application code (LIKE)
    std::string nomeGrupo, nomeCodigo;
};

struct LancamentoRazao {
    int64_t ug = 0;
    std::string datae;  // DD/MM/YYYY
    std::string discri;
    int64_t debito = 0, credito = 0;  // cents
    int64_t saldo = 0;                // running balance after the entry, debit positive
    std::string dc;                   // "D" when the running balance is 0 or more, else "C"
};

struct ContaRazao {
    std::string balco, natureza, titco;
    int64_t saldoAnterior = 0;
    std::string dcAnterior;
    std::vector<LancamentoRazao> lancamentos;
    int64_t debitos = 0, creditos = 0;

    // The period's result: debits less credits when positive ("D"), credits less debits when positive ("C"),
    // none when they are equal.
    int64_t Resultado() const { return debitos > creditos ? debitos - creditos : creditos - debitos; }
    std::string NaturezaResultado() const {
        return debitos > creditos ? "D" : (creditos > debitos ? "C" : "");
    }
};

class Razao {
  public:
    explicit Razao(TDM& dm);
    std::vector<ContaRazao> LANCAMENTOS(const FiltroRazao& f);
    // The report of the accounts: one group per account, each on a new page.
    report::Report RELATORIO(const FiltroRazao& f, const std::vector<ContaRazao>& contas);

  private:
    TDM& dm_;
};

// The journal entries booked on synthetic (title) accounts; an empty report means none.
report::Report LANCAMENTOS_EM_TITULOS(TDM& dm, int* quantos = nullptr);

}  // namespace revisao
