// The procedures the current-account kinds share: the code mappers, the cross-checks of the modules against
// the journal, the routine-entry check, natures and movements, and the rewrite of the journal's revenue
// codes.
#include <gtest/gtest.h>

#include "Exercicio.h"
#include "common/LogGeracao.h"
#include "database/TDM.h"
#include "monthly/Mensais.h"
#include "monthly/currentaccounts/ContextoContasCorrentes.h"
#include "platform/ui/UserInterface.h"

namespace {

using contas_correntes_teste::Linhas;

// One database installation serves the whole suite, while the screen, data module, log, Mensais
// and context are built anew for each test. Rows a test inserts or updates therefore outlive it,
// and tests that touch the shared tables have to put them back before they end.
class ProcedimentosTest : public ::testing::Test {
  protected:
    // The chart holds nine-digit accounts, and the cases below lean on which ones are 'A' and
    // which 'S'. Both class roots, 300000000 and 400000000, are present as 'A' on purpose: without
    // them a refusal of a code with only the root above it would prove nothing. Changing a TIPO
    // here changes the expected answers of both mapper tests.
    static void SetUpTestSuite() {
        inst_ = new fixtures::Installation(2011);
        fb::Attachment att = inst_->Connect();
        fixtures::RunScript(att, R"(
            INSERT INTO CADCLI (CLNT1, MEXER, EMPRESA, TRAVA) VALUES ('PREFEITURA', 2011, 1, '2011-03-31');
            INSERT INTO CONPLA_TCE (BALCO, TIPO) VALUES ('400000000', 'A');
            INSERT INTO CONPLA_TCE (BALCO, TIPO) VALUES ('411100000', 'A');
            INSERT INTO CONPLA_TCE (BALCO, TIPO) VALUES ('411110000', 'S');
            INSERT INTO CONPLA_TCE (BALCO, TIPO) VALUES ('411120000', 'A');
            INSERT INTO CONPLA_TCE (BALCO, TIPO) VALUES ('411120100', 'A');
            INSERT INTO CONPLA_TCE (BALCO, TIPO) VALUES ('411130000', 'S');
            INSERT INTO CONPLA_TCE (BALCO, TIPO) VALUES ('300000000', 'A');
            INSERT INTO CONPLA_TCE (BALCO, TIPO) VALUES ('331900000', 'A');
            INSERT INTO CONPLA_TCE (BALCO, TIPO) VALUES ('331901100', 'S');
            INSERT INTO CONPLA_TCE (BALCO, TIPO) VALUES ('333903900', 'A');
        )");
    }
    static void TearDownTestSuite() { delete inst_; }

    // The order matters: the log and Mensais take the data module, Mensais also takes the log, and
    // the context is built on Mensais.
    void SetUp() override {
        dm_ = std::make_unique<TDM>(inst_->ExeFolder(), tela_);
        log_ = std::make_unique<LogGravado>(*dm_);
        m_ = std::make_unique<Mensais>(*dm_, *log_, GeradoresMensais{});
        ctx_ = std::make_unique<ContextoContasCorrentes>(*m_);
        // The year is text here and matches the year of the installation and of the dates in the
        // tests; the routine-entry message prints it in 31/03/2011.
        ctx_->MEXER = "2011";
        // The tests read the mark of the last log line, so a section must exist first. It starts
        // as IMAGEM_GERADO, which lets a later IMAGEM_ERRO show that the code under test changed
        // it.
        log_->Insere("(4)IdentificadorReceitas");
        log_->Imagem(IMAGEM_GERADO);
    }

