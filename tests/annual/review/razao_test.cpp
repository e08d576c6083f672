/*
 * Checks the account ledger from the journal entries to the printed page, and the period that each
 * month of the trial balance stands for. A FiltroRazao goes through LANCAMENTOS, which returns one
 * ContaRazao per account with its running balance; RELATORIO turns those accounts into a Report,
 * SavePdf writes it, and the text is read back from the PDF. Amounts are compared in whole cents.
 * Tests on the fixture share one database, so those that change its rows end with a script that
 * restores or removes them. Tests needing other column types or decimals build their own.
 */
#include "annual/review/Razao.h"

#include <gtest/gtest.h>

#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "annual/review/RevisaoBalancete.h"
#include "database/TDM.h"
#include "fixtures/FixtureDb.h"
#include "platform/report/TextoPdf.h"
#include "platform/report/qt/ReportPrinter.h"
#include "platform/ui/UserInterface.h"

namespace {

// Cash (debit nature) moved by two entities, suppliers (credit nature), and an entry on a synthetic account.
const char* kDiario = R"(
    INSERT INTO CADCLI (CLNT1, ENDERE, EST, MEXER, EMPRESA) VALUES ('PREFEITURA DE TESTE', 'RUA UM', 'SP', 2011, 1);
    INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP) VALUES (1, 'PREFEITURA', 100);
    INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP) VALUES (2, 'CAMARA', 200);
    INSERT INTO CONPLA_TCE (BALCO, TITCO, D_C, TIPO, GRUPO) VALUES ('111110000', 'CAIXA', NULL, 'S', 'F');
    INSERT INTO CONPLA_TCE (BALCO, TITCO, D_C, TIPO, GRUPO) VALUES ('111110101', 'CAIXA A', 'D', 'A', 'F');
    INSERT INTO CONPLA_TCE (BALCO, TITCO, D_C, TIPO, GRUPO) VALUES ('211110101', 'FORNECEDORES', 'C', 'A', 'F');
    INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE, DISCRI, VINGRUPO, VINCODIGO)
      VALUES (1, 1, '111110101', '2011-01-01', 100, 0, 1, 'ABERTURA', '110', '0000');
    INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE, DISCRI, VINGRUPO, VINCODIGO)
      VALUES (2, 1, '111110101', '2011-02-03', 0, 30, 4, 'PAGAMENTO', '110', '0000');
    INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE, DISCRI, VINGRUPO, VINCODIGO)
      VALUES (3, 2, '111110101', '2011-02-01', 10, 0, 4, 'RECEBIMENTO CAMARA', '500', '0001');
    INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE, DISCRI, VINGRUPO, VINCODIGO)
      VALUES (4, 1, '111110101', '2011-02-20', 0, 1200.5, 4, 'PAGAMENTO GRANDE', '110', '0000');
    INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE, DISCRI)
      VALUES (5, 1, '211110101', '2011-02-05', 50, 0, 4, 'BAIXA');
    INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE, DISCRI)
      VALUES (6, 1, '211110101', '2011-02-06', 0, 50, 4, 'ESTORNO');
    INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE, DISCRI)
      VALUES (77, 2, '111110000', '2011-03-09', 8, 0, 4, 'LANCADO NO TITULO');
)";

// The ledger of the cash account 111110101 over the period given (a date not given is no condition).
std::vector<revisao::ContaRazao> Caixa(TDM& dm, std::optional<fb::Date> de, std::optional<fb::Date> ate) {
    revisao::Razao razao(dm);
    // The entity and the application stay empty, so entries of both entities and of every
    // application are included.
    revisao::FiltroRazao f;
    f.balco = "111110101";
    f.de = de;
    f.ate = ate;
    return razao.LANCAMENTOS(f);
}

// Inside these tests the plain name Razao means this fixture, which is why the class under test is
// always written revisao::Razao. The messages are new for each test while the database is shared.
class Razao : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        inst_ = new fixtures::Installation(2011);
        fb::Attachment att = inst_->Connect();
        fixtures::RunScript(att, kDiario);
    }
    static void TearDownTestSuite() { delete inst_; }
    static fixtures::Installation* inst_;
    ui::ScriptedUi ui_;
};
fixtures::Installation* Razao::inst_;

