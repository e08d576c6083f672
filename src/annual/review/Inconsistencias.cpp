/*
 * Runs the trial-balance checks of one view (month, entity and view type) and turns each failed
 * check into lines of a memo. SALDOS sums the view's totals first, then a short-lived Checagem
 * takes them through numbered steps chosen by state, year and month. The steps share one dataset,
 * q_, so the rows of one query are gone once the next opens. They also share the entity condition
 * condUG_, which is set after the totals are tested and before the first trial-balance query.
 * Rules kept as data live in tables; the result is true when at least one step raised a flag.
 */
#include "annual/review/Inconsistencias.h"

#include <cstdio>
#include <cstdlib>
#include <map>
#include <utility>

#include "common/Funcoes.h"
#include "database/TDM.h"
#include "monthly/TiposIlegiveis.h"
#include "platform/data/DataSet.h"
#include "platform/ui/UserInterface.h"

namespace revisao {

// Formats cents with a comma between thousands and a dot before the cents. For example, -123456789
// gives the whole part 1234567, grouped as 1,234,567, and the rest 89, so the text is
// -1,234,567.89. A value under one unit keeps its zero: 5 gives 0.05.
std::string Valor(int64_t centavos) {
    bool negativo = centavos < 0;
    // The negation is done in unsigned arithmetic because the lowest int64_t has no positive
    // counterpart and negating it as a signed value would overflow.
    uint64_t abs = negativo ? uint64_t(0) - uint64_t(centavos) : uint64_t(centavos);
    std::string inteiro = std::to_string(abs / 100);
    std::string comMilhar;
    for (size_t i = 0; i < inteiro.size(); ++i) {
        // A comma goes in where the digits still to come are a multiple of three. For 1234567 that
        // is at i = 1 (six left) and i = 4 (three left); the test on i keeps a comma from opening
        // a number such as 123.
        if (i > 0 && (inteiro.size() - i) % 3 == 0) comMilhar += ',';
        comMilhar += inteiro[i];
    }
    unsigned cent = unsigned(abs % 100);
    std::string s = comMilhar + "." + char('0' + cent / 10) + char('0' + cent % 10);
    return negativo ? "-" + s : s;
}

namespace {

// Reads a money field as whole cents, so that later comparisons are exact integer ones. A null
// counts as zero, which covers a SUM over no rows.
int64_t Centavos(data::DataSet& q, const std::string& campo) {
    return q[campo].IsNull() ? 0 : q[campo].AsDecimal(2).units;
}

// Lists the accounts for the memo text, each in quotes and parted by commas. It is for display;
// the SQL statements get their accounts as bound parameters through EmLista and Prefixos.
std::string Aspas(const std::vector<const char*>& contas) {
    std::string s;
    for (const char* c : contas) s += (s.empty() ? "\"" : ",\"") + std::string(c) + "\"";
    return s;
}

const std::string kLinha74(74, '-');
const std::string kAsteriscos67(67, '*');
const std::string kAsteriscos72(72, '*');

std::string LinhaRegra(const std::string& regra, const std::string& tipo) {
    return std::string(26, '-') + "VALIDAÇÃO " + regra + " (" + tipo + ")" + std::string(48, '-');
}

// A rule on the final balances of a list of accounts (each the absolute balance of the first).
struct RegraSaldosIguais {
    std::vector<const char*> contas;
};

// Picks the figure a rule looks at. NomeColuna's text serves both as the field name read from the
// dataset and as a word in the memo, so it has to match the aliases in kSomas and in
// MovimentoIgual's statement.
enum class Coluna { SaldoInicial, Credito, Debito, SaldoFinal };
const char* NomeColuna(Coluna c) {
    switch (c) {
        case Coluna::SaldoInicial:
            return "SALDO_INICIAL";
        case Coluna::Credito:
            return "CREDITO";
        case Coluna::Debito:
            return "DEBITO";
        case Coluna::SaldoFinal:
            return "SALDO_FINAL";
    }
    // Not reached for the four declared values; it gives the function a return on the path after
    // the switch.
    return "";
}

// The court's rules checked account by account against zero or one list's movement against another's
// balance. Months and years are inclusive bounds.
struct RegraTribunal {
    const char* regra;
    // A bound that should not limit the year is written as 0 or 9999. A rule that changed its
    // accounts in some year gets two rows with the same number and year ranges that do not
    // overlap, as 47.4.16 does with 0 to 2010 and 2011 to 9999.
    int mesDe, mesAte, anoDe, anoAte;
    bool somaZero;  // true: every listed account zero in `coluna`; false: movement of L1 equals L2
    Coluna coluna;
    const char* texto;  // VALIDA_SOMA_ZERO's text
    // The second list and coluna2 are read by MovimentoIgual alone, so the zero rules leave
    // contas2 empty. The accounts appear in the memo in the order given here.
    std::vector<const char*> contas, contas2;
    Coluna coluna2 = Coluna::SaldoFinal;
};

const char* kCredZero = "O MOVIMENTO DE CREDITO DAS SEGUINTES CONTAS DEVE ZER ZERO DE JANEIRO A DEZEMBRO";
const char* kDebZero = "O MOVIMENTO DE DEBITO DAS SEGUINTES CONTAS DEVE ZER ZERO DE JANEIRO A DEZEMBRO";

// Executa walks this table from top to bottom, so the order of the rows is the order of the
// messages. The month ranges all lie within 1 to 12, hence months 0, 13 and 14 run none of these
// rules.
const std::vector<RegraTribunal> kRegras = {
    {"47.4.4",
     1,
     1,
     0,
     9999,
     true,
     Coluna::SaldoInicial,
     "O SALDO INICIAL DAS SEGUINTES CONTAS DEVE ZER ZERO DE JANEIRO A DEZEMBRO",
     {"191150000", "490000000"},
     {}},
    {"47.4.6", 1, 12, 0, 9999, true, Coluna::Credito, kCredZero, {"192410101", "192410102"}, {}},
    {"47.4.7", 1, 12, 0, 9999, true, Coluna::Debito, kDebZero, {"192410109"}, {}},
    {"47.4.8",
     1,
     12,
     0,
     2010,
     false,
     Coluna::Debito,
     "",
     {"212160201", "212120302", "212131611", "212131612", "212131613", "212150000"},
     {"195200100", "195920000"}},
    {"47.4.9",
     1,
     12,
     0,
     2010,
     false,
     Coluna::Debito,
     "",
     {"212160202"},
     {"195150000", "195200200", "195910000"}},
    {"47.4.10", 1, 12, 0, 9999, false, Coluna::Credito, "", {"195110000"}, {"195200100", "195920000"}},
    {"47.4.11",
     1,
     12,
     0,
     2010,
     false,
     Coluna::Credito,
     "",
     {"195120000"},
     {"195150000", "195200200", "195910000"}},
    {"47.4.14", 1, 12, 0, 9999, true, Coluna::Credito, kCredZero, {"295110100", "295120100"}, {}},
    {"47.4.15", 1, 12, 0, 9999, true, Coluna::Debito, kDebZero, {"295110200", "295120200"}, {}},
    {"47.4.12",
     12,
     12,
     0,
     9999,
     true,
     Coluna::SaldoFinal,
     "O SALDO FINAL DAS SEGUINTES CONTAS DEVE ZER ZERO NO MES DE  DEZEMBRO",
     {"295120100", "295110100"},
     {}},
    {"47.4.13",
     1,
     11,
     0,
     9999,
     true,
     Coluna::Debito,
     "O MOVIMENTO DE DEBITO DAS SEGUINTES CONTAS DEVE ZER ZERO DE JANEIRO A NOVEMBRO",
     {"295110100", "295120100"},
     {}},
    {"47.4.16",
     1,
     11,
     2011,
     9999,
     true,
     Coluna::Credito,
     "O MOVIMENTO DE CREDITO DAS SEGUINTES CONTAS DEVE ZER ZERO DE JANEIRO A NOVEMBRO",
     {"295120100", "295120200"},
     {}},
    {"47.4.16",
     1,
     11,
     0,
     2010,
     true,
     Coluna::Credito,
     "O MOVIMENTO DE CREDITO DAS SEGUINTES CONTAS DEVE ZER ZERO DE JANEIRO A NOVEMBRO",
     {"295110200", "295120200"},
     {}},
};

// Pairs of rule 47.4.3 after the year's first list. The payables control account 295100000 has no pair of the
// same level named by the court; its counterpart is taken as 195100000, the 1.9 account of the same level,
// like the other pairs.
const std::vector<std::vector<const char*>> kPares4743 = {
    {"191100000", "291100000"}, {"192100000", "292100000"}, {"193110100", "293110100"},
    {"193110200", "293110200"}, {"193110220", "612120000"}, {"193110300", "293110300"},
    {"293110320", "512120000"}, {"192410000", "292410000"}, {"192410100", "292130000"},
    {"292130200", "300000000"}, {"193130100", "293130100"}, {"195100000", "295100000"},
    {"193130200", "293130200"},
};

// The systems' totals: system code, name, and the court's rule lines of the three tests (empty: none).
struct Sistema {
    // The value bound against B.GRUPO to select the accounts of the system.
    const char* grupo;
    const char* nome;
    const char* finalDevem;  // the final-balance text differs by a blank between systems
    // A rule number and its kind are set or left null together. TestaTotais tests the number alone
    // before it hands both to LinhaRegra, which builds strings from them, so a number with a null
    // kind would be undefined behaviour.
    const char* regraInicial;
    const char* tipoInicial;
    const char* regraMovimento;
    const char* tipoMovimento;
    const char* regraFinal;
    const char* tipoFinal;
};
const Sistema kFinanceiro = {"F",     "FINANCEIRO", "  DEVEM", nullptr, nullptr,
                             nullptr, nullptr,      nullptr,   nullptr};
const Sistema kPatrimonial = {"P",     "PATRIMONIAL", " DEVEM", nullptr, nullptr,
                              nullptr, nullptr,       nullptr,  nullptr};
const Sistema kCompensado = {"C",     "COMPENSADO", " DEVEM", "9.5.6",     "INDICATIVO",
                             "9.5.5", "IMPEDITIVO", "9.5.7",  "INDICATIVO"};
const Sistema kOrcamentario = {"O",      "ORÇAMENTÁRIO", " DEVEM", "9.5.9",     "INDICATIVO",
                               "9.5.11", "INDICATIVO",   "9.5.10", "INDICATIVO"};

// Prefixes of the accounts that must open (or close) the exercise at zero. "5-" and "6-": every account of 5
// (6) but those beginning with 5223301 and 5223302 (6223301, 6223302).
using Lista = std::vector<const char*>;
// Used before 2010 for the opening in month 1 and also for the final closing in month 14, so a
// change here affects both checks.
const Lista kAberturaSPAntes2010 = {"191",   "192",   "291",     "292",       "21211",     "21212",
                                    "21213", "21215", "3",       "4",         "5-",        "6-",
                                    "19311", "19312", "1931301", "193130203", "193130204", "193130205",
                                    "19520", "19590", "196",     "29311",     "2931301",   "296"};
// From 2010 the opening and the closing have lists of their own. This one includes accounts such
// as 199110602 and 199610300 that kEncerramentoSP2010 lacks; at the closing those are looked at
// through kZeradasEncerramento, as an alert.
const Lista kAberturaSP2010 = {"191",       "192",       "291",       "292",       "21211",     "21212",
                               "21213",     "19311",     "19312",     "1931301",   "193130203", "193130204",
                               "193130205", "193130207", "19520",     "19590",     "196010102", "199110602",
                               "199110603", "199610300", "199610400", "199620300", "199620400", "29311",
                               "2931301",   "296",       "3",         "4",         "5-",        "6-"};
const Lista kAberturaRO = {"3",         "4",     "5-",    "6-",  "19311", "1931301", "193130203", "193130204",
                           "193130205", "19520", "19590", "196", "29311", "2931301", "296"};
const Lista kEncerramentoSP2010 = {"191",   "192",   "291",       "292",       "21211",     "21212",
                                   "21213", "21215", "3",         "4",         "5-",        "6-",
                                   "19311", "19312", "1931301",   "193130203", "193130204", "193130205",
                                   "19520", "19590", "196010102", "29311",     "2931301",   "296"};

// Full account codes matched exactly by EmLista, unlike the prefix lists above.
const Lista kZeradasEncerramento = {"195200100", "195200200", "195910000", "195920000", "193130203",
                                    "193130204", "193130205", "199110602", "199110603", "199610300",
                                    "199610400", "199620300", "199620400", "292130100", "292410101"};

// One run of the checks: the view, its entity condition, the two result flags and the memo.
class Checagem {
  public:
    // Keeps references to the view, the memo and the result flag, so all three have to outlive the
    // object. The flag belongs to the caller and remains after the run.
    Checagem(TDM& dm, const Visao& v, std::vector<std::string>& memo, bool& erroSaldoRestos)
        : dm_(dm), v_(v), memo_(memo), q_("AUX", &dm.Conexao), erroSaldoRestos_(erroSaldoRestos) {}

