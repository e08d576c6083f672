/*
 * Builds the account ledger in two steps. LANCAMENTOS reads the balances before the period, then
 * the period's entries, and folds them into one record per account with a running balance;
 * RELATORIO lays those records out as pages without reading the journal again, so it needs the
 * filter they were loaded with for its heading to agree. Amounts accumulate in ten-thousandths and
 * are stored in cents, a positive balance being a debit. A separate report lists the entries
 * posted to chart accounts of TIPO 'S'.
 */
#include "annual/review/Razao.h"

#include <map>

#include "annual/review/Inconsistencias.h"
#include "database/TDM.h"
#include "platform/data/DataSet.h"
#include "platform/data/Values.h"

namespace revisao {

namespace {

int64_t Centavos(data::DataSet& q, const std::string& campo) {
    return q[campo].IsNull() ? 0 : q[campo].AsDecimal(2).units;
}

// An entry's amount at the four places the running balance and the period's sums keep: the suite may keep a
// third decimal, and a sum is rounded once, when it is shown.
int64_t DezMilesimos(data::DataSet& q, const std::string& campo) {
    return q[campo].IsNull() ? 0 : q[campo].AsDecimal(4).units;
}

// Ten-thousandths in cents, rounded as every amount is.
int64_t EmCentavos(int64_t v) { return fb::Decimal{v, 4}.Rescaled(2).units; }

// The day of an entry, as the ledger shows it also where the journal keeps the time of day.
std::string Dia(data::DataSet& q) {
    return q["DATAE"].IsNull() ? "" : data::ToText(fb::Value(q["DATAE"].AsDate()));
}

// An amount without its sign.
std::string SemSinal(int64_t v) { return Valor(v < 0 ? -v : v); }

// The conditions shared by the previous balance and the entries, each value bound.
struct Condicoes {
    // Each condition brings its own leading AND, so this text can only follow a WHERE that already
    // holds one; both ledger queries start theirs with BALCO IS NOT NULL for that.
    std::string texto;
    std::vector<std::pair<std::string, data::Value>> params;
    void Soma(const std::string& cond, const std::string& nome, data::Value v) {
        texto += " AND " + cond;
        params.emplace_back(nome, std::move(v));
    }
    void Aplica(data::DataSet& q) const {
        for (auto& [n, v] : params) q.SetParam(n, v);
    }
};

Condicoes Comuns(const FiltroRazao& f) {
    Condicoes c;
    if (!f.balco.empty()) c.Soma("CONDIA_TCE.BALCO = :BALCO", "BALCO", f.balco);
    if (!f.empresa.empty()) c.Soma("CONDIA_TCE.UG = :UG", "UG", data::ToInteger(data::Value(f.empresa)));
    return c;
}

// Applied to both queries, so that the previous balance and the entries cover the same links. No
// wildcard is added: a value without % or _ must match whole. The CAST gives the parameter its own
// length, as Firebird would otherwise size it by the column and refuse a longer pattern.
void Vinculos(const FiltroRazao& f, Condicoes& c) {
    if (!f.vingrupo.empty())
        c.Soma("CONDIA_TCE.VINGRUPO LIKE CAST(:VINGRUPO AS VARCHAR(100))", "VINGRUPO", f.vingrupo);
    if (!f.vincodigo.empty())
        c.Soma("CONDIA_TCE.VINCODIGO LIKE CAST(:VINCODIGO AS VARCHAR(100))", "VINCODIGO", f.vincodigo);
}

}  // namespace

Razao::Razao(TDM& dm) : dm_(dm) {}

std::vector<ContaRazao> Razao::LANCAMENTOS(const FiltroRazao& f) {
    // Balances before the period: with no start date only the undated entries count.
    Condicoes ca = Comuns(f);
    if (f.de)
        ca.Soma("CONDIA_TCE.DATAE < :DE", "DE", *f.de);
    else
        ca.texto += " AND CONDIA_TCE.DATAE IS NULL";
    Vinculos(f, ca);
    data::DataSet ant("QRSALDO_ANTERIOR", &dm_.Conexao);
    ant.SetCommandText(
        "SELECT CONDIA_TCE.BALCO, " + SOMA_SQL("CONDIA_TCE.DEBIT") + " - " + SOMA_SQL("CONDIA_TCE.CREDI") +
        " AS SALDO_ANTERIOR FROM CONDIA_TCE "
        "INNER JOIN CONPLA_TCE ON CONDIA_TCE.BALCO = CONPLA_TCE.BALCO WHERE CONDIA_TCE.BALCO IS NOT NULL" +
        ca.texto + " GROUP BY CONDIA_TCE.BALCO ORDER BY CONDIA_TCE.BALCO");
    ca.Aplica(ant);
    ant.Open();
    // Cents by account, looked up when an account's first entry turns up below. An account with no
    // entry in the period gets no record, even with a balance here.
    std::map<std::string, int64_t> anteriores;
    for (ant.First(); !ant.Eof(); ant.Next())
        anteriores[ant["BALCO"].AsString()] = Centavos(ant, "SALDO_ANTERIOR");

    Condicoes cl = Comuns(f);
    if (f.de) cl.Soma("CONDIA_TCE.DATAE >= :DE", "DE", *f.de);
    // The last day whole, up to the next one: the journal may keep the time of day.
    if (f.ate) cl.Soma("CONDIA_TCE.DATAE < :APOS", "APOS", f.ate->AddDays(1));
    Vinculos(f, cl);
    data::DataSet q("Query1", &dm_.Conexao);
    q.SetCommandText(
        "SELECT CONDIA_TCE.BALCO, CONDIA_TCE.UG, CONPLA_TCE.D_C AS TIPO, CONPLA_TCE.TITCO, CONDIA_TCE.DATAE, "
        "CONDIA_TCE.DISCRI, CONDIA_TCE.DEBIT, CONDIA_TCE.CREDI FROM CONDIA_TCE INNER JOIN CONPLA_TCE ON "
        "CONDIA_TCE.BALCO = CONPLA_TCE.BALCO WHERE CONDIA_TCE.BALCO IS NOT NULL" +
        cl.texto +
        " ORDER BY CONDIA_TCE.BALCO, CONDIA_TCE.UG, CAST(CONDIA_TCE.DATAE AS DATE), CONDIA_TCE.SEQUENCIA");
    cl.Aplica(q);
    q.Open();
    std::vector<ContaRazao> contas;
    int64_t corrente = 0, debitos = 0, creditos = 0;  // ten-thousandths
    for (q.First(); !q.Eof(); q.Next()) {
        std::string balco = q["BALCO"].AsString();
        // A change of account starts a new record and resets the running sums. This relies on the
        // query ordering by BALCO first; otherwise an account would be split into several records.
        // UG is not part of the break, so without an entity filter one balance runs through all
        // entities, one after another.
        if (contas.empty() || contas.back().balco != balco) {
            ContaRazao c;
            c.balco = balco;
            c.natureza = q["TIPO"].AsString();
            c.titco = q["TITCO"].AsString();
            auto it = anteriores.find(balco);
            c.saldoAnterior = it == anteriores.end() ? 0 : it->second;
            c.dcAnterior = c.saldoAnterior >= 0 ? "D" : "C";
            // From cents to ten-thousandths: 12.34 arrives as 1234 and continues as 123400.
            corrente = c.saldoAnterior * 100;
            debitos = creditos = 0;
            contas.push_back(std::move(c));
        }
        ContaRazao& c = contas.back();
        LancamentoRazao l;
        l.ug = q["UG"].AsInteger();
        l.datae = Dia(q);
        l.discri = q["DISCRI"].AsString();
        // Each entry is rounded for display only, and the sums take the unrounded values. Three
        // debits of 0.004 are 40 each and show as 0.00, but add up to 120, which shows as 0.01.
        const int64_t debito = DezMilesimos(q, "DEBIT"), credito = DezMilesimos(q, "CREDI");
        l.debito = EmCentavos(debito);
        l.credito = EmCentavos(credito);
        // Debits raise the balance and credits lower it: 100.00 before the period and a credit of
        // 150.00 give 1000000 - 1500000 = -500000, stored as -5000 cents with "C". The report
        // prints it as 50.00, leaving the side to the D/C column.
        corrente += debito - credito;
        l.saldo = EmCentavos(corrente);
        l.dc = corrente >= 0 ? "D" : "C";
        debitos += debito;
        creditos += credito;
        // Refreshed at every entry, so the last one leaves the final sums and no closing step is
        // needed after the loop.
        c.debitos = EmCentavos(debitos);
        c.creditos = EmCentavos(creditos);
        c.lancamentos.push_back(std::move(l));
    }
    return contas;
}

report::Report Razao::RELATORIO(const FiltroRazao& f, const std::vector<ContaRazao>& contas) {
    report::Report r;
    r.landscape = false;
    r.paper = report::Paper::Letter;
    r.margin = 6.35;
    r.zoom = 80;
    r.maximized = true;
    int codigo = f.empresa.empty() ? 0 : static_cast<int>(data::ToInteger(data::Value(f.empresa)));
    int tipo = f.empresa.empty() ? 0 : 1;
    // This dataset belongs to dm and is reopened to read MEXER for the heading. It is left closed,
    // so a caller that had it open must open it again.
    dm_.CdsCliente.Close();
    dm_.CdsCliente.Open();
    r.header = {dm_.DADOS_ENTIDADE("NOME", codigo, tipo), dm_.DADOS_ENTIDADE("ENDERECO", codigo, tipo),
                dm_.DADOS_ENTIDADE("CNPJ", codigo, tipo), dm_.DADOS_ENTIDADE("ENTI", codigo, tipo),
                "Exercício: " + dm_.CdsCliente["MEXER"].AsString()};
    dm_.CdsCliente.Close();
    // The ledger shows the logo only when the entity asked for it.
    r.logo = dm_.LOGO_RELATORIO(true);
    r.title = "R A Z Ã O ";
    std::string vinc;
    if (!f.vingrupo.empty() || !f.vincodigo.empty()) {
        if (!f.nomeGrupo.empty()) vinc += "Vingrupo: " + f.nomeGrupo + "  ";
        if (!f.nomeCodigo.empty()) vinc += "Vincodigo: " + f.nomeCodigo;
    }
    if (!vinc.empty()) r.notes.push_back(vinc);
    // Seven columns: every title, detail and total row below must supply seven cells in this
    // order.
    r.columns = {{1.2, report::Align::Left},  {0.6, report::Align::Left},  {4.0, report::Align::Left},
                 {1.4, report::Align::Right}, {1.4, report::Align::Right}, {1.4, report::Align::Right},
                 {0.5, report::Align::Center}};
    for (const ContaRazao& c : contas) {
        // Each account on pages of its own.
        r.Group(c.balco + " " + c.natureza + " " + c.titco);
        // Must directly follow Group, while the band just added is still the last one.
        r.bands.back().newPage = true;
        r.Titles({"DATA", "UG", "HISTÓRICO", "DÉBITO", "CRÉDITO", "SALDO", "D/C"});
        r.Detail(
            {"", "", "S A L D O   A N T E R I O R . . . .", "", "", SemSinal(c.saldoAnterior), c.dcAnterior});
        bool sombra = false;
        for (const LancamentoRazao& l : c.lancamentos) {
            r.Detail({l.datae, std::to_string(l.ug), l.discri, Valor(l.debito), Valor(l.credito),
                      SemSinal(l.saldo), l.dc},
                     sombra);
            sombra = !sombra;
        }
        int64_t res = c.Resultado();
        r.Total({"", "", "M O V I M E N T O   P E R I O D O . . .", Valor(c.debitos), Valor(c.creditos),
                 res ? Valor(res) : "", c.NaturezaResultado()});
        // The closing balance is that of the last entry; an account passed in without entries
        // falls back to its previous balance and side.
        const LancamentoRazao* ultimo = c.lancamentos.empty() ? nullptr : &c.lancamentos.back();
        r.Total({"", "", "S A L D O   A T U A L . . . . . . . . .", "", "",
                 ultimo ? SemSinal(ultimo->saldo) : SemSinal(c.saldoAnterior),
                 ultimo ? ultimo->dc : c.dcAnterior});
    }
    return r;
}

// Covers the whole journal, with no period or entity filter. Nothing is summed here, so amounts
// are read straight in cents.
report::Report LANCAMENTOS_EM_TITULOS(TDM& dm, int* quantos) {
    data::DataSet q("QERRO", &dm.Conexao);
    q.SetCommandText(
        "SELECT CONDIA_TCE.SEQUENCIA, CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.DISCRI, CONDIA_TCE.DATAE, "
        "CONDIA_TCE.DEBIT, CONDIA_TCE.CREDI FROM CONDIA_TCE INNER JOIN CONPLA_TCE ON CONDIA_TCE.BALCO = "
        "CONPLA_TCE.BALCO WHERE CONPLA_TCE.TIPO = 'S' ORDER BY CONDIA_TCE.SEQUENCIA");
    q.Open();
    report::Report r;
    r.landscape = false;
    r.paper = report::Paper::Letter;
    r.margin = 6.35;
    r.zoom = 100;
    r.maximized = true;
    r.pageCount = true;
    r.header = {"D  I  Á  R  I  O"};
    r.title = "ERROS NOS LANÇAMENTOS";
    r.notes = {
        "LANÇAMENTOS FORAM EFETUADOS EM CONTAS SINTÉTICAS(TÍTULOS) VERIFIQUE AS CLASSIFICAÇÕES ORÇAMENTÁRIAS "
        "ABAIXO !!!"};
    r.columns = {{0.9, report::Align::Right}, {1.0, report::Align::Left}, {0.7, report::Align::Right},
                 {1.1, report::Align::Left},  {3.5, report::Align::Left}, {1.2, report::Align::Right},
                 {1.2, report::Align::Right}};
    int n = 0;
    for (q.First(); !q.Eof(); q.Next()) {
        // Column titles wait for the first row, so an empty result has none.
        if (n == 0)
            r.Titles(
                {"N.Controle", "Data", "Entidade", "Conta", "Histórico do lançamento", "Débito", "Crédito"});
        r.Detail({q["SEQUENCIA"].AsString(), Dia(q),
                  q["UG"].AsString(), q["BALCO"].AsString(), q["DISCRI"].AsString(),
                  Valor(Centavos(q, "DEBIT")), Valor(Centavos(q, "CREDI"))});
        ++n;
    }
    // The heading and the warning note are set even when no row was found, so the count is what
    // tells the caller whether there is anything to show; pass null when it is not wanted.
    if (quantos) *quantos = n;
    return r;
}

}  // namespace revisao