TEST_F(Razao, SaldoAnteriorSaldoCorrenteETotaisDoPeriodo) {
    TDM dm(inst_->ExeFolder(), ui_);
    // The cash account has an entry before this period and three inside it, so the opening balance
    // and the movement can be told apart.
    auto contas = Caixa(dm, fb::Date{2011, 2, 1}, fb::Date{2011, 2, 28});
    ASSERT_EQ(contas.size(), 1u);
    const auto& c = contas[0];
    EXPECT_EQ(c.saldoAnterior, 10000);  // the opening entry of 1 January
    EXPECT_EQ(c.dcAnterior, "D");
    // Ordered by entity, then date: the running balance runs across the entities of the account.
    ASSERT_EQ(c.lancamentos.size(), 3u);
    EXPECT_EQ(c.lancamentos[0].discri, "PAGAMENTO");
    // 100.00 - 30.00, in cents.
    EXPECT_EQ(c.lancamentos[0].saldo, 7000);
    EXPECT_EQ(c.lancamentos[1].discri, "PAGAMENTO GRANDE");
    // 7000 - 120050 = -113050. The signed value is kept in `saldo`, and falling below zero turns
    // `dc` to C.
    EXPECT_EQ(c.lancamentos[1].saldo, -113050);
    EXPECT_EQ(c.lancamentos[1].dc, "C");
    // Entity 2's entry of 1 February follows entity 1's of 20 February because the entity comes
    // first in the order. It adds 1000 to the balance: -113050 + 1000 = -112050.
    EXPECT_EQ(c.lancamentos[2].ug, 2);
    EXPECT_EQ(c.lancamentos[2].datae, "01/02/2011");
    EXPECT_EQ(c.lancamentos[2].saldo, -112050);
    // Only the movement of the period is summed: 10.00 of debits, and 30.00 + 1,200.50 of credits.
    // The opening 100.00 stays out.
    EXPECT_EQ(c.debitos, 1000);
    EXPECT_EQ(c.creditos, 123050);
    // The result is given without a sign, 123050 - 1000 = 122050, and its side comes from
    // NaturezaResultado.
    EXPECT_EQ(c.Resultado(), 122050);
    EXPECT_EQ(c.NaturezaResultado(), "C");

    // Without a start date nothing comes before the period: the running balance starts at the first entry.
    contas = Caixa(dm, std::nullopt, fb::Date{2011, 2, 28});
    ASSERT_EQ(contas.size(), 1u);
    EXPECT_EQ(contas[0].saldoAnterior, 0);
    EXPECT_EQ(contas[0].lancamentos.front().saldo, 10000);
}

// Amounts kept as DOUBLE PRECISION (the suite's other form) may carry a third decimal: the running balance and
// the period's sums add the amounts as they are and are rounded once, as the trial balance's sums are; each
// entry shows its own amount rounded.
TEST(RazaoDecimais, RunningBalanceAndTotalsAreRoundedOnceNotEntryByEntry) {
    // A separate installation, because the amount columns need the other form to hold a third
    // decimal.
    fixtures::Installation inst(2011, fixtures::Forma::Alternativa);
    {
        fb::Attachment att = inst.Connect();
        fixtures::RunScript(att, R"(
            INSERT INTO CADCLI (CLNT1, EST, MEXER, EMPRESA) VALUES ('PREFEITURA', 'SP', 2011, 1);
            INSERT INTO CONPLA_TCE (BALCO, TITCO, D_C, TIPO, GRUPO) VALUES ('111110101', 'CAIXA A', 'D', 'A', 'F');
            INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE) VALUES (1, 1, '111110101', '2011-01-10', 0.005, NULL, 4);
            INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE) VALUES (2, 1, '111110101', '2011-01-11', 0.005, NULL, 4);
            INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE) VALUES (3, 1, '111110101', '2011-02-02', 33.333, NULL, 4);
            INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE) VALUES (4, 1, '111110101', '2011-02-03', 33.333, NULL, 4);
            INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE) VALUES (5, 1, '111110101', '2011-02-04', 33.334, NULL, 4);
            INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE) VALUES (6, 1, '111110101', '2011-02-05', NULL, 0.004, 4);
        )");
    }
    ui::ScriptedUi tela;
    TDM dm(inst.ExeFolder(), tela);
    auto contas = Caixa(dm, fb::Date{2011, 2, 1}, fb::Date{2011, 2, 28});
    ASSERT_EQ(contas.size(), 1u);
    const revisao::ContaRazao& c = contas[0];
    EXPECT_EQ(c.saldoAnterior, 1);  // 0.005 + 0.005, not 0.01 + 0.01
    ASSERT_EQ(c.lancamentos.size(), 4u);
    std::vector<int64_t> linhas, saldos;
    for (const revisao::LancamentoRazao& l : c.lancamentos) {
        linhas.push_back(l.debito - l.credito);
        saldos.push_back(l.saldo);
    }
    // Each amount is rounded by itself for display: 33.333 and 33.334 both show 33.33, and 0.004
    // shows 0.00.
    EXPECT_EQ(linhas, (std::vector<int64_t>{3333, 3333, 3333, 0}));
    // The exact balances are 0.010 + 33.333 = 33.343, then 66.676, 100.010 and 100.006, each
    // rounded only when stored. Adding the displayed amounts to the opening cent would give 3334,
    // 6667, 10000 and 10000.
    EXPECT_EQ(saldos, (std::vector<int64_t>{3334, 6668, 10001, 10001}));
    // 33.333 + 33.333 + 33.334 is exactly 100.00, one cent more than the three displayed amounts
    // add up to.
    EXPECT_EQ(c.debitos, 10000);
    EXPECT_EQ(c.creditos, 0);
}