    // Runs the steps in order and returns true if one of them raised either flag. The object is
    // meant for one run: the flags start false and are not reset here.
    bool Executa(const Totais& t);

  private:
    // Opens AUX with the statement; binds the month, the entity and the AUDESP code.
    data::DataSet& Abre(const std::string& sql,
                        const std::vector<std::pair<std::string, std::string>>& contas = {}) {
        // Closing and clearing first drops the previous statement's rows and parameters, so no
        // account bound for an earlier rule lingers. The reference returned is q_ itself, which
        // means that values needed after the next Abre or Soma have to be copied out before it.
        q_.Close();
        q_.ClearParams();
        q_.SetCommandText(sql);
        // MES and COD are bound whether or not the statement names them; the opening query of step
        // 6, for one, fixes A.MES = 0 in its text. The callers rely on the dataset accepting such
        // names.
        q_.SetParam("MES", int64_t(v_.mes));
        // The entity is kept as text in the view and bound as a number. With no entity chosen
        // nothing is bound to UG, so a statement that contains :UG needs a view with an entity.
        if (!v_.entidade.empty()) q_.SetParam("UG", int64_t(std::atoll(v_.entidade.c_str())));
        q_.SetParam("COD", int64_t(v_.codaudesp));
        for (auto& [nome, valor] : contas) q_.SetParam(nome, valor);
        q_.Open();
        return q_;
    }

    // "B.BALCO IN (:C0, :C1...)" with the accounts bound.
    static std::string EmLista(const std::vector<const char*>& contas,
                               std::vector<std::pair<std::string, std::string>>& params,
                               const std::string& pref) {
        // With the prefix C the list 191150000, 490000000 gives B.BALCO IN (:C0, :C1) and adds
        // both values to params, which the caller then has to pass to Abre. The list must not be
        // empty, since IN () is not valid SQL.
        std::string s = "B.BALCO IN (";
        for (size_t i = 0; i < contas.size(); ++i) {
            std::string nome = pref + std::to_string(i);
            s += (i ? ", :" : ":") + nome;
            params.emplace_back(nome, contas[i]);
        }
        return s + ")";
    }

    // "(B.BALCO LIKE :P0 || '%' OR ...)" with the prefixes bound; "5-" keeps the two exceptions out.
    static std::string Prefixos(const Lista& lista,
                                std::vector<std::pair<std::string, std::string>>& params) {
        std::string s;
        for (size_t i = 0; i < lista.size(); ++i) {
            // The position in the list makes the parameter name, so two conditions built by this
            // method cannot share one statement without their names colliding.
            std::string p = lista[i];
            std::string nome = "P" + std::to_string(i);
            std::string cond;
            // In kAberturaSPAntes2010 the entry "5-" stands at position 10. It binds P10 = 5, P10A
            // = 5223301 and P10B = 5223302, and the condition takes the accounts beginning with 5
            // except those beginning with either longer prefix. The A and B endings keep these
            // names apart from the numbered ones.
            if (p.size() == 2 && p[1] == '-') {
                params.emplace_back(nome, p.substr(0, 1));
                params.emplace_back(nome + "A", p.substr(0, 1) + "223301");
                params.emplace_back(nome + "B", p.substr(0, 1) + "223302");
                cond = "(B.BALCO STARTING WITH :" + nome + " AND NOT B.BALCO STARTING WITH :" + nome +
                       "A AND NOT B.BALCO STARTING WITH :" + nome + "B)";
            } else {
                params.emplace_back(nome, p);
                cond = "B.BALCO STARTING WITH :" + nome;
            }
            s += (i ? " OR " : "") + cond;
        }
        // The outer parentheses are needed because callers join this text to other conditions with
        // AND, which binds tighter than OR. Without them the month and entity conditions would
        // apply to the first prefix only.
        return "(" + s + ")";
    }

    // The common FROM and WHERE of the trial-balance queries. It ends in the entity condition, so
    // condUG_ has to be set before the first call and further conditions are appended with AND.
    std::string Base() const {
        return " FROM CONPLA_TCE_MES A INNER JOIN CONPLA_TCE B ON A.BALCO = B.BALCO WHERE A.MES = :MES AND " +
               condUG_;
    }

    // An entity's view on a column of local entity codes (:UG, and :COD when the view takes the entities of
    // its AUDESP code).
    std::string EntidadeDaVisao(const std::string& ug) const {
        // The parentheses keep the OR together when the text is joined with AND. The chosen entity
        // is compared directly as well, so it belongs to the view even if TABEMPRESA does not list
        // it under the AUDESP code.
        return v_.mesmoCodigo ? "(" + ug + " = :UG OR " + ug + " IN (SELECT EMPRESA FROM TABEMPRESA WHERE CODAUDESP = :COD))"
                              : ug + " = :UG";
    }

    void TestaTotais(const Totais& t, const Sistema* s, bool& flag);
    void SaldosIguais(const std::vector<const char*>& contas);
    void SomaZero(const RegraTribunal& r);
    void MovimentoIgual(const RegraTribunal& r);
    void BlocoContas(const std::vector<std::string>& cabecalho, const std::vector<std::string>& fecho);
    void Escreve(const std::string& s) { memo_.push_back(s); }
    void CONFERE_DIARIO_CONTAS();
    void Disponibilidades();
    void RestosPorEmpenho();
    // Runs a step whose failure the user is told about before it goes on to the caller.
    template <class F>
    void Avisando(F passo) {
        try {
            passo();
        } catch (const std::exception& e) {
            dm_.UI().Box("Atenção", std::string("O seguinte erro ocorreu:\n") + e.what(), ui::Icon::Error);
            throw;
        }
    }
    // Runs a statement that yields one amount in a column named V and returns it in cents. It
    // reuses q_, so it ends the reading of rows opened earlier.
    int64_t Soma(const std::string& sql, const std::vector<std::pair<std::string, data::Value>>& params);

