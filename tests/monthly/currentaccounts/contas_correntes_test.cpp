// The Contas Correntes step of the monthly run on the exercise of Exercicio.h: the records of kinds 1 to 3,
// their working tables, the comparison with the earlier stored months and the ways the step can stop.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>

#include "Exercicio.h"
#include "common/LogGeracao.h"
#include "database/TDM.h"
#include "model/monthly/ContasCorrentes.h"
#include "monthly/Mensais.h"
#include "monthly/currentaccounts/ContasCorrentes.h"
#include "monthly/currentaccounts/TipoContaCorrente.h"
#include "platform/ui/UserInterface.h"

namespace {

using namespace contas_correntes_teste;
namespace fs = std::filesystem;

// The separator lines are compared as whole log lines, so their length of 97 characters is part of
// what the tests demand. A change of width in the log breaks each block that quotes one of these
// two constants.
const std::string kIgual97(97, '=');
const std::string kTraco97(97, '-');

// The beginning of the log line for a kind that is not generated yet. The time-of-day test
// compares just this prefix, so what follows the parenthesis may vary from kind to kind without
// touching the test.
const char* kNaoGerado = "A conta corrente (";

// The output folder, AUDESP.INI and the exercise's registers and journal of an installation.
void Prepara(const fixtures::Installation& inst) {
    // The setup uses an attachment of its own and closes it before the output is prepared. Both
    // the shared installation of the suite and the separate one of the time-of-day test start from
    // here, so a change in these scripts moves the expected numbers of both.
    fb::Attachment att = inst.Connect();
    fixtures::RunScript(att, kCadastros);
    fixtures::RunScript(att, kDiario);
    att.Close();
    PREPARA_SAIDA(inst);
}

// What a run left: how it ended, the file, the log and the messages.
using Execucao = RodadaCC;

// One installation serves the whole suite, while each test gets a new fixture object with its own
// attachment. Rows are put back by SetUp, but the structure of the tables is not: a test that
// alters a table has to undo it itself, or the tests after it run on the altered one.
class ContasCorrentesTest : public ::testing::Test {
  protected:
    // Runs once, before the first test. The constraint added here stays in force for the whole
    // suite, so no test can store a creditor numbered 000.000.000-00; rows with any other number,
    // or with none, pass it.
    static void SetUpTestSuite() {
        inst_ = new fixtures::Installation(2011);
        Prepara(*inst_);
        fb::Attachment att = inst_->Connect();
        // The database refuses this creditor's number (a failed store).
        fixtures::RunScript(
            att,
            "ALTER TABLE ADP_CCR_FORNECEDOR ADD CONSTRAINT CK_NUMERO_RECUSADO CHECK (NUMERO IS NULL OR "
            "NUMERO <> '000.000.000-00');");
    }
    // The fixture object of the last test, and with it its attachment, is gone by the time this
    // runs, so the installation is deleted after its users.
    static void TearDownTestSuite() { delete inst_; }

    // Gives every test the same starting point: no stored months, no descriptors, the registered
    // sources and the journal of the exercise. Entries that tests add are numbered from 1001, and
    // the delete from 1000 upwards relies on that; an added entry with a lower number would leak
    // into the following tests.
    void SetUp() override {
        att_ = inst_->Connect();
        // TRAVADIARIO is cleared first, before the journal is touched, because a test that stopped
        // midway can leave it set. Entries 8 and 10 are deleted and inserted again since one test
        // removes the entries of kind 34; the sources are rebuilt because another test deletes 01
        // and 1. Entity 4 exists in the grouping test alone and is removed here.
        fixtures::RunScript(att_, R"(
            UPDATE CADCLI SET TRAVADIARIO = NULL;
            DELETE FROM ADP_CCR_DISPONIBILIDADE;
            DELETE FROM ADP_CCR_BANCARIO;
            DELETE FROM ADP_CCR_FORNECEDOR;
            DELETE FROM DESCRITOR;
            DELETE FROM CONDIA_TCE WHERE SEQUENCIA >= 1000;
            UPDATE CADCLI SET ADP_TIPOBALANC = 'I', CONSIDERA_ANOANT = 'N', SEMXML = 'S', TRAVA = '2011-12-31',
              TRAVADIARIO = NULL;
            DELETE FROM TABEMPRESA WHERE EMPRESA = 4;
            DELETE FROM DESCON WHERE EMPRESA = 4;
            DELETE FROM FONGRUPO;
            INSERT INTO FONGRUPO (FONGRUPO, NOME) VALUES ('01', 'TESOURO');
            INSERT INTO FONGRUPO (FONGRUPO, NOME) VALUES ('02', 'TRANSFERENCIAS');
            INSERT INTO FONGRUPO (FONGRUPO, NOME) VALUES ('03', 'PROPRIOS');
            INSERT INTO FONGRUPO (FONGRUPO, NOME) VALUES ('1', 'TESOURO (ANTIGO)');
            DELETE FROM CONDIA_TCE WHERE SEQUENCIA IN (8, 10);
            INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE, FONGRUPO, VINGRUPO, VINCODIGO) VALUES (8, 1, '111110101', '2011-12-31', 0, 895, 34, '01', '110', '000');
            INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE, FONGRUPO, VINGRUPO, VINCODIGO) VALUES (10, 1, '191110101', '2011-12-31', 0, 7, 34, '01', '110', '000');
        )");
        // An emptied folder means that a file found after a run was written during the current
        // test and is not left over from an earlier one with the same name.
        fs::remove_all(Saida());
        fs::create_directories(Saida());
    }

    static std::string Saida() { return (inst_->Dir().Path() / "xml").string() + "/"; }

    // Months 1 to 12 are calendar months, 13 and 14 are closings. Package 0 is the isolated one
    // and 1 the joint one. The callback receives the log while the run is going on, which is how
    // the cancel test steps in between two kinds; the answers are handed to the run as they are.
    Execucao Executa(int mes, int pacote = 0, std::function<void(LogGravado&)> aoProcessar = {},
                     std::vector<ui::Button> respostas = {}) {
        return RODA_CONTAS_CORRENTES(*inst_, Saida(), mes, pacote, std::move(aoProcessar),
                                     std::move(respostas));
    }

    // Reads through the test's own attachment and gives one string per row, with the columns
    // joined by a bar and a null shown as the word NULL, for example
    // 01|111110101|01|110000|850.00. The queries order by CODIGO or SEQUENCIA where more than one
    // row is expected, since the vectors are compared in order.
    std::vector<std::string> Tabela(const std::string& sql) { return Linhas(att_, sql); }

    // Owned by the suite: created in SetUpTestSuite, deleted in TearDownTestSuite and null before
    // that. It is static because those two functions run without a fixture object.
    static fixtures::Installation* inst_;
    fb::Attachment att_;
};
fixtures::Installation* ContasCorrentesTest::inst_;

// An account of debit nature closes at opening plus debit less credit: 1050.00 + 0.00 - 200.00 =
// 850.00 D. February's opening has to be that same 850.00.
const std::string kCaixaJaneiro =
    "DisponibilidadeFinanceira Entidade=100 FonteRecursos=01 CodigoAplicacao=110000 ContaContabil=111110101 "
    "SaldoInicial=1050.00 NatInicial=D MovimentoCredito=200.00 MovimentoDebito=0.00 SaldoFinal=850.00 "
    "NatFinal=D";
