// Kinds 19 to 25 and 30 to 34 of the Contas Correntes file (advances, agreements, contracts, receiving and
// granting bodies, pension transfers, transfer schedules) on a journal of their own: records and the order of
// their children, opening balances from the stored earlier month, blank key values and their messages, the
// comparison's messages, the joint package's loaded rows, cancel.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <stdexcept>

#include "Exercicio.h"
#include "incorporation/CarregaXml.h"
#include "model/monthly/ContasCorrentes.h"
#include "monthly/currentaccounts/TipoContaCorrente.h"

namespace {

using namespace contas_correntes_teste;
namespace fs = std::filesystem;

// A rule of 97 equals signs opens a kind's list of incomplete entries and closes it after the last
// one; the rule of 97 dashes below stands between an entry's history and its lines. Both are
// compared as whole strings with the run's findings, so a width off by one character fails each
// block that holds them.
const std::string kIgual97(97, '=');
const std::string kTraco97(97, '-');

// The accounts of the kinds and their journal, entity 1 (AUDESP code 100), February and March 2011.
const char* kContas = R"(
    INSERT INTO CONPLA_TCE (BALCO, TITCO, D_C, TIPO, ESPECIFIC) VALUES ('113110101', 'CONVENIOS CONCEDIDOS', 'D', 'A', '(22)');
    INSERT INTO CONPLA_TCE (BALCO, TITCO, D_C, TIPO, ESPECIFIC) VALUES ('213110101', 'CONVENIOS RECEBIDOS', 'C', 'A', '(23)');
    INSERT INTO CONPLA_TCE (BALCO, TITCO, D_C, TIPO, ESPECIFIC) VALUES ('113120101', 'CONVENIOS QUITADOS', 'D', 'A', '(24)');
    INSERT INTO CONPLA_TCE (BALCO, TITCO, D_C, TIPO, ESPECIFIC) VALUES ('213120101', 'CONTRATOS', 'C', 'A', '(25)');
    INSERT INTO CONPLA_TCE (BALCO, TITCO, D_C, TIPO, ESPECIFIC) VALUES ('113130101', 'ORGAO RECEBEDOR', 'D', 'A', '(30)');
    INSERT INTO CONPLA_TCE (BALCO, TITCO, D_C, TIPO, ESPECIFIC) VALUES ('113140101', 'ORGAO CONCESSOR', 'D', 'A', '(32)');
    INSERT INTO CONPLA_TCE (BALCO, TITCO, D_C, TIPO, ESPECIFIC) VALUES ('113150101', 'ADIANTAMENTOS CONCEDIDOS', 'D', 'A', '(19)');
    INSERT INTO CONPLA_TCE (BALCO, TITCO, D_C, TIPO, ESPECIFIC) VALUES ('113160101', 'ADIANTAMENTOS UTILIZADOS', 'D', 'A', '(20)');
    INSERT INTO CONPLA_TCE (BALCO, TITCO, D_C, TIPO, ESPECIFIC) VALUES ('113170101', 'ADIANTAMENTOS DEVOLVIDOS', 'D', 'A', '(21)');
    INSERT INTO CONPLA_TCE (BALCO, TITCO, D_C, TIPO, ESPECIFIC) VALUES ('213130101', 'TRANSF. PREVIDENCIARIA', 'C', 'A', '(31)');
    INSERT INTO CONPLA_TCE (BALCO, TITCO, D_C, TIPO, ESPECIFIC) VALUES ('113180101', 'CRONOGRAMA FINANCEIRO', 'D', 'A', '(33)');
    INSERT INTO CONPLA_TCE (BALCO, TITCO, D_C, TIPO, ESPECIFIC) VALUES ('213140101', 'CRONOGRAMA PREVIDENCIARIO', 'C', 'A', '(34)');
    INSERT INTO TABORGAO (PODER, ORGAO, NOME, CODAUDESP) VALUES ('01', '02', 'SECRETARIA', 12);
    INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, NOME, CODAUDESP, CODLO) VALUES ('01', '02', '03', 'GABINETE', 123, '010203');
)";

// Columns of every entry below: SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE and the kind's own.
const char* kLancamentos = R"(
    INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE, NUMCONV, ANO_CONV, FORN_TIPO, FORN_IDENT, DATA_XML) VALUES (101, 1, '113110101', '2011-02-10', 100, 0, 4, '15', '2010', '1', '11.111.111/0001-11', '2011-02-10');
    INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE, NUMCONV, ANO_CONV, FORN_TIPO, FORN_IDENT, DATA_XML) VALUES (102, 1, '113110101', '2011-03-05', 40, 0, 4, '15', '2010', '01', '11.111.111/0001-11', '2011-03-05');
    INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE, NUMCONV, ANO_CONV, FORN_TIPO, FORN_IDENT, DATA_XML) VALUES (103, 1, '113110101', '2011-03-06', 0, 30, 4, '15', '2010', '01', '11.111.111/0001-11', '2011-02-10');
    INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE, NUMCONV, ANO_CONV, FORN_TIPO, FORN_IDENT, DATA_XML) VALUES (104, 1, '113110101', '2011-03-07', 10, 0, 4, '16', '2011', '3', 'X9', '2011-03-07');
    INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE, NUMCONV, ANO_CONV, FORN_TIPO, FORN_IDENT, DATA_XML) VALUES (111, 1, '213110101', '2011-03-08', 0, 50, 4, '20', '2011', '2', '123.456.789-00', '2011-03-08');
    INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE, NUMCONV, ANO_CONV, FORN_TIPO, FORN_IDENT, DATA_XML) VALUES (121, 1, '113120101', '2011-03-09', 25, 0, 4, '21', '2011', '4', '999', '2011-03-09');
    INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE, NUMCONTRATO, ANO_CONTRATO, FORN_TIPO, FORN_IDENT) VALUES (131, 1, '213120101', '2011-02-11', 0, 500, 4, '7', '2011', '1', '22.222.222/0001-22');
    INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE, NUMCONTRATO, ANO_CONTRATO, FORN_TIPO, FORN_IDENT) VALUES (132, 1, '213120101', '2011-03-12', 200, 0, 4, '7', '2011', '01', '22.222.222/0001-22');
    INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE, ORGAORECEBEDOR) VALUES (141, 1, '113130101', '2011-03-13', 60, 0, 4, '5');
    INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE, ORGAORECEBEDOR) VALUES (142, 1, '113130101', '2011-03-14', 15, 0, 4, '6');
    INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE, ORGAOCONCESSOR) VALUES (151, 1, '113140101', '2011-03-15', 80, 0, 4, '9');
    INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE, CODLO, UO, NDOC, ANO_DOC, FORN_TIPO, FORN_IDENT, DATA_XML, AD_PERIODO) VALUES (161, 1, '113150101', '2011-02-15', 300, 0, 4, '010203', NULL, '45', 2011, '2', '123.456.789-00', '2011-02-15', 30);
    INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE, CODLO, UO, NDOC, ANO_DOC, FORN_TIPO, FORN_IDENT, DATA_XML, AD_PERIODO) VALUES (162, 1, '113150101', '2011-03-16', 0, 100, 4, '010203', NULL, '45', 2011, '2', '123.456.789-00', '2011-02-15', 30);
    INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE, CODLO, UO, NDOC, ANO_DOC, FORN_TIPO, FORN_IDENT, DATA_XML, AD_PERIODO) VALUES (163, 1, '113150101', '2011-03-17', 50, 0, 4, '010203', 77, '45', 2011, '2', '123.456.789-00', '2011-03-17', 60);
    INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE, CODLO, UO, NDOC, ANO_DOC, FORN_TIPO, FORN_IDENT, DATA_XML, AD_PERIODO) VALUES (171, 1, '113160101', '2011-03-18', 80, 0, 4, '010203', NULL, '45', 2011, '2', '123.456.789-00', '2011-03-18', 30);
    INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE, CODLO, UO, NDOC, ANO_DOC, FORN_TIPO, FORN_IDENT, DATA_XML, AD_PERIODO) VALUES (181, 1, '113170101', '2011-03-19', 0, 20, 4, '010203', NULL, '45', 2011, '2', '123.456.789-00', '2011-03-19', 30);
    INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, FONGRUPO, VINGRUPO, VINCODIGO) VALUES (191, 1, '213130101', '2011-03-20', 0, 500, 4, '09', '272', '0001', '2001', '1', '001', '00');
    INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, FONGRUPO, VINGRUPO, VINCODIGO) VALUES (192, 1, '213130101', '2011-03-21', 0, 30, 4, '09', '272', '0001', '2001', '01', '001', '000');
    INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, FONGRUPO, VINGRUPO, VINCODIGO) VALUES (193, 1, '213130101', '2011-03-21', 0, 10, 4, '09', '272', '0001', '2001', '01', '100', '01');
    INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE, ORGAOCONCESSOR, ORGAORECEBEDOR, FONGRUPO, MES, VINGRUPO, VINCODIGO) VALUES (201, 1, '113180101', '2011-03-22', 70, 0, 4, '1', '2', '01', '3', NULL, NULL);
    INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE, ORGAOCONCESSOR, ORGAORECEBEDOR, FONGRUPO, MES, VINGRUPO, VINCODIGO) VALUES (202, 1, '113180101', '2011-03-22', 5, 0, 4, '1', '2', '01', '3', '999', '999');
    INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE, ORGAOCONCESSOR, ORGAORECEBEDOR, FONGRUPO, MES, VINGRUPO, VINCODIGO) VALUES (203, 1, '113180101', '2011-03-23', 9, 0, 4, '1', '2', '01', '03', '110', '000');
    INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE, ORGAOCONCESSOR, ORGAORECEBEDOR, FONGRUPO, MES, VINGRUPO, VINCODIGO, CODCONTRIBUICAO, ANO_DOC) VALUES (211, 1, '213140101', '2011-03-24', 0, 40, 4, '1', '2', '01', '3', '110', '000', NULL, 2011);
    INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE, ORGAOCONCESSOR, ORGAORECEBEDOR, FONGRUPO, MES, VINGRUPO, VINCODIGO, CODCONTRIBUICAO, ANO_DOC) VALUES (212, 1, '213140101', '2011-03-24', 0, 6, 4, '1', '2', '01', '3', '110', '000', NULL, 2009);
    INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE, ORGAOCONCESSOR, ORGAORECEBEDOR, FONGRUPO, MES, VINGRUPO, VINCODIGO, CODCONTRIBUICAO, ANO_DOC) VALUES (213, 1, '213140101', '2011-03-24', 0, 4, 4, '1', '2', '01', '3', '110', '000', '04', 2010);
)";

// The kinds of the suite, whose working tables each test starts without rows.
const int kTipos[] = {19, 20, 21, 22, 23, 24, 25, 30, 31, 32, 33, 34};

// One database serves the whole suite, while each test gets its own connection and a reset
// journal. Tests keep apart by number: the shared entries are 101 to 213, and a test's own entries
// start at 1001, so Limpa can delete from 1000 up without touching the shared ones. A new shared
// entry must stay below 1000. Changes to tables that Limpa doesn't reset, such as CONPLA_TCE or
// FONGRUPO, have to be undone by the test that makes them.
class ContasCorrentesIIITest : public ::testing::Test {
  protected:
    // Runs once before the first test. The scripts go in a fixed order: the general registers,
    // then this suite's accounts and units, then the journal entries that name them. The entries
    // stay for the whole suite, so the expected totals of March in several tests rest on the same
    // rows.
    static void SetUpTestSuite() {
        inst_ = new fixtures::Installation(2011);
        fb::Attachment att = inst_->Connect();
        fixtures::RunScript(att, kCadastros);
        fixtures::RunScript(att, kContas);
        fixtures::RunScript(att, kLancamentos);
        // These are the same three tables that the cases of the failed-store test at the end name.
        // The preparation is made once, after the registers and journal are in, and stays in the
        // database while the other tests run and store rows in those tables.
        fixtures::RunScript(
            att, RECUSA_GRAVACAO({"ADP_CCR_CONCADIANTAMENTO", "ADP_CCR_CONTRATOS", "ADP_CCR_CROTRANFIN"}));
        saida_ = PREPARA_SAIDA(*inst_);
    }
    // The installation is held by a raw static pointer because it must outlive each fixture
    // object. GoogleTest destroys the last test object, and with it that test's connection, before
    // this runs.
    static void TearDownTestSuite() { delete inst_; }

    // The tables are reset before the test body, not after it, so a test that stopped halfway
    // leaves nothing for the next one. The output folder is emptied as well: otherwise a file
    // written by an earlier test could pass for the result of a run that wrote none.
    void SetUp() override {
        att_ = inst_->Connect();
        Limpa();
        fs::remove_all(saida_);
        fs::create_directories(saida_);
    }
    // The suite's own journal, no stored row, no loaded file, the client's options as the suite sets them.
    void Limpa() {
        // The options set here are the baseline the expectations count on: VINC_AUDESP 'S' keeps
        // the application code in the pension schedules' key, and SEMXML 'S' has opening balances
        // compared with the earlier stored month. A test that wants another value must set it
        // after this call, as it would be overwritten otherwise. The output folder isn't touched,
        // so tests may call this between runs.
        std::string limpa =
            "UPDATE CADCLI SET TRAVADIARIO = NULL; DELETE FROM DESCRITOR; DELETE FROM CONDIA_TCE WHERE "
            "SEQUENCIA >= "
            "1000; UPDATE CADCLI SET "
            "CONSIDERA_ANOANT = 'N', SEMXML = 'S', TRAVADIARIO = NULL, VINC_AUDESP = 'S', TRAVA = "
            "'2011-12-31';";
        // Without stored rows of an earlier month, a nonzero opening balance is a finding, so rows
        // left from another test would change which messages appear. The tables come from the kind
        // numbers in kTipos; a kind added to the suite must be added there to be emptied too.
        for (int k : kTipos) limpa += " DELETE FROM " + std::string(TABELA_CONTA_CORRENTE(k)) + ";";
        fixtures::RunScript(att_, limpa);
    }

    // Runs the generation for one month and returns what it wrote and told. Months 1 to 12 are the
    // calendar's, 13 is the partial closing and 14 the final one. `pacote` is 0 for the entity's
    // isolated file and 1 for the joint package. `respostas` are the buttons given to the
    // questions the run asks, and `empresa` is the entity's number as text, entity 1 unless a test
    // says otherwise.
    RodadaCC Executa(int mes, int pacote = 0, std::function<void(LogGravado&)> aoProcessar = {},
                     std::vector<ui::Button> respostas = {}, const std::string& empresa = "1") {
        return RODA_CONTAS_CORRENTES(*inst_, saida_, mes, pacote, std::move(aoProcessar),
                                     std::move(respostas), empresa);
    }
    // Each row comes back as one string with its columns joined by '|', a null as the word NULL
    // and amounts with two decimals, as in "NULL|NULL|46" or "1|6.00". Expectations therefore
    // depend on the column order of the SELECT, and on its ORDER BY when more than one row is
    // expected.
    std::vector<std::string> Tabela(const std::string& sql) { return Linhas(att_, sql); }
    // The other entities' Contas Correntes files of the month registered as loaded (the joint package asks
    // for them).
    void Carregadas(int mes) {
        // The month is stored as two digits, so 3 becomes "03", the form in which the working
        // tables are queried as well. Entities 2 and 3 are registered because the runs are made
        // for entity 1. This adds the registration alone: rows that a loaded file would have
        // brought must be inserted by the test, as the joint package test does.
        char mm[8];
        std::snprintf(mm, sizeof mm, "%02d", mes);
        for (const char* e : {"2", "3"})
            fixtures::RunScript(
                att_, std::string("INSERT INTO DESCRITOR (ENTIDADE_ZUNT, MES, EXERC, TIPO) VALUES ('") + e +
                          "', '" + mm + "', '2011', 'CORRENTE');");
    }