    static fixtures::Installation* inst_;
    // Declared before dm_, which receives it on construction; members are destroyed in reverse
    // order, so the screen outlives the data module.
    ui::ScriptedUi tela_;
    std::unique_ptr<TDM> dm_;
    std::unique_ptr<LogGravado> log_;
    std::unique_ptr<Mensais> m_;
    std::unique_ptr<ContextoContasCorrentes> ctx_;
};
fixtures::Installation* ProcedimentosTest::inst_;

// A revenue code is looked up as an account of class 4. For 11120199 there is no 411120199, so the
// lower digits give way to zeros until 411120100 is found, an 'A' account, and the code becomes
// 11120100. For 11135555 the search stops at 411130000, which is 'S', and is not carried on to the
// analytic 411100000 above it.
TEST_F(ProcedimentosTest, RevenueCodesArePlacedThroughTheChart) {
    struct Caso {
        const char* codigo;
        bool aceito;
        const char* depois;
    } casos[] = {
        {"1.1.1.1.00.00", true, "11110000"},      // a key of the chart, synthetic or not
        {"11120199", true, "11120100"},           // widened to its nearest ancestor
        {"1.1.1.2.01.99.12", true, "11120100"},   // separators, digits after the eighth dropped
        {"11135555", false, "11135555"},          // the first ancestor found is synthetic: refused
        {"99999999", false, "99999999"},          // the class root alone is never an answer
        {"8.8.8.8.88.88.88", false, "88888888"},  // not placed: its first eight digits
        {"1112", true, "11120000"},               // a shorter code: its lower levels are zero
    };
    // The last case is accepted after several refusals, so the error mark checked below also shows
    // that a later success does not clear it.
    for (const Caso& c : casos) {
        // The mapper rewrites its argument in place, on refusal too, so each case needs its own
        // string.
        std::string X = c.codigo;
        EXPECT_EQ(ctx_->DEVOLVE_CODRE(X), c.aceito) << c.codigo;
        EXPECT_EQ(X, c.depois) << c.codigo;
    }
    // A failure marks the current section; the mappers write no line themselves.
    EXPECT_EQ(log_->Linhas().back().imagem, IMAGEM_ERRO);
    EXPECT_TRUE(log_->Erros().empty());
}

// Unlike the revenue mapper, this one takes the full nine digits. An accepted account loses its
// leading 3, so 331902234 widens to 331900000 and comes back as 31900000, while a refused one
// keeps all nine digits. 331901101 stops at the synthetic 331901100 although 331900000 further up
// would do.
TEST_F(ProcedimentosTest, ExpenseCategoriesAreNeverSyntheticAccounts) {
    struct Caso {
        const char* conta;
        bool aceito;
        const char* depois;
    } casos[] = {
        {"333903900", true, "33903900"},    // an analytic key of the chart
        {"331901100", false, "331901100"},  // a synthetic key, even exact, is refused
        {"331902234", true, "31900000"},    // widened to an analytic ancestor
        {"331901101", false, "331901101"},  // the first ancestor found is synthetic
        {"399999999", false,
         "399999999"},  // the expenses without classification need an account of their own
        {"355555555", false, "355555555"},  // only the class root above it
    };
    for (const Caso& c : casos) {
        std::string X = c.conta;
        EXPECT_EQ(ctx_->DEVOLVE_CATEC(X), c.aceito) << c.conta;
        EXPECT_EQ(X, c.depois) << c.conta;
    }
    EXPECT_EQ(log_->Linhas().back().imagem, IMAGEM_ERRO);
}

// With a zero balance the first digit decides: odd classes give D and even ones C. Otherwise the
// sign wins over the class, a positive value being D and a negative one C, as 211 with 1 and 111
// with -1 show.
TEST_F(ProcedimentosTest, NatureOfABalanceAndTheEarlierMovement) {
    struct Caso {
        const char* conta;
        int64_t valor;
        const char* natureza;
    } casos[] = {{"111", 0, "D"}, {"211", 0, "C"}, {"311", 0, "D"}, {"411", 0, "C"}, {"511", 0, "D"},
                 {"611", 0, "C"}, {"711", 0, "D"}, {"811", 0, "C"}, {"211", 1, "D"}, {"111", -1, "C"}};
    for (const Caso& c : casos)
        EXPECT_EQ(ContextoContasCorrentes::NATUREZA_SALDO_CC(c.conta, Moeda{c.valor}), c.natureza)
            << c.conta << " " << c.valor;
    EXPECT_EQ(ContextoContasCorrentes::VALOR_ABSOLUTO_CC(Moeda{-12345}).dezmilesimos, 12345);

    // Months 1 and 14 keep the movement and 2, 12 and 13 lose it, so neither a plain test for
    // January nor one for months above 12 would pass.
    for (int mes : {1, 2, 12, 13, 14}) {
        ctx_->mes = mes;
        // Both amounts are set again on each pass because the call may have zeroed them.
        ctx_->MOV_CREDITO = Moeda{10000};
        ctx_->MOV_DEBITO = Moeda{20000};
        ctx_->ZERA_MOVIMENTO_ANTERIOR();
        bool mantem = mes == 1 || mes == 14;
        EXPECT_EQ(ctx_->MOV_CREDITO.dezmilesimos, mantem ? 10000 : 0) << mes;
        EXPECT_EQ(ctx_->MOV_DEBITO.dezmilesimos, mantem ? 20000 : 0) << mes;
    }
}

TEST_F(ProcedimentosTest, RoutineEntriesMustBePostedToTheLastDayOfTheMonth) {
    // The text goes into the SQL as it is, so a date must bring its own quotes and NULL must come
    // without them. The same context sees each change, which means the check reads TRAVA again on
    // every call.
    auto trava = [&](const char* data) {
        fb::Attachment att = inst_->Connect();
        fixtures::RunScript(att, std::string("UPDATE CADCLI SET TRAVA = ") + data + ";");
    };
    ctx_->mes = 3;
    trava("'2011-03-31'");
    EXPECT_TRUE(ctx_->VERIFICA_ROTINA_DIARIO());
    EXPECT_TRUE(log_->Erros().empty());
    // Month 13 passes even with no date recorded, while the same NULL fails for month 3.
    ctx_->mes = 13;
    trava("NULL");
    EXPECT_TRUE(ctx_->VERIFICA_ROTINA_DIARIO());
    ctx_->mes = 3;
    EXPECT_FALSE(ctx_->VERIFICA_ROTINA_DIARIO());
    // The date in the last lines is worked out from the month and year, not taken from TRAVA,
    // which is NULL at this point.
    EXPECT_EQ(log_->Erros(),
              (std::vector<std::string>{
                  "--------LANÇAMENTOS DO DIÁRIO-AUDESP ESTÃO DESATUALIZADOS-------------",
                  "  QUANDO É MOSTRADO ALGUM ERRO NO LOG E FOR FEITA ALGUMA CORREÇÃO OU ",
                  "LANÇAMENTO NO CONTAS QUE POSSA INTERFERIR NOS LANÇAMENTOS DO DIÁRIO É ",
                  "NECESSÁRIO EFETUAR O LANÇAMENTO DE ROTINA NOVAMENTE!!!",
                  "  ENTRE NO MÓDULO DIÁRIO-AUDESP E EFETUE OS LANÇAMENTOS DE ROTINA NOVAMENTE",
                  "PELO MENOS ATÉ O DIA 31/03/2011", std::string(71, '-')}));
    // The two successful calls showed nothing, so the single message belongs to the failure.
    ASSERT_EQ(tela_.shown.size(), 1u);
    EXPECT_EQ(
        tela_.Last().text,
        "XML não pode ser Gerado! Efetue o lançamento de Rotina do diário pelo menos até o dia 31/03/2011!");
    // One day short of the month's end is already refused.
    trava("'2011-03-30'");
    EXPECT_FALSE(ctx_->VERIFICA_ROTINA_DIARIO());
    // The CADCLI row is shared by the suite, so its starting date is put back.
    trava("'2011-03-31'");
}

TEST_F(ProcedimentosTest, ModuleTotalsAreComparedWithTheJournalMovement) {
    fb::Attachment att = inst_->Connect();
    // Only two receipts count: 1000 + 234.5 = 1234.5. The others fall out by date (1 April), by
    // EXTRA 'S' or by belonging to entity 2. On the journal side 1200 + 34.5 gives the same total;
    // the row with IE 33 and the one of UG 2 add nothing.
    fixtures::RunScript(att, R"(
        INSERT INTO RECDIS (FICHA, EMPRESA, EXTRA) VALUES (1, 1, 'N');
        INSERT INTO RECDIS (FICHA, EMPRESA, EXTRA) VALUES (2, 1, 'S');
        INSERT INTO RECDIS (FICHA, EMPRESA, EXTRA) VALUES (3, 2, 'N');
        INSERT INTO RECEIT (FICHA, DTLAN, VAREC) VALUES (1, '2011-03-10', 1000);
        INSERT INTO RECEIT (FICHA, DTLAN, VAREC) VALUES (1, '2011-03-31', 234.5);
        INSERT INTO RECEIT (FICHA, DTLAN, VAREC) VALUES (1, '2011-04-01', 7);
        INSERT INTO RECEIT (FICHA, DTLAN, VAREC) VALUES (2, '2011-03-10', 8);
        INSERT INTO RECEIT (FICHA, DTLAN, VAREC) VALUES (3, '2011-03-10', 9);
        INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE) VALUES (1, 1, '411120100', '2011-03-10', 0, 1200, 4);
        INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE) VALUES (2, 1, '411120100', '2011-03-31', 0, 34.5, 4);
        INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE) VALUES (3, 1, '411120100', '2011-03-31', 5, 0, 33);
        INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE) VALUES (4, 2, '411120100', '2011-03-31', 0, 50, 4);
    )");
    ctx_->mes = 3;
    ctx_->DATA_INICIAL = {2011, 3, 1};
    // The last day belongs to the period: both sides have an amount on 31 March that the total
    // needs.
    ctx_->DATA_FINAL = {2011, 3, 31};
    m_->EMPRESA_SELECIONADA = "1";
    EXPECT_TRUE(ctx_->CONFERE_RECEITAS_DIARIO());
    EXPECT_TRUE(log_->Erros().empty());

    // Raising one credit by 1 makes the journal 1235.5 against 1234.5, enough to fail.
    fixtures::RunScript(att, "UPDATE CONDIA_TCE SET CREDI = 35.5 WHERE SEQUENCIA = 2;");
    EXPECT_FALSE(ctx_->CONFERE_RECEITAS_DIARIO());
    EXPECT_EQ(log_->Erros(),
              (std::vector<std::string>{
                  "Receitas orçamentárias lançadas no periodo não estão atualizadas no diário Razão. ",
                  "Efetue novamente no diário razão os lançamentos de rotina do periodo ! ",
                  "-----------------TOTAL ORÇAMENTÁRIO DE RECEITAS------------------------",
                  "MODULO CONTAS        =1,234.50", "MÓDULO DIÁRIO-AUDESP =1,235.50", std::string(71, '-')}));

    // With no entity chosen nothing is compared; an expense check without commitments agrees with an empty
    // journal.
    m_->EMPRESA_SELECIONADA = "";
    // The two sides still differ by 1 here, so a true result can only mean that the comparison was
    // skipped.
    EXPECT_TRUE(ctx_->CONFERE_RECEITAS_DIARIO());
    m_->EMPRESA_SELECIONADA = "1";
    EXPECT_TRUE(ctx_->CONFERE_DESPESAS_DIARIO());
    fixtures::RunScript(att, R"(
        DELETE FROM CONDIA_TCE;
        DELETE FROM RECEIT;
        DELETE FROM RECDIS;
    )");
}