// No movement in January, so the closing repeats the opening of 500.00 D. The next record of this
// account is March's, which opens with the same 500.00.
const std::string kBancoJaneiro =
    "DomicilioBancario Entidade=100 Banco=001 Agencia=1234 DVAgencia=5 ContaCorrente=10001 DVContaCorrente=X "
    "ContaContabil=111120101 SaldoInicial=500.00 NatInicial=D MovimentoCredito=0.00 MovimentoDebito=0.00 "
    "SaldoFinal=500.00 NatFinal=D";
// An account of credit nature runs the other way, opening plus credit less debit. Nothing moves in
// January; in March a debit of 100.00 brings the 300.00 C down to 200.00 C.
const std::string kCredorJaneiro =
    "CredorFornecedor Entidade=100 gen:CNPJ@Tipo=01 gen:Numero=11.111.111/0001-11 ContaContabil=211110101 "
    "SaldoInicial=300.00 NatInicial=C MovimentoCredito=0.00 MovimentoDebito=0.00 SaldoFinal=300.00 "
    "NatFinal=C";
// 850.00 + 70.00 = 920.00 D, which is the opening that March must show.
const std::string kCaixaFevereiro =
    "DisponibilidadeFinanceira Entidade=100 FonteRecursos=01 CodigoAplicacao=110000 ContaContabil=111110101 "
    "SaldoInicial=850.00 NatInicial=D MovimentoCredito=0.00 MovimentoDebito=70.00 SaldoFinal=920.00 "
    "NatFinal=D";
// The account is new in February, hence the zero opening. It has no check digits, and the
// attributes DVAgencia and DVContaCorrente are then left out of the record altogether instead of
// being written empty.
const std::string kBancoFevereiro =
    "DomicilioBancario Entidade=100 Banco=001 Agencia=2222 ContaCorrente=20002 ContaContabil=111120101 "
    "SaldoInicial=0.00 NatInicial=D MovimentoCredito=0.00 MovimentoDebito=25.00 SaldoFinal=25.00 NatFinal=D";
// March: source "1" counted with "01" (D 30), creditor types "2" and "02" one creditor, a bank account
// without bank (D 40) the same as its "001" of February, the zero account of source "03" dropped.
const std::vector<std::string> kMarco = {
    "DisponibilidadeFinanceira Entidade=100 FonteRecursos=01 CodigoAplicacao=110000 ContaContabil=111110101 "
    "SaldoInicial=920.00 NatInicial=D MovimentoCredito=5.00 MovimentoDebito=30.00 SaldoFinal=945.00 "
    "NatFinal=D",
    "DisponibilidadeFinanceira Entidade=100 FonteRecursos=01 CodigoAplicacao=110000 ContaContabil=191110101 "
    "SaldoInicial=0.00 NatInicial=D MovimentoCredito=0.00 MovimentoDebito=7.00 SaldoFinal=7.00 NatFinal=D",
    "DomicilioBancario Entidade=100 Banco=001 Agencia=2222 ContaCorrente=20002 ContaContabil=111120101 "
    "SaldoInicial=25.00 NatInicial=D MovimentoCredito=0.00 MovimentoDebito=40.00 SaldoFinal=65.00 NatFinal=D",
    "DomicilioBancario Entidade=100 Banco=001 Agencia=1234 DVAgencia=5 ContaCorrente=10001 DVContaCorrente=X "
    "ContaContabil=111120101 SaldoInicial=500.00 NatInicial=D MovimentoCredito=100.00 MovimentoDebito=0.00 "
    "SaldoFinal=400.00 NatFinal=D",
    "CredorFornecedor Entidade=100 gen:CNPJ@Tipo=01 gen:Numero=11.111.111/0001-11 ContaContabil=211110101 "
    "SaldoInicial=300.00 NatInicial=C MovimentoCredito=0.00 MovimentoDebito=100.00 SaldoFinal=200.00 "
    "NatFinal=C",
    "CredorFornecedor Entidade=100 gen:CPF@Tipo=02 gen:Numero=123.456.789-00 ContaContabil=211110101 "
    "SaldoInicial=0.00 NatInicial=C MovimentoCredito=100.00 MovimentoDebito=0.00 SaldoFinal=100.00 "
    "NatFinal=C"};

// CODIGO gives the order but is not selected, so comparing two results of this query compares the
// contents of the rows and not their keys. The failed-store test relies on it for its before and
// after.
const char* kFornecedoresMarco =
    "SELECT ENTIDADE_ZUNT, ENTIDADE_AUDESP, TIPO, NUMERO, SALDOINICIAL, NATINICIAL, MOVIMENTOCREDITO, "
    "MOVIMENTODEBITO, SALDOFINAL, NATFINAL FROM ADP_CCR_FORNECEDOR WHERE MES = '03' ORDER BY CODIGO";

// The months run in calendar order because each run stores the closings with which the next one
// compares its openings. The cash account shows the chain: 1050 - 200 = 850, 850 + 70 = 920, 920 +
// 30 - 5 = 945.
TEST_F(ContasCorrentesTest, JanuaryToMarchEachMonthOpensWithTheStoredClosingOfTheMonthBefore) {
    Execucao jan = Executa(1);
    ASSERT_TRUE(jan.Escrito()) << ::testing::PrintToString(jan.achados);
    // The opening entries of 1 January are the opening balance; the movement is that of 2 to 31 January.
    EXPECT_EQ(Registros(jan.arquivo),
              (std::vector<std::string>{kCaixaJaneiro, kBancoJaneiro, kCredorJaneiro}));
    // Bank account 10001 still holds 500.00 but has no movement in February, and it is not among
    // the records. March must therefore find its closing two months back, in January's rows.
    Execucao fev = Executa(2);
    EXPECT_EQ(Registros(fev.arquivo), (std::vector<std::string>{kCaixaFevereiro, kBancoFevereiro}));
    Execucao mar = Executa(3);
    ASSERT_TRUE(mar.Escrito());
    EXPECT_EQ(Registros(mar.arquivo), kMarco);
    EXPECT_EQ(Valida(mar.arquivo, "AUDESP_CONTASCORRENTES_2011_A"), std::vector<std::string>{});

    // The log rows of the kinds this program does not generate yet.
    std::vector<std::string> naoConstruidos;
    // The list is worked out from the program's own table of kinds: a kind for which
    // TIPO_CONTA_CORRENTE gives nothing counts as not generated. When a kind is added the
    // expectations below follow by themselves, and once the list is empty the run is expected to
    // end as Limpa instead of ComErros.
    for (const mensal::TTipoContaCorrente& k : mensal::TIPOS_CONTA_CORRENTE())
        if (!TIPO_CONTA_CORRENTE(k.tipo))
            naoConstruidos.push_back("(" + std::to_string(k.tipo) + ")" + std::string(k.elemento));
    for (const Execucao* e : {&jan, &fev, &mar}) {
        // Every opening balance equals the latest stored closing balance (February has no creditor: March
        // finds January's); only the kinds not generated yet are findings.
        EXPECT_TRUE(e->achados.empty()) << ::testing::PrintToString(e->achados);
        EXPECT_EQ(e->naoGerados.size(), naoConstruidos.size());
        EXPECT_EQ(e->fim, naoConstruidos.empty() ? FimMensal::Limpa : FimMensal::ComErros);
        EXPECT_EQ(e->Imagem("Descritor"), IMAGEM_GERADO);
        EXPECT_EQ(e->Imagem("(1)DisponibilidadeFinanceira"), IMAGEM_GERADO);
        EXPECT_EQ(e->Imagem("(2)DomicilioBancario"), IMAGEM_GERADO);
        EXPECT_EQ(e->Imagem("(3)Credor/Fornecedor"), IMAGEM_GERADO);
        for (const std::string& secao : naoConstruidos) EXPECT_EQ(e->Imagem(secao), IMAGEM_ERRO) << secao;
    }
    EXPECT_EQ(Descritor(mar.arquivo, "TipoDocumento"), "BALANCETE-ISOLADO-CONTA-CORRENTE");
    EXPECT_EQ(Descritor(mar.arquivo, "Entidade"), "100");
    EXPECT_EQ(Descritor(mar.arquivo, "Municipio"), "6789");
    EXPECT_EQ(Descritor(mar.arquivo, "MesExercicio"), "3");
    // The date depends on the day the test runs, so its length is checked and not its value; ten
    // characters are those of a date such as 2011-03-31.
    EXPECT_EQ(Descritor(mar.arquivo, "DataCriacaoXML").size(), 10u);

    // The stored rows: the all-zero account of source "03" is not kept; each month's rows stay.
    EXPECT_EQ(Tabela("SELECT MES, CONTACONTABIL, FONTERECURSOS, CODIGOAPLICACAO, SALDOFINAL FROM "
                     "ADP_CCR_DISPONIBILIDADE ORDER BY CODIGO"),
              (std::vector<std::string>{"01|111110101|01|110000|850.00", "02|111110101|01|110000|920.00",
                                        "03|111110101|01|110000|945.00", "03|191110101|01|110000|7.00"}));
    EXPECT_EQ(Tabela(kFornecedoresMarco),
              (std::vector<std::string>{"1|100|01|11.111.111/0001-11|300.00|C|0.00|100.00|200.00|C",
                                        "1|100|02|123.456.789-00|0.00|C|100.00|0.00|100.00|C"}));
    // A month before October leaves the no-previous-file mark.
    EXPECT_EQ(Tabela("SELECT SEMXML FROM CADCLI"), std::vector<std::string>{"S"});

    // A second run of the month replaces its rows and compares them with the earlier months only.
    Execucao outra = Executa(3);
    EXPECT_TRUE(outra.achados.empty()) << ::testing::PrintToString(outra.achados);
    EXPECT_EQ(Registros(outra.arquivo), kMarco);
    // The two rows are the accounts 111110101 and 191110101. A run that added its rows without
    // removing the old ones would leave four.
    EXPECT_EQ(Tabela("SELECT COUNT(*) FROM ADP_CCR_DISPONIBILIDADE WHERE MES = '03'"),
              std::vector<std::string>{"2"});
}