    // Shared by the tests of the suite: SetUpTestSuite fills both statics before any test runs,
    // and SetUp takes its connection from the first and empties the folder named by the second.
    static fixtures::Installation* inst_;
    static std::string saida_;
    fb::Attachment att_;
};
fixtures::Installation* ContasCorrentesIIITest::inst_;
std::string ContasCorrentesIIITest::saida_;

// Builds the last six children of a record. The credit comes before the debit, the reverse of the
// DEBIT, CREDI order of the journal inserts, so the two are easily swapped. Movimento("100.00",
// "D", "30.00", "0.00", "70.00", "D") reads: opening 100 debit, credit 30, debit 0, closing 70
// debit. The text starts with a blank, so the part it's appended to must not end with one.
std::string Movimento(const char* si, const char* ni, const char* c, const char* d, const char* sf,
                      const char* nf) {
    return std::string(" SaldoInicial=") + si + " NatInicial=" + ni + " MovimentoCredito=" + c +
           " MovimentoDebito=" + d + " SaldoFinal=" + sf + " NatFinal=" + nf;
}

// Runs February and then March over the shared journal and compares March's whole file. The order
// of the runs matters: March's opening balances are checked against the rows February stored, and
// several of them aren't zero.
TEST_F(ContasCorrentesIIITest, MarchOpensWithFebruarysStoredClosingEveryRecordInItsKindsOrder) {
    RodadaCC fev = Executa(2);
    ASSERT_TRUE(fev.Escrito()) << ::testing::PrintToString(fev.achados);
    // Entry 101 is February's one movement of an agreement granted, so there is a single record.
    // Its creditor type is stored as "1" and written as "01". The opening is zero with the
    // account's own nature, D, and the debit of 100 becomes the closing balance.
    EXPECT_EQ(
        fev.De("ConcessaoConvenios"),
        (std::vector<std::string>{
            "ConcessaoConvenios Entidade=100 gen:CNPJ@Tipo=01 gen:Numero=11.111.111/0001-11 gen:Numero=15 "
            "gen:Ano=2010 DataConcessao=2011-02-10 ContaContabil=113110101" +
            Movimento("0.00", "D", "0.00", "100.00", "100.00", "D")}));
    // March opens with 300 for the advance, 100 for the agreement and 500 for the contract. Had
    // February not been run first, these would be told as not found in the earlier month, as the
    // opening balance test below shows for the advance and the contract.
    RodadaCC mar = Executa(3);
    ASSERT_TRUE(mar.Escrito());
    // Every opening balance equals February's stored closing: no finding at all.
    EXPECT_TRUE(fev.achados.empty()) << ::testing::PrintToString(fev.achados);
    // Checked apart from February's findings so that a failure shows which of the two months told
    // something. Each run's findings are printed, since a bare "not empty" would not say which
    // kind or key was at fault.
    EXPECT_TRUE(mar.achados.empty()) << ::testing::PrintToString(mar.achados);
    // Each kind has its own row in the generation log. The names here are the log's section names,
    // which need not equal the record names: section "(19)ConcessaoAdiantamento" writes records
    // called ConcessaoAdiantamentos, with a final s.
    for (const char* secao :
         {"(19)ConcessaoAdiantamento", "(20)UtilizadoAdiantamento", "(21)DevolucaoAdiantamentos",
          "(22)ConcessaoConvenios", "(23)RecebimentoConvenios", "(24)QuitacaoConvenios", "(25)Contratos",
          "(30)OrgaoRecebedor", "(31)TransferenciaPrevidenciaria", "(32)OrgaoConcessor",
          "(33)CronogramaTransferenciasFinanceiras", "(34)CronogramaTransferenciasPrevidenciarias"})
        EXPECT_EQ(mar.Imagem(secao), IMAGEM_GERADO) << secao;

    // One agreement and creditor on two dates: two current accounts; creditor types "1" (February) and "01"
    // (March) are one.
    // The creditor's element follows its stored type: 01 CNPJ, 02 CPF, 03 special, any other generic.
    // The contract's entries of two dates are one current account.
    const std::string adiantamento = " gen:Orgao=100 gen:UO=12 gen:UE=123 gen:Numero=45 gen:Ano=2011 ";
    // The entries carry CODLO '010203' and mostly no unit codes of their own, so 12 comes from
    // TABORGAO and 123 from TABUNIDADE, while 100 is the entity's AUDESP code. The fragment ends
    // with a blank because the child that follows it in each record starts without one. The same
    // holds for the creditor fragment below.
    const std::string servidor = " gen:CPF@Tipo=02 gen:Numero=123.456.789-00 ";
    // The full list in file order: by kind number, then by row within the kind. The amounts follow
    // from the shared entries: the advance opens with 300 and a credit of 100 leaves 200 D; a lone
    // credit of 20 on a debit account closes as 20 C; the pension transfer joins 500 and 30 into
    // 530; the schedule without code joins 70 and 5 into 75; the pension schedule of earlier years
    // joins 6 and 4 into 10.
    const std::vector<std::string> esperado = {
        // The budget unit the entry carries (77) wins over the register's (12); the application period splits
        // the advance's current accounts.
        "ConcessaoAdiantamentos" + adiantamento + "PeriodoAplicacao=30 DataPagamento=2011-02-15" + servidor +
            "ContaContabil=113150101" + Movimento("300.00", "D", "100.00", "0.00", "200.00", "D"),
        "ConcessaoAdiantamentos gen:Orgao=100 gen:UO=77 gen:UE=123 gen:Numero=45 gen:Ano=2011 "
        "PeriodoAplicacao=60 DataPagamento=2011-03-17" +
            servidor + "ContaContabil=113150101" + Movimento("0.00", "D", "0.00", "50.00", "50.00", "D"),
        "UtilizadoAdiantamentos" + adiantamento + "DataPrestacaoContas=2011-03-18" + servidor +
            "ContaContabil=113160101" + Movimento("0.00", "D", "0.00", "80.00", "80.00", "D"),
        "DevolucaoAdiantamentos" + adiantamento + "DataDevolucao=2011-03-19" + servidor +
            "ContaContabil=113170101" + Movimento("0.00", "D", "20.00", "0.00", "20.00", "C"),
        "ConcessaoConvenios Entidade=100 gen:CNPJ@Tipo=01 gen:Numero=11.111.111/0001-11 gen:Numero=15 "
        "gen:Ano=2010 DataConcessao=2011-02-10 ContaContabil=113110101" +
            Movimento("100.00", "D", "30.00", "0.00", "70.00", "D"),
        "ConcessaoConvenios Entidade=100 gen:CNPJ@Tipo=01 gen:Numero=11.111.111/0001-11 gen:Numero=15 "
        "gen:Ano=2010 DataConcessao=2011-03-05 ContaContabil=113110101" +
            Movimento("0.00", "D", "0.00", "40.00", "40.00", "D"),
        "ConcessaoConvenios Entidade=100 gen:IdentificacaoEspecial@Tipo=03 gen:Numero=X9 gen:Numero=16 "
        "gen:Ano=2011 DataConcessao=2011-03-07 ContaContabil=113110101" +
            Movimento("0.00", "D", "0.00", "10.00", "10.00", "D"),
        "RecebimentoConvenios Entidade=100 gen:CPF@Tipo=02 gen:Numero=123.456.789-00 gen:Numero=20 "
        "gen:Ano=2011 DataRecebimento=2011-03-08 ContaContabil=213110101" +
            Movimento("0.00", "C", "50.00", "0.00", "50.00", "C"),
        "QuitacaoConvenios Entidade=100 gen:InscricaoGenerica@Tipo=04 gen:Numero=999 gen:Numero=21 "
        "gen:Ano=2011 DataQuitacao=2011-03-09 ContaContabil=113120101" +
            Movimento("0.00", "D", "0.00", "25.00", "25.00", "D"),
        "Contratos Entidade=100 gen:CNPJ@Tipo=01 gen:Numero=22.222.222/0001-22 gen:Numero=7 gen:Ano=2011 "
        "ContaContabil=213120101" +
            Movimento("500.00", "C", "0.00", "200.00", "300.00", "C"),
        // One account moved for two bodies: two records, Entidade before Orgao.
        "OrgaoRecebedor Entidade=100 Orgao=5 ContaContabil=113130101" +
            Movimento("0.00", "D", "0.00", "60.00", "60.00", "D"),
        "OrgaoRecebedor Entidade=100 Orgao=6 ContaContabil=113130101" +
            Movimento("0.00", "D", "0.00", "15.00", "15.00", "D"),
        // Group "001" is "11000" whatever its split: one current account of both splits.
        "TransferenciaPrevidenciaria Entidade=100 Funcao=09 SubFuncao=272 Programa=0001 Acao=2001 "
        "FonteRecursos=01 CodigoAplicacao=11000 ContaContabil=213130101" +
            Movimento("0.00", "C", "530.00", "0.00", "530.00", "C"),
        "TransferenciaPrevidenciaria Entidade=100 Funcao=09 SubFuncao=272 Programa=0001 Acao=2001 "
        "FonteRecursos=01 CodigoAplicacao=10001 ContaContabil=213130101" +
            Movimento("0.00", "C", "10.00", "0.00", "10.00", "C"),
        "OrgaoConcessor Entidade=100 Orgao=9 ContaContabil=113140101" +
            Movimento("0.00", "D", "0.00", "80.00", "80.00", "D"),
        // No application code (NULL) and "999999" both leave the code empty: one current account, no child.
        "CronogramaTransferenciasFinanceiras Entidade=100 OrgaoConcessor=1 OrgaoRecebedor=2 FonteRecursos=01 "
        "Mes=3 ContaContabil=113180101" +
            Movimento("0.00", "D", "0.00", "75.00", "75.00", "D"),
        "CronogramaTransferenciasFinanceiras Entidade=100 OrgaoConcessor=1 OrgaoRecebedor=2 FonteRecursos=01 "
        "CodigoAplicacao=110000 Mes=3 ContaContabil=113180101" +
            Movimento("0.00", "D", "0.00", "9.00", "9.00", "D"),
        // Transfers of two earlier exercises are one current account "01"; the exercise's own "00"; no
        // contribution code is "04".
        "CronogramaTransferenciasPrevidenciarias Entidade=100 OrgaoConcessor=1 OrgaoRecebedor=2 "
        "FonteRecursos=01 "
        "CodigoAplicacao=110000 CodigoContribuicao=4 ExercicioCompetencia=01 Mes=3 ContaContabil=213140101" +
            Movimento("0.00", "C", "10.00", "0.00", "10.00", "C"),
        "CronogramaTransferenciasPrevidenciarias Entidade=100 OrgaoConcessor=1 OrgaoRecebedor=2 "
        "FonteRecursos=01 "
        "CodigoAplicacao=110000 CodigoContribuicao=4 ExercicioCompetencia=00 Mes=3 ContaContabil=213140101" +
            Movimento("0.00", "C", "40.00", "0.00", "40.00", "C")};
    // Comparing the whole vector checks order, absence of extra records and content at once. A new
    // shared entry dated February or March can therefore change this list and the totals in the
    // other tests that run March.
    EXPECT_EQ(Registros(mar.arquivo), esperado);
    // An empty list means that the file has no schema errors. The record comparison above works on
    // flattened text, so this is what checks the real XML structure and the order of its elements
    // against the schema.
    EXPECT_EQ(Valida(mar.arquivo, "AUDESP_CONTASCORRENTES_2011_A"), std::vector<std::string>{});
    // The three March records of agreements granted must also be three stored rows, since the next
    // month's opening comparison reads the table and not the file. One is February's agreement
    // carried on, one the same agreement on a new date, and one the agreement with creditor X9.
    EXPECT_EQ(
        Tabela("SELECT TIPOCREDOR, NUMEROCREDOR, NUMEROCONVENIO, ANOCONVENIO, DATACONCESSAO, SALDOFINAL "
               "FROM ADP_CCR_CONCESSAOCONVENIO WHERE MES = '03' ORDER BY CODIGO")
            .size(),
        3u);
}

// The block of one incomplete entry of April (EVENTO "E1", GRUPO "G", the entry's number and history).
std::vector<std::string> Entrada(int controle, const std::string& historico,
                                 std::vector<std::string> linhas) {
    // Two empty strings precede each listed entry, then come the header with the entry number, its
    // history and the rule of dashes. "E1" and "G" are fixed text here, so the entry inserted by
    // the test must have those values in EVENTO and GRUPO or the block will not match.
    std::vector<std::string> b = {
        "", "",
        "TIPO DE LANÇAMENTO: LANÇAMENTO DE ROTINA MENSAL -- EVENTO: E1 -- GRUPO: G -- "
        "CONTROLE: " +
            std::to_string(controle),
        "HISTÓRICO: " + historico, kTraco97};
    // What follows the dashes is left to the caller. For the last entry of a list, callers may
    // also pass the closing rule and the messages of its row, which lets one block check that
    // those messages come directly after the list.
    b.insert(b.end(), linhas.begin(), linhas.end());
    return b;
}

// A complete entry of each kind: the columns of its current account (SQL literals) as a period entry carries
// them, the kind's account, its section of the generation log, the heading of its list of incomplete entries
// and its working table.
struct Especie {
    // The number DaEspecie searches by. In the December test it also becomes the account's
    // ESPECIFIC value, for example "(19)", which is what ties an account to its kind.
    int numero;
    // Used as the key to the log's row. The schedule code test also drops its first four
    // characters, the "(33)" part, to get the record name. That works for kinds 33 and 34 but not
    // for the advances, whose records have a plural name.
    const char* secao;
    // Kept apart from the section name because it can't be derived from it by changing case: kind
    // 20 is "UtilizadoAdiantamento" in the log but "ADIANTAMENTOUTILIZADO" in this heading.
    const char* tag;
    // The account of this kind in the suite's own chart. Lancamento books on it unless the caller
    // gives another account, as the December test does.
    const char* conta;
    // Where the kind's rows of a month are stored. The tests read it to prove that a row with a
    // blank value is stored even when the run reports it.
    const char* tabela;
    // The values are SQL literals, quotes included, and go into the INSERT as they stand: "'45'"
    // for a text and "2011" for a number. A replacement must follow the same form, so a null is
    // the bare word NULL.
    std::map<std::string, std::string> colunas;
};

// Shared by kinds 19, 20 and 21. It gives CODLO but neither UO nor UE, so the units are found
// through the register as 12 and 123. A case that needs one blank unit has to change CODLO and
// supply the other unit itself.
const std::map<std::string, std::string> kAdiantamento = {{"CODLO", "'010203'"},
                                                          {"NDOC", "'45'"},
                                                          {"ANO_DOC", "2011"},
                                                          {"FORN_TIPO", "'2'"},
                                                          {"FORN_IDENT", "'123.456.789-00'"},
                                                          {"DATA_XML", "'2011-04-04'"},
                                                          {"AD_PERIODO", "30"}};
// Shared by kinds 33 and 34. This and the map above must stay defined before kEspecies: objects of
// one source file are initialised in the order of their definitions, and the table copies both
// maps while it is built.
const std::map<std::string, std::string> kCronograma = {{"ORGAOCONCESSOR", "'1'"}, {"ORGAORECEBEDOR", "'2'"},
                                                        {"FONGRUPO", "'01'"},      {"MES", "'4'"},
                                                        {"VINGRUPO", "'110'"},     {"VINCODIGO", "'000'"}};