TEST_F(Razao, EntidadeEVinculoRestringemOsLancamentos) {
    TDM dm(inst_->ExeFolder(), ui_);
    revisao::Razao razao(dm);
    // No dates are given, so the entry of 9 March on the synthetic account counts too.
    revisao::FiltroRazao f;
    f.empresa = "2";
    auto contas = razao.LANCAMENTOS(f);
    ASSERT_EQ(contas.size(), 2u);  // the cash account and the synthetic one, each with the entity's entry
    // The accounts come in code order: 111110000 is at 0 and the cash account at 1.
    EXPECT_EQ(contas[1].lancamentos.size(), 1u);
    EXPECT_EQ(contas[1].lancamentos[0].discri, "RECEBIMENTO CAMARA");

    revisao::FiltroRazao g;
    // The percent sign is a wildcard: 11% takes group 110 and leaves out 500, as well as the
    // suppliers' entries, which have no group at all.
    g.vingrupo = "11%";
    g.de = fb::Date{2011, 2, 1};
    contas = razao.LANCAMENTOS(g);
    ASSERT_EQ(contas.size(), 1u);
    // The application restricts the previous balance too. The opening entry belongs to group 110,
    // so its 100.00 remains.
    EXPECT_EQ(contas[0].saldoAnterior, 10000);
    EXPECT_EQ(contas[0].lancamentos.size(), 2u);
    // A pattern is a value: a quote in it cannot change the statement.
    g.vingrupo = "1' OR '1'='1";
    EXPECT_TRUE(razao.LANCAMENTOS(g).empty());
}