// Month 14 is compared with the latest stored month, so March has to be run first. The cash
// account opens with March's 945.00, and closing entry 8 credits 895.00, leaving 50.00 D. Entry 10
// credits 7.00 to account 191110101 on the same date, so that account is missing because it is
// left out and not for want of movement.
TEST_F(ContasCorrentesTest, FinalClosingMovesTheClosingEntriesAndLeavesTheBudgetControlsOut) {
    Execucao mar = Executa(3);
    ASSERT_TRUE(mar.Escrito());
    Execucao e = Executa(14);
    ASSERT_TRUE(e.Escrito()) << ::testing::PrintToString(e.achados);
    // The period stands in the file name twice, as the number 14 and as text. The path is searched
    // for this tail because the folder and the package name come before it.
    EXPECT_NE(e.arquivo.find("_2011_14_14º Encerramento Final_CONTAS-CORRENTES_A.XML"), std::string::npos);
    // The opening balance runs to the closing date without the closing entries (kind 34), which are the
    // movement; the account 191 is not in the file; March's closing balances are the openings.
    EXPECT_EQ(
        Registros(e.arquivo),
        (std::vector<std::string>{
            "DisponibilidadeFinanceira_14 Entidade=100 FonteRecursos=01 CodigoAplicacao=110000 "
            "ContaContabil=111110101 SaldoInicial=945.00 NatInicial=D MovimentoCredito=895.00 "
            "MovimentoDebito=0.00 "
            "SaldoFinal=50.00 NatFinal=D",
            "DomicilioBancario_14 Entidade=100 Banco=001 Agencia=2222 ContaCorrente=20002 "
            "ContaContabil=111120101 "
            "SaldoInicial=65.00 NatInicial=D MovimentoCredito=0.00 MovimentoDebito=0.00 SaldoFinal=65.00 "
            "NatFinal=D",
            "DomicilioBancario_14 Entidade=100 Banco=001 Agencia=1234 DVAgencia=5 ContaCorrente=10001 "
            "DVContaCorrente=X ContaContabil=111120101 SaldoInicial=400.00 NatInicial=D "
            "MovimentoCredito=0.00 "
            "MovimentoDebito=0.00 SaldoFinal=400.00 NatFinal=D",
            "CredorFornecedor_14 Entidade=100 gen:CNPJ@Tipo=01 gen:Numero=11.111.111/0001-11 "
            "ContaContabil=211110101 "
            "SaldoInicial=200.00 NatInicial=C MovimentoCredito=0.00 MovimentoDebito=0.00 SaldoFinal=200.00 "
            "NatFinal=C",
            "CredorFornecedor_14 Entidade=100 gen:CPF@Tipo=02 gen:Numero=123.456.789-00 "
            "ContaContabil=211110101 "
            "SaldoInicial=100.00 NatInicial=C MovimentoCredito=0.00 MovimentoDebito=0.00 SaldoFinal=100.00 "
            "NatFinal=C"}));
    EXPECT_TRUE(e.achados.empty()) << ::testing::PrintToString(e.achados);
    // The closing has a schema of its own, and its elements carry the suffix _14. A file of month
    // 14 written with the element names of an ordinary month would not match the records above.
    EXPECT_EQ(Valida(e.arquivo, "AUDESP_CONTASCORRENTES_14_2011_A"), std::vector<std::string>{});
    EXPECT_EQ(Descritor(e.arquivo, "TipoDocumento"), "BALANCETE-ISOLADO-ENCERRAMENTO-14-CONTA-CORRENTE");
    // SetUp leaves SEMXML at S and the March run keeps it; it is the run of month 14 that sets the
    // column to null.
    EXPECT_EQ(Tabela("SELECT SEMXML FROM CADCLI"), std::vector<std::string>{"NULL"});
}

// Entries 8 and 10 are the closing entries that SetUp provides, and without them months 13 and 14
// have nothing to close. The same sentence must appear twice, as a finding in the log and as a
// message titled Atenção.
TEST_F(ContasCorrentesTest, ClosingMonthsWithoutTheFinalClosingEntriesAreAFindingAndNoFile) {
    fixtures::RunScript(att_, "DELETE FROM CONDIA_TCE WHERE IE = 34;");
    for (int mes : {13, 14}) {
        Execucao e = Executa(mes);
        const std::string texto =
            "Não foi encontrado nenhum lançamento de finalização! Portanto não será possível calcular o "
            "balancete!";
        EXPECT_FALSE(e.Escrito()) << mes;
        EXPECT_EQ(e.fim, FimMensal::ComErros) << mes;
        EXPECT_TRUE(std::count(e.achados.begin(), e.achados.end(), texto)) << mes;
        EXPECT_TRUE(std::any_of(e.mensagens.begin(), e.mensagens.end(), [&](const ui::Message& m) {
            return m.text == texto && m.title == "Atenção";
        })) << mes;
        // With no section for kind 1 in the log, the step is known to have stopped before the
        // first kind and not merely to have held back the file at the end.
        EXPECT_FALSE(e.Secao("(1)DisponibilidadeFinanceira")) << mes;
    }
}