// Each row is complete for its kind, so an entry built from it without changes gives no finding.
// That is what lets a test blank a single column and put each message that appears down to that
// column. A missing or unregistered value here would add messages to all the cases of the kind.
const Especie kEspecies[] = {
    {19, "(19)ConcessaoAdiantamento", "ERRO TAG: (19)CONCESSAOADIANTAMENTO", "113150101",
     "ADP_CCR_CONCADIANTAMENTO", kAdiantamento},
    {20, "(20)UtilizadoAdiantamento", "ERRO TAG: (20)ADIANTAMENTOUTILIZADO", "113160101",
     "ADP_CCR_UTILADIANTAMENTO", kAdiantamento},
    {21, "(21)DevolucaoAdiantamentos", "ERRO TAG: (21)DEVOLUCAOADIANTAMENTO", "113170101",
     "ADP_CCR_DEVOLADIANTAMENTO", kAdiantamento},
    {22,
     "(22)ConcessaoConvenios",
     "ERRO TAG: (22)CONCESSAOCONVENIO",
     "113110101",
     "ADP_CCR_CONCESSAOCONVENIO",
     {{"NUMCONV", "'15'"},
      {"ANO_CONV", "'2010'"},
      {"FORN_TIPO", "'1'"},
      {"FORN_IDENT", "'11.111.111/0001-11'"},
      {"DATA_XML", "'2011-04-04'"}}},
    {23,
     "(23)RecebimentoConvenios",
     "ERRO TAG: (23)RECEBIMENTOCONVENIO",
     "213110101",
     "ADP_CCR_RECEBCONVENIO",
     {{"NUMCONV", "'20'"},
      {"ANO_CONV", "'2011'"},
      {"FORN_TIPO", "'2'"},
      {"FORN_IDENT", "'123.456.789-00'"},
      {"DATA_XML", "'2011-04-04'"}}},
    {24,
     "(24)QuitacaoConvenios",
     "ERRO TAG: (24)QUITACAOCONVENIO",
     "113120101",
     "ADP_CCR_QUITACAOCONVENIO",
     {{"NUMCONV", "'21'"},
      {"ANO_CONV", "'2011'"},
      {"FORN_TIPO", "'4'"},
      {"FORN_IDENT", "'999'"},
      {"DATA_XML", "'2011-04-04'"}}},
    {25,
     "(25)Contratos",
     "ERRO TAG: (25)CONTRATOS",
     "213120101",
     "ADP_CCR_CONTRATOS",
     {{"NUMCONTRATO", "'7'"},
      {"ANO_CONTRATO", "'2011'"},
      {"FORN_TIPO", "'1'"},
      {"FORN_IDENT", "'22.222.222/0001-22'"}}},
    {30,
     "(30)OrgaoRecebedor",
     "ERRO TAG: (30)ORGAORECEBEDOR",
     "113130101",
     "ADP_CCR_ORGAORECEBEDOR",
     {{"ORGAORECEBEDOR", "'5'"}}},
    {31,
     "(31)TransferenciaPrevidenciaria",
     "ERRO TAG: (31)TRANSFERENCIAPREVIDENCIARIA",
     "213130101",
     "ADP_CCR_TRANSFPREVIDENC",
     {{"CDFUNCAO", "'09'"},
      {"CDSUBFUNCAO", "'272'"},
      {"CDPROGRAMA", "'0001'"},
      {"CDPROJATIV", "'2001'"},
      {"FONGRUPO", "'01'"},
      {"VINGRUPO", "'110'"},
      {"VINCODIGO", "'000'"}}},
    {32,
     "(32)OrgaoConcessor",
     "ERRO TAG: (32)ORGAOCONCESSOR",
     "113140101",
     "ADP_CCR_ORGAOCONCESSOR",
     {{"ORGAOCONCESSOR", "'9'"}}},
    {33, "(33)CronogramaTransferenciasFinanceiras", "ERRO TAG: (33)CRONOGRAMATRANSFERENCIASFINANCEIRAS",
     "113180101", "ADP_CCR_CROTRANFIN", kCronograma},
    {34, "(34)CronogramaTransferenciasPrevidenciarias", "ERRO TAG: (34)CRONOGRAMATRANSFERENCIAPREVIDENCIARIA",
     "213140101", "ADP_CCR_CROTRANPREV",
     [] {
         // A braced initialiser can't extend an existing map, so the lambda copies the shared
         // schedule columns and adds the two that kind 34 alone uses. The year 2011 is the
         // exercise of the runs, so such an entry gets the competence "00" and not the "01" of
         // earlier years.
         std::map<std::string, std::string> c = kCronograma;
         c.insert({{"CODCONTRIBUICAO", "'04'"}, {"ANO_DOC", "2011"}});
         return c;
     }()},
};

// Returns a reference into the static table, which stays valid for the whole program, so callers
// may keep it across loop steps.
const Especie& DaEspecie(int numero) {
    for (const Especie& e : kEspecies)
        if (e.numero == numero) return e;
    // An unknown number ends the test with a clear message. Returning a default kind instead would
    // build an entry on the wrong account and fail much later, far from the cause.
    throw std::out_of_range("espécie " + std::to_string(numero));
}

// The INSERT of an entry of the kind of routine (IE 4) on `conta` (the kind's own when empty), EVENTO "E1"
// and GRUPO "G" as Entrada lists them, the kind's columns replaced by `trocas`.
std::string Lancamento(const Especie& e, int codigo, const std::string& historico, const std::string& data,
                       const std::string& debito, const std::string& credito,
                       const std::map<std::string, std::string>& trocas = {}, std::string conta = {}) {
    // The account is replaced without changing the kind's other columns. That allows a second
    // account of the same kind, such as the December test's 295190101, to carry the same key
    // values as the usual one.
    if (conta.empty()) conta = e.conta;
    // The columns common to all kinds. History and dates are wrapped in quotes here, so they're
    // passed as plain text and the history may hold no apostrophe; debit and credit are passed as
    // bare numbers. A map is used so that each column appears once in the INSERT however many
    // sources name it.
    std::map<std::string, std::string> c = {{"SEQUENCIA", std::to_string(codigo)},
                                            {"EVENTO", "'E1'"},
                                            {"GRUPO", "'G'"},
                                            {"DISCRI", "'" + historico + "'"},
                                            {"UG", "1"},
                                            {"BALCO", "'" + conta + "'"},
                                            {"DATAE", "'" + data + "'"},
                                            {"DEBIT", debito},
                                            {"CREDI", credito},
                                            {"IE", "4"}};
    // insert keeps a value already present, so a kind can't replace the common columns by
    // accident. The replacements below use assignment instead and win over both sources: they may
    // blank a column of the kind, add one such as UE, or change a common one, as the December test
    // does with IE.
    c.insert(e.colunas.begin(), e.colunas.end());
    for (const auto& [coluna, valor] : trocas) c[coluna] = valor;
    // Names and values are built in the same pass over the map, so the two lists stay in step. The
    // map sorts the columns by name, which does no harm because the INSERT names each of them.
    std::string colunas, valores;
    for (const auto& [coluna, valor] : c) {
        colunas += (colunas.empty() ? "" : ", ") + coluna;
        valores += (valores.empty() ? "" : ", ") + valor;
    }
    return "INSERT INTO CONDIA_TCE (" + colunas + ") VALUES (" + valores + ");";
}

// One April run over nine incomplete entries of eight kinds checks three things: the list of
// incomplete entries under each kind's heading, the messages told on its row, and what the stored
// row and the record hold for a blank value. The kinds not covered here, 19, 21, 24 and 34, and
// the null case of 32 are left to the next test.
TEST_F(ContasCorrentesIIITest, BlankKeyValuesAreListedAndReportedPerRowInTheKindsOrder) {
    // Each entry lacks one thing. 1005 has no application period, 1006 a CODLO with no unit in the
    // register, 1001 and 1002 no creditor, 1003 no contract number, 1004 no receiving body, 1007
    // no application code and 1008 neither month nor code. 1009 isn't blank: its body is the text
    // 'A9'. The dates fall in April, a month in which the shared journal has no entry.
    fixtures::RunScript(att_, R"(
        INSERT INTO CONDIA_TCE (SEQUENCIA, EVENTO, GRUPO, DISCRI, UG, BALCO, DATAE, DEBIT, CREDI, IE, CODLO, NDOC, ANO_DOC, FORN_TIPO, FORN_IDENT, DATA_XML, AD_PERIODO) VALUES (1005, 'E1', 'G', 'SEM PERIODO', 1, '113160101', '2011-04-04', 8, 0, 4, '010203', '45', 2011, '2', '123.456.789-00', '2011-04-04', NULL);
        INSERT INTO CONDIA_TCE (SEQUENCIA, EVENTO, GRUPO, DISCRI, UG, BALCO, DATAE, DEBIT, CREDI, IE, CODLO, NDOC, ANO_DOC, FORN_TIPO, FORN_IDENT, DATA_XML, AD_PERIODO) VALUES (1006, 'E1', 'G', 'SEM UNIDADE', 1, '113160101', '2011-04-05', 2, 0, 4, '999999', '46', 2011, '2', '123.456.789-00', '2011-04-05', 30);
        INSERT INTO CONDIA_TCE (SEQUENCIA, EVENTO, GRUPO, DISCRI, UG, BALCO, DATAE, DEBIT, CREDI, IE, NUMCONV, ANO_CONV, FORN_TIPO, FORN_IDENT, DATA_XML) VALUES (1001, 'E1', 'G', 'SEM CREDOR', 1, '113110101', '2011-04-06', 1, 0, 4, '15', '2010', NULL, NULL, '2011-04-06');
        INSERT INTO CONDIA_TCE (SEQUENCIA, EVENTO, GRUPO, DISCRI, UG, BALCO, DATAE, DEBIT, CREDI, IE, NUMCONV, ANO_CONV, FORN_TIPO, FORN_IDENT, DATA_XML) VALUES (1002, 'E1', 'G', 'SEM CREDOR', 1, '213110101', '2011-04-06', 0, 1, 4, '20', '2011', NULL, NULL, '2011-04-06');
        INSERT INTO CONDIA_TCE (SEQUENCIA, EVENTO, GRUPO, DISCRI, UG, BALCO, DATAE, DEBIT, CREDI, IE, NUMCONTRATO, ANO_CONTRATO, FORN_TIPO, FORN_IDENT) VALUES (1003, 'E1', 'G', 'SEM CONTRATO', 1, '213120101', '2011-04-07', 0, 9, 4, NULL, '2011', '1', '22.222.222/0001-22');
        INSERT INTO CONDIA_TCE (SEQUENCIA, EVENTO, GRUPO, DISCRI, UG, BALCO, DATAE, DEBIT, CREDI, IE, ORGAORECEBEDOR) VALUES (1004, 'E1', 'G', 'SEM ORGAO', 1, '113130101', '2011-04-08', 3, 0, 4, NULL);
        INSERT INTO CONDIA_TCE (SEQUENCIA, EVENTO, GRUPO, DISCRI, UG, BALCO, DATAE, DEBIT, CREDI, IE, ORGAOCONCESSOR) VALUES (1009, 'E1', 'G', 'ORGAO COM LETRAS', 1, '113140101', '2011-04-08', 2, 0, 4, 'A9');
        INSERT INTO CONDIA_TCE (SEQUENCIA, EVENTO, GRUPO, DISCRI, UG, BALCO, DATAE, DEBIT, CREDI, IE, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, FONGRUPO, VINGRUPO, VINCODIGO) VALUES (1007, 'E1', 'G', 'SEM VINCULO', 1, '213130101', '2011-04-09', 0, 4, 4, '09', '272', '0001', '2001', '01', NULL, NULL);
        INSERT INTO CONDIA_TCE (SEQUENCIA, EVENTO, GRUPO, DISCRI, UG, BALCO, DATAE, DEBIT, CREDI, IE, ORGAOCONCESSOR, ORGAORECEBEDOR, FONGRUPO, MES, VINGRUPO, VINCODIGO) VALUES (1008, 'E1', 'G', 'SEM MES', 1, '113180101', '2011-04-10', 6, 0, 4, '1', '2', '01', NULL, NULL, NULL);
    )");
    // No earlier month is run first, and none is needed: the entries start new current accounts in
    // April, so their opening balances are zero and there is nothing to compare.
    RodadaCC abr = Executa(4);
    ASSERT_TRUE(abr.Escrito()) << ::testing::PrintToString(abr.achados);
    // Each element is a run of consecutive lines looked for on its own, so the order between
    // blocks isn't checked, but the order inside one is. Heading and entry are separate blocks.
    // The literals keep the program's mixed spellings: kind 22 is CONCESSAOCONVENIO in its heading
    // and CONCESSÃOCONVENIOS in its row's messages.
    const std::vector<std::vector<std::string>> blocos = {
        // Kind 20 lists the entry without an application period, which it does not use, and reports nothing
        // of it on its row; its units' messages have two blanks before the dash.
        {kIgual97, "ERRO TAG: (20)ADIANTAMENTOUTILIZADO"},
        Entrada(1005, "SEM PERIODO", {"**Campo Período do Adiantamento (AD_PERIODO) não pode ser vazio"}),
        Entrada(1006, "SEM UNIDADE",
                {"**Campo Unidade Orçamentária (UO) não pode ser vazio",
                 "**Campo Unidade Executora (UE) não pode ser vazio", kIgual97}),
        {"(20)ADIANTAMENTOUTILIZADO  - ERRO: CAMPO \"COD. AUDESP\" DA UNIDADE ORÇAMENTÁRIA NÃO INFORMADO NAS "
         "CLASSIFICAÇÕES INICIAIS!!!",
         "(20)ADIANTAMENTOUTILIZADO  - ERRO: CAMPO \"COD. AUDESP\" DA UNIDADE EXECUTORA NÃO INFORMADO NAS "
         "CLASSIFICAÇÕES INICIAIS!!!"},
        // Kind 22 reads the creditor's type first, kind 23 its number first.
        {kIgual97, "ERRO TAG: (22)CONCESSAOCONVENIO"},
        Entrada(
            1001, "SEM CREDOR",
            {"**Campo Tipo do Fornecedor (FORN_TIPO) não pode ser vazio",
             "**Campo Número do Fornecedor (FORN_IDENT) não pode ser vazio", kIgual97,
             "(22)CONCESSÃOCONVENIOS - ERRO: CAMPO \"FORN_TIPO\" DO DIÁRIO RAZÃO NÃO PODE SER VAZIO!!!",
             "(22)CONCESSÃOCONVENIOS - ERRO: CAMPO \"FORN_IDENT\" DO DIÁRIO RAZÃO NÃO PODE SER VAZIO!!!"}),
        {kIgual97, "ERRO TAG: (23)RECEBIMENTOCONVENIO"},
        Entrada(
            1002, "SEM CREDOR",
            {"**Campo Tipo do Fornecedor (FORN_TIPO) não pode ser vazio",
             "**Campo Número do Fornecedor (FORN_IDENT) não pode ser vazio", kIgual97,
             "(23)RECEBIMENTOCONVÊNIOS - ERRO: CAMPO \"FORN_IDENT\" DO DIÁRIO RAZÃO NÃO PODE SER VAZIO!!!",
             "(23)RECEBIMENTOCONVÊNIOS - ERRO: CAMPO \"FORN_TIPO\" DO DIÁRIO RAZÃO NÃO PODE SER VAZIO!!!"}),
        // A contract without number: listed, reported on its row and again when its record is written.
        {kIgual97, "ERRO TAG: (25)CONTRATOS"},
        Entrada(1003, "SEM CONTRATO",
                {"**Campo Número do Contrato (NUMCONTRATO) não pode ser vazio", kIgual97,
                 "(25)CONTRATOS - ERRO: CAMPO \"NUMCONTRATO\" DO DIÁRIO RAZÃO NÃO PODE SER VAZIO!!!",
                 "ERRO: NÚMERO DO CONTRATO NÃO ENCONTRADO NA TABELA DE CONTRATOS DAS ENTIDADES!!!", ""}),
        {kIgual97, "ERRO TAG: (30)ORGAORECEBEDOR"},
        Entrada(1004, "SEM ORGAO",
                {"**Campo Orgão Recebedor (ORGAORECEBEDOR) não pode ser vazio", kIgual97,
                 "(30)ORGÃRECEBEDOR - ERRO: CAMPO \"ORGAORECEBEDOR\" DO DIÁRIO RAZÃO NÃO PODE SER VAZIO!!!"}),
        {kIgual97, "ERRO TAG: (31)TRANSFERENCIAPREVIDENCIARIA"},
        Entrada(
            1007, "SEM VINCULO",
            {"**Campo Grupo do Código de Aplicação (VINGRUPO) não pode ser vazio",
             "**Campo Desdobro do Código de Aplicação (VINCODIGO) não pode ser vazio", kIgual97,
             "(31)TRANSFERENCIAPREVIDENCIARIA - ERRO: CAMPO \"VINGRUPO\" E/OU \"VINCODIGO\" DO DIÁRIO RAZÃO "
             "NÃO PODE SER VAZIO"}),
        // The application code lists no entry of kind 33; it is told on the entry listed for its month.
        {kIgual97, "ERRO TAG: (33)CRONOGRAMATRANSFERENCIASFINANCEIRAS"},
        Entrada(1008, "SEM MES",
                {"**Campo Grupo do Código de Aplicação (VINGRUPO) não pode ser vazio",
                 "**Campo Desdobro do Código de Aplicação (VINCODIGO) não pode ser vazio",
                 "**Campo Mês de Referência (MES) não pode ser vazio", kIgual97,
                 "(33)CRONOGRAMATRANSFERENCIAFINANCEIRAS - ERRO: CAMPO \"MES\" DO DIÁRIO RAZÃO NÃO PODE SER "
                 "VAZIO"}),
    };
    // The block is printed on failure because the check itself yields just true or false, and the
    // loop would not show which kind is missing.
    for (const auto& b : blocos) EXPECT_TRUE(abr.Bloco(b)) << ::testing::PrintToString(b);
    // A body typed with letters is a finding of its row, not the end of the step.
    EXPECT_EQ(
        std::count(abr.achados.begin(), abr.achados.end(),
                   "(32)ORGÃOCONCESSOR - ERRO: CAMPO \"ORGAOCONCESSOR\" DO DIÁRIO RAZÃO (A9) NÃO É UM NÚMERO "
                   "INTEIRO"),
        1);
    // The text 'A9' can't become a number, so the record is written with body 0 and its movement
    // of 2 is kept. The amount isn't lost from the file, and the finding is what tells the user
    // about the body.
    EXPECT_EQ(abr.De("OrgaoConcessor"),
              (std::vector<std::string>{"OrgaoConcessor Entidade=100 Orgao=0 ContaContabil=113140101" +
                                        Movimento("0.00", "D", "0.00", "2.00", "2.00", "D")}));
    // Two entries of kind 20 are listed, but just one lacks the period. A count of one shows that
    // the line isn't repeated for the other entry or on the row.
    EXPECT_EQ(std::count(abr.achados.begin(), abr.achados.end(),
                         "**Campo Período do Adiantamento (AD_PERIODO) não pode ser vazio"),
              1);
    // A kind with an incomplete entry or a message on its row must be marked with findings, though
    // its records are still written. Kind 32 isn't part of this list; its finding is checked
    // above.
    for (const char* secao :
         {"(20)UtilizadoAdiantamento", "(22)ConcessaoConvenios", "(23)RecebimentoConvenios", "(25)Contratos",
          "(30)OrgaoRecebedor", "(31)TransferenciaPrevidenciaria", "(33)CronogramaTransferenciasFinanceiras"})
        EXPECT_EQ(abr.Imagem(secao), IMAGEM_ERRO) << secao;
    // Kind 24 has no entry in April. Its clean mark shows that the findings of the neighbouring
    // kinds 23 and 25 don't spill over to it.
    EXPECT_EQ(abr.Imagem("(24)QuitacaoConvenios"), IMAGEM_GERADO);

    // The rows are stored with the blank columns empty; their records write 0 or nothing for them.
    EXPECT_EQ(abr.De("OrgaoRecebedor"),
              (std::vector<std::string>{"OrgaoRecebedor Entidade=100 Orgao=0 ContaContabil=113130101" +
                                        Movimento("0.00", "D", "0.00", "3.00", "3.00", "D")}));
    // The first gen:Numero is the creditor's, the second the contract's. The second stays in the
    // record with no text, unlike a missing application code, whose child is left out altogether.
    EXPECT_EQ(
        abr.De("Contratos"),
        (std::vector<std::string>{"Contratos Entidade=100 gen:CNPJ@Tipo=01 gen:Numero=22.222.222/0001-22 "
                                  "gen:Numero= gen:Ano=2011 ContaContabil=213120101" +
                                  Movimento("0.00", "C", "9.00", "0.00", "9.00", "C")}));
    // With group and split both null there is no CodigoAplicacao child between FonteRecursos and
    // ContaContabil. The credit of 4 is still reported in full.
    EXPECT_EQ(abr.De("TransferenciaPrevidenciaria"),
              (std::vector<std::string>{"TransferenciaPrevidenciaria Entidade=100 Funcao=09 SubFuncao=272 "
                                        "Programa=0001 Acao=2001 FonteRecursos=01 ContaContabil=213130101" +
                                        Movimento("0.00", "C", "4.00", "0.00", "4.00", "C")}));
    // A missing month is written as 0, and the missing application code again leaves no child. The
    // entry's debit of 6 is the whole movement of this record.
    EXPECT_EQ(abr.De("CronogramaTransferenciasFinanceiras"),
              (std::vector<std::string>{"CronogramaTransferenciasFinanceiras Entidade=100 OrgaoConcessor=1 "
                                        "OrgaoRecebedor=2 FonteRecursos=01 Mes=0 ContaContabil=113180101" +
                                        Movimento("0.00", "D", "0.00", "6.00", "6.00", "D")}));
    // Entry 1005 gets its units from the register, while 1006, whose CODLO '999999' isn't
    // registered, is stored with nulls in both. Ordering by commitment number, 45 before 46, makes
    // the result independent of the order in which rows were stored.
    EXPECT_EQ(Tabela("SELECT UO, UE, NUMEROEMPENHO FROM ADP_CCR_UTILADIANTAMENTO WHERE MES = '04' ORDER BY "
                     "NUMEROEMPENHO"),
              (std::vector<std::string>{"12|123|45", "NULL|NULL|46"}));
}

