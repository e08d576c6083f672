// The work of the trial-balance review window without the window: which entities a view covers, which rows
// the opening month shows, the rows and totals of a view, the journal rows on accounts missing from the
// chart, and the period of an account's ledger.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "annual/review/Inconsistencias.h"
#include "platform/fb/Value.h"

class TDM;

namespace revisao {

// A row of the view, amounts in cents (debit positive).
struct LinhaBalancete {
    int mes = 0;
    int64_t ug = 0;
    std::string balco, titco, grupo, tipo, dc, especific;
    int64_t saldoInicial = 0, debito = 0, credito = 0, saldoFinal = 0;
    // "(" + the digits of ESPECIFIC + ")" for an account with current-account kinds.
    std::string CC() const;
    // A final balance against the account's nature.
    bool Invertido() const { return (dc == "C" && saldoFinal > 0) || (dc == "D" && saldoFinal < 0); }
};

// Whether an entity shares its AUDESP code with the client's own entity (or the own entity with another).
struct GrupoEntidade {
    bool codigosIguais = false;  // the user chooses between the entity alone and every entity with the code
    int codaudesp = 0;           // the entity's AUDESP code
};

enum class Abertura { Atual, XmlCarregado, Perguntar };

class RevisaoBalancete {
  public:
    explicit RevisaoBalancete(TDM& dm);

    // For a package 0 view in the state "SP" without grouping by AUDESP code; otherwise codes never count
    // equal.
    GrupoEntidade GRUPO_ENTIDADE(int tipo, const std::string& entidade);
    // The month the opening view of an entity shows: the current opening (0), the closing balances loaded
    // from a file (-1), or the user's choice.
    Abertura MES_ABERTURA(const Visao& v);
    // The rows of the view of month `mes` (the opening's choice already made), ordered by account and unit,
    // and the totals of its analytic accounts.
    std::vector<LinhaBalancete> VISUALIZAR(const Visao& v, int mes, Totais& totais);
    // One line per journal row whose account is missing from the chart. Package 1, like 2, covers the whole
    // journal: the joint view holds every unit's rows.
    std::vector<std::string> CONTAS_SEM_PLANO(const Visao& v);
    // The ledger period of month m: 0 is 1 January; 1 starts on 2 January (the entries of 1 January are the
    // opening); 13 and 14 end on the date of the closing (IE 32 to 34) or final (IE 34) entries. Empty, after
    // telling the user, when the journal has none.
    std::optional<std::pair<fb::Date, fb::Date>> PERIODO_RAZAO(int m);

    int Ano();  // the exercise year

  private:
    TDM& dm_;
};

}  // namespace revisao