// The seeded rows are chosen so that a wrong choice of month shows. January and April hold 920,
// which agrees with the journal, and February holds 921, which does not; a comparison with January
// or April would give no finding for the cash account.
TEST_F(ContasCorrentesTest, OpeningBalancesAreComparedWithTheLatestEarlierStoredMonth) {
    fixtures::RunScript(att_, R"(
        INSERT INTO ADP_CCR_DISPONIBILIDADE (CODIGO, ENTIDADE_ZUNT, ENTIDADE_AUDESP, MES, EXERC, CONTACONTABIL,
          FONTERECURSOS, CODIGOAPLICACAO, SALDOFINAL) VALUES (0, 1, 100, '01', '2011', '111110101', '01', '110000', 920);
        INSERT INTO ADP_CCR_DISPONIBILIDADE (CODIGO, ENTIDADE_ZUNT, ENTIDADE_AUDESP, MES, EXERC, CONTACONTABIL,
          FONTERECURSOS, CODIGOAPLICACAO, SALDOFINAL) VALUES (0, 1, 100, '02', '2011', '111110101', '01', '110000', 921);
        INSERT INTO ADP_CCR_DISPONIBILIDADE (CODIGO, ENTIDADE_ZUNT, ENTIDADE_AUDESP, MES, EXERC, CONTACONTABIL,
          FONTERECURSOS, CODIGOAPLICACAO, SALDOFINAL) VALUES (0, 1, 100, '04', '2011', '111110101', '01', '110000', 920);
        INSERT INTO ADP_CCR_BANCARIO (CODIGO, ENTIDADE_ZUNT, ENTIDADE_AUDESP, MES, EXERC, CONTACONTABIL, CODIGOBANCO,
          CODIGOAGENCIA, CONTACORRENTE, SALDOFINAL) VALUES (0, 1, 100, '02', '2011', '111120101', '001', '2222', '20002', 26);
        INSERT INTO ADP_CCR_FORNECEDOR (CODIGO, ENTIDADE_ZUNT, ENTIDADE_AUDESP, MES, EXERC, CONTACONTABIL, TIPO,
          NUMERO, SALDOFINAL) VALUES (0, 2, 200, '02', '2011', '211110101', '01', '11.111.111/0001-11', 300);
    )");
    // The opening comes from the journal and not from the stored rows: 1050 - 200 + 70 = 920,
    // whatever February's row says. Accounts that open with zero, such as 191110101 and creditor
    // 123.456.789-00, have no stored row either and give no finding; an account missing from the
    // stored months is reported when its opening is not zero.
    Execucao e = Executa(3);
    ASSERT_TRUE(e.Escrito());
    // February's balance is compared, not January's nor April's; the bank account without check digits finds
    // February's row without them; another entity's row is not this entity's.
    EXPECT_EQ(
        e.achados,
        (std::vector<std::string>{
            "DISPONIBILIDADE(1): SALDO DO XML ANTERIOR (921.00) DIFERENTE DO SALDO DO DIÁRIO (920.00) (UG: "
            "1, "
            "CONTA: 111110101, FONTE: 01, VINCULO: 110000)!",
            "DOMICILIOBANCARIO(2): SALDO DO XML ANTERIOR (26.00) DIFERENTE DO SALDO DO DIÁRIO (25.00) PARA O "
            "DOMICILIO BANCÁRIO >= BANCO: 001, AGENCIA: 2222, CONTA CORRENTE: 20002, CONTA CONTABIL: "
            "111120101, ENTIDADE ZUNT: 1!",
            "DOMICILIOBANCARIO(2): DOMICILIO BANCÁRIO >= BANCO: 001, AGENCIA: 1234, CONTA CORRENTE: 10001, "
            "CONTA CONTABIL: 111120101, ENTIDADE ZUNT: 1 COM SALDO DE 500.00 E NÃO ENCONTRANDO NO XML "
            "ANTERIOR!",
            "CREDOR/FORNECEDOR(3): CREDOR/FORNECEDOR >= NUMERO: 11.111.111/0001-11, TIPO: 01, CONTA "
            "CONTABIL: "
            "211110101, ENTIDADE ZUNT: 1 COM SALDO DE 300.00 E NÃO ENCONTRANDO NO XML ANTERIOR!"}));
    // One finding is enough to give a kind's section the error image: kinds 1 and 3 have a single
    // one here, kind 2 has two.
    EXPECT_EQ(e.Imagem("(1)DisponibilidadeFinanceira"), IMAGEM_ERRO);
    EXPECT_EQ(e.Imagem("(2)DomicilioBancario"), IMAGEM_ERRO);
    EXPECT_EQ(e.Imagem("(3)Credor/Fornecedor"), IMAGEM_ERRO);
    // Findings do not keep the file back.
    EXPECT_EQ(Registros(e.arquivo), kMarco);
}

// A creditor type that is not a whole number is a finding on its row, stored and written without a type; the
// step goes on and the file is written.
TEST_F(ContasCorrentesTest, CreditorTypeThatIsNotAWholeNumberIsAFindingAndTheStepGoesOn) {
    // The type X1 cannot be read as a number, while the identification and the value of 7 are in
    // order. That separates a fault in one field from a fault in the whole entry.
    fixtures::RunScript(att_, R"(
        INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE, FORN_TIPO, FORN_IDENT) VALUES (1001, 1, '211110101', '2011-03-16', 0, 7, 4, 'X1', '22.222.222/0001-22');
    )");
    Execucao e = Executa(3);
    ASSERT_TRUE(e.Escrito());
    EXPECT_NE(
        std::find(e.achados.begin(), e.achados.end(),
                  "(3)CREDORFORNECEDOR - ERRO: CAMPO \"FORN_TIPO\" DO DIÁRIO RAZÃO (X1) NÃO É UM NÚMERO "
                  "INTEIRO"),
        e.achados.end())
        << ::testing::PrintToString(e.achados);
    EXPECT_EQ(e.Imagem("(3)Credor/Fornecedor"), IMAGEM_ERRO);
    // COALESCE turns the missing type into a dash, so the row shows that the type was stored as
    // null and not as X1. The credit of 7 on an account with no earlier balance gives the 7.00.
    EXPECT_EQ(Tabela("SELECT COALESCE(TIPO, '-'), SALDOFINAL FROM ADP_CCR_FORNECEDOR WHERE MES = '03' AND "
                     "NUMERO = '22.222.222/0001-22'"),
              (std::vector<std::string>{"-|7.00"}));
}