TEST_F(Razao, RelatorioEmPdf) {
    testes::GarantaAplicacao();
    TDM dm(inst_->ExeFolder(), ui_);
    revisao::Razao razao(dm);
    revisao::FiltroRazao f;
    f.de = fb::Date{2011, 2, 1};
    f.ate = fb::Date{2011, 2, 28};
    auto contas = razao.LANCAMENTOS(f);
    // The synthetic account is missing because its single entry is dated 9 March, after the
    // period.
    ASSERT_EQ(contas.size(), 2u);
    // Equal debits and credits: the period result and its nature stay empty.
    EXPECT_EQ(contas[1].Resultado(), 0);
    EXPECT_EQ(contas[1].NaturezaResultado(), "");
    fixtures::TempDir dir;
    std::string pdf = (dir.Path() / "razao.pdf").string();
    report::SavePdf(razao.RELATORIO(f, contas), pdf);
    std::string texto;
    // The pages are joined for the checks that do not care where a text falls. The expected
    // figures follow the balance: 100.00 - 30.00 - 1,200.50 gives 1,130.50 C, and entity 2's 10.00
    // brings the closing balance to 1,120.50 C.
    for (auto& p : testes::PaginasPdf(pdf)) texto += p;
    for (const char* t : {"RAZÃO", "PREFEITURA DE TESTE", "111110101 D CAIXA A", "SALDO ANTERIOR", "100.00 D",
                          "PAGAMENTO GRANDE", "1,200.50", "1,130.50 C", "MOVIMENTO PERIODO", "SALDO ATUAL",
                          "1,120.50 C", "211110101 C FORNECEDORES", "ESTORNO"})
        EXPECT_NE(texto.find(t), std::string::npos) << t << "\n" << texto;
    // The period's debits, credits and its result with the result's nature.
    EXPECT_TRUE(
        std::regex_search(texto, std::regex(R"(MOVIMENTO PERIODO[. ]+10\.00 +1,230\.50 +1,220\.50 +C)")))
        << texto;
    // Letter paper, and each account on a page of its own, with its heads, opening balance and totals.
    EXPECT_EQ(testes::TamanhoDaPagina(pdf), "612 x 792 pts (letter)");
    auto paginas = testes::PaginasPdf(pdf);
    ASSERT_EQ(paginas.size(), 2u);
    // Listed in the order of the pages, so that `1 - i` below picks the heading of the other
    // account.
    const char* cabeca[] = {"111110101 D CAIXA A", "211110101 C FORNECEDORES"};
    for (size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NE(paginas[i].find(cabeca[i]), std::string::npos) << paginas[i];
        // The other account's heading must be absent, which proves that the accounts do not share
        // a page.
        EXPECT_EQ(paginas[i].find(cabeca[1 - i]), std::string::npos) << paginas[i];
        for (const char* t : {"RAZÃO", "HISTÓRICO", "SALDO ANTERIOR", "MOVIMENTO PERIODO", "SALDO ATUAL"})
            EXPECT_NE(paginas[i].find(t), std::string::npos) << t << "\n" << paginas[i];
    }
    EXPECT_NE(paginas[0].find("PAGAMENTO GRANDE"), std::string::npos);
    EXPECT_NE(paginas[1].find("ESTORNO"), std::string::npos);
}

TEST_F(Razao, LancamentosEmContasSinteticas) {
    testes::GarantaAplicacao();
    TDM dm(inst_->ExeFolder(), ui_);
    // Starts at a value that no count can have, so a function that failed to set it would not go
    // unnoticed.
    int n = -1;
    report::Report r = revisao::LANCAMENTOS_EM_TITULOS(dm, &n);
    // Of all the journal, only entry 77 is on an account of TIPO 'S'.
    EXPECT_EQ(n, 1);
    fixtures::TempDir dir;
    std::string pdf = (dir.Path() / "titulos.pdf").string();
    report::SavePdf(r, pdf);
    std::string texto;
    for (auto& p : testes::PaginasPdf(pdf)) texto += p;
    for (const char* t : {"ERROS NOS LANÇAMENTOS", "CONTAS SINTÉTICAS(TÍTULOS)", "N.Controle", "77",
                          "111110000", "LANCADO NO TITULO", "8.00", "Página 1 de 1"})
        EXPECT_NE(texto.find(t), std::string::npos) << t << "\n" << texto;
    // Entries on analytic accounts must not appear in the list of errors.
    EXPECT_EQ(texto.find("PAGAMENTO"), std::string::npos);
    EXPECT_EQ(testes::TamanhoDaPagina(pdf), "612 x 792 pts (letter)");

    fb::Attachment att = inst_->Connect();
    // The entry stays as it was and only its account becomes analytic. The count falling to 0
    // shows that TIPO alone decides what is an error.
    fixtures::RunScript(att, "UPDATE CONPLA_TCE SET TIPO = 'A' WHERE BALCO = '111110000';");
    revisao::LANCAMENTOS_EM_TITULOS(dm, &n);
    EXPECT_EQ(n, 0);
    // The type goes back to 'S' because the other tests of the fixture read the same chart.
    fixtures::RunScript(att, "UPDATE CONPLA_TCE SET TIPO = 'S' WHERE BALCO = '111110000';");
}