TEST_F(ProcedimentosTest, JournalRevenueCodesAreRewrittenUnderTheLock) {
    fb::Attachment att = inst_->Connect();
    // Rows 11 and 12 share a code that maps to 11120100, and row 14 already holds it. Row 15 meets
    // the synthetic 411130000. Row 13 differs in both UG and leading digit and must stay as it is.
    // Rows 16 to 18 have an empty, a blank and a NULL code; the last two share an account, so
    // three rows give two messages.
    fixtures::RunScript(att, R"(
        INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, IE, CODRE) VALUES (11, 1, '411120100', '2011-03-01', 4, '1.1.1.2.01.99');
        INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, IE, CODRE) VALUES (12, 1, '411120100', '2011-03-02', 4, '1.1.1.2.01.99');
        INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, IE, CODRE) VALUES (13, 2, '411120100', '2011-03-03', 4, '91234');
        INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, IE, CODRE) VALUES (14, 1, '411120100', '2011-03-04', 4, '11120100');
        INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, IE, CODRE) VALUES (15, 1, '411130000', '2011-03-05', 4, '1.1.1.3.55.55');
        INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, IE, CODRE) VALUES (16, 1, '411110000', '2011-01-01', 1, '');
        INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, IE, CODRE) VALUES (17, 1, '411120000', '2011-01-01', 1, ' ');
        INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, IE, CODRE) VALUES (18, 1, '411120000', '2011-01-01', 1, NULL);
        UPDATE CADCLI SET TRAVADIARIO = '2011-12-31';
    )");
    ctx_->CORRIGE_CODRE();
    // The helper renders a database NULL as the text NULL, which keeps it apart from the empty and
    // the blank code. Those three must come through unchanged.
    EXPECT_EQ(
        Linhas(att, "SELECT CODRE FROM CONDIA_TCE WHERE SEQUENCIA BETWEEN 11 AND 18 ORDER BY SEQUENCIA"),
        (std::vector<std::string>{"11120100", "11120100", "91234", "11120100", "11135555", "", " ", "NULL"}));
    // The lock date must hold the same value after the rewrite as before it.
    EXPECT_EQ(Linhas(att, "SELECT COUNT(*) FROM CADCLI WHERE TRAVADIARIO = '2011-12-31'"),
              std::vector<std::string>{"1"});
    // One message per account whose opening entry has no revenue code, each waiting for the user.
    ASSERT_EQ(tela_.shown.size(), 2u);
    EXPECT_EQ(
        tela_.shown[0].text,
        "O Código de receita na abertura não foi informado para a conta 411110000! Entre no Diário-Audesp "
        "lançamento inicial manutenção e altere essa conta informando o código de receita!");
    EXPECT_NE(tela_.shown[1].text.find("para a conta 411120000!"), std::string::npos);
    // A code it could not place is kept as its eight digits and marks the current section, without a line.
    EXPECT_EQ(log_->Linhas().back().imagem, IMAGEM_ERRO);
    EXPECT_TRUE(log_->Erros().empty());
    // Both the lock date and the journal rows are cleared because the installation outlives this
    // test.
    fixtures::RunScript(att, "UPDATE CADCLI SET TRAVADIARIO = NULL; DELETE FROM CONDIA_TCE;");
}

}  // namespace