// One blank value per run, on an entry of April of a kind: the lines it gets in the list of incomplete
// entries, the messages of its row, and the kind's mark, which nothing else sets; the row itself is still
// stored.
TEST_F(ContasCorrentesIIITest, EachBlankValueOfAnEntryIsListedAndToldOnItsRowAndMarksItsKind) {
    // One case is one run. The findings are compared as a whole, so a case states what must appear
    // and, by leaving it out, what must not.
    struct Caso {
        int especie;
        std::map<std::string, std::string> trocas;  // the entry's columns blanked
        // Left empty when the value is not listed. In that case the expected text has no heading
        // and no rules either, since the list as a whole is absent.
        std::vector<std::string> listadas;          // under the entry in the list of incomplete entries
        // In the order the run tells them, after the list's closing rule. It may be empty while
        // the list is not, as for the period of kind 21, and the reverse also occurs, as for the
        // blank contribution code of kind 34.
        std::vector<std::string> linha;             // the messages of its row
        // SQL for a case that needs a different register and not just a different entry. Limpa
        // doesn't restore such tables, so a case that fills this must also fill `depois`, or the
        // cases and tests after it would run on the changed register.
        const char* antes = "";                     // run before, and undone by `depois` after
        const char* depois = "";
    };
    const std::string nulo = "NULL";
    // The cases cover kinds 19, 21, 24, 32 and 34. For the units, CODLO '999999' blanks both at
    // once, so each case supplies the other unit directly: with UE set to 123 just the budget unit
    // is missing, and with UO set to 12 just the executing one. Without that, two messages would
    // appear and neither could be tied to its column.
    const std::vector<Caso> casos = {
        // The budget and executing units: the entry's own code, else the register's ('999999' has none).
        {19,
         {{"CODLO", "'999999'"}, {"UE", "123"}},
         {"**Campo Unidade Orçamentária (UO) não pode ser vazio"},
         {"(19)CONCESSÃOADIANTAMENTO - ERRO: CAMPO \"COD. AUDESP\" DA UNIDADE ORÇAMENTÁRIA NÃO INFORMADO NAS "
          "CLASSIFICAÇÕES INICIAIS!!!"}},
        {19,
         {{"CODLO", "'999999'"}, {"UO", "12"}},
         {"**Campo Unidade Executora (UE) não pode ser vazio"},
         {"(19)CONCESSÃOADIANTAMENTO - ERRO: CAMPO \"COD. AUDESP\" DA UNIDADE EXECUTORA NÃO INFORMADO NAS "
          "CLASSIFICAÇÕES INICIAIS!!!"}},
        {19,
         {{"NDOC", nulo}},
         {"**Campo Número do Empenho (NDOC) não pode ser vazio"},
         {"(19)CONCESSÃOADIANTAMENTO - ERRO: CAMPO \"NDOC\" DO DIÁRIO RAZÃO NÃO PODE SER VAZIO!!!"}},
        {19,
         {{"ANO_DOC", nulo}},
         {"**Campo Ano do Empenho (ANO_DOC) não pode ser vazio"},
         {"(19)CONCESSÃOADIANTAMENTO - ERRO: CAMPO \"ANO_DOC\" DO DIÁRIO RAZÃO NÃO PODE SER VAZIO!!!"}},
        // The row's message names the period "ADP_PERIODO".
        {19,
         {{"AD_PERIODO", nulo}},
         {"**Campo Período do Adiantamento (AD_PERIODO) não pode ser vazio"},
         {"(19)CONCESSÃOADIANTAMENTO - ERRO: CAMPO \"ADP_PERIODO\" DO DIÁRIO RAZÃO NÃO PODE SER VAZIO!!!"}},
        {19,
         {{"DATA_XML", nulo}},
         {"**Campo Data da Concessão (DATA_XML) não pode ser vazio"},
         {"(19)CONCESSÃOADIANTAMENTO - ERRO: CAMPO \"DATA_XML\" DO DIÁRIO RAZÃO NÃO PODE SER VAZIO!!!"}},
        {19,
         {{"FORN_IDENT", nulo}},
         {"**Campo Número do Fornecedor (FORN_IDENT) não pode ser vazio"},
         {"(19)CONCESSÃOADIANTAMENTO - ERRO: CAMPO \"FORN_IDENT\" DO DIÁRIO RAZÃO NÃO PODE SER VAZIO!!!"}},
        {19,
         {{"FORN_TIPO", nulo}},
         {"**Campo Tipo do Fornecedor (FORN_TIPO) não pode ser vazio"},
         {"(19)CONCESSÃOADIANTAMENTO - ERRO: CAMPO \"FORN_TIPO\" DO DIÁRIO RAZÃO NÃO PODE SER VAZIO!!!"}},
        {21,
         {{"CODLO", "'999999'"}, {"UE", "123"}},
         {"**Campo Unidade Orçamentária (UO) não pode ser vazio"},
         {"(21)DEVOLUÇÃOADIANTAMENTOS - ERRO: CAMPO \"COD. AUDESP\" DA UNIDADE ORÇAMENTÁRIA NÃO INFORMADO "
          "NAS "
          "CLASSIFICAÇÕES INICIAIS!!!"}},
        {21,
         {{"CODLO", "'999999'"}, {"UO", "12"}},
         {"**Campo Unidade Executora (UE) não pode ser vazio"},
         {"(21)DEVOLUÇÃOADIANTAMENTOS - ERRO: CAMPO \"COD. AUDESP\" DA UNIDADE EXECUTORA NÃO INFORMADO NAS "
          "CLASSIFICAÇÕES INICIAIS!!!"}},
        {21,
         {{"NDOC", nulo}},
         {"**Campo Número do Empenho (NDOC) não pode ser vazio"},
         {"(21)DEVOLUÇÃOADIANTAMENTOS - ERRO: CAMPO \"NDOC\" DO DIÁRIO RAZÃO NÃO PODE SER VAZIO!!!"}},
        {21,
         {{"ANO_DOC", nulo}},
         {"**Campo Ano do Empenho (ANO_DOC) não pode ser vazio"},
         {"(21)DEVOLUÇÃOADIANTAMENTOS - ERRO: CAMPO \"ANO_DOC\" DO DIÁRIO RAZÃO NÃO PODE SER VAZIO!!!"}},
        // Listed, although the kind has no period: its row tells nothing of it.
        {21, {{"AD_PERIODO", nulo}}, {"**Campo Período do Adiantamento (AD_PERIODO) não pode ser vazio"}, {}},
        {21,
         {{"DATA_XML", nulo}},
         {"**Campo Data da Devolução (DATA_XML) não pode ser vazio"},
         {"(21)DEVOLUÇÃOADIANTAMENTOS - ERRO: CAMPO \"DATA_XML\" DO DIÁRIO RAZÃO NÃO PODE SER VAZIO!!!"}},
        {21,
         {{"FORN_TIPO", nulo}},
         {"**Campo Tipo do Fornecedor (FORN_TIPO) não pode ser vazio"},
         {"(21)DEVOLUÇÃOADIANTAMENTOS - ERRO: CAMPO \"FORN_TIPO\" DO DIÁRIO RAZÃO NÃO PODE SER VAZIO!!!"}},
        {21,
         {{"FORN_IDENT", nulo}},
         {"**Campo Número do Fornecedor (FORN_IDENT) não pode ser vazio"},
         {"(21)DEVOLUÇÃOADIANTAMENTOS - ERRO: CAMPO \"FORN_IDENT\" DO DIÁRIO RAZÃO NÃO PODE SER VAZIO!!!"}},
        {24,
         {{"NUMCONV", nulo}},
         {"**Campo Número do Convênio (NUMCONV) não pode ser vazio"},
         {"(24)QUITAÇÃOCONVÊNIOS - ERRO: CAMPO \"NUMCONV\" DO DIÁRIO RAZÃO NÃO PODE SER VAZIO!!!"}},
        {24,
         {{"ANO_CONV", nulo}},
         {"**Campo Ano do Convênio (ANO_CONV) não pode ser vazio"},
         {"(24)QUITAÇÃOCONVÊNIOS - ERRO: CAMPO \"ANO_CONV\" DO DIÁRIO RAZÃO NÃO PODE SER VAZIO!!!"}},
        {24,
         {{"FORN_TIPO", nulo}},
         {"**Campo Tipo do Fornecedor (FORN_TIPO) não pode ser vazio"},
         {"(24)QUITAÇÃOCONVÊNIOS - ERRO: CAMPO \"FORN_TIPO\" DO DIÁRIO RAZÃO NÃO PODE SER VAZIO!!!"}},
        {24,
         {{"FORN_IDENT", nulo}},
         {"**Campo Número do Fornecedor (FORN_IDENT) não pode ser vazio"},
         {"(24)QUITAÇÃOCONVÊNIOS - ERRO: CAMPO \"FORN_IDENT\" DO DIÁRIO RAZÃO NÃO PODE SER VAZIO!!!"}},
        {24,
         {{"DATA_XML", nulo}},
         {"**Campo Data da Quitação (DATA_XML) não pode ser vazio"},
         {"(24)QUITAÇÃOCONVÊNIOS - ERRO: CAMPO \"DATA_XML\" DO DIÁRIO RAZÃO NÃO PODE SER VAZIO!!!"}},
        {32,
         {{"ORGAOCONCESSOR", nulo}},
         {"**Campo Orgão Concessor (ORGAOCONCESSOR) não pode ser vazio"},
         {"(32)ORGÃOCONCESSOR - ERRO: CAMPO \"ORGAOCONCESSOR\" DO DIÁRIO RAZÃO NÃO PODE SER VAZIO!!!"}},
        {34,
         {{"ORGAOCONCESSOR", nulo}},
         {"**Campo Orgão Concessor (ORGAOCONCESSOR) não pode ser vazio"},
         {"(34)CRONOGRAMATRANSFPREV  - ERRO: CAMPO \"ORGAOCONCESSOR\" DO DIÁRIO RAZÃO NÃO PODE SER "
          "VAZIO!!!"}},
        {34,
         {{"ORGAORECEBEDOR", nulo}},
         {"**Campo Orgão Recebedor (ORGAORECEBEDOR) não pode ser vazio"},
         {"(34)CRONOGRAMATRANSFPREV  - ERRO: CAMPO \"ORGAORECEBEDOR\" DO DIÁRIO RAZÃO NÃO PODE SER "
          "VAZIO!!!"}},
        // The run gives an entry without source the source 1; without a source 1 registered it stays blank.
        {34, {{"FONGRUPO", nulo}}, {}, {}},
        {34,
         {{"FONGRUPO", nulo}},
         {"**Campo Fonte de Recurso (FONGRUPO) não pode ser vazio"},
         {"(34)CRONOGRAMATRANSFPREV  - ERRO: CAMPO \"FONGRUPO\" DO DIÁRIO RAZÃO NÃO PODE SER VAZIO!!!"},
         "DELETE FROM FONGRUPO WHERE FONGRUPO IN ('01', '1');",
         "INSERT INTO FONGRUPO (FONGRUPO, NOME) VALUES ('01', 'TESOURO'); INSERT INTO FONGRUPO (FONGRUPO, "
         "NOME) VALUES ('1', 'TESOURO (ANTIGO)');"},
        // Without ANO_DOC the transfer is the exercise's own: listed, nothing on its row.
        {34, {{"ANO_DOC", nulo}}, {"**Campo Ano de Referência (ANO_DOC) não pode ser vazio"}, {}},
        // A blank (not NULL) contribution code escapes the query's default "04" and the list.
        {34,
         {{"CODCONTRIBUICAO", "''"}},
         {},
         {"(34)CRONOGRAMATRANSFPREV  - ERRO: CAMPO \"CODCONTRIBUICAO\" DO DIÁRIO RAZÃO NÃO PODE SER "
          "VAZIO!!!"}},
        // A group without code reads "000": with "000" as split it means no application code, told nowhere.
        {34, {{"VINGRUPO", nulo}}, {}, {}},
    };
    // Each case is independent: reset, one entry, one run, then the exact findings. The trace
    // names the section and the changed columns, since the assertions are the same for all cases.
    for (const Caso& c : casos) {
        const Especie& e = DaEspecie(c.especie);
        SCOPED_TRACE(std::string(e.secao) + " " + ::testing::PrintToString(c.trocas));
        // Removes the entry and the stored rows of the case before. All cases use the number 1100,
        // so without this the expected list and the row count of one would mix those of several.
        Limpa();
        // The case's own SQL comes first, so the register already has its changed state when the
        // entry is inserted. For most cases it is the empty string and the script is just the
        // INSERT.
        fixtures::RunScript(att_, c.antes + Lancamento(e, 1100, "VAZIO", "2011-04-05", "6", "0", c.trocas));
        RodadaCC abr = Executa(4);
        // The register is restored directly after the run and before the assertion below. A failed
        // ASSERT leaves the test at once, and the source rows would otherwise stay deleted for the
        // tests that follow.
        if (*c.depois) fixtures::RunScript(att_, c.depois);
        ASSERT_TRUE(abr.Escrito()) << ::testing::PrintToString(abr.achados);
        // Builds the complete expected findings: the rule, the heading, the entry's block and the
        // closing rule when something is listed, then the messages of the row. A case with neither
        // leaves it empty, which means that the run must tell nothing at all.
        std::vector<std::string> esperado;
        if (!c.listadas.empty()) {
            esperado = {kIgual97, e.tag};
            for (const std::string& l : Entrada(1100, "VAZIO", c.listadas)) esperado.push_back(l);
            esperado.push_back(kIgual97);
        }
        // The row's messages follow the list because the kind checks its journal entries first and
        // tells of its rows afterwards. For a null NDOC of kind 19, the list names the commitment
        // number and the last line repeats the fault for the row.
        esperado.insert(esperado.end(), c.linha.begin(), c.linha.end());
        EXPECT_EQ(abr.achados, esperado);
        // The mark follows from the same vector: any finding sets the error image, none keeps the
        // clean one. This also covers the cases that blank a value the program fills by itself.
        EXPECT_EQ(abr.Imagem(e.secao), esperado.empty() ? IMAGEM_GERADO : IMAGEM_ERRO);
        // One row with a debit of 6 shows that a blank key value doesn't keep the entry from being
        // stored. It also shows that the shared entries of February and March, which have no
        // movement in April, bring no row of their own into this month.
        EXPECT_EQ(Tabela(std::string("SELECT COUNT(*), SUM(MOVIMENTODEBITO) FROM ") + e.tabela +
                         " WHERE MES = '04'"),
                  std::vector<std::string>{"1|6.00"});
    }
}