// The period of the ledger that a double-click on a month of the trial balance prints. Months 13 and 14 end
// on the first date of the closing entries (kinds 32 to 34) or of the final ones (kind 34); without them the
// user is told and nothing is printed.
TEST_F(Razao, PeriodoDoRazaoDoMes) {
    TDM dm(inst_->ExeFolder(), ui_);
    revisao::RevisaoBalancete revisao(dm);
    struct Sem {
        int mes;
        const char* aviso;
    };
    for (const Sem& s : {Sem{13,
                             "Não foi encontrado nenhum lançamento de encerramento! Portanto não será "
                             "possível calcular o balancete!"},
                         Sem{14,
                             "Não foi encontrado nenhum lançamento de finalização! Portanto não será "
                             "possível calcular o balancete!"}}) {
        // Emptied for each month, so the single message counted below belongs to this call.
        ui_.shown.clear();
        // The journal has only entries of kinds 1 and 4 at this point, so neither closing can be
        // dated.
        EXPECT_FALSE(revisao.PERIODO_RAZAO(s.mes).has_value()) << s.mes;
        ASSERT_EQ(ui_.shown.size(), 1u);
        EXPECT_EQ(ui_.Last().title, "Atenção");
        EXPECT_EQ(ui_.Last().text, s.aviso);
    }

    // Kind 31 is no closing; the partial closing starts on 30 December, the final one on the 31st.
    fb::Attachment att = inst_->Connect();
    // The entry of 31 December is inserted before that of the 30th, so the first date has to come
    // from the dates and not from the order of the rows. Numbers from 90 up let the script at the
    // end remove just these three.
    fixtures::RunScript(att, R"(
        INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE, DISCRI)
          VALUES (90, 1, '211110101', '2011-12-20', 1, 0, 31, 'ANTES DO ENCERRAMENTO');
        INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE, DISCRI)
          VALUES (91, 2, '211110101', '2011-12-31', 2, 0, 34, 'FINALIZACAO');
        INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE, DISCRI)
          VALUES (92, 1, '211110101', '2011-12-30', 0, 3, 33, 'ENCERRAMENTO');
    )");
    // The notice for month 14 is still in the list, and the last check of the test requires it to
    // be empty.
    ui_.shown.clear();
    using fb::Date;
    struct Caso {
        int mes;
        Date de, ate;
    };
    // Month 0 is 1 January alone, the day of the opening entries, and month 1 therefore starts on
    // the 2nd, so no day falls in both. Months 13 and 14 run from 1 January. Month 13 stops at the
    // earliest entry of kinds 32 to 34, on 30 December, and month 14 at the first of kind 34, on
    // the 31st.
    const Caso casos[] = {
        {0, {2011, 1, 1}, {2011, 1, 1}},    {1, {2011, 1, 2}, {2011, 1, 31}},
        {2, {2011, 2, 1}, {2011, 2, 28}},   {12, {2011, 12, 1}, {2011, 12, 31}},
        {13, {2011, 1, 1}, {2011, 12, 30}}, {14, {2011, 1, 1}, {2011, 12, 31}},
    };
    for (const Caso& c : casos) {
        auto p = revisao.PERIODO_RAZAO(c.mes);
        ASSERT_TRUE(p.has_value()) << c.mes;
        EXPECT_EQ(p->first, c.de) << c.mes;
        EXPECT_EQ(p->second, c.ate) << c.mes;
    }
    // When the period is found, the user is told nothing.
    EXPECT_TRUE(ui_.shown.empty());
    // Left in place, these entries would appear in the suppliers' ledger for any test that reads
    // it without an end date.
    fixtures::RunScript(att, "DELETE FROM CONDIA_TCE WHERE SEQUENCIA >= 90;");
}