// The seeded rows cover the cases where stored and calculated rows are treated differently: an
// entity 3 row without application code, one with all values zero, and an old row of entity 1 on
// account 999999999 that the run must replace.
TEST_F(ContasCorrentesTest, JointPackageWritesTheOtherEntitiesLoadedRowsAsStoredBeforeItsOwn) {
    fixtures::RunScript(att_, R"(
        INSERT INTO ADP_CCR_DISPONIBILIDADE (CODIGO, ENTIDADE_ZUNT, ENTIDADE_AUDESP, MES, EXERC, CONTACONTABIL,
          FONTERECURSOS, CODIGOAPLICACAO, SALDOINICIAL, NATINICIAL, MOVIMENTOCREDITO, MOVIMENTODEBITO, SALDOFINAL,
          NATFINAL) VALUES (0, 3, 300, '03', '2011', '111110101', '05', NULL, 10, 'D', 1, 2, 11, 'D');
        INSERT INTO ADP_CCR_DISPONIBILIDADE (CODIGO, ENTIDADE_ZUNT, ENTIDADE_AUDESP, MES, EXERC, CONTACONTABIL,
          FONTERECURSOS, CODIGOAPLICACAO, SALDOINICIAL, NATINICIAL, MOVIMENTOCREDITO, MOVIMENTODEBITO, SALDOFINAL,
          NATFINAL) VALUES (0, 3, 300, '03', '2011', '111110102', '05', '110000', 0, 'D', 0, 0, 0, 'D');
        INSERT INTO ADP_CCR_DISPONIBILIDADE (CODIGO, ENTIDADE_ZUNT, ENTIDADE_AUDESP, MES, EXERC, CONTACONTABIL,
          FONTERECURSOS, SALDOFINAL) VALUES (0, 1, 100, '03', '2011', '999999999', '09', 1);
        INSERT INTO ADP_CCR_FORNECEDOR (CODIGO, ENTIDADE_ZUNT, ENTIDADE_AUDESP, MES, EXERC, CONTACONTABIL, TIPO,
          NUMERO, SALDOINICIAL, NATINICIAL, MOVIMENTOCREDITO, MOVIMENTODEBITO, SALDOFINAL, NATFINAL)
          VALUES (0, 3, 300, '03', '2011', '211110101', '03', '777', 0, 'C', 5, 0, 5, 'C');
        -- The other entities' files of the month are there, as the joint package needs.
        INSERT INTO DESCRITOR VALUES ('2', '03', '2011', 'CORRENTE');
        INSERT INTO DESCRITOR VALUES ('3', '03', '2011', 'CORRENTE');
    )");
    // Package 1 is the joint one. The descriptors of entities 2 and 3 inserted above belong to
    // this month and exercise, so the run finds what it needs from the others and goes on to
    // write.
    Execucao e = Executa(3, 1);
    ASSERT_TRUE(e.Escrito()) << ::testing::PrintToString(e.achados);
    EXPECT_NE(e.arquivo.find("BALANCETE-CONJUNTO_2011_03_"), std::string::npos);
    // The order is by kind first and by entity within the kind, so entity 3's creditor comes after
    // entity 1's bank accounts. Entity 3's zero account is written although a zero account of the
    // own entity would be dropped, because loaded rows go out as they are stored. Creditor type 03
    // takes the element gen:IdentificacaoEspecial, where 01 takes CNPJ and 02 takes CPF.
    std::vector<std::string> esperado = {
        "DisponibilidadeFinanceira Entidade=300 FonteRecursos=05 ContaContabil=111110101 SaldoInicial=10.00 "
        "NatInicial=D MovimentoCredito=1.00 MovimentoDebito=2.00 SaldoFinal=11.00 NatFinal=D",
        "DisponibilidadeFinanceira Entidade=300 FonteRecursos=05 CodigoAplicacao=110000 "
        "ContaContabil=111110102 "
        "SaldoInicial=0.00 NatInicial=D MovimentoCredito=0.00 MovimentoDebito=0.00 SaldoFinal=0.00 "
        "NatFinal=D",
        kMarco[0],
        kMarco[1],
        kMarco[2],
        kMarco[3],
        "CredorFornecedor Entidade=300 gen:IdentificacaoEspecial@Tipo=03 gen:Numero=777 "
        "ContaContabil=211110101 "
        "SaldoInicial=0.00 NatInicial=C MovimentoCredito=5.00 MovimentoDebito=0.00 SaldoFinal=5.00 "
        "NatFinal=C",
        kMarco[4],
        kMarco[5]};
    EXPECT_EQ(Registros(e.arquivo), esperado);
    EXPECT_EQ(Valida(e.arquivo, "AUDESP_CONTASCORRENTES_2011_A"), std::vector<std::string>{});
    // The own entity's old row of the month is replaced; the loaded rows are left as they were.
    EXPECT_EQ(Tabela("SELECT ENTIDADE_ZUNT, CONTACONTABIL FROM ADP_CCR_DISPONIBILIDADE ORDER BY CODIGO"),
              (std::vector<std::string>{"3|111110101", "3|111110102", "1|111110101", "1|191110101"}));

    // The isolated package writes the own entity's rows only.
    Execucao isolado = Executa(3, 0);
    // Entity 3's rows are still in the tables after the joint run, so their absence here comes
    // from the package chosen and not from missing data.
    EXPECT_EQ(Registros(isolado.arquivo), kMarco);
}

// A first, successful run leaves March's two creditors in the table; the second run then fails
// while storing kind 3. The test covers both what remains in the table and what reaches the file.
TEST_F(ContasCorrentesTest, FailedStoreLeavesTheMonthsRowsAsTheyWereAndWritesNoneOfThem) {
    ASSERT_TRUE(Executa(3).Escrito());
    const std::vector<std::string> antes = Tabela(kFornecedoresMarco);
    ASSERT_EQ(antes.size(), 2u);
    // Entry 1001 would change the first creditor from 200.00 to 199.00 and be stored without
    // trouble; entry 1002 brings the number that the constraint refuses. If the replacement were
    // not all or nothing, the first creditor's new balance would show in the table afterwards.
    fixtures::RunScript(att_, R"(
        INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE, FORN_TIPO, FORN_IDENT) VALUES (1001, 1, '211110101', '2011-03-16', 1, 0, 4, '01', '11.111.111/0001-11');
        INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE, FORN_TIPO, FORN_IDENT) VALUES (1002, 1, '211110101', '2011-03-15', 0, 5, 4, '2', '000.000.000-00');
    )");
    // The first run already wrote March's file, so the folder is emptied again; otherwise the
    // check that the second run wrote its file could be met by the first one's.
    fs::remove_all(Saida());
    fs::create_directories(Saida());
    Execucao e = Executa(3);
    ASSERT_TRUE(e.Escrito());
    EXPECT_EQ(Tabela(kFornecedoresMarco), antes);
    // The failure is reported once for the table and not once per creditor, hence the exact count.
    EXPECT_EQ(std::count(
                  e.achados.begin(), e.achados.end(),
                  "CREDOR/FORNECEDOR(3): ERRO AO GRAVAR A TABELA DE CREDOR/FORNECEDOR (ADP_CCR_FORNECEDOR)!"),
              1);
    EXPECT_EQ(e.Imagem("(3)Credor/Fornecedor"), IMAGEM_ERRO);
    // The name of the constraint comes from the database's own error text, so finding it in the
    // message shows that the cause reaches the user and not just the general sentence of the log.
    EXPECT_TRUE(std::any_of(e.mensagens.begin(), e.mensagens.end(), [](const ui::Message& m) {
        return m.title == "Erro" && m.text.find("CK_NUMERO_RECUSADO") != std::string::npos;
    }));
    // The rows the run could not replace are not this month's rows: the file carries no creditor.
    EXPECT_EQ(Registros(e.arquivo), std::vector<std::string>(kMarco.begin(), kMarco.begin() + 4));
}

TEST_F(ContasCorrentesTest, CancelInTheMiddleOfAKindKeepsItsEarlierRowsAndWritesNoFile) {
    ASSERT_TRUE(Executa(3).Escrito());
    const char* bancos =
        "SELECT CONTACORRENTE, SALDOFINAL FROM ADP_CCR_BANCARIO WHERE MES = '03' ORDER BY CODIGO";
    const std::vector<std::string> antes = Tabela(bancos);
    ASSERT_EQ(antes.size(), 2u);
    // The debit of 3 would take bank account 10001 from 400.00 to 403.00. Without such a change
    // the rows would look the same whether or not the cancelled run had replaced them.
    fixtures::RunScript(
        att_,
        "INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE, BANCO, AGENCIA, "
        "DVAGENCIA, CONTA_XML, DVCONTA_XML) VALUES (1001, 1, '111120101', '2011-03-20', 3, 0, 4, "
        "'001', '1234', '5', '10001', 'X');");
    fs::remove_all(Saida());
    fs::create_directories(Saida());
    bool pedido = false;
    // The request is made when the section of kind 2 is the last line of the log, that is, once
    // the kind has begun and before the next one. The flag keeps it to a single request, since the
    // callback may see that same last line again.
    Execucao e = Executa(3, 0, [&](LogGravado& log) {
        if (!pedido && !log.Linhas().empty() && log.Linhas().back().descricao == "(2)DomicilioBancario") {
            pedido = true;
            log.PedeCancelamento();
        }
    });
    // If the section never came up, nothing would have been cancelled and the checks below would
    // say nothing about a cancel, so the test ends here in that case.
    ASSERT_TRUE(pedido);
    EXPECT_EQ(e.fim, FimMensal::Cancelada);
    EXPECT_FALSE(e.Escrito());
    EXPECT_EQ(Tabela(bancos), antes);
    // The log has no section for kind 3, so the step stopped within kind 2 instead of finishing
    // the kinds and dropping the file at the end.
    EXPECT_FALSE(e.Secao("(3)Credor/Fornecedor"));
}