// Sets up both ways an opening balance can fail: no stored row with the same key, and a stored row
// with another balance. The two have different texts, and each kind describes its key in its own
// words.
TEST_F(ContasCorrentesIIITest, OpeningBalancesAreComparedWithTheEarlierStoredRowsOfTheSameKey) {
    // Entry 1010 is booked in February but carries the return date of shared entry 181, so both
    // share a key and March opens with 7. The two inserted rows stand for February's stored
    // results: the agreement says 99 where the journal gives 100, and the transfer says 5 where
    // the journal has nothing before March.
    fixtures::RunScript(att_, R"(
        INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE, CODLO, NDOC, ANO_DOC, FORN_TIPO, FORN_IDENT, DATA_XML, AD_PERIODO) VALUES (1010, 1, '113170101', '2011-02-20', 7, 0, 4, '010203', '45', 2011, '2', '123.456.789-00', '2011-03-19', 30);
        INSERT INTO ADP_CCR_CONCESSAOCONVENIO (CODIGO, ENTIDADE_ZUNT, ENTIDADE_AUDESP, MES, EXERC, CONTACONTABIL, NUMEROCONVENIO, ANOCONVENIO, TIPOCREDOR, NUMEROCREDOR, DATACONCESSAO, SALDOFINAL) VALUES (0, 1, 100, '02', '2011', '113110101', '15', '2010', '01', '11.111.111/0001-11', '2011-02-10', 99);
        INSERT INTO ADP_CCR_TRANSFPREVIDENC (CODIGO, ENTIDADE_ZUNT, ENTIDADE_AUDESP, MES, EXERC, CONTACONTABIL, FUNCAO, SUBFUNCAO, PROGRAMA, ACAO, FONTERECURSOS, CODIGOAPLICACAO, SALDOFINAL) VALUES (0, 1, 100, '02', '2011', '213130101', '09', '272', '0001', '2001', '01', '11000', 5);
    )");
    // February is deliberately not run. Its run would store rows for the advance, the return and
    // the contract, and their openings of 300, 7 and 500 would then be found.
    RodadaCC mar = Executa(3);
    ASSERT_TRUE(mar.Escrito());
    // Three lines tell of balances with no earlier row, for kinds 19, 21 and 25, and two of
    // differing ones, for kinds 22 and 31. Each must appear exactly once. The inserted row for
    // kind 31 shows that an opening of zero is also compared when an earlier row exists, as 5.00
    // against 0.00.
    for (const std::string& linha : std::vector<std::string>{
             "CONCESSAOADIANTAMENTO(19): EMPENHO >= NUMERO: 45/2011, ORGÃO: 100, UO: 12, UE: 123, DATA DE "
             "PAGAMENTO: 2011-02-15, PERÍODO DE APLICAÇÃO: 30, TIPO DE CREDOR: 02, NUMERO CREDOR: "
             "123.456.789-00, CONTA CONTABIL: 113150101, ENTIDADE ZUNT: 1 COM SALDO DE 300.00 E NÃO "
             "ENCONTRANDO "
             "NO XML ANTERIOR!",
             // Kind 21's line ends with the entity.
             "DEVOLUCAOADIANTAMENTOS(21): EMPENHO >= NUMERO: 45/2011, ORGÃO: 100, UO: 12, UE: 123, DATA DA "
             "DEVOLUÇÃO: 2011-03-19, TIPO DE CREDOR: 02, NUMERO CREDOR: 123.456.789-00, CONTA CONTABIL: "
             "113170101, ENTIDADE ZUNT: 1",
             "CONCESSÃOCONVENIOS(22): SALDO DO XML ANTERIOR (99.00) DIFERENTE DO SALDO DO DIÁRIO (100.00) "
             "PARA O "
             "CONVÊNIO >= NUMERO: 15/2010, TIPO DE CREDOR: 01, NÚMERO DO CREDOR: 11.111.111/0001-11, DATA "
             "CONCESSÃO: 2011-02-10, CONTA CONTABIL: 113110101, ENTIDADE ZUNT: 1!",
             "CONTRATO(25): CONTRATO >= NUMERO: 7/2011, TIPO CREDOR: 01, NUMERO CREDOR: 22.222.222/0001-22, "
             "CONTA CONTABIL: 213120101, ENTIDADE ZUNT: 1 COM SALDO DE 500.00 E NÃO ENCONTRANDO NO XML "
             "ANTERIOR!",
             "TRANSFERENCIAPREVIDENCIARIA(31): SALDO DO XML ANTERIOR (5.00) DIFERENTE DO SALDO DO DIÁRIO "
             "(0.00) "
             "PARA A TRANSF. PREVIDÊNCIARIA >= FUNÇÃO: 09, SUBFUNÇÃO: 272, PROGRAMA: 0001, AÇÃO: 2001, "
             "CÓDIGO DE "
             "APLICAÇÃO: 11000,FONTE DE RECURSO: 01, CONTA CONTABIL: 213130101, ENTIDADE ZUNT: 1!"})
        EXPECT_EQ(std::count(mar.achados.begin(), mar.achados.end(), linha), 1) << linha;
    // Every other opening balance is zero or found equal.
    EXPECT_EQ(mar.achados.size(), 5u) << ::testing::PrintToString(mar.achados);
    // The payment of kind 24 opens with zero and has no earlier row, which is no finding, so its
    // mark stays clean while other kinds have errors.
    EXPECT_EQ(mar.Imagem("(24)QuitacaoConvenios"), IMAGEM_GERADO);
    // A comparison message alone is enough to mark the kind with findings, though nothing is wrong
    // with the contract's entries themselves.
    EXPECT_EQ(mar.Imagem("(25)Contratos"), IMAGEM_ERRO);

    // Without the comparison (January of a client that does not carry last year over) nothing is told.
    fixtures::RunScript(att_, "UPDATE CADCLI SET SEMXML = NULL;");
    // SEMXML is cleared just before this run. The rows stored by the March run and the inserted
    // February ones are still in the tables, so the silence comes from the option and the month,
    // not from empty tables.
    RodadaCC jan = Executa(1);
    EXPECT_TRUE(jan.achados.empty()) << ::testing::PrintToString(jan.achados);
}

// With VINC_AUDESP 'N' the application code drops out of kind 34 in four places: the key, the
// comparison with the earlier month, the list of incomplete entries and the record. Kind 33 is
// checked at the end as the contrast that does not follow the option.
TEST_F(ContasCorrentesIIITest, PensionScheduleWithoutTheApplicationCodeOptionNeitherKeysNorWritesTheCode) {
    // Entry 1011 has neither month nor application code, so just the month may be told. The
    // inserted February row has code '110000' and a balance of 3, and matches the current account
    // of shared entry 211 in its other values: bodies 1 and 2, source 01, month 3, contribution 4
    // and competence 00.
    fixtures::RunScript(att_, R"(
        UPDATE CADCLI SET VINC_AUDESP = 'N';
        INSERT INTO CONDIA_TCE (SEQUENCIA, EVENTO, GRUPO, DISCRI, UG, BALCO, DATAE, DEBIT, CREDI, IE, ORGAOCONCESSOR, ORGAORECEBEDOR, FONGRUPO, MES, VINGRUPO, VINCODIGO, CODCONTRIBUICAO, ANO_DOC) VALUES (1011, 'E1', 'G', 'SEM MES', 1, '213140101', '2011-03-25', 0, 1, 4, '1', '2', '01', NULL, NULL, NULL, '05', 2011);
        INSERT INTO ADP_CCR_CROTRANPREV (CODIGO, ENTIDADE_ZUNT, ENTIDADE_AUDESP, MES, EXERC, CONTACONTABIL, ORGAOCONCESSOR, ORGAORECEBEDOR, FONTERECURSOS, CODIGOAPLICACAO, MESCROTRANPREV, CODIGOCONTRIBUICAO, EXERCICIOCOMPETENCIA, SALDOFINAL) VALUES (0, 1, 100, '02', '2011', '213140101', 1, 2, '01', '110000', '03', 4, '00', 3);
    )");
    // The outcome to look for is a difference, 3.00 against 0.00. If the code still counted in the
    // search, the earlier row would not be matched and no such line would appear.
    RodadaCC mar = Executa(3);
    ASSERT_TRUE(mar.Escrito());
    // The earlier row's code does not count: it is found by the other values.
    EXPECT_TRUE(
        mar.Bloco({"CRONOGRAMATRANSFERENCIASPREVIDENCIARIAS(34): SALDO DO XML ANTERIOR (3.00) "
                   "DIFERENTE DO SALDO DO DIÁRIO (0.00) PARA O CRONOGRAMA TRANSF. PREV. >= ORGÃO "
                   "CONCESSOR: 1, ORGÃO RECEBEDOR: 2, FONTE DE RECURSO: 01, MÊS REF.: 3, "
                   "EXERCICIO COMPETENCIA : 00, CONTA CONTABIL: 213140101, ENTIDADE ZUNT: 1!"}))
        << ::testing::PrintToString(mar.achados);
    // The entry without month is listed without application-code lines; its row tells the month.
    EXPECT_TRUE(mar.Bloco({"HISTÓRICO: SEM MES", kTraco97,
                           "**Campo Mês de Referência (MES) não pode ser vazio", kIgual97,
                           "(34)CRONOGRAMATRANSFPREV  - ERRO: CAMPO \"MES\" DO DIÁRIO RAZÃO NÃO PODE SER "
                           "VAZIO!!!"}))
        << ::testing::PrintToString(mar.achados);
    // Codes 110000 and none are one current account: no code in the key. (An entry without month comes
    // first.)
    EXPECT_EQ(
        mar.De("CronogramaTransferenciasPrevidenciarias"),
        (std::vector<std::string>{
            "CronogramaTransferenciasPrevidenciarias Entidade=100 OrgaoConcessor=1 OrgaoRecebedor=2 "
            "FonteRecursos=01 CodigoContribuicao=5 ExercicioCompetencia=00 Mes=0 ContaContabil=213140101" +
                Movimento("0.00", "C", "1.00", "0.00", "1.00", "C"),
            "CronogramaTransferenciasPrevidenciarias Entidade=100 OrgaoConcessor=1 OrgaoRecebedor=2 "
            "FonteRecursos=01 CodigoContribuicao=4 ExercicioCompetencia=01 Mes=3 ContaContabil=213140101" +
                Movimento("0.00", "C", "10.00", "0.00", "10.00", "C"),
            "CronogramaTransferenciasPrevidenciarias Entidade=100 OrgaoConcessor=1 OrgaoRecebedor=2 "
            "FonteRecursos=01 CodigoContribuicao=4 ExercicioCompetencia=00 Mes=3 ContaContabil=213140101" +
                Movimento("0.00", "C", "40.00", "0.00", "40.00", "C")}));
    // The records could lack the code while the table still had it. Counting the stored codes
    // rules that out, which matters because the stored rows are what the next month compares with.
    EXPECT_EQ(
        Tabela("SELECT COUNT(*) FROM ADP_CCR_CROTRANPREV WHERE MES = '03' AND CODIGOAPLICACAO IS NOT NULL"),
        std::vector<std::string>{"0"});
    // Kind 33 keeps its code whatever the option.
    EXPECT_EQ(mar.De("CronogramaTransferenciasFinanceiras").size(), 2u);
}

