/*
 * Drives the XML report from input file to printed text. The tests assemble small documents, and
 * most hand them to a shared helper that writes them to a temporary folder, runs the report
 * against a prepared installation database, saves the result as PDF and returns the PDF's text for
 * searching. Questions and messages go through a scripted user interface, so a test loads its
 * answers before running the report and inspects what was shown afterwards. The installation is
 * shared by the whole suite, while the folder and the scripted interface are new for each test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>

#include "database/TDM.h"
#include "fixtures/FixtureDb.h"
#include "platform/data/DataSet.h"
#include "platform/ini/CodePage.h"
#include "platform/report/TextoPdf.h"
#include "platform/report/qt/ReportPrinter.h"
#include "platform/ui/UserInterface.h"
#include "xmlview/RelatorioXml.h"

namespace fs = std::filesystem;

namespace {

std::string Arquivo(const std::string& raiz, const std::string& referencia, const std::string& corpo) {
    return "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<" + raiz +
           " xmlns=\"urn:teste\" xmlns:gen=\"urn:gen\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
           "xsi:schemaLocation=\"urn:teste " + referencia + "\">\n" + corpo + "</" + raiz + ">\n";
}

class RelatorioTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        testes::GarantaAplicacao();
        inst_ = new fixtures::Installation(2011);
        fb::Attachment att = inst_->Connect();
        // Imprime looks for this row's name and CGC in each PDF, so the values here and there must
        // change together.
        fixtures::RunScript(att, R"(
            INSERT INTO CADCLI (CLNT1, ENDERE, CGC, EST, MEXER, EMPRESA) VALUES ('PREFEITURA MUNICIPAL DE VAROZA',
              'PRAÇA CENTRAL, 1', '12.345.678/0001-90', 'SP', 2011, 1);
        )");
        att.Close();
    }
    static void TearDownTestSuite() { delete inst_; }

    // Builds the report of the file and answers the text of its PDF.
    std::string Imprime(const std::string& nome, const std::string& texto, bool esperaRelatorio = true) {
        // Reusing a name within one test overwrites the earlier file, as the tests that call this
        // more than once with CC14.xml do.
        fs::path p = dir_.Path() / nome;
        // Written as the court's files are: single-byte Windows code page.
        std::ofstream(p, std::ios::binary) << codepage::Utf8ToCp1252(texto);
        TDM dm(inst_->ExeFolder(), ui_);
        xmlview::RelatorioXml rel(dm);
        // An exception from here passes straight through to the caller, before the expectation
        // below is evaluated; the conversion test relies on that.
        auto r = rel.VISUALIZAR_DADOS(p.string());
        // EXPECT rather than ASSERT, because gtest's ASSERT macros return without a value and
        // can't be used in a function that returns a string.
        EXPECT_EQ(r.has_value(), esperaRelatorio);
        if (!r) return {};
        std::string pdf = (dir_.Path() / (nome + ".pdf")).string();
        report::SavePdf(*r, pdf);
        std::string tudo;
        // Pages are joined in order, so a search can match text on whichever page it falls but
        // can't tell which one.
        for (const auto& pg : testes::PaginasPdf(pdf)) tudo += pg;
        EXPECT_NE(tudo.find("PREFEITURA MUNICIPAL DE VAROZA"), std::string::npos);
        EXPECT_NE(tudo.find("12.345.678/0001-90"), std::string::npos);
        EXPECT_NE(tudo.find(p.string()), std::string::npos);
        return tudo;
    }
    // Searches anywhere in the text. Patterns separate columns with " +" because the padding
    // between them varies, and literal dots, brackets and asterisks must be escaped.
    static bool Tem(const std::string& texto, const std::string& expr) {
        return std::regex_search(texto, std::regex(expr));
    }

    // Owned by the suite: created in SetUpTestSuite, deleted in TearDownTestSuite, and only
    // borrowed by the tests in between.
    static fixtures::Installation* inst_;
    fixtures::TempDir dir_;
    // `shown` accumulates over successive Imprime calls in one test, so counts include earlier
    // runs unless the test clears it.
    ui::ScriptedUi ui_;
};
fixtures::Installation* RelatorioTest::inst_;

// A closing-period (month 14) file: root, container and record tags carry "_14".
const std::string kCorrentes14 = Arquivo(
    "DetalheMovimentoMensal_14", "../dadoscontabeis/AUDESP_CONTASCORRENTES_14_2011_A.XSD",
    "<ContasCorrentes_14>\n"
    " <DisponibilidadeFinanceira_14>\n"
    "  <ContaContabil>111110100</ContaContabil><CodigoFonte>01</CodigoFonte>\n"
    "  <gen:Credor Tipo=\"01\"><gen:Numero>123</gen:Numero></gen:Credor>\n"
    "  <SaldoInicial>150.00</SaldoInicial><NatInicial>C</NatInicial>\n"
    "  <MovimentoDebito>40.00</MovimentoDebito><MovimentoCredito>10.00</MovimentoCredito>\n"
    "  <SaldoFinal>120.00</SaldoFinal><NatFinal>C</NatFinal>\n"
    " </DisponibilidadeFinanceira_14>\n"
    " <DisponibilidadeFinanceira_14>\n"
    "  <ContaContabil>111110100</ContaContabil><CodigoFonte>02</CodigoFonte>\n"
    "  <gen:Credor Tipo=\"02\"><gen:Numero>456</gen:Numero></gen:Credor>\n"
    "  <SaldoInicial>50.00</SaldoInicial><NatInicial>D</NatInicial>\n"
    "  <MovimentoDebito>5.00</MovimentoDebito><MovimentoCredito>2.50</MovimentoCredito>\n"
    "  <SaldoFinal>52.50</SaldoFinal><NatFinal>D</NatFinal>\n"
    " </DisponibilidadeFinanceira_14>\n"
    "</ContasCorrentes_14>\n");

// Answering No groups by record tag. Debit balances print as positive and credit balances as
// negative: the first record opens at -150.00, and -150.00 + 40.00 - 10.00 gives its closing
// -120.00.
TEST_F(RelatorioTest, Month14CurrentAccountsByKindGiveRowsWithSignedBalancesAndSums) {
    ui_.answers = {ui::No};  // "&TAG"
    std::string t = Imprime("CC14.xml", kCorrentes14);
    // Fatal on failure, since the next lines index the first entry.
    ASSERT_EQ(ui_.shown.size(), 1u);
    EXPECT_EQ(ui_.shown[0].title, "AUDESP");
    EXPECT_EQ(ui_.shown[0].kind, ui::Kind::Dialog);
    EXPECT_EQ(ui_.shown[0].text.find("Agrupar relatório por...\rCONTA - "), 0u);
    EXPECT_NE(t.find("CONTAS CORRENTES"), std::string::npos);
    EXPECT_NE(t.find("Obs: Estão nesse XML somente contas"), std::string::npos);
    EXPECT_NE(t.find("DisponibilidadeFinanceira_14"), std::string::npos);
    EXPECT_TRUE(Tem(t, "CodigoFonte +gen:Numero")) << t;
    // The record's values, then its attributes as [name = "value"].
    EXPECT_TRUE(Tem(t, R"(01 +\[Tipo = "01"\] +123)")) << t;
    EXPECT_TRUE(Tem(t, R"(111110100 +C +-150\.00 +40\.00 +10\.00 +-120\.00 +C)")) << t;
    EXPECT_TRUE(Tem(t, R"(111110100 +D +50\.00 +5\.00 +2\.50 +52\.50 +D)")) << t;
    // The credit balance counts negatively in the sums; the movements are marked.
    EXPECT_TRUE(Tem(t, R"(-100\.00 +45\.00 \(\*\) +12\.50 \(\*\) +-67\.50)")) << t;
    EXPECT_EQ(t.find("TOTAL DO MOVIMENTO DO PERIODO"), std::string::npos);
}

TEST_F(RelatorioTest, CurrentAccountsByAccountEndEachGroupWithTheMovementTotal) {
    ui_.answers = {ui::Yes};  // "&CONTA"
    std::string t = Imprime("CC14.xml", kCorrentes14);
    // Both records carry account 111110100, so they form one group and its total equals the sums
    // of the whole file.
    EXPECT_TRUE(Tem(t, R"(TOTAL DO MOVIMENTO DO PERIODO +-100\.00 +45\.00 \(\*\) +12\.50 \(\*\) +-67\.50)")) << t;

    // Cancelling the question yields no report and no further message, hence the count of two
    // below: one question from each run.
    ui_.answers = {ui::Cancel};
    Imprime("CC14.xml", kCorrentes14, false);
    EXPECT_EQ(ui_.shown.size(), 2u);  // the question only
}

// One amount has three decimal places, the other twenty integer digits. Both must stop the report
// with a ConversionError instead of being rounded or cut.
TEST_F(RelatorioTest, ANumberTheReportCannotShowNamesItsElementAndLine) {
    struct Caso {
        const char* de;
        const char* para;
        const char* dito;
    } casos[] = {
        // Line 14 of the file: the second record's opening balance.
        {"<SaldoInicial>50.00<", "<SaldoInicial>50.005<", "O elemento SaldoInicial da linha 14 tem um valor"},
        {"<MovimentoDebito>5.00<", "<MovimentoDebito>99999999999999999999.00<",
         "O elemento MovimentoDebito da linha 15 tem um valor"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.para);
        std::string texto = kCorrentes14;
        // The searched text includes the opening tag, so "50.00" can't match inside the first
        // record's 150.00. The replacement adds no line break, which keeps the expected line
        // numbers valid.
        texto.replace(texto.find(c.de), std::string(c.de).size(), c.para);
        ui_.answers = {ui::Yes};
        try {
            Imprime("CC14.xml", texto, false);
            ADD_FAILURE() << "the report was made";
        } catch (const data::ConversionError& e) {
            // Position 0 means the message must begin with this text; what follows it is left
            // open.
            EXPECT_EQ(std::string(e.what()).find(c.dito), 0u) << e.what();
        }
    }
}

TEST_F(RelatorioTest, RegistersGroupByTagAndFields) {
    std::string t = Imprime("CAD.xml", Arquivo("CadastrosContabeis", "../cadcontabeis/AUDESP_CADASTROSCONTABEIS_2011_A.XSD",
                                               "<ListaCadastros>\n"
                                               " <CodigoAplicacao><Fixo>110</Fixo><Nome>GERAL</Nome></CodigoAplicacao>\n"
                                               " <CredorFornecedor><Nome>JOSÉ DA SILVA</Nome></CredorFornecedor>\n"
                                               "</ListaCadastros>\n"));
    EXPECT_NE(t.find("CADASTROS CONTÁBEIS"), std::string::npos);
    EXPECT_NE(t.find("Fixo Nome"), std::string::npos);
    EXPECT_NE(t.find("110 GERAL"), std::string::npos);
    EXPECT_NE(t.find("JOSÉ DA SILVA"), std::string::npos);
    // A missing first tag also fails here, because npos is larger than any position found.
    EXPECT_LT(t.find("CodigoAplicacao"), t.find("CredorFornecedor"));
}

TEST_F(RelatorioTest, AccountingAccountsLeaveOutZeroFinalBalances) {
    std::string t = Imprime(
        "CTB.xml", Arquivo("BalanceteContabilGeral", "../dadoscontabeis/AUDESP_CONTASCONTABEIS_2011_A.XSD",
                           "<MovimentoMensal><CodigoContabil><ContaContabil>111110100</ContaContabil>"
                           "<EntidadeCtb>7</EntidadeCtb></CodigoContabil><MovimentoContabil>"
                           "<SaldoInicial>10.00</SaldoInicial><NatInicial>D</NatInicial>"
                           "<MovimentoDebito>25.00</MovimentoDebito><MovimentoCredito>5.00</MovimentoCredito>"
                           "<SaldoFinal>30.00</SaldoFinal><NatFinal>D</NatFinal></MovimentoContabil></MovimentoMensal>\n"
                           "<MovimentoMensal><CodigoContabil><ContaContabil>222220000</ContaContabil>"
                           "<EntidadeCtb>7</EntidadeCtb></CodigoContabil><MovimentoContabil>"
                           "<SaldoFinal>0.00</SaldoFinal><NatFinal>C</NatFinal></MovimentoContabil></MovimentoMensal>\n"));
    // The movement record takes the account and entity of the code record before it; rows without a final
    // balance (the code records) and zero balances are left out.
    EXPECT_NE(t.find("CONTAS CONTÁBEIS"), std::string::npos);
    // Entity 7 and the account come from CodigoContabil, the amounts from MovimentoContabil; 10.00
    // + 25.00 - 5.00 gives the final 30.00.
    EXPECT_TRUE(Tem(t, R"(7 +111110100 +D +10\.00 +25\.00 +5\.00 +30\.00 +D)")) << t;
    // The totals line holds amounts alone, without entity, account or nature. With a single row
    // left, they equal that row's amounts.
    EXPECT_TRUE(Tem(t, R"(\n +10\.00 +25\.00 +5\.00 +30\.00 *\n)")) << t;
    EXPECT_NE(t.find("ENTIDADE"), std::string::npos);
    EXPECT_EQ(t.find("222220000"), std::string::npos);
}

TEST_F(RelatorioTest, PlanningNamesTheDocumentTypeFromThePath) {
    std::string t = Imprime("PPA_INICIAL_2011.xml",
                            Arquivo("PPA", "../pecasplanejamento/AUDESP_PPA_INICIAL_2011_A.XSD",
                                    "<PPAInicial><Programa><Codigo>1</Codigo><Nome>SAÚDE</Nome></Programa>"
                                    "</PPAInicial>\n"));
    EXPECT_NE(t.find("PLANEJAMENTO"), std::string::npos);
    EXPECT_NE(t.find("PPA INICIAL"), std::string::npos);
    EXPECT_NE(t.find("1 SAÚDE"), std::string::npos);
}

// An empty file and one whose entity would expand to gigabytes are reading errors, raised at once with the
// reason, never a crash or minutes of work.
TEST_F(RelatorioTest, EmptyAndEntityExpandingFilesAreReadingErrors) {
    std::string referencias;
    // 50,000 references to an entity of 50,000 characters would expand to 2.5 billion characters
    // from a file of only some 200 KB.
    for (int i = 0; i < 50000; ++i) referencias += "&e;";
    const std::pair<std::string, std::string> casos[] = {
        {"", "Documento XML vazio"},
        {"<?xml version=\"1.0\"?>\n<!DOCTYPE r [<!ENTITY e \"" + std::string(50000, 'x') +
             "\">]>\n"
             "<DetalheMovimentoMensal xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
             "xsi:noNamespaceSchemaLocation=\"AUDESP_CONTASCORRENTES_2011_A.XSD\"><ContasCorrentes><R><A>" +
             referencias + "</A></R></ContasCorrentes></DetalheMovimentoMensal>\n",
         "DOCTYPE"},
    };
    for (const auto& [texto, causa] : casos) {
        fs::path p = dir_.Path() / "hostil.xml";
        // Written byte for byte, without Imprime's code page conversion, and with no scripted
        // answer since reading must fail first.
        std::ofstream(p, std::ios::binary) << texto;
        TDM dm(inst_->ExeFolder(), ui_);
        xmlview::RelatorioXml rel(dm);
        try {
            rel.VISUALIZAR_DADOS(p.string());
            ADD_FAILURE() << causa;
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(causa), std::string::npos) << e.what();
        }
    }
}

// Files the report cannot show say so instead of printing an empty report.
TEST_F(RelatorioTest, FilesOfOtherTypesAreRefusedWithAMessage) {
    struct Caso {
        const char* nome;
        std::string texto;
        // Cases that omit this member expect the wrong-type message; nullptr selects the "Nenhum
        // dado" message instead.
        const char* mensagem = " não é do tipo esperado!";
    };
    std::vector<Caso> casos = {
        {"LDO_ATUALIZADA.xml", Arquivo("LDO", "../pecasplanejamento/AUDESP_LDO_ATUALIZADA_2011_A.XSD", "<x/>")},
        {"BAL.xml", Arquivo("Balanco", "../balancos/AUDESP_BALANCOS_2012_A.XSD", "<x/>")},
        // a known kind with nothing to print
        {"CCvazio.xml", Arquivo("DetalheMovimentoMensal", "../dadoscontabeis/AUDESP_CONTASCORRENTES_2011_A.XSD",
                                "<Outros><Registro><A>1</A></Registro></Outros>"), nullptr},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // Emptied for each case, so that the last message checked below can't be left over from
        // the previous file.
        ui_.shown.clear();
        // An answer stands ready in case the file's kind leads to the grouping question, as the
        // current accounts do.
        ui_.answers = {ui::No};
        Imprime(c.nome, c.texto, false);
        ASSERT_FALSE(ui_.shown.empty());
        std::string caminho = (dir_.Path() / c.nome).string();
        EXPECT_EQ(ui_.Last().text, c.mensagem ? "O arquivo " + caminho + c.mensagem
                                              : "Nenhum dado para exibir no arquivo " + caminho + "!");
        EXPECT_EQ(ui_.Last().title, "Atenção");
    }
}

}  // namespace