// The ledger's logo: the stored picture, printed only when LOGO.MOSTRA is "S".
TEST_F(Razao, LogoDoRazaoSoComMostraS) {
    testes::GarantaAplicacao();
    const std::string png = testes::LogoPng();
    // Starts like a PNG but cannot be read as a picture.
    const std::string quebrado = "\x89PNG quebrado";
    struct Caso {
        const char* nome;
        bool temLinha;
        fb::Value logo, mostra;
        std::string esperado;  // the picture the report carries
        bool desenha;          // a picture on the printed page
    };
    // The two expectations part only for the unreadable picture: the report carries the stored
    // bytes unchanged, while the page is printed without an image. A null or empty MOSTRA counts
    // as no, just like "N".
    const Caso casos[] = {
        {"mostra S", true, fb::Bytes{png}, std::string("S"), png, true},
        {"mostra N", true, fb::Bytes{png}, std::string("N"), "", false},
        {"mostra nula", true, fb::Bytes{png}, fb::Null{}, "", false},
        {"mostra vazia", true, fb::Bytes{png}, std::string(""), "", false},
        {"sem figura", true, fb::Null{}, std::string("S"), "", false},
        {"figura ilegível", true, fb::Bytes{quebrado}, std::string("S"), quebrado, false},
        {"sem linha", false, fb::Null{}, fb::Null{}, "", false},
    };
    fb::Attachment att = inst_->Connect();
    TDM dm(inst_->ExeFolder(), ui_);
    revisao::Razao razao(dm);
    revisao::FiltroRazao f;
    f.balco = "111110101";
    f.de = fb::Date{2011, 2, 1};
    // Read once for all the cases, since the logo has no bearing on the entries. RELATORIO is
    // called again in each case so that it meets the row just stored.
    auto contas = razao.LANCAMENTOS(f);
    fixtures::TempDir dir;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Leaves at most one logo row per case, and none at all for the case without a row.
        fixtures::RunScript(att, "DELETE FROM LOGO;");
        if (c.temLinha) {
            fb::Transaction t = att.Start();
            // The values go in as parameters, because the picture is binary and either column may
            // be null.
            fb::Statement ins = att.Prepare(t, "INSERT INTO LOGO (LOGO, MOSTRA) VALUES (?, ?)");
            ins.BindAll({c.logo, c.mostra});
            ins.Execute(t);
            // Committed before the report is made, as the TDM has a connection of its own and
            // would not see an open transaction's row.
            t.Commit();
        }
        report::Report r = razao.RELATORIO(f, contas);
        EXPECT_EQ(r.logo, c.esperado);
        std::string pdf = (dir.Path() / "razao.pdf").string();
        report::SavePdf(r, pdf);
        EXPECT_EQ(testes::PaginasDasImagens(pdf).size(), c.desenha ? 1u : 0u);
        std::string texto;
        for (auto& p : testes::PaginasPdf(pdf)) texto += p;
        // A missing or unreadable logo must not cost the report any of its text.
        for (const char* t : {"RAZÃO", "PREFEITURA DE TESTE", "PAGAMENTO GRANDE", "SALDO ATUAL"})
            EXPECT_NE(texto.find(t), std::string::npos) << t << "\n" << texto;
    }
    fixtures::RunScript(att, "DELETE FROM LOGO;");
}

}  // namespace

namespace {

// The suite may keep the journal's dates with their time of day: the period's last day counts whole.
TEST(RazaoHorario, TheLastDayOfThePeriodCountsWhole) {
    // The column type is changed below, which the shared database could not take without affecting
    // the other tests.
    fixtures::Installation inst(2011);
    {
        fb::Attachment att = inst.Connect();
        fixtures::RunScript(att, kDiario);
        // Adding 0.75 of a day moves each entry to 18:00 on its own date.
        fixtures::RunScript(att, R"(
            ALTER TABLE CONDIA_TCE ALTER COLUMN DATAE TYPE TIMESTAMP;
            UPDATE CONDIA_TCE SET DATAE = DATAE + 0.75;
        )");
    }
    ui::ScriptedUi tela;
    TDM dm(inst.ExeFolder(), tela);
    // PAGAMENTO GRANDE is now at 18:00 on 20 February, the last day asked for. A comparison with
    // midnight of that day would lose it and leave two entries instead of three.
    auto contas = Caixa(dm, fb::Date{2011, 2, 1}, fb::Date{2011, 2, 20});
    ASSERT_EQ(contas.size(), 1u);
    // The opening entry, at 18:00 on 1 January, still falls before the period.
    EXPECT_EQ(contas[0].saldoAnterior, 10000);
    ASSERT_EQ(contas[0].lancamentos.size(), 3u);
    EXPECT_EQ(contas[0].lancamentos[1].discri, "PAGAMENTO GRANDE");
}

}  // namespace