// The application code of the schedules, on entries of bodies 7 and 8 (apart from the suite's): group "001"
// is "11000" whatever its split, "999999" and "000000" (no code) leave it empty, and the entries whose codes
// come to the same stored code are one current account, its opening balance and movement the sums of theirs.
// Kind 34 does so with the run's option on; with it off the code is no part of its current accounts.
TEST_F(ContasCorrentesIIITest, ScheduleCodesThatComeToTheSameApplicationCodeAreOneCurrentAccount) {
    // (VINGRUPO, VINCODIGO, date, debit) of the entries of each schedule; March's give April's opening. (The
    // run rewrites "001" "001" as "110" "000" before any kind reads the journal.)
    const std::vector<std::vector<std::string>> lancamentos = {
        {"'001'", "'000'", "2011-03-20", "10"}, {"'999'", "'999'", "2011-03-20", "2"},
        {"'001'", "'00'", "2011-04-05", "5"},   {"'001'", "'005'", "2011-04-05", "4"},
        {"NULL", "NULL", "2011-04-05", "1"},    {"'999'", "'999'", "2011-04-05", "3"},
        {"'110'", "'000'", "2011-04-05", "7"}};
    // Group 001 isn't in the list of groups that may be split, so the entry with split '005' is
    // refused by message. Its amount still counts: the 4 is part of the 9 that the row with code
    // 11000 shows as movement.
    const std::string recusa33 =
        "(33)CRONOGRAMATRANSFERENCIAFINANCEIRAS - ERRO: VINCULO 001 005 NÃO PODE POSSUIR DESDOBRO DIFERENTE "
        "DE 000. Só é permitido desdobro p/ os códigos(100,130,131,200,210,220,230,240,260,300,400,500,600).";
    // The text ends just before the code, which the cases append. For the row without application
    // code nothing is appended, and the line reads "CÓDIGO DE APLICAÇÃO: , FONTE DE RECURSO".
    const std::string semAnterior33 =
        "CRONOGRAMATRANSFERENCIASFINANCEIRAS(33): CRONOGRAMA TRANSF. FINANC. >= ORGÃO CONCESSOR: 7, ORGÃO "
        "RECEBEDOR: 8, CÓDIGO DE APLICAÇÃO: ";
    // This start ends one step earlier than that of kind 33, before the label of the application
    // code. With the option off the label itself is missing from the line, so each case adds it or
    // leaves it out.
    const std::string semAnterior34 =
        "CRONOGRAMATRANSFERENCIASPREVIDENCIARIAS(34): CRONOGRAMA TRANSF. PREV. >= ORGÃO CONCESSOR: 7, ORGÃO "
        "RECEBEDOR: 8, ";
    // A case is one kind under one setting of the option. It states the same result three ways, as
    // stored rows, as codes in the file and as findings, because the merging of codes has to agree
    // in all three.
    struct Caso {
        const char* vinc;  // CADCLI.VINC_AUDESP, the run's application-code option
        int especie;
        // Both kinds are booked with debits, so the closing is opening plus debit: 2 + 4 = 6
        // without code, 10 + 9 = 19 for 11000 and 0 + 7 = 7 for 110000. With the option off, kind
        // 34 has one row: 12 + 20 = 32.
        std::vector<std::string> linhas;   // CODIGOAPLICACAO|SALDOINICIAL|MOVIMENTODEBITO|SALDOFINAL
        std::vector<std::string> codigos;  // CodigoAplicacao of the records ("-": none)
        // Just the lines that name the kind, in the order told. A missing earlier row comes before
        // the message on the code's split, since both belong to the row with code 11000.
        std::vector<std::string> achados;
    };
    // The cases are sorted by option because the loop makes a new run just when the option
    // changes. Two cases with the same option share one run and look at different kinds of it;
    // mixing the order would still be right but cost more runs.
    const std::vector<Caso> casos = {
        {"S",
         33,
         {"NULL|2.00|4.00|6.00", "11000|10.00|9.00|19.00", "110000|0.00|7.00|7.00"},
         {"-", "11000", "110000"},
         {semAnterior33 + ", FONTE DE RECURSO: 01, MÊS REF.: 4, CONTA CONTABIL: 113180101, ENTIDADE ZUNT: 1 "
                          "COM SALDO DE 2.00 E NÃO ENCONTRANDO NO XML ANTERIOR!",
          semAnterior33 + "11000, FONTE DE RECURSO: 01, MÊS REF.: 4, CONTA CONTABIL: 113180101, ENTIDADE "
                          "ZUNT: 1 COM SALDO DE 10.00 E NÃO ENCONTRANDO NO XML ANTERIOR!",
          recusa33}},
        {"S",
         34,
         {"NULL|2.00|4.00|6.00", "11000|10.00|9.00|19.00", "110000|0.00|7.00|7.00"},
         {"-", "11000", "110000"},
         {semAnterior34 + "CÓDIGO DE APLICAÇÃO: , FONTE DE RECURSO: 01, MÊS REF.: 4, EXERCICIO COMPETENCIA : "
                          "00, CONTA CONTABIL: 213140101, ENTIDADE ZUNT: 1 COM SALDO DE 2.00 E NÃO "
                          "ENCONTRANDO NO XML ANTERIOR!",
          semAnterior34 +
              "CÓDIGO DE APLICAÇÃO: 11000, FONTE DE RECURSO: 01, MÊS REF.: 4, EXERCICIO "
              "COMPETENCIA : 00, CONTA CONTABIL: 213140101, ENTIDADE ZUNT: 1 COM SALDO DE 10.00 E "
              "NÃO ENCONTRANDO NO XML ANTERIOR!",
          "(34)CRONOGRAMATRANSFPREV  - ERRO: VINCULO 001 005 NÃO PODE POSSUIR DESDOBRO DIFERENTE DE 000. Só "
          "é permitido desdobro p/ os códigos(100,130,131,200,210,220,230,240,260,300,400,500,600)."}},
        // Kind 33 keeps its code with the option off.
        {"N",
         33,
         {"NULL|2.00|4.00|6.00", "11000|10.00|9.00|19.00", "110000|0.00|7.00|7.00"},
         {"-", "11000", "110000"},
         {semAnterior33 + ", FONTE DE RECURSO: 01, MÊS REF.: 4, CONTA CONTABIL: 113180101, ENTIDADE ZUNT: 1 "
                          "COM SALDO DE 2.00 E NÃO ENCONTRANDO NO XML ANTERIOR!",
          semAnterior33 + "11000, FONTE DE RECURSO: 01, MÊS REF.: 4, CONTA CONTABIL: 113180101, ENTIDADE "
                          "ZUNT: 1 COM SALDO DE 10.00 E NÃO ENCONTRANDO NO XML ANTERIOR!",
          recusa33}},
        // Without the option every code is one current account of kind 34, and none is checked.
        {"N",
         34,
         {"NULL|12.00|20.00|32.00"},
         {"-"},
         {semAnterior34 +
          "FONTE DE RECURSO: 01, MÊS REF.: 4, EXERCICIO COMPETENCIA : 00, CONTA CONTABIL: "
          "213140101, ENTIDADE ZUNT: 1 COM SALDO DE 12.00 E NÃO ENCONTRANDO NO XML ANTERIOR!"}},
    };
    // Starts empty, which equals neither "S" nor "N", so the first case always makes a run. The
    // run's result is declared outside the loop because the second case of each option reads it
    // again.
    std::string rodada;  // the option of the last run
    RodadaCC abr;
    for (const Caso& c : casos) {
        const Especie& e = DaEspecie(c.especie);
        SCOPED_TRACE(std::string(e.secao) + ", VINC_AUDESP " + c.vinc);
        if (rodada != c.vinc) {
            rodada = c.vinc;
            // Limpa sets VINC_AUDESP back to 'S', so the UPDATE with the case's option has to come
            // after it. It also removes the entries and stored rows of the previous option, whose
            // numbers are used again.
            Limpa();
            std::string sql = std::string("UPDATE CADCLI SET VINC_AUDESP = '") + c.vinc + "';";
            // Seven entries for each of the two kinds take the numbers 1200 to 1213. Both kinds
            // are filled in the same run, and bodies 7 and 8 keep these current accounts apart
            // from the shared ones of bodies 1 and 2.
            int codigo = 1200;
            for (int especie : {33, 34})
                for (const std::vector<std::string>& l : lancamentos)
                    sql += Lancamento(DaEspecie(especie), codigo++, "VINCULO", l[2], l[3], "0",
                                      {{"VINGRUPO", l[0]},
                                       {"VINCODIGO", l[1]},
                                       {"ORGAOCONCESSOR", "'7'"},
                                       {"ORGAORECEBEDOR", "'8'"}});
            fixtures::RunScript(att_, sql);
            // March is not run or stored. The March entries thus give April an opening balance
            // with no earlier row, which is what produces the messages expected for the openings
            // 10 and 2, or 12 when they merge.
            abr = Executa(4);
            ASSERT_TRUE(abr.Escrito()) << ::testing::PrintToString(abr.achados);
        }
        // Ordering by CODIGO gives the order in which the rows were stored, the same in which the
        // findings are expected. The row without application code comes first.
        EXPECT_EQ(
            Tabela(std::string("SELECT CODIGOAPLICACAO, SALDOINICIAL, MOVIMENTODEBITO, SALDOFINAL FROM ") +
                   e.tabela + " WHERE MES = '04' ORDER BY CODIGO"),
            c.linhas);
        // Dropping "(33)" or "(34)" from the section name gives the record name. The searched text
        // " CodigoAplicacao=" has 17 characters, so the value starts at p + 17 and runs to the
        // next blank; more children follow the code, so there is such a blank. A record without
        // that child gives "-".
        std::vector<std::string> codigos;
        for (const std::string& r : abr.De(std::string(e.secao).substr(4))) {
            size_t p = r.find(" CodigoAplicacao=");
            codigos.push_back(p == std::string::npos ? "-" : r.substr(p + 17, r.find(' ', p + 1) - p - 17));
        }
        EXPECT_EQ(codigos, c.codigos);
        // The kind's findings, in the order of its rows: none for the codes without application code.
        std::vector<std::string> achados;
        // One run holds the findings of both schedules, and each message carries its kind's number
        // in brackets. The filter keeps their order, so the comparison below also checks the
        // sequence.
        for (const std::string& l : abr.achados)
            if (l.find(c.especie == 33 ? "(33)" : "(34)") != std::string::npos) achados.push_back(l);
        EXPECT_EQ(achados, c.achados);
    }
}

// In the joint package the rows of other entities come from the working tables, where loading
// their files would have put them, and not from the journal. The test inserts such rows for entity
// 3 and checks that they are written unchanged, and that a missing contract number is told for
// them too.
TEST_F(ContasCorrentesIIITest, JointPackageWritesTheLoadedRowsAndChecksTheirContractNumbers) {
    // The contract has no number, a credit of 4 and a creditor of type 02. The receiving body's
    // row is zero throughout. Neither has a journal entry behind it, so what appears for entity
    // 300 can come just from these rows.
    fixtures::RunScript(att_, R"(
        INSERT INTO ADP_CCR_CONTRATOS (CODIGO, ENTIDADE_ZUNT, ENTIDADE_AUDESP, MES, EXERC, CONTACONTABIL, NUMEROCONTRATO, ANOCONTRATO, TIPOCREDOR, NUMEROCREDOR, SALDOINICIAL, NATINICIAL, MOVIMENTOCREDITO, MOVIMENTODEBITO, SALDOFINAL, NATFINAL) VALUES (0, 3, 300, '03', '2011', '213120101', NULL, '2011', '02', '123.456.789-00', 0, 'C', 4, 0, 4, 'C');
        INSERT INTO ADP_CCR_ORGAORECEBEDOR (CODIGO, ENTIDADE_ZUNT, ENTIDADE_AUDESP, MES, EXERC, CONTACONTABIL, ORGAO, SALDOINICIAL, NATINICIAL, MOVIMENTOCREDITO, MOVIMENTODEBITO, SALDOFINAL, NATFINAL) VALUES (0, 3, 300, '03', '2011', '113130101', 8, 0, 'D', 0, 0, 0, 'D');
    )");
    // Stores February's closing for entity 1, so that March's openings are found equal and the
    // findings below come from the loaded contract alone.
    ASSERT_TRUE(Executa(2).Escrito());
    Carregadas(3);
    RodadaCC conjunto = Executa(3, 1);
    ASSERT_TRUE(conjunto.Escrito());
    // The loaded contract comes first, having been stored before entity 1's row of this run. Its
    // empty number is written as an empty gen:Numero, and entity 1's contract keeps its opening of
    // 500 and closing of 300.
    EXPECT_EQ(
        conjunto.De("Contratos"),
        (std::vector<std::string>{
            "Contratos Entidade=300 gen:CPF@Tipo=02 gen:Numero=123.456.789-00 gen:Numero= gen:Ano=2011 "
            "ContaContabil=213120101" +
                Movimento("0.00", "C", "4.00", "0.00", "4.00", "C"),
            "Contratos Entidade=100 gen:CNPJ@Tipo=01 gen:Numero=22.222.222/0001-22 gen:Numero=7 gen:Ano=2011 "
            "ContaContabil=213120101" +
                Movimento("500.00", "C", "0.00", "200.00", "300.00", "C")}));
    // Another entity's zero row is written as loaded.
    EXPECT_EQ(conjunto.De("OrgaoRecebedor").front(),
              "OrgaoRecebedor Entidade=300 Orgao=8 ContaContabil=113130101" +
                  Movimento("0.00", "D", "0.00", "0.00", "0.00", "D"));
    // Two lines, the message and an empty one after it. The message about NUMCONTRATO in the
    // journal, which an own entry without number also gets, is absent here because the loaded row
    // has no journal entry.
    EXPECT_EQ(conjunto.achados,
              (std::vector<std::string>{
                  "ERRO: NÚMERO DO CONTRATO NÃO ENCONTRADO NA TABELA DE CONTRATOS DAS ENTIDADES!!!", ""}));
    // The fault is another entity's, but the mark belongs to the kind's section of this run, which
    // covers the rows of all entities in the package.
    EXPECT_EQ(conjunto.Imagem("(25)Contratos"), IMAGEM_ERRO);

    // The same month run isolated right afterwards: the loaded rows are still in the tables, but
    // just entity 1's contract is written and the message is gone. The isolated file thus depends
    // on the entity's own rows alone.
    RodadaCC isolado = Executa(3, 0);
    EXPECT_EQ(isolado.De("Contratos").size(), 1u);
    EXPECT_TRUE(isolado.achados.empty()) << ::testing::PrintToString(isolado.achados);
}