// With ADP_TIPOBALANC at G, entities that share an Audesp code are counted together. Entity 4
// debits 11 on the same account, source and application code as entity 1, so the movement becomes
// 30 + 11 = 41 and the closing 920 - 5 + 41 = 956.
TEST_F(ContasCorrentesTest, GroupingByAudespCodeKeepsTheRowsUnderTheChosenEntity) {
    fixtures::RunScript(att_, R"(
        UPDATE CADCLI SET ADP_TIPOBALANC = 'G';
        INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP, TIPO) VALUES (4, 'FUNDO', 100, '1');
        INSERT INTO DESCON (EMPRESA) VALUES (4);
        INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE, FONGRUPO, VINGRUPO, VINCODIGO) VALUES (1001, 4, '111110101', '2011-03-11', 11, 0, 4, '01', '110', '000');
    )");
    // The second pass matters because the merged rows are stored under entity 1. If entity 4's
    // share were kept apart from them, the replacement could miss it and the second file would
    // show other figures or more records.
    for (int vez = 0; vez < 2; ++vez) {
        Execucao e = Executa(3);
        ASSERT_TRUE(e.Escrito()) << vez;
        std::vector<std::string> r = Registros(e.arquivo);
        ASSERT_FALSE(r.empty());
        // Entity 4 shares code 100 with the chosen entity: its movement is part of the same current account.
        EXPECT_EQ(r[0],
                  "DisponibilidadeFinanceira Entidade=100 FonteRecursos=01 CodigoAplicacao=110000 "
                  "ContaContabil=111110101 SaldoInicial=920.00 NatInicial=D MovimentoCredito=5.00 "
                  "MovimentoDebito=41.00 SaldoFinal=956.00 NatFinal=D")
            << vez;
        // As many records as without grouping: entity 4 adds to an existing record and brings none
        // of its own.
        EXPECT_EQ(r.size(), kMarco.size()) << vez;
    }
    // A second run replaced the first one's rows instead of piling new ones beside them.
    EXPECT_EQ(
        Tabela("SELECT ENTIDADE_ZUNT, ENTIDADE_AUDESP, CONTACONTABIL FROM ADP_CCR_DISPONIBILIDADE ORDER BY "
               "CODIGO"),
        (std::vector<std::string>{"1|100|111110101", "1|100|191110101"}));
}

// Each of the two entries lacks one required field and belongs to another period: 1077 has no
// agency and falls in March, 1088 has no creditor type and is a closing entry of 31 December.
// Entry 1088 has zero debit and credit, so an entry is checked even when it moves no balance.
TEST_F(ContasCorrentesTest, IncompleteJournalEntriesAreListedAlsoOnTheClosingDate) {
    fixtures::RunScript(att_, R"(
        INSERT INTO CONDIA_TCE (UG, BALCO, DATAE, DEBIT, CREDI, IE, BANCO, AGENCIA, CONTA_XML, SEQUENCIA,
          EVENTO, GRUPO, DISCRI) VALUES (1, '111120101', '2011-03-16', 1, 0, 4, '001', NULL, '30003', 1077,
          'EV1', 'G1', 'TARIFA');
        INSERT INTO CONDIA_TCE (UG, BALCO, DATAE, DEBIT, CREDI, IE, FORN_TIPO, FORN_IDENT, SEQUENCIA)
          VALUES (1, '211110101', '2011-12-31', 0, 0, 34, NULL, '55', 1088);
    )");
    Execucao mar = Executa(3);
    ASSERT_TRUE(mar.Escrito());
    // The block identifies the entry for the user by its event, group and SEQUENCIA, the last
    // shown as CONTROLE. The routine's name follows the period: MENSAL here, 14º in the final
    // closing.
    EXPECT_TRUE(mar.Bloco(
        {kIgual97, "ERRO TAG: (2)DOMICILIOBANCARIO ", "", "",
         "TIPO DE LANÇAMENTO: LANÇAMENTO DE ROTINA MENSAL -- EVENTO: EV1 -- GRUPO: G1 -- CONTROLE: 1077",
         "HISTÓRICO: TARIFA", kTraco97, "**Campo Código da Agência (AGENCIA) não pode ser vazio", kIgual97}))
        << ::testing::PrintToString(mar.achados);
    EXPECT_TRUE(mar.Bloco({"(2)DOMICILIOBANCARIO - ERRO: CAMPO \"AGENCIA\" DO DIÁRIO NÃO PODE SER VAZIO"}));
    EXPECT_EQ(mar.Imagem("(2)DomicilioBancario"), IMAGEM_ERRO);
    // The entry is still stored and written, without its agency.
    std::vector<std::string> r = Registros(mar.arquivo);
    // The agency keeps its attribute with an empty value, whereas the absent check digits are left
    // out of the same record.
    EXPECT_TRUE(std::count(r.begin(), r.end(),
                           "DomicilioBancario Entidade=100 Banco=001 Agencia= ContaCorrente=30003 "
                           "ContaContabil=111120101 SaldoInicial=0.00 NatInicial=D MovimentoCredito=0.00 "
                           "MovimentoDebito=1.00 SaldoFinal=1.00 NatFinal=D"))
        << ::testing::PrintToString(r);
    // The closing entry is not a March entry.
    EXPECT_FALSE(mar.Bloco({"ERRO TAG: (3)CREDORFORNECEDOR "}));

    // In the final closing the closing date's entries are checked.
    Execucao fim = Executa(14);
    // Entry 1088 has no event, group or description, and the lines are still printed with nothing
    // after their labels; the two blanks after EVENTO: are part of the comparison.
    EXPECT_TRUE(fim.Bloco(
        {kIgual97, "ERRO TAG: (3)CREDORFORNECEDOR ", "", "",
         "TIPO DE LANÇAMENTO: LANÇAMENTO DE ROTINA 14º -- EVENTO:  -- GRUPO:  -- CONTROLE: 1088",
         "HISTÓRICO: ", kTraco97, "**Campo Tipo do Fornecedor (FORN_TIPO) não pode ser vazio", kIgual97}))
        << ::testing::PrintToString(fim.achados);
}