    TDM& dm_;
    // A reference to the caller's view, not a copy.
    const Visao& v_;
    std::vector<std::string>& memo_;
    // The one dataset behind Abre, Soma and the blocks written by BlocoContas.
    data::DataSet q_;
    // Written for the alias A of CONPLA_TCE_MES. A statement that uses another alias has to
    // rewrite it, as step 11.1 does.
    std::string condUG_;
    bool& erroSaldoRestos_;
    // The two flags tell blocking findings from warnings while the steps run, but Executa joins
    // them with OR, so either one makes the result true.
    bool impeditivo_ = false, alerta_ = false;
    bool sp_ = false, ro_ = false;
    int ano_ = 0;
};

// Tests three things on one set of totals: opening balances summing to zero, credits equal to
// debits, and final balances summing to zero. Each failure is reported on its own, so one call can
// write up to three messages. A null system stands for the view as a whole and writes no rule
// line.
void Checagem::TestaTotais(const Totais& t, const Sistema* s, bool& flag) {
    // A system without a rule number for the test, such as kFinanceiro, gets the message without
    // the dashed rule heading.
    auto regra = [&](const char* r, const char* tipo) {
        if (r) Escreve(LinhaRegra(r, tipo));
    };
    std::string nome = s ? std::string(" \"") + s->nome + "\"" : "";
    // Balances carry their sign, debit positive and credit negative, as step 8 of Executa shows. A
    // balanced set therefore cancels out: 300.00 and -300.00 sum to zero.
    if (t.saldoInicial != 0) {
        flag = true;
        if (s) regra(s->regraInicial, s->tipoInicial);
        Escreve((s ? "SOMATÓRIA DOS SALDOS INICIAIS NO SISTEMA" + nome + " DEVEM SER ZERO O VALOR ATUAL É:"
                   : std::string("SOMATÓRIA DOS SALDOS INICIAIS DEVEM SER ZERO O VALOR ATUAL É:")) +
                Valor(t.saldoInicial));
    }
    if (t.credito != t.debito) {
        flag = true;
        if (s) regra(s->regraMovimento, s->tipoMovimento);
        Escreve(
            (s ? "SOMATÓRIA DOS MOVIMENTOS DE CRÉDITOS E DÉBITO DO SISTEMA" + nome +
                     " DEVEM SER IGUAIS! O VALOR ATUAL É: C->"
               : std::string(
                     "SOMATÓRIA DOS MOVIMENTOS DE CRÉDITOS E DÉBITO DEVEM SER IGUAIS VALOR ATUAL É: C->")) +
            Valor(t.credito) + " D->" + Valor(t.debito));
    }
    if (t.saldoFinal != 0) {
        flag = true;
        if (s) regra(s->regraFinal, s->tipoFinal);
        Escreve((s ? "SOMATÓRIA DOS SALDOS FINAIS DO SISTEMA" + nome + s->finalDevem +
                         " SER ZERO O VALOR ATUAL É:"
                   : std::string("SOMATÓRIA DOS SALDOS FINAIS DEVEM SER ZERO O VALOR ATUAL É:")) +
                Valor(t.saldoFinal));
    }
}

// Rule 47.4.3: the listed accounts must have the same final balance apart from the sign. With
// 193290000 at 1,500.00 and 293200000 at -1,500.00 nothing is written; at -1,400.00 both accounts
// are listed with their absolute balances. Accounts without a row in the month take no part in the
// comparison.
void Checagem::SaldosIguais(const std::vector<const char*>& contas) {
    std::vector<std::pair<std::string, std::string>> p;
    std::string lista = EmLista(contas, p, "C");
    data::DataSet& q = Abre("SELECT B.BALCO, B.TITCO, SUM(A.SALDO_FINAL) AS SALDO_FINAL" + Base() + " AND " +
                                lista + " GROUP BY B.BALCO, B.TITCO",
                            p);
    std::vector<std::pair<std::string, int64_t>> linhas;  // account line, absolute final balance
    bool difere = false;
    int64_t referencia = 0;
    for (q.First(); !q.Eof(); q.Next()) {
        int64_t saldo = std::llabs(Centavos(q, "SALDO_FINAL"));
        // The first row read becomes the reference. The query has no ORDER BY, but the outcome
        // does not depend on which account comes first, because all of them are equal exactly when
        // all equal any one of them.
        if (linhas.empty()) referencia = saldo;
        if (saldo != referencia) difere = true;
        // Lines are gathered for matching accounts too and written only once a difference is
        // known, so the message shows the whole group.
        linhas.emplace_back(
            q["BALCO"].AsString() + "  =>SALDO FINAL= " + Valor(saldo) + " " + q["TITCO"].AsString(), saldo);
    }
    if (!difere) return;
    impeditivo_ = true;
    Escreve("************ VALIDAÇÃO: 47.4.3 (IMPEDITIVO) **************");
    Escreve("-> SOMATÓRIA DOS SALDOS FINAIS DAS CONTAS " + Aspas(contas) + " DEVEM SER IDÊNTICOS");
    for (auto& l : linhas) Escreve(l.first);
    Escreve(" ");
}

// Shared by the per-account, per-system and whole-view sums. The aliases are the names that
// NomeColuna returns and that Centavos is asked for.
const char* kSomas =
    "SUM(A.SALDO_INICIAL) AS SALDO_INICIAL, SUM(A.CREDI) AS CREDITO, SUM(A.DEBIT) AS DEBITO, "
    "SUM(A.SALDO_FINAL) AS SALDO_FINAL";

// Checks that the rule's column is zero for each listed account. The sums are grouped by account,
// so 50.00 on one account and -50.00 on another do not cancel and the rule still fails.
void Checagem::SomaZero(const RegraTribunal& r) {
    std::vector<std::pair<std::string, std::string>> p;
    std::string lista = EmLista(r.contas, p, "C");
    data::DataSet& q = Abre(std::string("SELECT B.BALCO, B.TITCO, ") + kSomas + Base() + " AND " + lista +
                                " GROUP BY B.BALCO, B.TITCO",
                            p);
    std::vector<std::string> linhas;
    bool achou = false;
    for (q.First(); !q.Eof(); q.Next()) {
        int64_t valor = Centavos(q, NomeColuna(r.coluna));
        if (valor != 0) achou = true;
        // Zero accounts get a line too: once one account fails, the memo shows every row read,
        // with absolute values.
        linhas.push_back(q["BALCO"].AsString() + "  =>" + NomeColuna(r.coluna) + "= " +
                         Valor(std::llabs(valor)) + " " + q["TITCO"].AsString());
    }
    if (!achou) return;
    impeditivo_ = true;
    Escreve(std::string("************ VALIDAÇÃO: ") + r.regra + " (IMPEDITIVO) **************");
    Escreve(std::string("->") + r.texto + " CONTAS=" + Aspas(r.contas));
    for (auto& l : linhas) Escreve(l);
    Escreve(" ");
}

void Checagem::MovimentoIgual(const RegraTribunal& r) {
    auto somas = [&](const std::vector<const char*>& contas) {
        std::vector<std::pair<std::string, std::string>> p;
        std::string lista = EmLista(contas, p, "C");
        // SALDO_FINAL here is credits less debits of the month and not the stored final balance
        // that kSomas reads under the same name. Using kSomas in its place would change what the
        // rules compare.
        data::DataSet& q = Abre(
            "SELECT SUM(A.SALDO_INICIAL) AS SALDO_INICIAL, SUM(A.CREDI) AS CREDITO, SUM(A.DEBIT) AS DEBITO, " +
                ARREDONDA_SQL("SUM(A.CREDI) - SUM(A.DEBIT)") + " AS SALDO_FINAL" +
                Base() + " AND " + lista,
            p);
        // The four values are copied into a map because the second call of the lambda reopens the
        // same dataset and would replace the first list's row.
        std::map<Coluna, int64_t> m;
        for (Coluna c : {Coluna::SaldoInicial, Coluna::Credito, Coluna::Debito, Coluna::SaldoFinal})
            m[c] = q.Eof() ? 0 : Centavos(q, NomeColuna(c));
        return m;
    };
    auto l1 = somas(r.contas);
    auto l2 = somas(r.contas2);
    // Absolute values are compared because the net movement is taken as credit less debit and
    // comes out negative when debits prevail.
    int64_t v1 = std::llabs(l1[r.coluna]), v2 = std::llabs(l2[r.coluna2]);
    if (v1 == v2) return;
    impeditivo_ = true;
    std::string c1 = NomeColuna(r.coluna), c2 = NomeColuna(r.coluna2);
    std::string L1 = Aspas(r.contas), L2 = Aspas(r.contas2);
    // The opposite movement of the first list is given in the note, because transfers booked on
    // that side can explain the difference.
    Coluna outra = r.coluna == Coluna::Credito ? Coluna::Debito : Coluna::Credito;
    std::string O = NomeColuna(outra), T = Valor(std::llabs(l1[outra]));
    Escreve(std::string("************ VALIDAÇÃO: ") + r.regra + " (INDICATIVO) **************");
    Escreve("-> MOVIMENTO DE " + c1 + " DAS SEGUINTES CONTAS " + L1 + " DEVEM SER IGUAIS AO " + c2 +
            " DAS SEGUINTES CONTAS " + L2);
    Escreve("->" + L1 + " => MOV " + c1 + "=" + Valor(v1));
    Escreve("->" + L2 + "=>" + c2 + "=" + Valor(v2));
    Escreve("->DIFERENÇA = " + Valor(std::llabs(v1 - v2)));
    std::string regra = r.regra;
    // These two rules get a note that also mentions reversed settlements; the other rules of this
    // kind get the note on transfers alone.
    if (regra == "47.4.9" || regra == "47.4.11")
        Escreve(
            "OBS: O fato de não passar nessa validação pode ser explicado pela existência de anulação de "
            "liquidação "
            "no periodo ou uma simples transferência entre contas correntes que compõem as contas contábeis! "
            "Fatos "
            "geradores que alteram o saldo final e são lançados a " +
            O + " ao invés de " + c1 + "! " +
            "E essa validação não leva em consideração os valores lançados a " + O +
            " e que também interferem no saldo final. " + "Total de " + O + "=" + T +
            " imprima um razão da conta " + L1 + " e comprove a situação.");
    else
        Escreve(
            "OBS: O fato de não passar nessa validação pode ser explicado pela existência de  transferências "
            "entre "
            "contas correntes dentro da mesma conta contábil ou lançamentos a " +
            O + " para transferências entre contas contábeis ! " +
            "Fatos geradores que movimentam a conta a " + O + " ao invés de " + c1 + "! " +
            "O que pode justificar essa validação que não leva em consideração os valores lançados a " + O +
            " mas deveria ser subtraídos do movimento de " + c1 + " para comparar com o saldo final." +
            "Total de " + O + "=" + T + " imprima um razão da conta " + L1 + " e comprove a situação.");
    Escreve(" ");
}

// The rows of AUX as an account block: two empty lines, the heading, one account line and a dashed line per
// row, then the closing lines.
void Checagem::BlocoContas(const std::vector<std::string>& cabecalho, const std::vector<std::string>& fecho) {
    Escreve("");
    Escreve("");
    for (auto& l : cabecalho) Escreve(l);
    // Reads q_ directly and starts again at the first row, so a caller may look at a row
    // beforehand. The open statement has to supply BALCO, TITCO, D_C and SALDO_FINAL.
    for (q_.First(); !q_.Eof(); q_.Next()) {
        Escreve("->CONTA \"" + q_["BALCO"].AsString() + "-" + q_["TITCO"].AsString() + "\" NATUREZA ->" +
                q_["D_C"].AsString() + " SALDO FINAL:" + Valor(Centavos(q_, "SALDO_FINAL")));
        Escreve(kLinha74);
    }
    for (auto& l : fecho) Escreve(l);
}

// The steps depend on their order. Year and state are read first because they choose the rules,
// the entity condition comes before the queries built on Base, and the comparison with the
// accounting module runs before step 12, which reads the flag it sets.
bool Checagem::Executa(const Totais& t) {
    // Closing before opening makes the client row be read again, so the year in MEXER is the
    // current one and not that of an earlier opening.
    dm_.QrCliente.Close();
    dm_.QrCliente.Open();
    ano_ = static_cast<int>(dm_.QrCliente["MEXER"].AsInteger());
    sp_ = dm_.ESTADO_SP();
    ro_ = dm_.ESTADO_RO();
    const int m = v_.mes;

    // 1. The view's totals.
    TestaTotais(t, nullptr, impeditivo_);
    // Journal lines of the view (its entity, up to the month's end) whose entry kind is empty or a text that
    // is not a number are in no trial balance: each is named.
    {
        std::map<std::string, fb::Value> p;
        std::string entidade = "1 = 1";
        // Only a single-entity view limits the journal lines. Otherwise the condition stays 1 = 1
        // and the journal is read for all entities. COD is added only when the condition text
        // contains it.
        if (v_.tipo == 0 && !v_.entidade.empty()) {
            p["UG"] = int64_t(std::atoll(v_.entidade.c_str()));
            if (v_.mesmoCodigo) p["COD"] = int64_t(v_.codaudesp);
            entidade = EntidadeDaVisao("UG");
        }
        const fb::Date fim = m >= 1 ? FIM_DO_MES_DE_REFERENCIA(m, ano_) : fb::Date{ano_, 12, 31};
        for (const std::string& l : TIPOS_ILEGIVEIS(dm_, entidade, p, fim)) {
            alerta_ = true;
            Escreve(l);
        }
    }

    // 2. The entity condition of the trial-balance rows.
    if (v_.tipo == 0) {
        // A single-entity view without an entity has nothing to bind to :UG, so the run ends here
        // with what the totals and the journal lines have shown.
        if (v_.entidade.empty()) return impeditivo_ || alerta_;
        condUG_ = EntidadeDaVisao("A.UG");
    } else if (sp_) {
        // For the state SP the joint and consolidated views add up the real entities and leave out
        // the rows kept under entity 0.
        condUG_ = "A.UG <> 0";
    } else {
        // In the other states view type 1 takes every row, while the remaining types read the rows
        // stored under entity 0 instead of adding up the entities.
        condUG_ = v_.tipo == 1 ? "1 = 1" : "A.UG = 0";
    }

    // 3. The court's rules.
    if (sp_ && ano_ >= 2010) {
        // In 2010 the group has a third account, 111000000; from 2011 only the first two are
        // compared.
        SaldosIguais(ano_ == 2010 ? std::vector<const char*>{"193290000", "293200000", "111000000"}
                                  : std::vector<const char*>{"193290000", "293200000"});
        for (auto& par : kPares4743) SaldosIguais(par);
        for (auto& r : kRegras) {
            // Both ends count. In December 2011, for example, 47.4.12 runs because its range is 12
            // to 12, 47.4.13 is skipped because it stops at 11, and 47.4.8 is skipped because its
            // last year is 2010.
            if (m < r.mesDe || m > r.mesAte || ano_ < r.anoDe || ano_ > r.anoAte) continue;
            if (r.somaZero)
                SomaZero(r);
            else
                MovimentoIgual(r);
        }
        // Has to come before step 12: it decides whether the payables are listed commitment by
        // commitment.
        CONFERE_DIARIO_CONTAS();
    }

    // 4 and 5. The systems' totals.
    auto sistema = [&](const Sistema& s) {
        data::DataSet& q =
            Abre(std::string("SELECT ") + kSomas + Base() + " AND B.TIPO = 'A' AND B.GRUPO = :GRUPO",
                 {{"GRUPO", s.grupo}});
        // The amounts are given by position: opening balance, credit, debit, final balance.
        // Swapping two would compile and test the wrong figures.
        Totais ts{Centavos(q, "SALDO_INICIAL"), Centavos(q, "CREDITO"), Centavos(q, "DEBITO"),
                  Centavos(q, "SALDO_FINAL")};
        TestaTotais(ts, &s, impeditivo_);
    };
    // The financial and patrimonial systems are tested before 2010 and up to month 13 only; the
    // two systems below are tested for each state, year and month that gets this far.
    if (sp_ && ano_ < 2010 && m < 14) {
        sistema(kFinanceiro);
        sistema(kPatrimonial);
    }
    sistema(kCompensado);
    sistema(kOrcamentario);

    // 6. The opening.
    if (m == 1) {
        // First part of the opening check: group O accounts, summed over the view's entities, must
        // start January at zero. This part runs for all states.
        data::DataSet& q = Abre("SELECT A.BALCO, SUM(A.SALDO_INICIAL) AS SALDO_INICIAL" + Base() +
                                " AND B.TIPO = 'A' AND B.GRUPO = 'O' GROUP BY A.BALCO ORDER BY A.BALCO");
        auto linhaAbertura = [&](data::DataSet& d) {
            impeditivo_ = true;
            Escreve(LinhaRegra("9.5.14", "IMPEDITIVO"));
            Escreve("A CONTA " + d["BALCO"].AsString() +
                    " DEVE INICIAR O EXERCÍCIO COM ZERO! SALDO INICIAL->" +
                    Valor(Centavos(d, "SALDO_INICIAL")));
        };
        // This loop has to finish before q2 is opened below, because q and q2 are the same
        // dataset.
        for (q.First(); !q.Eof(); q.Next())
            if (Centavos(q, "SALDO_INICIAL") != 0) linhaAbertura(q);
        // States other than SP and RO have no prefix list, so for them the check ends with group
        // O.
        const Lista* lista =
            sp_ ? (ano_ < 2010 ? &kAberturaSPAntes2010 : &kAberturaSP2010) : (ro_ ? &kAberturaRO : nullptr);
        if (lista) {
            std::vector<std::pair<std::string, std::string>> p;
            std::string cond = Prefixos(*lista, p);
            // Base cannot be used here because it binds the view's month, 1, while the listed
            // accounts are checked on the rows of month 0. The rows are not summed, so an account
            // that fails in two entities is written twice.
            data::DataSet& q2 = Abre(
                "SELECT A.BALCO, A.SALDO_INICIAL FROM CONPLA_TCE_MES A INNER JOIN CONPLA_TCE B ON A.BALCO = "
                "B.BALCO "
                "WHERE A.MES = 0 AND " +
                    condUG_ + " AND B.TIPO = 'A' AND " + cond + " ORDER BY A.BALCO",
                p);
            for (q2.First(); !q2.Eof(); q2.Next())
                if (Centavos(q2, "SALDO_INICIAL") != 0) linhaAbertura(q2);
        }
    }

    // 7. The final closing.
    if (m == 14 && sp_) {
        // The counterpart of the opening check on the final balance: group O first, summed by
        // account, then the accounts of the prefix list row by row.
        data::DataSet& q = Abre("SELECT A.BALCO, SUM(A.SALDO_FINAL) AS SALDO_FINAL" + Base() +
                                " AND B.TIPO = 'A' AND B.GRUPO = 'O' GROUP BY A.BALCO ORDER BY A.BALCO");
        for (q.First(); !q.Eof(); q.Next())
            if (Centavos(q, "SALDO_FINAL") != 0) {
                impeditivo_ = true;
                Escreve(LinhaRegra("9.5.14", "IMPEDITIVO"));
                Escreve("A CONTA " + q["BALCO"].AsString() +
                        " DEVE ENCERRAR O EXERCÍCIO COM ZERO! SALDO FINAL->" +
                        Valor(Centavos(q, "SALDO_FINAL")));
            }
        std::vector<std::pair<std::string, std::string>> p;
        std::string cond = Prefixos(ano_ < 2010 ? kAberturaSPAntes2010 : kEncerramentoSP2010, p);
        data::DataSet& q2 = Abre(
            "SELECT A.BALCO, A.SALDO_FINAL" + Base() + " AND B.TIPO = 'A' AND " + cond + " ORDER BY A.BALCO",
            p);
        for (q2.First(); !q2.Eof(); q2.Next())
            if (Centavos(q2, "SALDO_FINAL") != 0) {
                impeditivo_ = true;
                Escreve(
                    "---------------VALIDAÇÃO 9.5.14 "
                    "(IMPEDITIVO)---------------------------------------------");
                Escreve("A CONTA " + q2["BALCO"].AsString() +
                        " DEVE ENCERRAR O EXERCÍCIO COM ZERO! SALDO FINAL->" +
                        Valor(Centavos(q2, "SALDO_FINAL")));
            }
    }

    // 8. Rule 47.4.1: final balances against the account's nature.
    Abre("SELECT A.BALCO, B.TITCO, B.D_C, A.SALDO_FINAL" + Base() +
         " AND B.TIPO = 'A' AND ((B.D_C = 'C' AND A.SALDO_FINAL > 0) OR (B.D_C = 'D' AND A.SALDO_FINAL < 0)) "
         "ORDER BY A.BALCO");
    if (!q_.Eof()) {
        alerta_ = true;
        BlocoContas(
            {"************ VALIDAÇÃO: 47.4.1 (INDICATIVO) ****************************",
             "->AS CONTAS LISTADAS A SEGUIR POSSUEM SALDOS FINAIS INVERTIDOS EM RELAÇÃO A SUA NATUREZA! ",
             kAsteriscos72},
            {"SOLUÇÃO: IMPRIMA O RAZÃO DE CADA UMA DAS CONTAS E VERIFIQUE SE A CONTA POSSUÍ SALDO INICIAL E "
             "SE "
             "OS SEUS LANÇAMENTOS ESTÃO CORRETOS!",
             " "});
    }

    // 9. Advances granted must be settled by the end of the exercise.
    if (sp_ && m >= 12) {
        Abre("SELECT A.BALCO, B.TITCO, B.D_C, A.SALDO_FINAL" + Base() +
             " AND A.BALCO = '199110601' ORDER BY A.UG");
        // The test for an empty result comes first, so no field is read when the account has no
        // row. BlocoContas rewinds the dataset, so the row looked at here is printed too.
        if (!q_.Eof() && Centavos(q_, "SALDO_FINAL") != 0) {
            alerta_ = true;
            BlocoContas(
                {"************ ALERTA DO ZUNT ********************************************",
                 "*ALERTA: A CONTA 199110601 DE ADIANTAMENTOS CONCEDIDOS DEVERIA ESTAR COM SEU SALDO ZERADO "
                 "NO FINAL "
                 "DO EXERCÍCIO!",
                 kAsteriscos72},
                {"SOLUÇÃO: ENTRE NO MÓDULO CONTAS, MENU - PRESTAÇÃO DE CONTAS -> ",
                 "         1a RELAÇÃO DE ADIANTAMENTOS -> E VERIFIQUE OS VALORES PENDENTES DE PRESTAÇÃO DE "
                 "CONTAS!",
                 "         EM SEGUIDA ENTRE NO MENU PRESTAÇÃO DE CONTAS, E FAÇA AS DEVIDAS PRESTAÇÕES!",
                 "         CASO JÁ TENHA FEITO AS PRESTAÇÕES E PRECISE AJUSTAR ALGUM VALOR, FAÇA ATRAVÉS",
                 "         DOS LANÇAMENTOS INDEPENDENTES DA EXECUÇÃO NO EVENTO \"ADIANTAMENTO - VALORES "
                 "UTILIZADOS - "
                 "AJUSTE MANUAL\"!",
                 " "});
        }
    }

    // 10. Available funds against the accounting module's treasury.
    if (sp_) Disponibilidades();

    // 11.1. Final-closing entries of an event the court has since changed must be made again.
    if (sp_ && (m == 13 || m == 14)) {
        // The condition was written for alias A, but the journal is read here as C. Each A.UG
        // becomes C.UG, both places when the view also takes the entities of its AUDESP code. The
        // loop ends because the replacement does not contain the text searched for.
        std::string cond = condUG_;
        for (size_t i; (i = cond.find("A.UG")) != std::string::npos;) cond.replace(i, 4, "C.UG");
        data::DataSet& q = Abre(
            "SELECT COUNT(*) AS N FROM CONDIA_TCE C WHERE " + dm_.Colunas.INTEIRO("CONDIA_TCE", "IE", "C.IE") +
            " = 34 AND C.EVENTO = '4.0.0.2' AND " + cond);
        // COUNT returns a row even when nothing matches, so the value can be read without testing
        // for the end of the data.
        if (q["N"].AsInteger() >= 1) {
            impeditivo_ = true;
            Escreve(kLinha74);
            Escreve("ATENÇÃO: DEVIDO ALGUNS AJUSTES FEITOS PELO TCE-SP NOS BALANCETES DE FINALIZAÇÃO ");
            Escreve("         OS LANÇAMENTOS DE FINALIZAÇÃO DEVEM SER EFETUADOS NOVAMENTE");
            Escreve("SOLUÇÃO: FINALIZE O DIÁRIO E RECALCULE O BALANCETE DE VERIFICAÇÃO NOVAMENTE");
            Escreve(
                "         CASO ESSA MENSAGEM NÃO DESAPARECER APÓS A FINALIZAÇÃO DO DIÁRIO E RECALCULO DO "
                "BALANCETE "
                "DE VERIFICAÇÃO SERÁ NECESSÁRIO ATUALIZAR O VORLIS E FINALIZAR NOVAMENTE");
            Escreve(kLinha74);
        }
    }

    // 11.2. Accounts that must close at zero.
    if (sp_ && (m == 13 || m == 14)) {
        std::vector<std::pair<std::string, std::string>> p;
        std::string lista = EmLista(kZeradasEncerramento, p, "C");
        // The cast to two decimals keeps out balances that differ from zero by less than a cent
        // and would be printed as 0.00. A failure of this query is shown to the user and then ends
        // the run.
        Avisando([&] {
            Abre("SELECT A.BALCO, B.TITCO, B.D_C, A.SALDO_FINAL" + Base() + " AND " + lista +
                     " AND CAST(A.SALDO_FINAL AS NUMERIC(18,2)) <> 0 ORDER BY A.BALCO",
                 p);
        });
        if (!q_.Eof()) {
            alerta_ = true;
            BlocoContas({kAsteriscos67, "*ALERTA: AS SEGUINTES CONTAS DEVEM POSSUIR SEU SALDO FINAL ZERADO!*",
                         kAsteriscos67},
                        {});
        }
    }
    // 11.3. Balance-sheet accounts without movement in the final closing.
    if (sp_ && m == 14) {
        // Used once, for the movement of the final closing, and matched as prefixes: "21" takes in
        // each account that begins with 21.
        const Lista prefixos = {"11",  "12", "14",      "1931302", "195", "199",   "21",
                                "222", "23", "2931302", "295",     "299", "19329", "29320000"};
        std::vector<std::pair<std::string, std::string>> p;
        std::string cond = Prefixos(prefixos, p);
        // Looks at credits and debits separately and not at their net, so an account with 80.00 on
        // both sides is listed although its balance did not change.
        Abre("SELECT A.BALCO, B.TITCO, B.D_C, A.CREDI, A.DEBIT" + Base() +
                 " AND B.D_C IS NOT NULL AND B.D_C <> '' AND " + cond +
                 " AND (CAST(A.CREDI AS NUMERIC(18,2)) <> 0 OR CAST(A.DEBIT AS NUMERIC(18,2)) <> 0) ORDER BY "
                 "A.BALCO",
             p);
        if (!q_.Eof()) {
            alerta_ = true;
            Escreve("");
            Escreve("");
            Escreve("************ VALIDAÇÃO: 9.5.35 (IMPEDITIVO) ****************************");
            Escreve(
                "*ALERTA: AS SEGUINTES CONTAS DEVEM POSSUIR SEU MOVIMENTO DE DÉBITO E CRÉDITO ZERADO NO "
                "14º!*");
            Escreve(kAsteriscos67);
            // Written here and not through BlocoContas because the lines show the two movements,
            // and the statement does not select SALDO_FINAL.
            for (q_.First(); !q_.Eof(); q_.Next()) {
                Escreve("->CONTA \"" + q_["BALCO"].AsString() + "-" + q_["TITCO"].AsString() +
                        "\" NATUREZA ->" + q_["D_C"].AsString() + " MOV CREDITO:" +
                        Valor(Centavos(q_, "CREDI")) + " MOV DEBITO :" + Valor(Centavos(q_, "DEBIT")));
                Escreve(kLinha74);
            }
        }
    }
    // 12. Payables per commitment, once the payables totals disagree with the accounting module.
    if (sp_ && (m == 0 || m == 1) && erroSaldoRestos_) RestosPorEmpenho();
    q_.Close();
    return impeditivo_ || alerta_;
}

int64_t Checagem::Soma(const std::string& sql,
                       const std::vector<std::pair<std::string, data::Value>>& params) {
    // Repeats the preparation done by Abre, but takes typed values, which the date parameters
    // need; Abre binds its extra parameters as text.
    q_.Close();
    q_.ClearParams();
    q_.SetCommandText(sql);
    q_.SetParam("MES", int64_t(v_.mes));
    if (!v_.entidade.empty()) q_.SetParam("UG", int64_t(std::atoll(v_.entidade.c_str())));
    q_.SetParam("COD", int64_t(v_.codaudesp));
    for (auto& [n, v] : params) q_.SetParam(n, v);
    q_.Open();
    // A null sum reads as zero, so a module or journal without entries compares as 0.00.
    return q_.Eof() ? 0 : Centavos(q_, "V");
}

std::string DataPonto(const fb::Date& d) {
    // The longest text is three ints of eleven characters, two dots and the final zero, 36 bytes
    // in all, so it fits the buffer. The third of May 2010 gives 03.05.2010.
    char b[40];
    std::snprintf(b, sizeof b, "%02d.%02d.%04d", d.day, d.month, d.year);
    return b;
}

// The module's entity condition: the chosen entity, or every entity for the joint and consolidated views of
// the state "SP"; nothing otherwise.
std::string CondicaoModulo(const Visao& v, bool sp, const std::string& coluna) {
    // The text starts with AND, so it can only follow an existing WHERE clause. The single-entity
    // form needs :UG, which Soma binds when the view has an entity.
    if (v.tipo == 0) return " AND " + coluna + " = :UG";
    return sp ? " AND " + coluna + " <> 0" : "";
}

// Compares the treasury's cash, credits less debits, with the journal's accounts of available
// funds, and warns when they differ by even a cent.
void Checagem::Disponibilidades() {
    // Month 14 is compared on the figures of month 13. The journal query therefore uses :C in
    // place of :MES.
    int c = v_.mes == 14 ? 13 : v_.mes;
    // The first day whole, up to the next one: the module may keep the time of day.
    std::string periodo =
        v_.mes == 0 ? "O.DTLAN >= :JAN1 AND O.DTLAN < :JAN2" : "EXTRACT(MONTH FROM O.DTLAN) <= :C";
    // All three period parameters are passed, although the text contains either the two January
    // dates or the month. With c at 13 the month condition lets all twelve months through.
    int64_t tesouraria = Soma(
        "SELECT " + SOMA_SQL("O.CREDI") + " - " + SOMA_SQL("O.DEBIT") +
            " AS V FROM ORDCAI O INNER JOIN DESCON D ON D.CONTA = O.CONTA WHERE " + periodo +
            CondicaoModulo(v_, sp_, "D.EMPRESA"),
        {{"JAN1", fb::Date{ano_, 1, 1}}, {"JAN2", fb::Date{ano_, 1, 2}}, {"C", int64_t(c)}});
    int64_t diario = Soma(
        "SELECT SUM(A.SALDO_FINAL) AS V FROM CONPLA_TCE_MES A INNER JOIN CONPLA_TCE B ON A.BALCO = "
        "B.BALCO WHERE A.MES = :C AND " +
            condUG_ +
            " AND (A.BALCO STARTING WITH '111' OR A.BALCO STARTING WITH '1121612' OR B.ESPECIFIC "
            "CONTAINING 'DOMICILIO') AND B.GRUPO = 'F'",
        {{"C", int64_t(c)}});
    // The sign is kept: 1,000.00 in the treasury against 950.00 in the journal gives 50.00, and
    // the reverse gives -50.00.
    int64_t diferenca = tesouraria - diario;
    if (diferenca == 0) return;
    alerta_ = true;
    Escreve("");
    Escreve("");
    Escreve("************ ALERTA DO ZUNT *************************************************");
    Escreve("A CONTA 111100000 DE DISPONIBILIDADE FINANCEIRA ESTÁ COM DIFERENÇA!*");
    Escreve(std::string(77, '*'));
    Escreve("        A CONTA 111100000 DE DISPONIBILIDADE FINANCEIRA DEVERIA ESTAR COM SEU SALDO ");
    Escreve("        IGUAL A DISPONIBILIDADE DO MÓDULO CONTAS!");
    Escreve("        DISPONIVEL NO CONTAS=" + Valor(tesouraria));
    Escreve("        DISPONIVEL NO DIÁRIO=" + Valor(diario));
    Escreve("        DIFERENÇA = " + Valor(diferenca));
    Escreve("SOLUÇÃO: ENTRE NO MÓDULO CONTAS, MENU - CONTA CORRENTE - DISPONIBILIDADE FINANCEIRA -> ");
    Escreve("         E COMPARE COM O SALDO DA CONTA 111100000 DO BALANCETE DE CONFERERENCIA!");
}

// The journal's balances against the accounting module's totals at the end of the month.
struct Comparacao {
    // The journal's accounts, matched as prefixes and added into one amount before the comparison.
    std::vector<const char*> prefixos;
    // Has to end inside its WHERE clause, because CoindicaoModulo's text is added straight after
    // it. It names either :D or :APOS, and CONFERE_DIARIO_CONTAS looks for the former to decide
    // which date to bind.
    const char* modulo;  // the module's total at :D, entity condition appended
    bool restos;         // a payables balance: written signed, and sets ERRO_SALDO_RESTOS
    const char* cabecalho;
    const char* afirmacao;
    const char* mesDiario;  // the month line's start
    const char* rotuloDiario;
    const char* rotuloModulo;
    const char* conselho;
    const char* conselhoFim;
};

// The first two rows are the payables balances, marked restos; the other three compare revenue,
// settlements and payments accumulated up to the date.
const std::vector<Comparacao> kComparacoes = {
    {{"195110000"},
     "SELECT SUM(C.APAGAR) AS V FROM CALCULA_APAGAR(:D) C INNER JOIN DESDIS S ON S.FICHA = C.FICHA WHERE "
     "S.RPROC = 'S'",
     true,
     "************* RESTOS A PAGAR PROCESSADOS ->ERRO NO SALDO FINAL ******************",
     "-> O SALDO FINAL DOS RESTOS A PAGAR PROCESSADOS DO DIÁRIO DEVEM SER IGUAIS AO SALDO APAGAR DOS RESTOS "
     "A PAGAR "
     "PROCESSADOS DOS EMPENHOS DO MÓDULO CONTAS",
     "-> SALDO FINAL NO MÊS ",
     " DE RP PROCESSADO DIÁRIO => ",
     " DE RP PROCESSADO CONTAS => ",
     "OBS: Tire o relatório de situação dos restos a pagar em ",
     " no módulo contas e confronte com o saldo final da conta 195110000 do balancete do Mês "},
    {{"195120000", "195150000"},
     "SELECT SUM(C.APAGAR) AS V FROM CALCULA_APAGAR(:D) C INNER JOIN DESDIS S ON S.FICHA = C.FICHA WHERE "
     "(S.RPROC "
     "IS NULL OR S.RPROC = 'N') AND S.BALCO STARTING WITH '3211'",
     true,
     "************* RESTOS A PAGAR NÃO PROCESSADOS -> ERRO NO SALDO FINAL ******************",
     "-> O SALDO FINAL DOS RESTOS A PAGAR NÃO PROCESSADOS DO DIÁRIO DEVEM SER IGUAIS AO SALDO DOS RESTOS A "
     "PAGAR NÃO "
     "PROCESSADOS DOS EMPENHOS DO MÓDULO CONTAS",
     "-> SALDO FINAL  NO MÊS ",
     " DE RP NÃO PROCESSADO DIÁRIO => ",
     " DE RP NÃO PROCESSADO CONTAS => ",
     "OBS: Tire o relatório de situação dos restos a pagar da ficha de RP não processado em ",
     " no módulo contas e confronte com o saldo final da conta 195120000/195150000 do balancete do "},
    {{"400000000"},
     "SELECT SUM(R.VAREC) AS V FROM RECEIT R INNER JOIN RECDIS S ON S.FICHA = R.FICHA WHERE S.EXTRA = 'N' "
     "AND "
     "R.DTLAN < :APOS",
     false,
     "************* RECEITA ARRECADADA ->ERRO NO SALDO FINAL ******************",
     "-> O SALDO FINAL DAS RECEITAS ARRECADADAS DO DIÁRIO DEVEM SER IGUAIS AO MONTANTE ARRECADADO DE "
     "RECEITAS ATÉ O "
     "PERIODO DO MÓDULO CONTAS",
     "-> SALDO FINAL NO MÊS ",
     " DE RECEITAS NO DIÁRIO => ",
     " DE RECEITAS ARRECADAS NO CONTAS => ",
     "OBS: Tire o Balancete da Receita em ",
     " no módulo contas e confronte com o saldo final da conta 400000000 do balancete de verificação do "
     "díario no "
     "Mês "},
    {{"300000000"},
     "SELECT SUM(V.VADEM) AS V FROM VIEWLIQ V INNER JOIN DESPES P ON P.PKEMP = V.PKEMP INNER JOIN DESDIS S "
     "ON "
     "S.FICHA = P.FICHA WHERE S.EXTRA = 'N' AND V.DATAE < :APOS",
     false,
     "************* LIQUIDAÇÕES -> ERRO NO SALDO FINAL ******************",
     "-> O SALDO FINAL DAS LIQUIDAÇÕES DO DIÁRIO DEVEM SER IGUAIS AO MONTANTE DE LIQUIDAÇÕES ATÉ O PERIODO "
     "DO MÓDULO "
     "CONTAS",
     "-> SALDO FINAL NO MÊS ",
     " DE LIQUIDAÇÕES NO DIÁRIO => ",
     " DE LIQUIDAÇÕES NO CONTAS => ",
     "OBS: Tire o Balancete da Despesa em ",
     " no módulo contas e confronte o valor liquidado com o saldo final da conta 300000000 do balancete de "
     "verificação do díario no Mês "},
    {{"293130102"},
     "SELECT SUM(V.VAPAG) AS V FROM VIEWVAPAG V INNER JOIN DESPES P ON P.PKEMP = V.PKEMP INNER JOIN DESDIS S "
     "ON "
     "S.FICHA = P.FICHA WHERE S.EXTRA = 'N' AND V.DTPAG < :APOS",
     false,
     "************* PAGAMENTOS ORÇAMENTÁRIOS -> ERRO NO SALDO FINAL ******************",
     "-> O SALDO FINAL DOS PAGAMENTOS ORÇAMENTÁRIOS DO DIÁRIO DEVEM SER IGUAIS AO MONTANTE DE PAGAMENTOS "
     "ORÇAMENTÁRIOS ATÉ O PERIODO DO MÓDULO CONTAS",
     "-> SALDO FINAL NO MÊS ",
     " DE PAGAMENTOS NO DIÁRIO => ",
     " DE PAGAMENTOS NO CONTAS => ",
     "OBS: Tire o Balancete da Despesa em ",
     " no módulo contas e confronte o valor PAGO ORÇAMENTÁRIO com o saldo final da conta 293130102 do "
     "balancete de "
     "verificação do díario no Mês "},
};

void Checagem::CONFERE_DIARIO_CONTAS() {
    // The comparison is made for single-entity views up to month 12, where the month has a
    // calendar date. The payables flag is reset only after this test, so the other views leave it
    // as it was.
    if (v_.tipo != 0 || v_.mes > 12) return;
    erroSaldoRestos_ = false;
    // Month 0, the opening, is compared at 1 January; the other months at their last day.
    fb::Date d = v_.mes == 0 ? fb::Date{ano_, 1, 1} : fb::Date{ano_, v_.mes, ULTIMO_DIA_MES(v_.mes, ano_)};
    std::string mm = (v_.mes < 10 ? "0" : "") + std::to_string(v_.mes);
    for (const Comparacao& c : kComparacoes) {
        std::vector<std::pair<std::string, std::string>> p;
        std::string conta;
        for (size_t i = 0; i < c.prefixos.size(); ++i) {
            // For the second row this gives A.BALCO STARTING WITH :P0 OR A.BALCO STARTING WITH
            // :P1. The parentheses are added where the text joins the month and entity conditions.
            conta += (i ? " OR " : "") + std::string("A.BALCO STARTING WITH :P") + std::to_string(i);
            p.emplace_back("P" + std::to_string(i), c.prefixos[i]);
        }
        std::vector<std::pair<std::string, data::Value>> pj;
        for (auto& [n, v] : p) pj.emplace_back(n, v);
        int64_t j = Soma("SELECT SUM(A.SALDO_FINAL) AS V FROM CONPLA_TCE_MES A WHERE A.MES = :MES AND " +
                             condUG_ + " AND (" + conta + ")",
                         pj);
        // The day D whole (the module's dates may keep the time of day); the payables procedure takes D.
        const std::string modulo = c.modulo;
        // The first moment of the next day is the open end of the period, so entries made during
        // the last day count.
        std::vector<std::pair<std::string, data::Value>> pm = {{"APOS", d.AddDays(1)}};
        // The list is replaced and not extended, so the statement gets the one date it names.
        if (modulo.find(":D)") != std::string::npos) pm = {{"D", d}};
        int64_t k = Soma(modulo + CondicaoModulo(v_, sp_, "S.EMPRESA"), pm);
        // The signs are ignored because the journal keeps credit balances negative while the
        // module's totals are plain sums: revenue of -900.00 in the journal agrees with 900.00
        // collected.
        if (std::llabs(j) == std::llabs(k)) continue;
        impeditivo_ = true;
        if (c.restos) erroSaldoRestos_ = true;
        // Payables are written with their sign, the other balances without it, and the difference
        // below is taken from the written figure. For revenue of -1,000.00 against 900.00 the memo
        // shows 1,000.00, 900.00 and a difference of 100.00.
        int64_t escrito = c.restos ? j : std::llabs(j);
        Escreve(c.cabecalho);
        Escreve(c.afirmacao);
        Escreve(c.mesDiario + mm + c.rotuloDiario + Valor(escrito));
        Escreve("-> SALDO FINAL EM " + DataPonto(d) + c.rotuloModulo + Valor(k));
        Escreve("-> DIFERENÇA = " + Valor(std::llabs(escrito - k)));
        Escreve(c.conselho + DataPonto(d) + c.conselhoFim + mm);
        Escreve(" ");
    }
}

// The payables of each commitment at the opening of the exercise: the accounting module's commitments against
// the journal's payables accounts, listed from either side where the two differ.
struct RestosEmpenho {
    // Decides which side supplies the lines. The other side is looked up for each of them and
    // counts as zero when it has nothing.
    bool porEmpenho;    // the commitments listed (else the journal's documents)
    // Read only when the commitments are listed; the journal's side is grouped by document number
    // and year.
    bool porPkemp;      // one line per commitment row rather than per number and year
    const char* rproc;  // the appropriations' payables state, or every appropriation
    std::vector<const char*> prefixos;
    int asteriscos;
    const char* alerta;  // followed by the date
    const char* conta;   // second heading line
    const char* linha;   // followed by number/year
    const char* diario;  // followed by the journal's balance
    const char* contas;  // followed by the commitments' total
    int tracos;
};

const char* kAlertaProc = "*ALERTA: OS SEGUINTES EMPENHOS POSSUEM SEU SALDO A PAGAR PROCESSADO EM ";
const char* kAlertaNaoProc = "*ALERTA: OS SEGUINTES EMPENHOS POSSUEM SEU SALDO A PAGAR NÃO PROCESSADO EM ";
const char* kAlertaTotal = "*ALERTA: OS SEGUINTES EMPENHOS POSSUEM SEU SALDO A PAGAR TOTAL EM ";
const char* kLinhaProc = "->CONTA \"195110000\"-RESTOS A PAGAR PROCESSADO\" EMPENHO:";
const char* kDiarioProc = "  SALDO A PAGAR PROCESSADO NO \"DIARIO\": ";
const char* kDiarioNaoProc = "  SALDO A PAGAR NÃO PROCESSADO NO \"DIARIO\": ";
const char* kDiarioTotal = "  SALDO A PAGAR NO \"DIARIO\": ";

// Each state of payables, processed, unprocessed and both together, is listed from both sides.
// Listing the commitments alone would miss journal documents without a commitment, and listing the
// journal alone would miss commitments it never recorded.
const std::vector<RestosEmpenho> kRestosEmpenho = {
    {true,
     true,
     "S",
     {"19511"},
     67,
     kAlertaProc,
     "DIFERENTE ENTRE O MÓDULO CONTAS E O MÓDULO DIÁRIO NA CONTA 195110000/195150000!*",
     kLinhaProc,
     kDiarioProc,
     " NO \"CONTAS\"-> PROC: ",
     74},
    {false,
     false,
     "S",
     {"19511"},
     67,
     kAlertaProc,
     "DIFERENTE ENTRE O MÓDULO CONTAS E O MÓDULO DIÁRIO NA CONTA 195110000!*",
     kLinhaProc,
     kDiarioProc,
     " NO \"CONTAS\"-> PROC: ",
     74},
    {true,
     true,
     "N",
     {"19512", "19515"},
     94,
     kAlertaNaoProc,
     "DIFERENTE ENTRE O MÓDULO CONTAS E O MÓDULO DIÁRIO NA CONTA 195120000/195150000!*",
     "->CONTA \"195120000\"-RESTOS A PAGAR NÃO PROCESSADO\" EMPENHO:",
     kDiarioNaoProc,
     " NO \"CONTAS\"-> NÃO PROC: ",
     94},
    {false,
     false,
     "N",
     {"19512", "19515"},
     67,
     kAlertaNaoProc,
     "DIFERENTE ENTRE O MÓDULO CONTAS E O MÓDULO DIÁRIO NA CONTA 195120000!*",
     "->CONTA \"195120000/195150000\"-RESTOS A PAGAR NÃO PROCESSADO\" EMPENHO:",
     kDiarioNaoProc,
     " NO \"CONTAS\"-> PROC: ",
     74},
    {false,
     false,
     nullptr,
     {"1951"},
     67,
     kAlertaTotal,
     "DIFERENTE ENTRE O MÓDULO CONTAS E O MÓDULO DIÁRIO !*",
     "->RESTOS A PAGAR EMPENHO:",
     kDiarioTotal,
     " NO \"CONTAS\"-> : ",
     74},
    {true,
     false,
     nullptr,
     {"1951"},
     67,
     kAlertaTotal,
     "DIFERENTE ENTRE O MÓDULO CONTAS E O MÓDULO DIÁRIO !*",
     "->RESTOS A PAGAR EMPENHO:",
     kDiarioTotal,
     " NO \"CONTAS\"-> : ",
     74},
};

void Checagem::RestosPorEmpenho() {
    const fb::Date d{ano_, 1, 1};
    const bool entidade = !v_.entidade.empty();
    for (const RestosEmpenho& r : kRestosEmpenho) {
        // The commitments: dated up to D, with their appropriation's state and entity. The journal: dated up
        // to D, on the payables accounts, of the entity; its document number read as a number.
        std::string empenhos = " FROM DESPES P INNER JOIN DESDIS S ON S.FICHA = P.FICHA WHERE P.DATAE < :APOS";
        // Each optional condition is added under the same test that later binds its parameter.
        // Changing one without the other leaves a parameter unbound or bound without a use.
        if (r.rproc) empenhos += " AND S.RPROC = :RPROC";
        if (entidade) empenhos += " AND S.EMPRESA = :UG";
        // The day D whole, up to the next one: the journal may keep the time of day.
        std::string diario = " FROM CONDIA_TCE C WHERE C.DATAE < :APOS AND (";
        for (size_t i = 0; i < r.prefixos.size(); ++i)
            diario += (i ? " OR " : "") + std::string("C.BALCO STARTING WITH :P") + std::to_string(i);
        // Closes the group of prefixes, so that the date condition applies to all of them and not
        // just to the first.
        diario += ")";
        if (entidade) diario += " AND C.UG = :UG";
        std::string sql;
        // One fragment is the grouped list X and the other a subquery tied to it by number and
        // year. COALESCE turns a missing counterpart into zero; left null, the comparison would
        // not be true and the line would be lost. The casts to two decimals make both amounts
        // comparable to the cent.
        if (r.porEmpenho)
            sql =
                "SELECT X.NUMERO, X.ANO, CAST(X.CONTAS AS NUMERIC(18,2)) AS CONTAS, CAST(COALESCE((SELECT "
                "SUM(COALESCE(" + VALOR_SQL("C.DEBIT") + ", 0) - COALESCE(" + VALOR_SQL("C.CREDI") + ", 0))" +
                diario +
                " AND CAST(C.NDOC AS INTEGER) = X.NUMERO AND C.ANO_DOC = X.ANO), 0) AS NUMERIC(18,2)) AS "
                "DIARIO FROM (SELECT " +
                std::string(r.porPkemp ? "P.PKEMP, " : "") +
                "P.NEMPG AS NUMERO, P.ANO_RESTO AS ANO, SUM(COALESCE(P.VADEM, 0)) AS CONTAS" + empenhos +
                " GROUP BY " + (r.porPkemp ? "P.PKEMP, " : "") + "P.NEMPG, P.ANO_RESTO) X";
        else
            sql =
                "SELECT X.NUMERO, X.ANO, CAST(X.DIARIO AS NUMERIC(18,2)) AS DIARIO, CAST(COALESCE((SELECT "
                "SUM(COALESCE(P.VADEM, 0))" +
                empenhos +
                " AND P.NEMPG = CAST(X.NUMERO AS INTEGER) AND P.ANO_RESTO = X.ANO), 0) AS NUMERIC(18,2)) AS "
                "CONTAS FROM (SELECT C.NDOC AS NUMERO, C.ANO_DOC AS ANO, SUM(COALESCE(" + VALOR_SQL("C.DEBIT") +
                ", 0) - COALESCE(" + VALOR_SQL("C.CREDI") + ", 0)) AS DIARIO" +
                diario + " GROUP BY C.NDOC, C.ANO_DOC) X";
        // The outer query is there because a WHERE clause cannot use names computed in the SELECT
        // list of the same level. Here DIARIO and CONTAS are plain columns that can be compared.
        sql = "SELECT Y.NUMERO, Y.ANO, Y.DIARIO, Y.CONTAS FROM (" + sql +
              ") Y WHERE Y.DIARIO <> Y.CONTAS ORDER BY Y.NUMERO, Y.ANO";
        // Binds by hand and not through Abre, because the cut-off is a date and the statement uses
        // neither MES nor COD. Both fragments contain :APOS, and :UG when there is an entity, but
        // each name is bound once. A failure is shown to the user and ends the remaining lists as
        // well.
        Avisando([&] {
            q_.Close();
            q_.ClearParams();
            q_.SetCommandText(sql);
            q_.SetParam("APOS", d.AddDays(1));
            if (r.rproc) q_.SetParam("RPROC", std::string(r.rproc));
            if (entidade) q_.SetParam("UG", int64_t(std::atoll(v_.entidade.c_str())));
            for (size_t i = 0; i < r.prefixos.size(); ++i)
                q_.SetParam("P" + std::to_string(i), std::string(r.prefixos[i]));
            q_.Open();
        });
        // A list without differences writes nothing, not even its heading.
        if (q_.Eof()) continue;
        alerta_ = true;
        Escreve("");
        Escreve("");
        Escreve(std::string(size_t(r.asteriscos), '*'));
        Escreve(r.alerta + DataPonto(d));
        Escreve(r.conta);
        Escreve(std::string(size_t(r.asteriscos), '*'));
        for (q_.First(); !q_.Eof(); q_.Next()) {
            Escreve(r.linha + q_["NUMERO"].AsString() + "/" + q_["ANO"].AsString());
            Escreve(r.diario + Valor(Centavos(q_, "DIARIO")) + " " + r.contas +
                    Valor(Centavos(q_, "CONTAS")) + " ");
            Escreve(std::string(size_t(r.tracos), '-'));
        }
    }
}

}  // namespace

Inconsistencias::Inconsistencias(TDM& dm) : dm_(dm) {}

// Sums the view's accounts of TIPO 'A' for the month into opening balance, credit, debit and final
// balance. It has its own dataset and its own entity condition, so it can be called without
// running the checks.
Totais Inconsistencias::SALDOS(const Visao& v) {
    data::DataSet q("SQLSALDOS", &dm_.Conexao);
    std::string cond;
    if (v.tipo == 0)
        cond = v.mesmoCodigo
                   ? "(A.UG = :UG OR A.UG IN (SELECT EMPRESA FROM TABEMPRESA WHERE CODAUDESP = :COD))"
                   : "A.UG = :UG";
    else
        cond = "A.UG <> 0";
    q.SetCommandText(
        std::string("SELECT ") + kSomas +
        " FROM CONPLA_TCE_MES A INNER JOIN CONPLA_TCE B ON A.BALCO = B.BALCO WHERE A.MES = :MES AND " + cond +
        " AND B.TIPO = 'A'");
    q.SetParam("MES", int64_t(v.mes));
    // Bound even when the condition does not name it. An empty entity converts to 0.
    q.SetParam("UG", int64_t(std::atoll(v.entidade.c_str())));
    q.SetParam("COD", int64_t(v.codaudesp));
    q.Open();
    // The order has to follow the fields of Totais, as in the per-system sums of Executa.
    return {Centavos(q, "SALDO_INICIAL"), Centavos(q, "CREDITO"), Centavos(q, "DEBITO"),
            Centavos(q, "SALDO_FINAL")};
}

// Replaces the memo's content with the findings for the view and returns true when there is
// something to report. If a step throws, the exception passes on and the memo keeps the lines
// written up to then.
bool Inconsistencias::INCONSISTENCIAS(const Visao& v, std::vector<std::string>& memo) {
    memo.clear();
    // Held in a variable so that the wait notice lasts until the function returns, through both
    // the totals and the checks.
    auto espera = dm_.UI().Wait("Calculando...");
    Totais t = SALDOS(v);
    // The flag passed is the member ERRO_SALDO_RESTOS, so the outcome of the payables comparison
    // stays readable after the temporary Checagem is gone.
    return Checagem(dm_, v, memo, ERRO_SALDO_RESTOS).Executa(t);
}

}  // namespace revisao