// A cancel in the middle of a kind must leave the month as it was. The test stores March once,
// cancels a second run inside kind 30 and compares the stored rows before and after.
TEST_F(ContasCorrentesIIITest, CancelConfirmedInsideAKindFromThirtyOnStopsTheStepWithoutAFile) {
    ASSERT_TRUE(Executa(3).Escrito());
    const char* orgaos =
        "SELECT ORGAO, SALDOFINAL FROM ADP_CCR_ORGAORECEBEDOR WHERE MES = '03' ORDER BY CODIGO";
    // Bodies 5 and 6, one row each. The number is asserted first, because two empty results would
    // compare equal below and prove nothing.
    const std::vector<std::string> antes = Tabela(orgaos);
    ASSERT_EQ(antes.size(), 2u);
    // The first run wrote a file here. The folder is emptied so that the check for a missing file
    // speaks of the cancelled run and not of the earlier one.
    fs::remove_all(saida_);
    fs::create_directories(saida_);
    // Shows whether the cancel was really requested while the section ran. It's asserted before
    // the other checks: had the section's name not matched, the run would have ended normally and
    // the later failures would be misleading.
    bool pedido = false;
    // The single Yes answers the question "Cancelar?". The callback is bound to the section name,
    // so the request falls inside kind 30, after the earlier kinds have done their work.
    RodadaCC r = Executa(3, 0, CANCELA("(30)OrgaoRecebedor", pedido), {ui::Yes});
    ASSERT_TRUE(pedido);
    // Kinds 30 to 34 ask inside their rows: "Cancelar?" was asked and confirmed.
    EXPECT_TRUE(std::any_of(r.mensagens.begin(), r.mensagens.end(),
                            [](const ui::Message& m) { return m.text == "Cancelar?"; }));
    // The end state must be told apart from a run that ended with errors: both may leave no file,
    // but just this one was wanted by the user.
    EXPECT_EQ(r.fim, FimMensal::Cancelada);
    EXPECT_FALSE(r.Escrito());
    // The rows of the earlier run survive with the same balances, so a cancelled run costs the
    // user nothing that was already stored for the month.
    EXPECT_EQ(Tabela(orgaos), antes);
    // Kind 31 comes next in order. That its section is absent from the log shows that the step
    // stopped at once and did not merely skip the rest of kind 30.
    EXPECT_FALSE(r.Secao("(31)TransferenciaPrevidenciaria"));
}

// The final closing's file of an entity, with the schedules and a granting body, read back by the entity-file
// loader: the schedules' OrgaoConcessor and OrgaoRecebedor children keep their names while the records get
// "_14", and every row comes back as it was stored.
TEST_F(ContasCorrentesIIITest, FinalClosingFileOfTheSchedulesLoadsBackWithBothBodies) {
    // Entity 3 gets its own entries: those with IE 34 belong to the final closing, the others to
    // the year. The two inserted December rows, 100 and 50, equal what the year's entries add up
    // to, so the openings of month 14 are found equal. The year 2010 makes the pension schedule's
    // competence "01".
    fixtures::RunScript(att_, R"(
        INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE, ORGAOCONCESSOR, ORGAORECEBEDOR, FONGRUPO, MES, VINGRUPO, VINCODIGO) VALUES (3001, 3, '113180101', '2011-06-10', 100, 0, 4, '1', '2', '01', '6', '110', '000');
        INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE, ORGAOCONCESSOR, ORGAORECEBEDOR, FONGRUPO, MES, VINGRUPO, VINCODIGO) VALUES (3002, 3, '113180101', '2011-12-31', 0, 100, 34, '1', '2', '01', '6', '110', '000');
        INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE, ORGAOCONCESSOR, ORGAORECEBEDOR, FONGRUPO, MES, VINGRUPO, VINCODIGO, ANO_DOC) VALUES (3003, 3, '213140101', '2011-05-10', 0, 50, 4, '7', '8', '02', '5', '110', '000', 2010);
        INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE, ORGAOCONCESSOR, ORGAORECEBEDOR, FONGRUPO, MES, VINGRUPO, VINCODIGO, ANO_DOC) VALUES (3004, 3, '213140101', '2011-12-31', 30, 0, 34, '7', '8', '02', '5', '110', '000', 2010);
        INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE, ORGAOCONCESSOR) VALUES (3005, 3, '113140101', '2011-12-31', 10, 0, 34, '9');
        INSERT INTO ADP_CCR_CROTRANFIN (CODIGO, ENTIDADE_ZUNT, ENTIDADE_AUDESP, MES, EXERC, CONTACONTABIL, ORGAOCONCESSOR, ORGAORECEBEDOR, FONTERECURSOS, CODIGOAPLICACAO, MESCROTRANFIN, SALDOFINAL) VALUES (0, 3, 300, '12', '2011', '113180101', 1, 2, '01', '110000', '06', 100);
        INSERT INTO ADP_CCR_CROTRANPREV (CODIGO, ENTIDADE_ZUNT, ENTIDADE_AUDESP, MES, EXERC, CONTACONTABIL, ORGAOCONCESSOR, ORGAORECEBEDOR, FONTERECURSOS, CODIGOAPLICACAO, MESCROTRANPREV, CODIGOCONTRIBUICAO, EXERCICIOCOMPETENCIA, SALDOFINAL) VALUES (0, 3, 300, '12', '2011', '213140101', 7, 8, '02', '110000', '05', 4, '01', 50);
    )");
    // No callback and no answers are passed, so the run must end without asking anything. The last
    // argument picks entity 3, whose AUDESP code is 300.
    RodadaCC r = Executa(14, 0, nullptr, {}, "3");
    ASSERT_TRUE(r.Escrito()) << ::testing::PrintToString(r.achados);
    EXPECT_TRUE(r.achados.empty()) << ::testing::PrintToString(r.achados);
    EXPECT_EQ(Valida(r.arquivo, "AUDESP_CONTASCORRENTES_14_2011_A"), std::vector<std::string>{});
    // The raw text is needed because element names are the point here. The extra parentheses
    // around the first iterator keep the line from being read as a function declaration.
    std::ifstream f(r.arquivo, std::ios::binary);
    const std::string texto((std::istreambuf_iterator<char>(f)), {});
    // The suffix belongs to the records alone. OrgaoConcessor is both a record, of kind 32, and a
    // child of the schedules, so both forms must occur in one file: with "_14" as record and
    // without it as child. OrgaoRecebedor occurs just as a child, since no entry of kind 30 exists
    // here, so its suffixed form must be absent.
    EXPECT_NE(texto.find("<CronogramaTransferenciasFinanceiras_14>"), std::string::npos);
    EXPECT_NE(texto.find("<CronogramaTransferenciasPrevidenciarias_14>"), std::string::npos);
    EXPECT_NE(texto.find("<OrgaoConcessor_14>"), std::string::npos);  // kind 32's record
    EXPECT_NE(texto.find("<OrgaoConcessor>7</OrgaoConcessor>"), std::string::npos);
    EXPECT_NE(texto.find("<OrgaoRecebedor>8</OrgaoRecebedor>"), std::string::npos);
    EXPECT_EQ(texto.find("<OrgaoRecebedor_14>"), std::string::npos);

    // One query brings three tables to the same fifteen columns, with nulls where a table has no
    // such value. The literal in the first column names the kind and, as the sort key, fixes the
    // order. It is run twice, before and after loading, so it names the columns that must survive
    // the round trip.
    const std::string linhas =
        "SELECT 'CRFI', ORGAOCONCESSOR, ORGAORECEBEDOR, FONTERECURSOS, CODIGOAPLICACAO, MESCROTRANFIN, NULL, "
        "NULL, CONTACONTABIL, SALDOINICIAL, NATINICIAL, MOVIMENTOCREDITO, MOVIMENTODEBITO, SALDOFINAL, "
        "NATFINAL "
        "FROM ADP_CCR_CROTRANFIN WHERE ENTIDADE_ZUNT = 3 AND MES = '14' UNION ALL "
        "SELECT 'CRPR', ORGAOCONCESSOR, ORGAORECEBEDOR, FONTERECURSOS, CODIGOAPLICACAO, MESCROTRANPREV, "
        "CODIGOCONTRIBUICAO, EXERCICIOCOMPETENCIA, CONTACONTABIL, SALDOINICIAL, NATINICIAL, "
        "MOVIMENTOCREDITO, "
        "MOVIMENTODEBITO, SALDOFINAL, NATFINAL FROM ADP_CCR_CROTRANPREV WHERE ENTIDADE_ZUNT = 3 AND MES = "
        "'14' "
        "UNION ALL SELECT 'ORGC', ORGAO, NULL, NULL, NULL, NULL, NULL, NULL, CONTACONTABIL, SALDOINICIAL, "
        "NATINICIAL, MOVIMENTOCREDITO, MOVIMENTODEBITO, SALDOFINAL, NATFINAL FROM ADP_CCR_ORGAOCONCESSOR "
        "WHERE "
        "ENTIDADE_ZUNT = 3 AND MES = '14' ORDER BY 1";
    // The financial schedule opens with 100 and is closed by a credit of 100; the pension schedule
    // opens with 50 C and a debit of 30 leaves 20 C; the granting body goes from zero to 10 D. The
    // months are stored as "06" and "05" though the entries say '6' and '5'.
    const std::vector<std::string> gerados = Tabela(linhas);
    EXPECT_EQ(gerados, (std::vector<std::string>{
                           "CRFI|1|2|01|110000|06|NULL|NULL|113180101|100.00|D|100.00|0.00|0.00|D",
                           "CRPR|7|8|02|110000|05|4|01|213140101|50.00|C|0.00|30.00|20.00|C",
                           "ORGC|9|NULL|NULL|NULL|NULL|NULL|NULL|113140101|0.00|D|0.00|10.00|10.00|D"}));

    // The collector's schemas, where the loader looks for them.
    const fs::path coletor = fs::path(saida_) / "coletor";
    // Builds a small collector folder under the output folder with the batch file and the schemas,
    // and then points the entity's settings to it. The environment variable ZUNT_TEST_DATA must be
    // set, as its value is used as a path without a check.
    fs::create_directories(coletor / "cfg" / "Parametros" / "xsd");
    std::ofstream(coletor / "Coletor.bat") << "@echo off\r\n";
    fs::copy(fs::path(std::getenv("ZUNT_TEST_DATA")) / "xsd", coletor / "cfg" / "Parametros" / "xsd",
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    // The file is opened for appending, so what it already holds stays. The key ends with the
    // exercise, 2011, and the path is written with a closing slash.
    std::ofstream(fs::path(inst_->ExeFolder()) / "AUDESP.INI", std::ios::binary | std::ios::app)
        << "[PATH]\r\nFILEPRODUCAO2011=" << coletor.string() << "/\r\n";
    {
        // The loader gets a scripted screen in place of a user. The inner block ends the loader,
        // its data module and the screen before the tables are read again and the settings are
        // prepared anew.
        ui::ScriptedUi tela;
        TDM dm(inst_->ExeFolder(), tela);
        CarregaXml c(dm);
        c.Inserir();
        c.ArqRef = 2;
        c.MesRef = 13;
        c.EdtEntidade = "3";
        c.LblEntidade = "AUTARQUIA";
        c.EdtLocal = r.arquivo;
        // The answers have to be in place before Confirma, which takes them as its questions come
        // up.
        tela.answers = {ui::Yes, ui::Yes, ui::Yes};
        CarregaXml::Resultado res = c.Confirma();
        // The texts shown are joined for the failure message: if the load ends in any other way,
        // they are the quickest clue to the step that refused the file.
        std::string mostradas;
        for (const ui::Message& m : tela.shown) mostradas += m.text + " | ";
        ASSERT_EQ(res, CarregaXml::Resultado::Concluido) << mostradas;
    }
    // Compared with the rows read before the load, not with literals, so the check is exactly that
    // loading gives back what was generated. Had the loaded rows been added beside the stored
    // ones, each would appear twice and the comparison would fail.
    EXPECT_EQ(Tabela(linhas), gerados);
    // The settings file was changed above and is shared by the suite, so the output is prepared
    // again as at the start. The returned folder is not needed, since the suite already has it.
    PREPARA_SAIDA(*inst_);
}

// Whether a run of the package ended clean as far as the kinds go: no finding, every kind the program
// generates in its section without findings, a "not generated" line for each kind it does not generate (none
// once every kind is built), and then a clean end.
void ConfereLimpa(const RodadaCC& r, const std::string& esquema) {
    // The checks use EXPECT and not ASSERT, so one bad month reports its missing file, its
    // findings and its marks together.
    EXPECT_TRUE(r.Escrito());
    EXPECT_TRUE(r.achados.empty()) << ::testing::PrintToString(r.achados);
    // Counts the kinds the program knows but has no generator for. The number is worked out from
    // the program's own list, so this helper keeps its meaning as generators are added, with no
    // constant to change here.
    size_t semGerador = 0;
    for (const mensal::TTipoContaCorrente& k : mensal::TIPOS_CONTA_CORRENTE()) {
        const TipoContaCorrente* t = TIPO_CONTA_CORRENTE(k.tipo);
        // A null pointer means no generator. Such a kind has no section whose mark could be
        // checked and is counted for the "not generated" lines instead.
        if (t) {
            EXPECT_EQ(r.Imagem(t->nomeLog), IMAGEM_GERADO) << t->nomeLog;
        } else {
            ++semGerador;
        }
    }
    // One line for each kind without generator, no more and no fewer. The lines are kept apart
    // from the findings, which must be empty even when this number isn't zero.
    EXPECT_EQ(r.naoGerados.size(), semGerador) << ::testing::PrintToString(r.naoGerados);
    // A kind without generator makes the run end with errors although there is no finding. The end
    // is clean just when the count is zero.
    EXPECT_EQ(r.fim, semGerador == 0 ? FimMensal::Limpa : FimMensal::ComErros);
    EXPECT_EQ(Valida(r.arquivo, esquema), std::vector<std::string>{});
}

// Runs the year as a client would, month by month and then jointly. The two added entries close
// one balance in each closing period: IE 33 belongs to month 13 and IE 34 to month 14, both dated
// December 31.
TEST_F(ContasCorrentesIIITest, PackageOfEveryMonthRunsCleanIsolatedAndJoint) {
    // The partial and final closings: an organ's balance closed in the 13th, a schedule's in the 14th.
    fixtures::RunScript(att_, R"(
        INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE, ORGAORECEBEDOR) VALUES (1101, 1, '113130101', '2011-12-31', 0, 60, 33, '5');
        INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE, ORGAOCONCESSOR, ORGAORECEBEDOR, FONGRUPO, MES, VINGRUPO, VINCODIGO) VALUES (1102, 1, '113180101', '2011-12-31', 0, 75, 34, '1', '2', '01', '3', NULL, NULL);
    )");
    // Every month in turn, so that each opens with the stored closing of the one before.
    for (int mes = 1; mes <= 14; ++mes) {
        SCOPED_TRACE("mês " + std::to_string(mes));
        RodadaCC r = Executa(mes);
        // Month 3 and months 12 to 14 get the full check with the schema; the others are checked
        // for findings alone. March has the richest journal, December has the zero-account checks,
        // and the two closings use schemas of their own.
        if (mes == 3 || mes >= 12)
            ConfereLimpa(r, mes == 13   ? "AUDESP_CONTASCORRENTES_13_2011_A"
                            : mes == 14 ? "AUDESP_CONTASCORRENTES_14_2011_A"
                                        : "AUDESP_CONTASCORRENTES_2011_A");
        else
            EXPECT_TRUE(r.achados.empty()) << ::testing::PrintToString(r.achados);
    }
    // The 13th carries the organ closed; the 14th every current account still open, the schedule closed.
    EXPECT_EQ(Tabela("SELECT ORGAO, SALDOINICIAL, MOVIMENTOCREDITO, SALDOFINAL FROM ADP_CCR_ORGAORECEBEDOR "
                     "WHERE MES = '13'"),
              std::vector<std::string>{"5|60.00|60.00|0.00"});
    // The schedule without application code opens with 75 and is closed by the credit of 75. The
    // one with code 110000 has no entry in the final closing and still appears with its 9
    // unchanged, unlike month 13 above, which lists just the body that moved.
    EXPECT_EQ(
        Tabela("SELECT CODIGOAPLICACAO, SALDOINICIAL, MOVIMENTOCREDITO, SALDOFINAL FROM ADP_CCR_CROTRANFIN "
               "WHERE MES = '14' ORDER BY CODIGO"),
        (std::vector<std::string>{"NULL|75.00|75.00|0.00", "110000|9.00|0.00|9.00"}));
    // Joint runs come after the whole sequence, so the stored earlier month exists for each of
    // them. They include both closings and the two ordinary months that got the full check above.
    for (int mes : {3, 12, 13, 14}) {
        SCOPED_TRACE("conjunto, mês " + std::to_string(mes));
        Carregadas(mes);
        // The other entities are registered as loaded but have no rows in these tables, so the
        // joint file must be as free of findings as the isolated one.
        ConfereLimpa(Executa(mes, 1), mes == 13   ? "AUDESP_CONTASCORRENTES_13_2011_A"
                                      : mes == 14 ? "AUDESP_CONTASCORRENTES_14_2011_A"
                                                  : "AUDESP_CONTASCORRENTES_2011_A");
    }
}