// The two entries share account and source and differ in the application code, so they form two
// groups: 999000 with a debit of 2, and one without code with a debit of 3.
TEST_F(ContasCorrentesTest, ApplicationCodesOfTheAvailableFundsAreCheckedOnEveryGroup) {
    fixtures::RunScript(att_, R"(
        INSERT INTO CONDIA_TCE (UG, BALCO, DATAE, DEBIT, CREDI, IE, FONGRUPO, VINGRUPO, VINCODIGO, SEQUENCIA) VALUES (1, '111110101', '2011-03-21', 2, 0, 4, '02', '999', '000', 1091);
        INSERT INTO CONDIA_TCE (UG, BALCO, DATAE, DEBIT, CREDI, IE, FONGRUPO, VINGRUPO, VINCODIGO, SEQUENCIA) VALUES (1, '111110101', '2011-03-22', 3, 0, 4, '02', NULL, NULL, 1092);
    )");
    Execucao e = Executa(3);
    ASSERT_TRUE(e.Escrito());
    // The group without application code is listed as incomplete, then each group's checks: the invalid group
    // twice, once with each prefix.
    EXPECT_TRUE(e.Bloco({"**Campo Grupo do Código de Aplicação (VINGRUPO) não pode ser vazio",
                         "**Campo Desdobro do Código de Aplicação (VINCODIGO) não pode ser vazio"}));
    // Four lines in a row, two per group. The group without code comes first with the empty-field
    // finding, then group 999 with its number in the text; within a group the line with the kind's
    // prefix precedes the one of the accounts module.
    EXPECT_TRUE(e.Bloco(
        {"(1)DISPONIBILIDADEFINANCEIRA - ERRO: CAMPO \"VINGRUPO\" E/OU \"VINCODIGO\" DO DIÁRIO RAZÃO NÃO "
         "PODE SER VAZIO",
         "ERRO: MÓDULO CONTAS - CÓDIGO DE APLICAÇÃO INVÁLIDOGRUPO DO VINCULO INVÁLIDO PARA O AUDESP",
         "(1)DISPONIBILIDADEFINANCEIRA - ERRO: GRUPO DO VINCULO 999INVÁLIDO PARA O AUDESP",
         "ERRO: MÓDULO CONTAS - CÓDIGO DE APLICAÇÃO INVÁLIDOGRUPO DO VINCULO 999INVÁLIDO PARA O AUDESP"}))
        << ::testing::PrintToString(e.achados);
    EXPECT_EQ(e.Imagem("(1)DisponibilidadeFinanceira"), IMAGEM_ERRO);
    // Both groups are stored and written; the one without code has no CodigoAplicacao.
    std::vector<std::string> r = Registros(e.arquivo);
    EXPECT_TRUE(std::count(r.begin(), r.end(),
                           "DisponibilidadeFinanceira Entidade=100 FonteRecursos=02 ContaContabil=111110101 "
                           "SaldoInicial=0.00 NatInicial=D MovimentoCredito=0.00 MovimentoDebito=3.00 "
                           "SaldoFinal=3.00 NatFinal=D"))
        << ::testing::PrintToString(r);
    // The code is the group followed by its subdivision, 999 and 000 giving 999000, just as 110
    // and 000 give the 110000 of the other records. An invalid group is reported but neither
    // corrected nor held back.
    EXPECT_TRUE(std::count(r.begin(), r.end(),
                           "DisponibilidadeFinanceira Entidade=100 FonteRecursos=02 CodigoAplicacao=999000 "
                           "ContaContabil=111110101 SaldoInicial=0.00 NatInicial=D MovimentoCredito=0.00 "
                           "MovimentoDebito=2.00 SaldoFinal=2.00 NatFinal=D"));
}

// The account has a debit of 10 on source 01 and a credit of 10 on source 02. Its total is 10 - 10
// = 0, yet the details hold 10 and -10, and it is this difference between total and details that
// December lists. The balances are signed, debit positive and credit negative.
TEST_F(ContasCorrentesTest, DecemberListsTheDetailOfAccountsWhoseBalanceIsZero) {
    fixtures::RunScript(att_, R"(
        INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE, FONGRUPO, VINGRUPO, VINCODIGO) VALUES (1001, 1, '295110101', '2011-12-10', 10, 0, 4, '01', '110', '000');
        INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE, FONGRUPO, VINGRUPO, VINCODIGO) VALUES (1002, 1, '295110101', '2011-12-11', 0, 10, 4, '02', '110', '000');
    )");
    Execucao e = Executa(12);
    ASSERT_TRUE(e.Escrito());
    // The findings are compared as a whole, blank lines included, so any further finding of the
    // December run would fail the test as well.
    EXPECT_EQ(
        e.achados,
        (std::vector<std::string>{
            "", kIgual97, "ERRO TAG: (1)DISPONIBILIDADEFINANCEIRA ",
            "OBS: OS DETALHAMENTOS ABAIXO DEVEM SER ZERADOS ", "",
            "CONTA CORRENTE: UG: 1; CONTA CONTABIL: 295110101; FONTE: 01; VINCULO: 110.000 == SALDO: 10",
            "CONTA CORRENTE: UG: 1; CONTA CONTABIL: 295110101; FONTE: 02; VINCULO: 110.000 == SALDO: -10", "",
            "SOLUÇÃO: ENTRE NO MÓDULO DIÁRIO AUDESP, CLIQUE NO MENU \"LANÇAMENTO ROTINA\", ",
            "EM SEGUIDA NA OPÇÃO \"AJUSTE DE DETALHAMENTO <TODOS>\" ", "E EFETUE OS ACERTOS", kIgual97, ""}));
    EXPECT_EQ(e.Imagem("(1)DisponibilidadeFinanceira"), IMAGEM_ERRO);
}

// The three entries separate the fixes. 1001 has no source and the code 001/001, which becomes 01
// and 110/000. 1002 has the unregistered source 7, which becomes 01 while its code 001/005 stays.
// 1003 belongs to entity 2 in November and gets source 01, keeping 002/003.
TEST_F(ContasCorrentesTest, JournalFixesRunUnderTheLockAndKeepUnregisteredSourcesWithoutASourceOne) {
    fixtures::RunScript(att_, R"(
        INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE, FONGRUPO, VINGRUPO, VINCODIGO) VALUES (1001, 1, '411120100', '2011-03-02', 0, 1, 4, NULL, '001', '001');
        INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE, FONGRUPO, VINGRUPO, VINCODIGO) VALUES (1002, 1, '411120100', '2011-03-02', 0, 1, 4, '7', '001', '005');
        INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE, FONGRUPO, VINGRUPO, VINCODIGO) VALUES (1003, 2, '411120100', '2011-11-05', 0, 1, 4, NULL, '002', '003');
        UPDATE CADCLI SET TRAVADIARIO = '2011-12-31';
    )");
    // The whole journal: another entity's entry of a later month is fixed as well.
    const char* diario =
        "SELECT FONGRUPO, VINGRUPO, TRIM(VINCODIGO) FROM CONDIA_TCE WHERE SEQUENCIA >= 1000 ORDER BY SEQUENCIA";
    ASSERT_TRUE(Executa(3).Escrito());
    EXPECT_EQ(Tabela(diario), (std::vector<std::string>{"01|110|000", "01|001|005", "01|002|003"}));
    // TRAVADIARIO was set to 31 December before the run, after all the dates being fixed. The
    // fixes went through all the same and the date is still there afterwards, so the run leaves
    // the lock as it found it.
    EXPECT_EQ(Tabela("SELECT COUNT(*) FROM CADCLI WHERE TRAVADIARIO = '2011-12-31'"),
              std::vector<std::string>{"1"});

    // Without a source numbered 1 the unregistered sources stay as they are.
    fixtures::RunScript(att_, R"(
        UPDATE CADCLI SET TRAVADIARIO = NULL;
        UPDATE CONDIA_TCE SET FONGRUPO = NULL WHERE SEQUENCIA = 1001;
        UPDATE CONDIA_TCE SET FONGRUPO = '7' WHERE SEQUENCIA = 1002;
        DELETE FROM FONGRUPO WHERE FONGRUPO IN ('01', '1');
    )");
    // Both 01 and 1 had to be deleted, because either spelling is a source numbered 1. Entry 1001
    // keeps its null and 1002 its 7; 1003 still has the 01 of the first run, although that source
    // is no longer registered.
    ASSERT_TRUE(Executa(3).Escrito());
    EXPECT_EQ(Tabela(diario), (std::vector<std::string>{"NULL|110|000", "7|001|005", "01|002|003"}));
}