// The lines of a kind's block of zero-account details, sorted (the check asks for no order); the block must
// open as the procedure opens it.
std::vector<std::string> Detalhes(const std::vector<std::string>& achados, const std::string& tag) {
    // The opening is five consecutive lines, including the empty ones around it. The tag and the
    // note end with a blank in this block, and the comparison is exact, so callers must pass the
    // tag with its blank.
    const std::vector<std::string> abertura = {"", kIgual97, tag,
                                               "OBS: OS DETALHAMENTOS ABAIXO DEVEM SER ZERADOS ", ""};
    auto i = std::search(achados.begin(), achados.end(), abertura.begin(), abertura.end());
    // A missing block gives one line that names the tag, not an empty list. The comparison then
    // fails with a text that tells a missing block from one without details.
    if (i == achados.end()) return {"<sem bloco " + tag + ">"};
    std::vector<std::string> d;
    // Starts behind the opening and stops at the first empty line, which ends the details.
    // Reaching the end of the findings also stops it.
    for (i += abertura.size(); i != achados.end() && !i->empty(); ++i) d.push_back(*i);
    std::sort(d.begin(), d.end());
    return d;
}

// The totals of these accounts are zero, so a check of whole accounts would find nothing; the
// current accounts below them are what must be told. Twelve cases are set up and kind 34 has no
// such check, which is why eleven hints are expected at the end.
TEST_F(ContasCorrentesIIITest, DecemberListsEachKindsZeroAccountDetailButNotThePensionSchedules) {
    // One account of the closing control group (295) per kind, zero in total, with two current accounts that
    // are not: the entry's (debit 10) and one that differs in one value of the key (credit 10).
    struct Caso {
        // Picks the base entry and, through its number, the ESPECIFIC value of the control account
        // created for the case.
        int especie;
        const char* conta;
        // One changed column is enough to make a second current account. Each case changes a
        // different part of its kind's key where it can, so the parts of the key are tried across
        // the cases.
        std::map<std::string, std::string> outra;  // what the second current account changes
        // Sorting is by character, which isn't numeric order: "SALDO: -10" comes before "SALDO:
        // 10", and body 10 before body 9. The lines of a new case must be written in that order,
        // as Detalhes sorts what it reads.
        std::vector<std::string> linhas;           // sorted
    };
    // Unlike the records, these lines show the year and units in one fixed sequence for kinds 19,
    // 20 and 21, so the common middle is written once. It starts with a semicolon and ends without
    // one.
    const std::string adiantamento = "; EMPENHO: 45; ANO: 2011; ORGÃO.: 100; UO: 12; UE: 123";
    // The balance is signed, debit less credit: the entry with debit 10 shows 10 and the changed
    // one with credit 10 shows -10. Dates are told as day, month and year, so DATA_XML
    // '2011-04-05' appears as 05/04/2011. Fonts and codes are printed in edited form, group 110
    // and split 000 as "110.000".
    const std::vector<Caso> casos = {
        {19,
         "295190101",
         {{"AD_PERIODO", "60"}},
         {"CONTA CORRENTE: UG: 1; CONTA CONTÁBIL: 295190101" + adiantamento +
              "; PERIODO: 30; TIPO FORNEC: 2; FORNEC.: 123.456.789-00; DATA: 04/04/2011 == SALDO: 10",
          "CONTA CORRENTE: UG: 1; CONTA CONTÁBIL: 295190101" + adiantamento +
              "; PERIODO: 60; TIPO FORNEC: 2; FORNEC.: 123.456.789-00; DATA: 04/04/2011 == SALDO: -10"}},
        // Split by creditor, which its line does not show.
        {20,
         "295200101",
         {{"FORN_IDENT", "'987.654.321-00'"}},
         {"CONTA CORRENTE: UG: 1; CONTA CONTÁBIL: 295200101" + adiantamento +
              "; DATA: 04/04/2011 == SALDO: -10",
          "CONTA CORRENTE: UG: 1; CONTA CONTÁBIL: 295200101" + adiantamento +
              "; DATA: 04/04/2011 == SALDO: 10"}},
        {21,
         "295210101",
         {{"FORN_IDENT", "'987.654.321-00'"}},
         {"CONTA CORRENTE: UG: 1; CONTA CONTÁBIL: 295210101" + adiantamento +
              "; TIPO FORNEC: 2; FORNEC.: 123.456.789-00; DATA: 04/04/2011 == SALDO: 10",
          "CONTA CORRENTE: UG: 1; CONTA CONTÁBIL: 295210101" + adiantamento +
              "; TIPO FORNEC: 2; FORNEC.: 987.654.321-00; DATA: 04/04/2011 == SALDO: -10"}},
        {22,
         "295220101",
         {{"DATA_XML", "'2011-04-05'"}},
         {"CONTA CORRENTE: UG: 1; CONTA CONTÁBIL: 295220101; CONVÊNIO: 15; ANO: 2010; TIPO FORNEC.: 1; "
          "FORNEC.: "
          "11.111.111/0001-11; DATA: 04/04/2011 == SALDO: 10",
          "CONTA CORRENTE: UG: 1; CONTA CONTÁBIL: 295220101; CONVÊNIO: 15; ANO: 2010; TIPO FORNEC.: 1; "
          "FORNEC.: "
          "11.111.111/0001-11; DATA: 05/04/2011 == SALDO: -10"}},
        {23,
         "295230101",
         {{"NUMCONV", "'22'"}},
         {"CONTA CORRENTE: UG: 1; CONTA CONTÁBIL: 295230101; CONVÊNIO: 20; ANO: 2011; TIPO FORNEC.: 2; "
          "FORNEC.: "
          "123.456.789-00; DATA: 04/04/2011 == SALDO: 10",
          "CONTA CORRENTE: UG: 1; CONTA CONTÁBIL: 295230101; CONVÊNIO: 22; ANO: 2011; TIPO FORNEC.: 2; "
          "FORNEC.: "
          "123.456.789-00; DATA: 04/04/2011 == SALDO: -10"}},
        {24,
         "295240101",
         {{"FORN_TIPO", "'3'"}},
         {"CONTA CORRENTE: UG: 1; CONTA CONTÁBIL: 295240101; CONVÊNIO: 21; ANO: 2011; TIPO FORNEC.: 3; "
          "FORNEC.: "
          "999; DATA: 04/04/2011 == SALDO: -10",
          "CONTA CORRENTE: UG: 1; CONTA CONTÁBIL: 295240101; CONVÊNIO: 21; ANO: 2011; TIPO FORNEC.: 4; "
          "FORNEC.: "
          "999; DATA: 04/04/2011 == SALDO: 10"}},
        {25,
         "295250101",
         {{"NUMCONTRATO", "'8'"}},
         {"CONTA CORRENTE: UG: 1; CONTA CONTÁBIL: 295250101; CONTRATO: 7; ANO: 2011; TIPO FORNEC.: 1; "
          "FORNEC.: "
          "22.222.222/0001-22 == SALDO: 10",
          "CONTA CORRENTE: UG: 1; CONTA CONTÁBIL: 295250101; CONTRATO: 8; ANO: 2011; TIPO FORNEC.: 1; "
          "FORNEC.: "
          "22.222.222/0001-22 == SALDO: -10"}},
        {30,
         "295300101",
         {{"ORGAORECEBEDOR", "'6'"}},
         {"CONTA CORRENTE: UG: 1; CONTA CONTÁBIL: 295300101; ORGÃO RECEBEDOR: 5 == SALDO: 10",
          "CONTA CORRENTE: UG: 1; CONTA CONTÁBIL: 295300101; ORGÃO RECEBEDOR: 6 == SALDO: -10"}},
        {31,
         "295310101",
         {{"FONGRUPO", "'02'"}},
         {"CONTA CORRENTE: UG: 1; CONTA CONTÁBIL: 295310101; FUNÇÃO: 09; SUBFUNÇÃO: 272; PROGRAMA: 0001; "
          "PROJATIV: 2001; FONTE: 01; VINCULO: 110.000 == SALDO: 10",
          "CONTA CORRENTE: UG: 1; CONTA CONTÁBIL: 295310101; FUNÇÃO: 09; SUBFUNÇÃO: 272; PROGRAMA: 0001; "
          "PROJATIV: 2001; FONTE: 02; VINCULO: 110.000 == SALDO: -10"}},
        {32,
         "295320101",
         {{"ORGAOCONCESSOR", "'10'"}},
         {"CONTA CORRENTE: UG: 1; CONTA CONTÁBIL: 295320101; ORGÃO CONCESSOR: 10 == SALDO: -10",
          "CONTA CORRENTE: UG: 1; CONTA CONTÁBIL: 295320101; ORGÃO CONCESSOR: 9 == SALDO: 10"}},
        {33,
         "295330101",
         {{"ORGAORECEBEDOR", "'3'"}},
         {"CONTA CORRENTE: UG: 1; CONTA CONTÁBIL: 295330101; ORGÃO CONCESSOR: 1; ORGÃO RECEBEDOR: 2; MÊS: 4; "
          "FONTE: 01; VINCULO: 110.000 == SALDO: 10",
          "CONTA CORRENTE: UG: 1; CONTA CONTÁBIL: 295330101; ORGÃO CONCESSOR: 1; ORGÃO RECEBEDOR: 3; MÊS: 4; "
          "FONTE: 01; VINCULO: 110.000 == SALDO: -10"}},
        // The pension schedules have no check of zero accounts.
        {34, "295340101", {{"ORGAORECEBEDOR", "'3'"}}, {}},
    };
    // All the accounts and entries are collected in one script and checked in a single December
    // run, so the test also shows that the kinds' blocks don't mix.
    std::string sql;
    int codigo = 1300;
    for (const Caso& c : casos) {
        // The number in brackets ties the new account to its kind. The account itself starts with
        // 295, then the kind and 0101, so kind 19 has 295190101 and the cleanup below can find
        // these accounts by prefix.
        sql += std::string("INSERT INTO CONPLA_TCE (BALCO, TITCO, D_C, TIPO, ESPECIFIC) VALUES ('") +
               c.conta + "', 'CONTROLE', 'D', 'A', '(" + std::to_string(c.especie) + ")');";
        const Especie& e = DaEspecie(c.especie);
        // Two entries of the same amount on opposite sides. The first has the kind's usual values,
        // the second the changed one, and the account's total is 10 - 10 = 0 while neither current
        // account is.
        sql += Lancamento(e, codigo++, "A", "2011-12-05", "10", "0", {}, c.conta);
        sql += Lancamento(e, codigo++, "B", "2011-12-06", "0", "10", c.outra, c.conta);
    }
    // The final closing's entry of a schedule: no part of December.
    sql += Lancamento(DaEspecie(33), codigo++, "ENCERRAMENTO", "2011-12-31", "0", "75",
                      {{"IE", "34"}, {"MES", "'3'"}, {"VINGRUPO", "NULL"}, {"VINCODIGO", "NULL"}});
    fixtures::RunScript(att_, sql);
    RodadaCC dez = Executa(12);
    // The new accounts would stay in the chart after this test, because Limpa clears entries but
    // not accounts. They're removed before the assertion so that a failed run doesn't leave them
    // behind. The prefixes cover all twelve: 29519 for kind 19, 2952 for 20 to 25 and 2953 for 30
    // to 34.
    DIARIO(att_,
           "DELETE FROM CONDIA_TCE WHERE SEQUENCIA >= 1000; "
           "DELETE FROM CONPLA_TCE WHERE BALCO STARTING WITH '29519' OR BALCO STARTING WITH '2952' "
           "OR BALCO STARTING WITH '2953';");
    ASSERT_TRUE(dez.Escrito()) << ::testing::PrintToString(dez.achados);
    for (const Caso& c : casos) {
        const Especie& e = DaEspecie(c.especie);
        SCOPED_TRACE(e.secao);
        // For a kind without the check, the account must not be named in any finding and the mark
        // must be clean. Looking for the account number catches a mention in any wording.
        if (c.linhas.empty()) {
            EXPECT_EQ(
                std::count_if(dez.achados.begin(), dez.achados.end(),
                              [&](const std::string& l) { return l.find(c.conta) != std::string::npos; }),
                0);
            EXPECT_EQ(dez.Imagem(e.secao), IMAGEM_GERADO);
            continue;
        }
        // The heading has a blank at its end here, while the list of incomplete entries uses the
        // same heading without one. The blank therefore also keeps the two blocks apart in the
        // search.
        EXPECT_EQ(Detalhes(dez.achados, std::string(e.tag) + " "), c.linhas);
        EXPECT_EQ(dez.Imagem(e.secao), IMAGEM_ERRO);
    }
    // One block per kind with details, each ending with the hint of the months 1 to 12.
    EXPECT_EQ(std::count(dez.achados.begin(), dez.achados.end(),
                         "SOLUÇÃO: ENTRE NO MÓDULO DIÁRIO AUDESP, CLIQUE NO MENU \"LANÇAMENTO ROTINA\", "),
              11);
}

// A store the database refuses: the kind's line, its row of the log with findings, none of its records in the
// file (the other kinds' are written), and the month's rows stored before stay as they were.
TEST_F(ContasCorrentesIIITest, FailedStoreOfAKindIsToldAndKeepsItsStoredRowsOfTheMonth) {
    // Each case gives the log section, the table that refuses the rows, the record name and the
    // full message. The record name is separate because it can differ from the section's. The
    // cases take one kind each from the advances, the contracts and the schedules.
    const GravacaoRecusada casos[] = {
        {"(19)ConcessaoAdiantamento", "ADP_CCR_CONCADIANTAMENTO", "ConcessaoAdiantamentos",
         "CONCESSAOADIANTAMENTO(19): ERRO AO GRAVAR A TABELA DE CONCESSÃO DE ADIANTAMENTO "
         "(ADP_CCR_CONCADIANTAMENTO)!"},
        {"(25)Contratos", "ADP_CCR_CONTRATOS", "Contratos",
         "CONTRATO(25): ERRO AO GRAVAR A TABELA DE CONTRATOS (ADP_CCR_CONTRATOS)!"},
        {"(33)CronogramaTransferenciasFinanceiras", "ADP_CCR_CROTRANFIN",
         "CronogramaTransferenciasFinanceiras",
         "CRONOGRAMATRANSFERENCIASFINANCEIRAS(33): ERRO AO GRAVAR A TABELA DE CRONOGRAMA DE TRANSF. "
         "FINANCEIRA (ADP_CCR_CROTRANFIN)!"},
    };
    // The helper receives the run as a function, so it can decide when March is generated. The
    // listed columns are those by which the stored rows are compared: the account and its amounts.
    // A table added to the cases must also be among those prepared in SetUpTestSuite.
    for (const GravacaoRecusada& c : casos)
        CONFERE_GRAVACAO_RECUSADA(
            att_, c, "CONTACONTABIL, SALDOINICIAL, MOVIMENTOCREDITO, MOVIMENTODEBITO, SALDOFINAL",
            [this] { return Executa(3); });
}

}  // namespace