// TRAVA is set one day short of the month's last day, the smallest gap that must stop the run;
// SetUp normally has it at 31 December.
TEST_F(ContasCorrentesTest, RoutineEntriesNotPostedToTheMonthsEndKeepTheFileBack) {
    fixtures::RunScript(att_, "UPDATE CADCLI SET TRAVA = '2011-03-30';");
    Execucao e = Executa(3);
    EXPECT_FALSE(e.Escrito());
    EXPECT_EQ(e.fim, FimMensal::ComErros);
    EXPECT_TRUE(e.Bloco({"--------LANÇAMENTOS DO DIÁRIO-AUDESP ESTÃO DESATUALIZADOS-------------"}));
    // The text gives the date up to which the entries have to be posted, and for March that is the
    // 31st. The closing line of 71 dashes is compared by its exact length.
    EXPECT_TRUE(e.Bloco({"PELO MENOS ATÉ O DIA 31/03/2011", std::string(71, '-')}));
    // Not even the descriptor's section is in the log, so the check comes before anything of the
    // file is built.
    EXPECT_FALSE(e.Secao("Descritor"));
}

// Calls the error routine directly, with an empty list of generators and a scripted screen that
// keeps the messages shown, so no month has to be run to provoke the error.
TEST_F(ContasCorrentesTest, StructureErrorNamesTheFieldAndTheDataset) {
    ui::ScriptedUi tela;
    TDM dm(inst_->ExeFolder(), tela);
    LogGravado log(dm);
    Mensais m(dm, log, {});
    // The routine takes the message apart: the part before the colon is the dataset, CdsTabela,
    // and the part between the quotes is the field, NUMERO. Both come back in the user's message,
    // while the log keeps the original text after the word ERRO.
    ContasCorrentes::VER_ERRO(m, "CdsTabela: Field 'NUMERO' not found");
    ASSERT_EQ(tela.shown.size(), 1u);
    EXPECT_EQ(tela.Last().title, "ERRO DE ESTRUTURA");
    EXPECT_EQ(tela.Last().icon, ui::Icon::Information);
    // Searching backwards from position 0 tests that the text starts this way. Whatever follows
    // the second sentence is left open.
    EXPECT_EQ(tela.Last().text.rfind("O Campo \"NUMERO\" não foi encontrado na tabela CdsTabela!! \r"
                                     "Atualize a estrutura dos arquivos!!!\r",
                                     0),
              0u);
    EXPECT_EQ(log.Erros(), std::vector<std::string>{"ERRO: CdsTabela: Field 'NUMERO' not found"});
}

// A movement query that fails ends the step: no later kind runs and no file is written.
TEST_F(ContasCorrentesTest, FailedMovementQueryEndsTheStepWithoutAFile) {
    // Renaming a column that the bank accounts need makes the movement query fail in the database
    // itself. The name is put back right after the run, before the results are looked at, because
    // the installation is shared and SetUp does not restore columns.
    fixtures::RunScript(att_, "ALTER TABLE CONDIA_TCE ALTER COLUMN DVCONTA_XML TO DVCONTA_ANTIGO;");
    Execucao e = Executa(3);
    fixtures::RunScript(att_, "ALTER TABLE CONDIA_TCE ALTER COLUMN DVCONTA_ANTIGO TO DVCONTA_XML;");
    EXPECT_EQ(e.fim, FimMensal::ComErros);
    EXPECT_FALSE(e.Escrito());
    std::vector<std::string> secoes;
    for (const LinhaLog& l : e.linhas) secoes.push_back(l.descricao);
    // The missing column is a bank account's, yet the log ends at the section of kind 1. The
    // failure ends the step there, so neither kind 2 nor kind 3 opens a section.
    EXPECT_EQ(secoes, (std::vector<std::string>{"Descritor", "(1)DisponibilidadeFinanceira"}));
    // The finding is the error text with ERRO: in front. The wording in between is the database's,
    // so the test asks just for the prefix and the name of the column.
    EXPECT_TRUE(std::any_of(e.achados.begin(), e.achados.end(), [](const std::string& l) {
        return l.rfind("ERRO: ", 0) == 0 && l.find("DVCONTA_XML") != std::string::npos;
    })) << ::testing::PrintToString(e.achados);
}

}  // namespace

namespace {

// The suite may keep the journal's dates with their time of day: an entry of the month's last day at six in
// the evening is still the month's, and one of 1 January is still the opening balance.
TEST(ContasCorrentesHorario, EntriesWithATimeOfDayCountOnTheirDay) {
    // This test changes the type of a journal column and leaves it changed, so it has an
    // installation of its own and does not use the suite's fixture.
    fixtures::Installation inst(2011);
    Prepara(inst);
    {
        // The attachment lives in this inner block so that it is gone before the runs begin.
        // Adding 0.75 of a day moves every entry, those of 1 January included, to 18:00. Entry
        // 1001 falls on 31 March and would be lost if the month's limit were taken as midnight at
        // the start of that day.
        fb::Attachment att = inst.Connect();
        fixtures::RunScript(att, R"(
            ALTER TABLE CONDIA_TCE ALTER COLUMN DATAE TYPE TIMESTAMP;
            INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE, FONGRUPO, VINGRUPO, VINCODIGO) VALUES (1001, 1, '111110101', '2011-03-31', 1, 0, 4, '01', '110', '000');
            UPDATE CONDIA_TCE SET DATAE = DATAE + 0.75;
            UPDATE CADCLI SET SEMXML = 'S';
        )");
    }
    ui::ScriptedUi tela;
    TDM dm(inst.ExeFolder(), tela);
    dm.CNPJ_CLIENTE = kCnpj;
    LogGravado log(dm);
    Mensais m(dm, log, GERADORES_MENSAIS());
    // The months go through the button's own routine, in order, as each needs the closings of the
    // one before. Any end but a refusal is accepted, since kinds not generated yet make a run end
    // with errors. One log serves all three runs, so the last loop sees the findings of each
    // month.
    for (int mes : {1, 2, 3})
        ASSERT_NE(m.btngerarClick({"1", mes, 0, {false, false, true}}).fim, FimMensal::Recusada);
    std::vector<std::string> r = Registros(
        (inst.Dir().Path() / "xml" / "BALANCETE-ISOLADO_2011_03_Março_CONTAS-CORRENTES_A.XML").string());
    std::vector<std::string> esperado = kMarco;
    // The entry of 31 March at 18:00 raises the debit from 30 to 31 and the closing from 945 to
    // 946. The opening stays at 920.00, which shows that the hours moved nothing from one month to
    // another.
    esperado[0] =
        "DisponibilidadeFinanceira Entidade=100 FonteRecursos=01 CodigoAplicacao=110000 "
        "ContaContabil=111110101 "
        "SaldoInicial=920.00 NatInicial=D MovimentoCredito=5.00 MovimentoDebito=31.00 SaldoFinal=946.00 "
        "NatFinal=D";
    EXPECT_EQ(r, esperado);
    // February's and January's closing balances were the openings: nothing to report but the kinds to come.
    for (const std::string& l : log.Erros()) EXPECT_EQ(l.rfind(kNaoGerado, 0), 0u) << l;
}

}  // namespace
