// The commitment kinds of the Contas Correntes step (9, 10, 11, 14, 15, 16, 17, 28, 29) on a small exercise:
// their records and working tables month after month, their checks and findings, where each one stops on a
// cancel, and the joint package.
//
// The exercise adds to that of Exercicio.h (whose kinds 1 to 3 run beside these) the budget entity of
// entity 1 (organ 100; budget unit 10 and executing unit 11 through the unit code 020101), the expense
// accounts of the categories (333903000 analytic, 333903900 synthetic), the commitments module's expense of
// February and March, and these journal entries (commitment number/year, date of the current account):
//   kind 9 and 28, 192410101:  10/02 D 100 1/2011 issued 10/02, bidding 1 number 10/2011
//                              05/03 D 50  1/2011 issued 10/02 (the same current account)
//                              15/02 D 30  2/2011 issued 15/02, no bidding (5), bidding number A
//                              15/03 D 20  2/2011 issued 15/02, no bidding (5), bidding number B
//   kind 10, 192410102:        08/03 D 40  1/2011 reinforced 08/03
//   kind 11, 192410103:        09/03 C 10  1/2011 annulled 09/03
//   kind 14, 292410101:        20/02 C 60  1/2011 due 30/04        21/03 D 60 1/2011 due 30/04
//   kind 15, 292410102:        01/01 (opening) C 500 900/2010 registered 31/12/2010
//                              02/03 C 80 901/2010 registered 02/03
//   kind 16, 292410103:        25/03 D 500 900/2010 paid 25/03
//   kind 17, 292410104:        26/03 D 5   901/2010 cancelled 26/03
//   kind 29, 292410105:        10/03 C 100 1/2011 liquidated 10/03  12/03 C 30 1/2011 liquidated 12/03
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>

#include "Exercicio.h"
#include "common/LogGeracao.h"
#include "database/TDM.h"
#include "monthly/Mensais.h"
#include "monthly/TabelasContaCorrente.h"
#include "monthly/currentaccounts/ContasCorrentes.h"
#include "platform/ui/UserInterface.h"

namespace {

using namespace contas_correntes_teste;
namespace fs = std::filesystem;

const std::string kIgual97(97, '=');
const std::string kTraco97(97, '-');

const char* kCadastrosEmpenhos = R"(
    INSERT INTO TABORGAO (PODER, ORGAO, NOME, CODAUDESP) VALUES ('02', '01', 'EXECUTIVO', 10);
    INSERT INTO TABORGAO (PODER, ORGAO, NOME, CODAUDESP) VALUES ('02', '02', 'EDUCACAO', NULL);
    INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, NOME, CODAUDESP, CODLO) VALUES ('02', '01', '01', 'GABINETE', 11, '020101');
    INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, NOME, CODAUDESP, CODLO) VALUES ('02', '02', '01', 'ESCOLAS', NULL, '020201');
    INSERT INTO CONPLA_TCE (BALCO, TITCO, D_C, TIPO, ESPECIFIC) VALUES ('192410101', 'EMPENHADO', 'D', 'A', '(9)(28)');
    INSERT INTO CONPLA_TCE (BALCO, TITCO, D_C, TIPO, ESPECIFIC) VALUES ('192410102', 'REFORCOS', 'D', 'A', '(10)');
    INSERT INTO CONPLA_TCE (BALCO, TITCO, D_C, TIPO, ESPECIFIC) VALUES ('192410103', 'ANULACOES', 'D', 'A', '(11)');
    INSERT INTO CONPLA_TCE (BALCO, TITCO, D_C, TIPO, ESPECIFIC) VALUES ('292410101', 'VENCIMENTOS', 'C', 'A', '(14)');
    INSERT INTO CONPLA_TCE (BALCO, TITCO, D_C, TIPO, ESPECIFIC) VALUES ('292410102', 'RP INSCRITOS', 'C', 'A', '(15)');
    INSERT INTO CONPLA_TCE (BALCO, TITCO, D_C, TIPO, ESPECIFIC) VALUES ('292410103', 'PAGAMENTOS', 'C', 'A', '(16)');
    INSERT INTO CONPLA_TCE (BALCO, TITCO, D_C, TIPO, ESPECIFIC) VALUES ('292410104', 'RP CANCELADOS', 'C', 'A', '(17)');
    INSERT INTO CONPLA_TCE (BALCO, TITCO, D_C, TIPO, ESPECIFIC) VALUES ('292410105', 'LIQUIDADOS', 'C', 'A', '(29)');
    INSERT INTO CONPLA_TCE (BALCO, TITCO, D_C, TIPO, ESPECIFIC) VALUES ('218810101', 'LIQUIDADOS A PAGAR', 'C', 'A', '(29)');
    INSERT INTO CONPLA_TCE (BALCO, TITCO, D_C, TIPO, ESPECIFIC) VALUES ('333903000', 'MATERIAL DE CONSUMO', 'D', 'A', NULL);
    INSERT INTO CONPLA_TCE (BALCO, TITCO, D_C, TIPO, ESPECIFIC) VALUES ('333903900', 'SERVICOS DE TERCEIROS', NULL, 'S', NULL);
    INSERT INTO DESDIS (EMPRESA, EXTRA, FICHA) VALUES (1, 'N', 1);
    INSERT INTO DESPES (PKEMP, NEMPG, TPEM, FICHA, DATAE, VADEM) VALUES (1, '1', 'OR', 1, '2011-02-10', 100);
    INSERT INTO DESPES (PKEMP, NEMPG, TPEM, FICHA, DATAE, VADEM) VALUES (2, '2', 'OR', 1, '2011-02-15', 30);
    INSERT INTO DESPES (PKEMP, NEMPG, TPEM, FICHA, DATAE, VADEM) VALUES (3, '1', 'OR', 1, '2011-03-05', 50);
    INSERT INTO DESPES (PKEMP, NEMPG, TPEM, FICHA, DATAE, VADEM) VALUES (4, '2', 'OR', 1, '2011-03-15', 20);
)";

// The journal entries of a commitment kind: the columns every one of them has, then the kind's own.
const char* kDiarioEmpenhos = R"(
    INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE, CODLO, NDOC, ANO_DOC, DATA_XML, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, CDCATEC, FONGRUPO, VINGRUPO, VINCODIGO, TPEM_NDOC, FORN_TIPO, FORN_IDENT, REGIMEDESPESA, LICIT, NUMLIC) VALUES (101, 1, '192410101', '2011-02-10', 100, 0, 4, '020101', '1', 2011, '2011-02-10', '04', '122', '0001', '2001', '3.3.90.30.01', '1', '110', '000', '1', '1', '11.111.111/0001-11', '1', '1', '10/2011');
    INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE, CODLO, NDOC, ANO_DOC, DATA_XML, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, CDCATEC, FONGRUPO, VINGRUPO, VINCODIGO, TPEM_NDOC, FORN_TIPO, FORN_IDENT, REGIMEDESPESA, LICIT, NUMLIC) VALUES (102, 1, '192410101', '2011-03-05', 50, 0, 4, '020101', '1', 2011, '2011-02-10', '04', '122', '0001', '2001', '3.3.90.30.01', '1', '110', '000', '1', '1', '11.111.111/0001-11', '1', '1', '10/2011');
    INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE, CODLO, NDOC, ANO_DOC, DATA_XML, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, CDCATEC, FONGRUPO, VINGRUPO, VINCODIGO, TPEM_NDOC, FORN_TIPO, FORN_IDENT, REGIMEDESPESA, LICIT, NUMLIC) VALUES (103, 1, '192410101', '2011-02-15', 30, 0, 4, '020101', '2', 2011, '2011-02-15', '04', '122', '0001', '2001', '3.3.90.30.00', '01', '110', '000', '01', '2', '123.456.789-00', '1', '5', 'A');
    INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE, CODLO, NDOC, ANO_DOC, DATA_XML, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, CDCATEC, FONGRUPO, VINGRUPO, VINCODIGO, TPEM_NDOC, FORN_TIPO, FORN_IDENT, REGIMEDESPESA, LICIT, NUMLIC) VALUES (104, 1, '192410101', '2011-03-15', 20, 0, 4, '020101', '2', 2011, '2011-02-15', '04', '122', '0001', '2001', '3.3.90.30.00', '01', '110', '000', '01', '2', '123.456.789-00', '1', '5', 'B');
    INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE, CODLO, NDOC, ANO_DOC, DATA_XML) VALUES (111, 1, '192410102', '2011-03-08', 40, 0, 4, '020101', '1', 2011, '2011-03-08');
    INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE, CODLO, NDOC, ANO_DOC, DATA_XML) VALUES (121, 1, '192410103', '2011-03-09', 0, 10, 4, '020101', '1', 2011, '2011-03-09');
    INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE, CODLO, NDOC, ANO_DOC, DATA_XML) VALUES (131, 1, '292410101', '2011-02-20', 0, 60, 4, '020101', '1', 2011, '2011-04-30');
    INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE, CODLO, NDOC, ANO_DOC, DATA_XML) VALUES (132, 1, '292410101', '2011-03-21', 60, 0, 4, '020101', '1', 2011, '2011-04-30');
    INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE, CODLO, NDOC, ANO_DOC, DATA_XML) VALUES (141, 1, '292410102', '2011-01-01', 0, 500, 1, '020101', '900', 2010, '2010-12-31');
    INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE, CODLO, NDOC, ANO_DOC, DATA_XML) VALUES (142, 1, '292410102', '2011-03-02', 0, 80, 4, '020101', '901', 2010, '2011-03-02');
    INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE, CODLO, NDOC, ANO_DOC, DATA_XML) VALUES (151, 1, '292410103', '2011-03-25', 500, 0, 4, '020101', '900', 2010, '2011-03-25');
    INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE, CODLO, NDOC, ANO_DOC, DATA_XML) VALUES (161, 1, '292410104', '2011-03-26', 5, 0, 4, '020101', '901', 2010, '2011-03-26');
    INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE, CODLO, NDOC, ANO_DOC, DATA_XML) VALUES (171, 1, '292410105', '2011-03-10', 0, 100, 4, '020101', '1', 2011, '2011-03-10');
    INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE, CODLO, NDOC, ANO_DOC, DATA_XML) VALUES (172, 1, '292410105', '2011-03-12', 0, 30, 4, '020101', '1', 2011, '2011-03-12');
)";

// The journal entry of a test (SEQUENCIA 1000 on, removed before every test) on an account of the commitments.
std::string Lancamento(int codigo, const std::string& balco, const std::string& data,
                       const std::string& debito, const std::string& credito, const std::string& ndoc,
                       const std::string& dataXml, int ie = 4, const std::string& codlo = "'020101'") {
    return "INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE, CODLO, NDOC, ANO_DOC, "
           "DATA_XML) "
           "VALUES (" +
           std::to_string(codigo) + ", 1, '" + balco + "', '" + data + "', " + debito + ", " + credito +
           ", " + std::to_string(ie) + ", " + codlo + ", " + ndoc + ", 2011, " + dataXml + ");\n";
}

// A commitment issue entry of a test (kind 9), D 1 on 10 March: the columns that vary, as SQL values.
std::string Emissao(int codigo, const std::string& ndoc, const std::string& catec,
                    const std::string& fornTipo, const std::string& licit, const std::string& numlic,
                    const std::string& vingrupo = "'110'", const std::string& vincodigo = "'000'",
                    const std::string& tipoEmpenho = "'1'") {
    return "INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE, CODLO, NDOC, ANO_DOC, "
           "DATA_XML, "
           "CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, CDCATEC, FONGRUPO, VINGRUPO, VINCODIGO, "
           "TPEM_NDOC, "
           "FORN_TIPO, FORN_IDENT, REGIMEDESPESA, LICIT, NUMLIC) VALUES (" +
           std::to_string(codigo) + ", 1, '192410101', '2011-03-10', 1, 0, 4, '020101', " + ndoc +
           ", 2011, '2011-03-10', '04', '122', '0001', '2001', " + catec + ", '01', " + vingrupo + ", " +
           vincodigo + ", " + tipoEmpenho + ", " + fornTipo + ", '999', '1', " + licit + ", " + numlic +
           ");\n";
}

// The elements of the records of the commitment kinds (and of the closing-period files).
bool DoEmpenho(const std::string& registro) {
    static const std::set<std::string> elementos = {
        "EmissaoEmpenho",    "ReforcoEmpenho",           "AnulacaoEmpenho",
        "VencimentoEmpenho", "InscricaoRPNaoProcessado", "PagamentoEmpenho",
        "CancelamentoRP",    "EmpenhoEmitido",           "LiquidacaoEmpenho"};
    std::string nome = registro.substr(0, registro.find(' '));
    if (nome.size() > 3 && nome.compare(nome.size() - 3, 3, "_14") == 0) nome.resize(nome.size() - 3);
    if (nome.size() > 3 && nome.compare(nome.size() - 3, 3, "_13") == 0) nome.resize(nome.size() - 3);
    return elementos.count(nome) > 0;
}

std::vector<std::string> RegistrosEmpenho(const std::string& arquivo) {
    std::vector<std::string> r;
    for (const std::string& s : Registros(arquivo))
        if (DoEmpenho(s)) r.push_back(s);
    return r;
}

const std::vector<std::string> kSecoes = {
    "(9)EmissãoEmpenho",     "(10)ReforçoEmpenho",           "(11)AnulaçãoEmpenho",
    "(14)VencimentoEmpenho", "(15)InscricaoRPNaoProcessado", "(16)PagamentoEmpenho",
    "(17)CancelamentoRP",    "(28)EmpenhoEmitido",           "(29)LiquidacaoEmpenho"};

using Execucao = RodadaCC;

const char* kAvisoVencimento =
    "Existem lançamentos de restos a pagar inscritos manualmente na abertura do diário, isso não é "
    "permitido! "
    "Verifique!";

class EmpenhosTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        inst_ = new fixtures::Installation(2011);
        fb::Attachment att = inst_->Connect();
        fixtures::RunScript(att, kCadastros);
        fixtures::RunScript(att, kDiario);
        fixtures::RunScript(att, kCadastrosEmpenhos);
        fixtures::RunScript(att, kDiarioEmpenhos);
        fixtures::RunScript(att, RECUSA_GRAVACAO({"ADP_CCR_EMISSAOEMPENHO", "ADP_CCR_VENCIMENTOEMPENHO"}));
        att.Close();
        PREPARA_SAIDA(*inst_);
    }
    static void TearDownTestSuite() { delete inst_; }

    void SetUp() override {
        att_ = inst_->Connect();
        std::string limpa =
            "UPDATE CADCLI SET TRAVADIARIO = NULL;\nDELETE FROM CONDIA_TCE WHERE SEQUENCIA >= 1000;\nDELETE "
            "FROM DESCRITOR;\n"
            "UPDATE CADCLI SET ADP_TIPOBALANC = 'I', CONSIDERA_ANOANT = 'N', SEMXML = 'S', "
            "TRAVA = '2011-12-31', TRAVADIARIO = NULL;\n";
        for (const TabelaContaCorrente& t : TABELAS_CONTA_CORRENTE)
            limpa += "DELETE FROM " + std::string(t.tabela) + ";\n";
        fixtures::RunScript(att_, limpa);
        fs::remove_all(Saida());
        fs::create_directories(Saida());
    }

    static std::string Saida() { return (inst_->Dir().Path() / "xml").string() + "/"; }

    Execucao Executa(int mes, int pacote = 0, std::function<void(LogGravado&)> aoProcessar = {},
                     std::vector<ui::Button> respostas = {}) {
        return RODA_CONTAS_CORRENTES(*inst_, Saida(), mes, pacote, std::move(aoProcessar),
                                     std::move(respostas));
    }

    std::vector<std::string> Tabela(const std::string& sql) { return Linhas(att_, sql); }

    static fixtures::Installation* inst_;
    fb::Attachment att_;
};
fixtures::Installation* EmpenhosTest::inst_;

const std::string kMovimentoZero = "MovimentoCredito=0.00 MovimentoDebito=0.00";
const std::string kEntidade = "gen:Orgao=100 gen:UO=10 gen:UE=11";

// March: every kind of the commitments, each record's children in the file's order.
const std::vector<std::string> kMarco = {
    "EmissaoEmpenho " + kEntidade +
        " Funcao=04 SubFuncao=122 Programa=0001 Acao=2001 ClassificacaoDespesa=33903000 FonteRecursos=01 "
        "CodigoAplicacao=110000 gen:Numero=1 gen:Ano=2011 TipoEmpenho=01 gen:CNPJ@Tipo=01 "
        "gen:Numero=11.111.111/0001-11 RegimeDespesa=1 aux:CodigoComLicitacao=1 aux:NumeroLicitacao=10/2011 "
        "DataEmissao=2011-02-10 ContaContabil=192410101 SaldoInicial=100.00 NatInicial=D "
        "MovimentoCredito=0.00 "
        "MovimentoDebito=50.00 SaldoFinal=150.00 NatFinal=D",
    // Bidding numbers A (February) and B (March) of an expense without bidding: one current account.
    "EmissaoEmpenho " + kEntidade +
        " Funcao=04 SubFuncao=122 Programa=0001 Acao=2001 ClassificacaoDespesa=33903000 FonteRecursos=01 "
        "CodigoAplicacao=110000 gen:Numero=2 gen:Ano=2011 TipoEmpenho=01 gen:CPF@Tipo=02 "
        "gen:Numero=123.456.789-00 "
        "RegimeDespesa=1 DespesaSemLicitacao=5 DataEmissao=2011-02-15 ContaContabil=192410101 "
        "SaldoInicial=30.00 "
        "NatInicial=D MovimentoCredito=0.00 MovimentoDebito=20.00 SaldoFinal=50.00 NatFinal=D",
    "ReforcoEmpenho " + kEntidade +
        " gen:Numero=1 gen:Ano=2011 DataEmissaoReforco=2011-03-08 ContaContabil=192410102 SaldoInicial=0.00 "
        "NatInicial=D MovimentoCredito=0.00 MovimentoDebito=40.00 SaldoFinal=40.00 NatFinal=D",
    "AnulacaoEmpenho " + kEntidade +
        " gen:Numero=1 gen:Ano=2011 DataEmissaoAnulacao=2011-03-09 ContaContabil=192410103 SaldoInicial=0.00 "
        "NatInicial=D MovimentoCredito=10.00 MovimentoDebito=0.00 SaldoFinal=10.00 NatFinal=C",
    "VencimentoEmpenho " + kEntidade +
        " gen:Numero=1 gen:Ano=2011 DataVencimento=2011-04-30 ContaContabil=292410101 SaldoInicial=60.00 "
        "NatInicial=C MovimentoCredito=0.00 MovimentoDebito=60.00 SaldoFinal=0.00 NatFinal=C",
    "InscricaoRPNaoProcessado " + kEntidade +
        " gen:Numero=901 gen:Ano=2010 DataInscricao=2011-03-02 ContaContabil=292410102 SaldoInicial=0.00 "
        "NatInicial=C MovimentoCredito=80.00 MovimentoDebito=0.00 SaldoFinal=80.00 NatFinal=C",
    "PagamentoEmpenho " + kEntidade +
        " gen:Numero=900 gen:Ano=2010 DataPagamento=2011-03-25 ContaContabil=292410103 SaldoInicial=0.00 "
        "NatInicial=C MovimentoCredito=0.00 MovimentoDebito=500.00 SaldoFinal=500.00 NatFinal=D",
    "CancelamentoRP " + kEntidade +
        " gen:Numero=901 gen:Ano=2010 DataCancelamento=2011-03-26 ContaContabil=292410104 SaldoInicial=0.00 "
        "NatInicial=C MovimentoCredito=0.00 MovimentoDebito=5.00 SaldoFinal=5.00 NatFinal=D",
    "EmpenhoEmitido " + kEntidade +
        " gen:Numero=1 gen:Ano=2011 ContaContabil=192410101 SaldoInicial=100.00 NatInicial=D "
        "MovimentoCredito=0.00 "
        "MovimentoDebito=50.00 SaldoFinal=150.00 NatFinal=D",
    "EmpenhoEmitido " + kEntidade +
        " gen:Numero=2 gen:Ano=2011 ContaContabil=192410101 SaldoInicial=30.00 NatInicial=D "
        "MovimentoCredito=0.00 "
        "MovimentoDebito=20.00 SaldoFinal=50.00 NatFinal=D",
    // Two liquidation dates of one commitment: two current accounts.
    "LiquidacaoEmpenho " + kEntidade +
        " gen:Numero=1 gen:Ano=2011 DataLiquidacao=2011-03-10 ContaContabil=292410105 SaldoInicial=0.00 "
        "NatInicial=C MovimentoCredito=100.00 MovimentoDebito=0.00 SaldoFinal=100.00 NatFinal=C",
    "LiquidacaoEmpenho " + kEntidade +
        " gen:Numero=1 gen:Ano=2011 DataLiquidacao=2011-03-12 ContaContabil=292410105 SaldoInicial=0.00 "
        "NatInicial=C MovimentoCredito=30.00 MovimentoDebito=0.00 SaldoFinal=30.00 NatFinal=C"};

TEST_F(EmpenhosTest, JanuaryToMarchEachKindOpensWithTheStoredClosingOfTheMonthBefore) {
    Execucao jan = Executa(1);
    ASSERT_TRUE(jan.Escrito()) << ::testing::PrintToString(jan.achados);
    // The payable registered at the opening is January's opening balance, without movement.
    EXPECT_EQ(RegistrosEmpenho(jan.arquivo),
              std::vector<std::string>{"InscricaoRPNaoProcessado " + kEntidade +
                                       " gen:Numero=900 gen:Ano=2010 DataInscricao=2010-12-31 "
                                       "ContaContabil=292410102 SaldoInicial=500.00 NatInicial=C " +
                                       kMovimentoZero + " SaldoFinal=500.00 NatFinal=C"});
    Execucao fev = Executa(2);
    ASSERT_TRUE(fev.Escrito());
    EXPECT_EQ(RegistrosEmpenho(fev.arquivo).size(), 5u)
        << ::testing::PrintToString(RegistrosEmpenho(fev.arquivo));
    Execucao mar = Executa(3);
    ASSERT_TRUE(mar.Escrito());
    EXPECT_EQ(RegistrosEmpenho(mar.arquivo), kMarco);
    EXPECT_EQ(Valida(mar.arquivo, "AUDESP_CONTASCORRENTES_2011_A"), std::vector<std::string>{});

    for (const Execucao* e : {&jan, &fev, &mar}) {
        // Every opening balance is the latest stored closing balance; the module's committed expense is the
        // journal's.
        EXPECT_TRUE(e->achados.empty()) << ::testing::PrintToString(e->achados);
        for (const std::string& secao : kSecoes) EXPECT_EQ(e->Imagem(secao), IMAGEM_GERADO) << secao;
    }
    // The stored rows of the issue: the bidding columns of a bidding, the modality of an expense without one.
    EXPECT_EQ(Tabela("SELECT MES, NUMEROEMPENHO, ANOEMPENHO, TIPOEMPENHO, TIPOCREDOR, DESPESACOMLICITACAO, "
                     "NUMEROLICITACAO, DESPESASEMLICITACAO, CAST(DATAEMISSAO AS VARCHAR(10)), SALDOFINAL "
                     "FROM ADP_CCR_EMISSAOEMPENHO "
                     "ORDER BY CODIGO"),
              (std::vector<std::string>{"02|1|2011|01|01|1|10/2011|NULL|2011-02-10|100.00",
                                        "02|2|2011|01|02|NULL|NULL|5|2011-02-15|30.00",
                                        "03|1|2011|01|01|1|10/2011|NULL|2011-02-10|150.00",
                                        "03|2|2011|01|02|NULL|NULL|5|2011-02-15|50.00"}));

    // A second run of the month replaces its rows and compares them with the earlier months only.
    Execucao outra = Executa(3);
    EXPECT_TRUE(outra.achados.empty()) << ::testing::PrintToString(outra.achados);
    EXPECT_EQ(RegistrosEmpenho(outra.arquivo), kMarco);
    EXPECT_EQ(Tabela("SELECT COUNT(*) FROM ADP_CCR_LIQUIDACAOEMPENHO WHERE MES = '03'"),
              std::vector<std::string>{"2"});
}

// A March commitment issue of the tests (D 1.00, issued 10 March, creditor number 999).
std::string Registro9(const std::string& ndoc, const std::string& classificacao, const std::string& aplicacao,
                      const std::string& credor, const std::string& licitacao,
                      const std::string& debito = "1.00") {
    return "EmissaoEmpenho " + kEntidade +
           " Funcao=04 SubFuncao=122 Programa=0001 Acao=2001 ClassificacaoDespesa=" + classificacao +
           " FonteRecursos=01 " + aplicacao + "gen:Numero=" + ndoc + " gen:Ano=2011 TipoEmpenho=01 " +
           credor + " gen:Numero=999 RegimeDespesa=1 " + licitacao +
           " DataEmissao=2011-03-10 ContaContabil=192410101 SaldoInicial=0.00 NatInicial=D "
           "MovimentoCredito=0.00 "
           "MovimentoDebito=" +
           debito + " SaldoFinal=" + debito + " NatFinal=D";
}

TEST_F(EmpenhosTest, CommitmentIssueDecidesBiddingPerRowAndConvertsTheCategory) {
    fixtures::RunScript(att_,
                        Emissao(1001, "'50'", "'3.3.90.30.01'", "'1'", "'1'", "NULL") +
                            Emissao(1002, "'51'", "'3.3.90.30.01'", "'1'", "NULL", "NULL") +
                            Emissao(1003, "'52'", "'3.3.90.30.01'", "'1'", "'6'", "''") +
                            Emissao(1004, "'53'", "'3.3.90.39.01'", "'1'", "'5'", "NULL") +
                            Emissao(1005, "'54'", "'3.3.90.30.01'", "'4'", "'9'", "'7/2011'") +
                            Emissao(1006, "'55'", "'3.3.90.30.01'", "'2'", "'5'", "NULL", "'001'", "'003'") +
                            Emissao(1007, "'55'", "'3.3.90.30.01'", "'2'", "'5'", "NULL", "'001'", "'004'") +
                            Emissao(1008, "'56'", "'3.3.90.30.01'", "'1'", "''", "NULL"));
    // February stored: March's opening balances are found.
    ASSERT_TRUE(Executa(2).Escrito());
    Execucao e = Executa(3);
    ASSERT_TRUE(e.Escrito());
    const std::string cnpj = "gen:CNPJ@Tipo=01", aplicacao = "CodigoAplicacao=110000 ";
    std::vector<std::string> r = RegistrosEmpenho(e.arquivo);
    std::vector<std::string> emissoes;
    std::copy_if(r.begin(), r.end(), std::back_inserter(emissoes),
                 [](const std::string& s) { return s.rfind("EmissaoEmpenho ", 0) == 0; });
    EXPECT_EQ(
        emissoes,
        (std::vector<std::string>{
            kMarco[0], kMarco[1],
            // A bidding without its number: "0/0000".
            Registro9("50", "33903000", aplicacao, cnpj,
                      "aux:CodigoComLicitacao=1 aux:NumeroLicitacao=0/0000"),
            // No modality: an expense without bidding, "5".
            Registro9("51", "33903000", aplicacao, cnpj, "DespesaSemLicitacao=5"),
            Registro9("52", "33903000", aplicacao, cnpj, "DespesaSemLicitacao=6"),
            // A category the chart's expense accounts refuse is sent as it came.
            Registro9("53", "333903901", aplicacao, cnpj, "DespesaSemLicitacao=5"),
            Registro9("54", "33903000", aplicacao, "gen:InscricaoGenerica@Tipo=04", "DespesaSemLicitacao=9"),
            // Group "001" is "11000" whatever its split: the two splits are one current account.
            Registro9("55", "33903000", "CodigoAplicacao=11000 ", "gen:CPF@Tipo=02", "DespesaSemLicitacao=5",
                      "2.00"),
            // A blank modality: an expense without bidding, "5", as for none.
            Registro9("56", "33903000", aplicacao, cnpj, "DespesaSemLicitacao=5")}));
    EXPECT_EQ(Valida(e.arquivo, "AUDESP_CONTASCORRENTES_2011_A"), std::vector<std::string>{});

    // The incomplete entries: the bidding number only where the modality asks for one, the modality where
    // there is none; a blank modality without number is listed for its modality alone. A modality "5", "6"
    // or "9" asks for no number (1003 to 1007 are not listed).
    EXPECT_TRUE(
        e.Bloco({kIgual97,
                 "ERRO TAG: (9)EMISSAOEMPENHO",
                 "",
                 "",
                 "TIPO DE LANÇAMENTO: LANÇAMENTO DE ROTINA MENSAL -- EVENTO:  -- GRUPO:  -- CONTROLE: 1001",
                 "HISTÓRICO: ",
                 kTraco97,
                 "**Campo Número da Licitação (NUMLIC) não pode ser vazio",
                 "",
                 "",
                 "TIPO DE LANÇAMENTO: LANÇAMENTO DE ROTINA MENSAL -- EVENTO:  -- GRUPO:  -- CONTROLE: 1002",
                 "HISTÓRICO: ",
                 kTraco97,
                 "**Campo Código da Licitação (LICIT) não pode ser vazio",
                 "",
                 "",
                 "TIPO DE LANÇAMENTO: LANÇAMENTO DE ROTINA MENSAL -- EVENTO:  -- GRUPO:  -- CONTROLE: 1008",
                 "HISTÓRICO: ",
                 kTraco97,
                 "**Campo Código da Licitação (LICIT) não pode ser vazio",
                 kIgual97}))
        << ::testing::PrintToString(e.achados);
    EXPECT_TRUE(
        e.Bloco({"(9)EMISSÃOEMPENHO - ERRO: CAMPO \"NUMLIC\" DO DIÁRIO RAZÃO NÃO PODE SER VAZIO!!!"}));
    EXPECT_TRUE(
        e.Bloco({"(9)EMISSÃOEMPENHO - ERRO: MÓDULO CONTAS-EMPENHO->(53) CATEGORIA->33903901 INVÁLIDA PARA "
                 "AUDESP OU NECESSÁRIO O DESDOBRO!)"}));
    EXPECT_EQ(std::count_if(e.achados.begin(), e.achados.end(),
                            [](const std::string& l) { return l.find("NUMLIC") != std::string::npos; }),
              2);
    // The module's committed expense of March (70.00) no longer matches the journal's (78.00).
    EXPECT_TRUE(e.Bloco({"-----------------TOTAL ORÇAMENTÁRIO DE DESPESAS EMPENHADAS-------------",
                         "MODULO CONTAS        =70.00", "MÓDULO DIÁRIO-AUDESP =78.00"}))
        << ::testing::PrintToString(e.achados);
    EXPECT_EQ(e.Imagem("(9)EmissãoEmpenho"), IMAGEM_ERRO);
    EXPECT_EQ(e.Imagem("(28)EmpenhoEmitido"), IMAGEM_GERADO);
}

TEST_F(EmpenhosTest, EmptyKeyValuesAreFindingsAndTheRowsAreStillSent) {
    fixtures::RunScript(
        att_, Lancamento(1001, "292410103", "2011-03-27", "3", "0", "'902'", "'2011-03-27'", 4, "'020201'") +
                  Lancamento(1002, "292410105", "2011-03-28", "0", "4", "'3'", "NULL") +
                  Lancamento(1003, "192410102", "2011-03-29", "2", "0", "NULL", "'2011-03-29'") +
                  Emissao(1004, "NULL", "'3.3.90.30.01'", "'1'", "'5'", "NULL"));
    Execucao e = Executa(3);
    ASSERT_TRUE(e.Escrito());
    // A budget unit without AUDESP code: the incomplete entry, the row's findings, the record with 0.
    EXPECT_TRUE(e.Bloco({kTraco97, "**Campo Unidade Orçamentária (UO) não pode ser vazio",
                         "**Campo Unidade Executora (UE) não pode ser vazio", kIgual97}))
        << ::testing::PrintToString(e.achados);
    EXPECT_TRUE(
        e.Bloco({"(16)PAGAMENTOEMPENHO - ERRO: CAMPO \"COD. AUDESP\" DA UNIDADE ORÇAMENTÁRIA NÃO INFORMADO "
                 "NAS CLASSIFICAÇÕES INICIAIS!!!",
                 "(16)PAGAMENTOEMPENHO - ERRO: CAMPO \"COD. AUDESP\" DA UNIDADE EXECUTORA NÃO INFORMADO NAS "
                 "CLASSIFICAÇÕES INICIAIS!!!"}));
    // No liquidation date; no commitment number in a reinforcement and in an issue (kind 28 with its blanks).
    EXPECT_TRUE(e.Bloco({"**Campo Data de Liquidação (DATA_XML) não pode ser vazio"}));
    EXPECT_TRUE(
        e.Bloco({"(29)LIQUIDAÇÃOEMPENHO - ERRO: CAMPO \"DATA_XML\" DO DIÁRIO RAZÃO NÃO PODE SER VAZIO!!!"}));
    EXPECT_TRUE(e.Bloco({"(10)REFORÇOEMPENHO - ERRO: CAMPO \"NDOC\" DO DIÁRIO RAZÃO NÃO PODE SER VAZIO!!!"}));
    EXPECT_TRUE(e.Bloco({"(9)EMISSÃOEMPENHO - ERRO: CAMPO \"NDOC\" DO DIÁRIO RAZÃO NÃO PODE SER VAZIO!!!"}));
    EXPECT_TRUE(
        e.Bloco({"(28)EMPENHOEMITIDO  - ERRO: CAMPO \"NDOC\" DO DIÁRIO RAZÃO NÃO PODE SER VAZIO!!!"}));
    for (const char* secao : {"(9)EmissãoEmpenho", "(10)ReforçoEmpenho", "(16)PagamentoEmpenho",
                              "(28)EmpenhoEmitido", "(29)LiquidacaoEmpenho"})
        EXPECT_EQ(e.Imagem(secao), IMAGEM_ERRO) << secao;
    EXPECT_EQ(e.Imagem("(11)AnulaçãoEmpenho"), IMAGEM_GERADO);

    std::vector<std::string> r = RegistrosEmpenho(e.arquivo);
    for (const std::string& esperado : std::vector<std::string>{
             "PagamentoEmpenho gen:Orgao=100 gen:UO=0 gen:UE=0 gen:Numero=902 gen:Ano=2011 "
             "DataPagamento=2011-03-27 "
             "ContaContabil=292410103 SaldoInicial=0.00 NatInicial=C MovimentoCredito=0.00 "
             "MovimentoDebito=3.00 "
             "SaldoFinal=3.00 NatFinal=D",
             "LiquidacaoEmpenho " + kEntidade +
                 " gen:Numero=3 gen:Ano=2011 DataLiquidacao= ContaContabil=292410105 SaldoInicial=0.00 "
                 "NatInicial=C "
                 "MovimentoCredito=4.00 MovimentoDebito=0.00 SaldoFinal=4.00 NatFinal=C",
             "ReforcoEmpenho " + kEntidade +
                 " gen:Numero= gen:Ano=2011 DataEmissaoReforco=2011-03-29 ContaContabil=192410102 "
                 "SaldoInicial=0.00 "
                 "NatInicial=D MovimentoCredito=0.00 MovimentoDebito=2.00 SaldoFinal=2.00 NatFinal=D"})
        EXPECT_EQ(std::count(r.begin(), r.end(), esperado), 1) << esperado << ::testing::PrintToString(r);
    EXPECT_EQ(
        Tabela("SELECT COUNT(*) FROM ADP_CCR_LIQUIDACAOEMPENHO WHERE MES = '03' AND DATALIQUIDACAO IS NULL"),
        std::vector<std::string>{"1"});
}

// Opening balances against the latest earlier stored month: the issue's whole current account (its date a
// date column), a reinforcement that opens at zero, and the due dates' own messages, compared only when they
// open with a balance.
TEST_F(EmpenhosTest, OpeningBalancesAreComparedWithTheEarlierMonthInEachKindsWords) {
    ASSERT_TRUE(Executa(1).Escrito());
    ASSERT_TRUE(Executa(2).Escrito());
    fixtures::RunScript(
        att_,
        "UPDATE ADP_CCR_EMISSAOEMPENHO SET SALDOFINAL = 99 WHERE MES = '02' AND NUMEROEMPENHO = '1';\n"
        "UPDATE ADP_CCR_VENCIMENTOEMPENHO SET SALDOFINAL = 61 WHERE MES = '02';\n"
        "INSERT INTO ADP_CCR_REFORCOEMPENHO (CODIGO, ENTIDADE_ZUNT, ENTIDADE_AUDESP, MES, EXERC, "
        "CONTACONTABIL, "
        "ORGAO, UO, UE, NUMEROEMPENHO, ANOEMPENHO, DATAEMISSAOREFORCO, SALDOFINAL) VALUES (0, 1, 100, '02', "
        "'2011', '192410102', 100, 10, 11, '1', '2011', '2011-03-08', 100);\n"
        "INSERT INTO ADP_CCR_VENCIMENTOEMPENHO (CODIGO, ENTIDADE_ZUNT, ENTIDADE_AUDESP, MES, EXERC, "
        "CONTACONTABIL, ORGAO, UO, UE, NUMEROEMPENHO, ANOEMPENHO, DATAVENCIMENTO, SALDOFINAL) VALUES (0, 1, "
        "100, '02', '2011', '292410101', 100, 10, 11, '8', '2011', '2011-06-30', 50);\n" +
            Lancamento(1001, "292410101", "2011-03-03", "0", "3", "'8'", "'2011-06-30'"));
    Execucao e = Executa(3);
    ASSERT_TRUE(e.Escrito());
    EXPECT_EQ(
        e.achados,
        (std::vector<std::string>{
            "EMISSAOEMPENHO(9): SALDO DO XML ANTERIOR (99.00) DIFERENTE DO SALDO DO DIÁRIO (100.00) PARA O "
            "EMPENHO >= ORGÃO: 100, UO: 10, UE: 11, FUNÇÃO: 04, SUBFUNÇÃO: 122, PROGRAMA: 0001, AÇÃO: 2001, "
            "CLASSIFICAÇÃO: 33903000, FONTE DE RECURSO: 01, CODIGO APLICACAÇÃO: 110000, EMPENHO: 1, ANO "
            "EMPENHO: 2011, TIPO CREDOR: 01, NUMERO CREDOR: 11.111.111/0001-11, TIPO EMPENHO: 01, DATA "
            "EMPENHO: 2011-02-10, CONTA CONTABIL: 192410101, ENTIDADE ZUNT: 1!",
            "REFORCOEMPENHO(10): SALDO DO XML ANTERIOR (100.00) DIFERENTE DO SALDO DO DIÁRIO (0.00) PARA O "
            "REFORÇO >= ORGÃO: 100, UO: 10, UE: 11, EMPENHO: 1, ANO EMPENHO: 2011, DATA: 2011-03-08, CONTA "
            "CONTABIL: 192410102, ENTIDADE ZUNT: 1!",
            // The due date of commitment 8 opens at zero: not compared.
            "VENCIMENTOEMPENHO (14): SALDO DO XML ANTERIOR (61) DIFERENTE DO SALDO DO DIÁRIO (60) >= EMPENHO "
            "N.º 1/2011 VENCIMENTO 2011-04-30!"}));
    for (const std::string& secao : kSecoes)
        EXPECT_EQ(e.Imagem(secao), secao == "(9)EmissãoEmpenho" || secao == "(10)ReforçoEmpenho" ||
                                           secao == "(14)VencimentoEmpenho"
                                       ? IMAGEM_ERRO
                                       : IMAGEM_GERADO)
            << secao;
}

// A row that opens with a balance while no earlier stored month holds its current account (none is stored
// yet): each kind's message, kind 14 in its own words with the amount as stored. Rows that open at zero are
// not reported.
TEST_F(EmpenhosTest, AnOpeningBalanceNoEarlierMonthHoldsIsAFindingInEachKindsWords) {
    // February opens a current account of each kind that March moves again; kinds 9, 14 and 28 have theirs in
    // the exercise.
    fixtures::RunScript(att_,
                        Lancamento(1001, "192410102", "2011-02-15", "8", "0", "'5'", "'2011-02-15'") +
                            Lancamento(1002, "192410102", "2011-03-16", "2", "0", "'5'", "'2011-02-15'") +
                            Lancamento(1003, "192410103", "2011-02-16", "0", "6", "'5'", "'2011-02-16'") +
                            Lancamento(1004, "192410103", "2011-03-16", "0", "1", "'5'", "'2011-02-16'") +
                            Lancamento(1005, "292410102", "2011-02-05", "0", "40", "'902'", "'2011-02-05'") +
                            Lancamento(1006, "292410102", "2011-03-05", "0", "4", "'902'", "'2011-02-05'") +
                            Lancamento(1007, "292410103", "2011-02-07", "9", "0", "'903'", "'2011-02-07'") +
                            Lancamento(1008, "292410103", "2011-03-07", "1", "0", "'903'", "'2011-02-07'") +
                            Lancamento(1009, "292410104", "2011-02-08", "3", "0", "'904'", "'2011-02-08'") +
                            Lancamento(1010, "292410104", "2011-03-08", "1", "0", "'904'", "'2011-02-08'") +
                            Lancamento(1011, "292410105", "2011-02-09", "0", "7", "'5'", "'2011-02-09'") +
                            Lancamento(1012, "292410105", "2011-03-09", "0", "1", "'5'", "'2011-02-09'"));
    Execucao e = Executa(3);
    ASSERT_TRUE(e.Escrito()) << ::testing::PrintToString(e.achados);
    const std::string fim = ", ENTIDADE ZUNT: 1 COM SALDO DE ";
    struct Caso {
        const char* secao;
        std::string linha;
        int linhas;  // the kind's rows that open with a balance
    } casos[] = {
        {"(9)EmissãoEmpenho",
         "EMISSAOEMPENHO(9): EMPENHO >= ORGÃO: 100, UO: 10, UE: 11, FUNÇÃO: 04, SUBFUNÇÃO: 122, "
         "PROGRAMA: 0001, AÇÃO: 2001, CLASSIFICAÇÃO: 33903000, FONTE DE RECURSO: 01, CODIGO APLICACAÇÃO: "
         "110000, EMPENHO: 1, ANO EMPENHO: 2011, TIPO CREDOR: 01, NUMERO CREDOR: 11.111.111/0001-11, TIPO "
         "EMPENHO: 01, DATA EMPENHO: 2011-02-10, CONTA CONTABIL: 192410101" +
             fim + "100.00 E NÃO ENCONTRANDO NO XML ANTERIOR!",
         2},
        {"(10)ReforçoEmpenho",
         "REFORCOEMPENHO(10): REFORÇO >= ORGÃO: 100, UO: 10, UE: 11, EMPENHO: 5, ANO EMPENHO: 2011, DATA: "
         "2011-02-15, CONTA CONTABIL: 192410102" +
             fim + "8.00 E NÃO ENCONTRANDO NO XML ANTERIOR!",
         1},
        {"(11)AnulaçãoEmpenho",
         "ANULACAOEMPENHO(11): ANULAÇÃO >= ORGÃO: 100, UO: 10, UE: 11, EMPENHO: 5, ANO EMPENHO: 2011, DATA: "
         "2011-02-16, CONTA CONTABIL: 192410103" +
             fim + "6.00 E NÃO ENCONTRANDO NO XML ANTERIOR!",
         1},
        // The amount as stored, not in the 0.00 form.
        {"(14)VencimentoEmpenho",
         "VENCIMENTOEMPENHO (14): VENCIMENTO DO EMPENHO N.º 1/2011 ORGÃO:100 UO:10 UE:11 VENCIMENTO "
         "2011-04-30 COM SALDO: 60 E NÃO ENCONTRANDO NO XML ANTERIOR!",
         1},
        {"(15)InscricaoRPNaoProcessado",
         "INSCRICAORPNAOPROCESSADO(15): EMPENHO DE RESTOS >= NUMERO: 902/2011, ORGAO: 100, UO: 10, UE: "
         "11, DATA DE INSCRIÇÃO: 2011-02-05, CONTA CONTABIL: 292410102" +
             fim + "40.00 E NÃO ENCONTRANDO NO XML ANTERIOR!",
         1},
        {"(16)PagamentoEmpenho",
         "PAGAMENTOEMPENHO(16): EMPENHO >= NUMERO: 903/2011, ORGÃO: 100, UO: 10, UE: 11, DATA DE PAGAMENTO: "
         "2011-02-07, CONTA CONTABIL: 292410103" +
             fim + "9.00 E NÃO ENCONTRANDO NO XML ANTERIOR!",
         1},
        {"(17)CancelamentoRP",
         "CANCELAMENTORP(17): EMPENHO >= NUMERO: 904/2011, ORGÃO: 100, UO: 10, UE: 11, DATA DE CANCELAMENTO: "
         "2011-02-08, CONTA CONTABIL: 292410104" +
             fim + "3.00 E NÃO ENCONTRANDO NO XML ANTERIOR!",
         1},
        {"(28)EmpenhoEmitido",
         "EMPENHOEMITIDO(28): EMPENHO >= NUMERO: 1/2011, ORGÃO: 100, UO: 10, UE: 11, CONTA CONTABIL: "
         "192410101" +
             fim + "100.00 E NÃO ENCONTRANDO NO XML ANTERIOR!",
         2},
        {"(29)LiquidacaoEmpenho",
         "LIQUIDACAOEMPENHO(29): EMPENHO >= NUMERO: 5/2011, ORGÃO: 100, UO: 10, UE: 11, DATA LIQUIDAÇÃO: "
         "2011-02-09, CONTA CONTABIL: 292410105" +
             fim + "7.00 E NÃO ENCONTRANDO NO XML ANTERIOR!",
         1},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.secao);
        EXPECT_EQ(std::count(e.achados.begin(), e.achados.end(), c.linha), 1)
            << c.linha << ::testing::PrintToString(e.achados);
        const std::string rotulo = c.linha.substr(0, c.linha.find(": ") + 2);
        EXPECT_EQ(std::count_if(e.achados.begin(), e.achados.end(),
                                [&](const std::string& l) {
                                    return l.rfind(rotulo, 0) == 0 &&
                                           l.find("E NÃO ENCONTRANDO NO XML ANTERIOR!") != std::string::npos;
                                }),
                  c.linhas);
        EXPECT_EQ(e.Imagem(c.secao), IMAGEM_ERRO);
    }
}

// A due date or an unprocessed payable without commitment number is not sent; each is a finding with its
// key and amounts, the payable registered at the opening (1 January, before the check's days) included.
TEST_F(EmpenhosTest, PayablesWithoutCommitmentNumberAreFindingsWithTheirAmounts) {
    fixtures::RunScript(att_,
                        Lancamento(1001, "292410102", "2011-01-01", "0", "70", "NULL", "'2010-12-31'", 1) +
                            Lancamento(1002, "292410101", "2011-01-20", "0", "15", "''", "'2011-05-31'"));
    Execucao e = Executa(1);
    ASSERT_TRUE(e.Escrito());
    EXPECT_EQ(
        e.achados,
        (std::vector<std::string>{
            "(14)VENCIMENTOEMPENHO - ERRO: LANÇAMENTO SEM NÚMERO DE EMPENHO (NDOC) NÃO ENVIADO NO XML >= UG: "
            "1, "
            "CONTA CONTABIL: 292410101, ANO EMPENHO: 2011, ORGÃO: 100, UO: 10, UE: 11, DATA: 2011-05-31, "
            "SALDO INICIAL: 0.00 C, CRÉDITO: 15.00, DÉBITO: 0.00, SALDO FINAL: 15.00 C!",
            "(15)INSCRICAORPNAOPROCESSADO - ERRO: LANÇAMENTO SEM NÚMERO DE EMPENHO (NDOC) NÃO ENVIADO NO XML "
            ">= UG: 1, CONTA CONTABIL: 292410102, ANO EMPENHO: 2011, ORGÃO: 100, UO: 10, UE: 11, DATA: "
            "2010-12-31, SALDO INICIAL: 70.00 C, CRÉDITO: 0.00, DÉBITO: 0.00, SALDO FINAL: 70.00 C!"}));
    EXPECT_EQ(e.Imagem("(14)VencimentoEmpenho"), IMAGEM_ERRO);
    EXPECT_EQ(e.Imagem("(15)InscricaoRPNaoProcessado"), IMAGEM_ERRO);
    // Kind 14 also tells the user at once.
    EXPECT_EQ(e.Caixas(kAvisoVencimento), 1);
    EXPECT_EQ(RegistrosEmpenho(e.arquivo).size(), 1u);
    EXPECT_EQ(Tabela("SELECT COUNT(*) FROM ADP_CCR_VENCIMENTOEMPENHO"), std::vector<std::string>{"0"});
    EXPECT_EQ(Tabela("SELECT NUMEROEMPENHO FROM ADP_CCR_RPNPROCESSADO"), std::vector<std::string>{"900"});
}

// A commitment type or a creditor type that is not a whole number is a finding of its row: the column stays
// empty, the kind's row of the log shows findings, and the step goes on to the file. Whole numbers are the
// control: no finding at all.
TEST_F(EmpenhosTest, CommitmentOrCreditorTypeThatIsNotAWholeNumberIsAFindingOfItsRow) {
    ASSERT_TRUE(Executa(1).Escrito());
    ASSERT_TRUE(Executa(2).Escrito());
    const std::string erro = "(9)EMISSÃOEMPENHO - ERRO: CAMPO ";
    struct Caso {
        const char* tipoEmpenho;
        const char* tipoCredor;
        std::vector<std::string> achados;
        std::string guardado;  // TIPOEMPENHO|TIPOCREDOR ("-" when empty)
    } casos[] = {
        {"'A'", "'1'", {erro + "\"TPEM_NDOC\" DO DIÁRIO RAZÃO (A) NÃO É UM NÚMERO INTEIRO"}, "-|01"},
        {"'1'", "'X1'", {erro + "\"FORN_TIPO\" DO DIÁRIO RAZÃO (X1) NÃO É UM NÚMERO INTEIRO"}, "01|-"},
        {"'.5'",
         "'-2'",
         {erro + "\"TPEM_NDOC\" DO DIÁRIO RAZÃO (.5) NÃO É UM NÚMERO INTEIRO",
          erro + "\"FORN_TIPO\" DO DIÁRIO RAZÃO (-2) NÃO É UM NÚMERO INTEIRO"},
         "-|-"},
        {"'7'", "'3'", {}, "07|03"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.tipoEmpenho) + " " + c.tipoCredor);
        // An issue and its reversal (D 1, C 1): the month's committed expense stays the module's.
        auto emissao = [&](int codigo) {
            return Emissao(codigo, "'58'", "'3.3.90.30.01'", c.tipoCredor, "'5'", "NULL", "'110'", "'000'",
                           c.tipoEmpenho);
        };
        DIARIO(att_, "DELETE FROM CONDIA_TCE WHERE SEQUENCIA >= 1000;\n" + emissao(1001) + emissao(1002) +
                         "UPDATE CONDIA_TCE SET DEBIT = 0, CREDI = 1 WHERE SEQUENCIA = 1002;\n");
        Execucao e = Executa(3);
        ASSERT_TRUE(e.Escrito());
        EXPECT_EQ(e.achados, c.achados);
        EXPECT_EQ(e.Imagem("(9)EmissãoEmpenho"), c.achados.empty() ? IMAGEM_GERADO : IMAGEM_ERRO);
        EXPECT_EQ(
            Tabela("SELECT COALESCE(TIPOEMPENHO, '-'), COALESCE(TIPOCREDOR, '-'), MOVIMENTODEBITO, "
                   "MOVIMENTOCREDITO FROM ADP_CCR_EMISSAOEMPENHO WHERE MES = '03' AND NUMEROEMPENHO = '58'"),
            std::vector<std::string>{c.guardado + "|1.00|1.00"});
    }
}

// In the closing months the zero-detail check runs before kind 10's cancel question: its findings mark the
// kind's row, and a cancel there leaves the kind's rows of the month as they were.
TEST_F(EmpenhosTest, ReinforcementsZeroDetailFindingsMarkTheRowAndItsQuestionComesAfterThem) {
    fixtures::RunScript(
        att_, Lancamento(1001, "192410102", "2011-04-01", "25", "0", "'5'", "'2011-04-01'") +
                  Lancamento(1002, "192410102", "2011-04-02", "0", "65", "'6'", "'2011-04-02'") +
                  "INSERT INTO ADP_CCR_REFORCOEMPENHO (CODIGO, ENTIDADE_ZUNT, ENTIDADE_AUDESP, MES, "
                  "EXERC, CONTACONTABIL, NUMEROEMPENHO, SALDOINICIAL, MOVIMENTOCREDITO, "
                  "MOVIMENTODEBITO, SALDOFINAL) VALUES (0, 1, 100, '13', '2011', '192410102', '7', "
                  "1, 0, 0, 1);\n");
    const std::string linha = "CONTA CORRENTE: UG: 1; CONTA CONTÁBIL: 192410102; EMPENHO: ";
    const std::vector<std::string> bloco = {
        "",
        kIgual97,
        "ERRO TAG: (10)REFORCOEMPENHO ",
        "OBS: OS DETALHAMENTOS ABAIXO DEVEM SER ZERADOS ",
        "",
        linha + "1; ANO: 2011; ORGÃO.: 100; UO: 10; UE: 11; DATA: 08/03/2011 == SALDO: 40",
        linha + "5; ANO: 2011; ORGÃO.: 100; UO: 10; UE: 11; DATA: 01/04/2011 == SALDO: 25",
        linha + "6; ANO: 2011; ORGÃO.: 100; UO: 10; UE: 11; DATA: 02/04/2011 == SALDO: -65",
        "",
        "SOLUÇÃO: ENTRE NO MÓDULO DIÁRIO AUDESP, CLIQUE NO MENU \"LANÇAMENTO FINAL\", ",
        "EM SEGUIDA NA OPÇÃO \"AJUSTE DE DETALHAMENTO NO 13º <TODOS>\" ",
        "E EFETUE OS ACERTOS",
        kIgual97,
        ""};
    const char* guardadas = "SELECT COUNT(*) FROM ADP_CCR_REFORCOEMPENHO WHERE MES = '13'";

    bool pedido = false;
    Execucao cancelada = Executa(13, 0, CANCELA("(10)ReforçoEmpenho", pedido), {ui::Yes});
    ASSERT_TRUE(pedido);
    EXPECT_EQ(cancelada.fim, FimMensal::Cancelada);
    EXPECT_FALSE(cancelada.Escrito());
    EXPECT_TRUE(cancelada.Bloco(bloco)) << ::testing::PrintToString(cancelada.achados);
    EXPECT_EQ(Tabela(guardadas), std::vector<std::string>{"1"});
    EXPECT_EQ(cancelada.Imagem("(11)AnulaçãoEmpenho"), -1);

    Execucao e = Executa(13);
    ASSERT_TRUE(e.Escrito()) << ::testing::PrintToString(e.achados);
    EXPECT_TRUE(e.Bloco(bloco)) << ::testing::PrintToString(e.achados);
    EXPECT_EQ(e.Imagem("(10)ReforçoEmpenho"), IMAGEM_ERRO);
    // The month's old row is gone: the 13th month moves no reinforcement.
    EXPECT_EQ(Tabela(guardadas), std::vector<std::string>{"0"});
}

TEST_F(EmpenhosTest, CancelInTheRowsOfAnIssueOrOfIssuedCommitmentsKeepsTheMonthsRows) {
    ASSERT_TRUE(Executa(3).Escrito());
    const char* emissoes =
        "SELECT NUMEROEMPENHO, SALDOFINAL FROM ADP_CCR_EMISSAOEMPENHO WHERE MES = '03' ORDER BY "
        "CODIGO";
    const char* emitidos =
        "SELECT NUMEROEMPENHO, SALDOFINAL FROM ADP_CCR_EMPENHOEMITIDO WHERE MES = '03' ORDER BY "
        "CODIGO";
    const std::vector<std::string> antes9 = Tabela(emissoes), antes28 = Tabela(emitidos);
    ASSERT_EQ(antes9, (std::vector<std::string>{"1|150.00", "2|50.00"}));
    fixtures::RunScript(att_, Emissao(1001, "'1'", "'3.3.90.30.01'", "'1'", "'1'", "'10/2011'"));
    fs::remove_all(Saida());
    fs::create_directories(Saida());

    // Kind 9 leaves its rows at the request, without asking.
    bool pedido = false;
    Execucao e9 = Executa(3, 0, CANCELA("(9)EmissãoEmpenho", pedido));
    ASSERT_TRUE(pedido);
    EXPECT_EQ(e9.fim, FimMensal::Cancelada);
    EXPECT_FALSE(e9.Escrito());
    EXPECT_EQ(Tabela(emissoes), antes9);
    EXPECT_EQ(e9.Imagem("(10)ReforçoEmpenho"), -1);

    // Kind 28 asks; "Sim" cancels.
    pedido = false;
    Execucao e28 = Executa(3, 0, CANCELA("(28)EmpenhoEmitido", pedido), {ui::Yes});
    ASSERT_TRUE(pedido);
    EXPECT_EQ(e28.fim, FimMensal::Cancelada);
    EXPECT_EQ(Tabela(emitidos), antes28);
    EXPECT_EQ(e28.Imagem("(29)LiquidacaoEmpenho"), -1);

    // "Não" goes on: the rows are rebuilt with the new entry.
    pedido = false;
    Execucao segue = Executa(3, 0, CANCELA("(28)EmpenhoEmitido", pedido), {ui::No});
    ASSERT_TRUE(segue.Escrito());
    EXPECT_EQ(Tabela(emitidos), (std::vector<std::string>{"1|151.00", "2|50.00"}));
}

// Where each kind meets a cancel: kind 9 before its check of incomplete entries, the others after it, before
// they read their rows (their question), and in their rows. Wherever it comes, the kind's stored rows of the
// month stay as they were, no later kind runs and no file is written.
TEST_F(EmpenhosTest, ACancelAtEachKindsPointLeavesItsStoredRowsOfTheMonthAsTheyWere) {
    // An incomplete entry of each kind (an issue without modality, the others without the date of the event):
    // the log shows whether the kind's check ran before the cancel.
    std::string diario = Emissao(1001, "'60'", "'3.3.90.30.01'", "'1'", "NULL", "NULL");
    int codigo = 1002;
    for (const char* balco : {"192410103", "292410101", "292410102", "292410103", "292410104", "292410105"})
        diario += Lancamento(codigo++, balco, "2011-03-18", "1", "0", "'60'", "NULL");
    fixtures::RunScript(att_, diario);

    struct Caso {
        const char* secao;
        const char* tabela;
        const char* tag;  // the heading of the kind's incomplete entries
        // The cancel is pressed once the row of the kind before is done, and met by the kind's question;
        // empty: pressed as the kind's own row comes into the log, and met in its rows.
        const char* anterior;
        bool verificou;        // the kind's check of incomplete entries ran before the cancel
        bool pergunta;         // "Cancelar?" was asked (and answered "Sim")
        const char* seguinte;  // the next kind, which does not run
    } casos[] = {
        {"(9)EmissãoEmpenho", "ADP_CCR_EMISSAOEMPENHO", "ERRO TAG: (9)EMISSAOEMPENHO",
         "(8)AlteraçãoDotaçãoOrçamentária", false, true, "(10)ReforçoEmpenho"},
        {"(11)AnulaçãoEmpenho", "ADP_CCR_ANULACAOEMPENHO", "ERRO TAG: (11)ANULACAOEMPENHO",
         "(10)ReforçoEmpenho", true, true, "(12)CronogramaDesembolsoMensal"},
        {"(11)AnulaçãoEmpenho", "ADP_CCR_ANULACAOEMPENHO", "ERRO TAG: (11)ANULACAOEMPENHO", "", true, false,
         "(12)CronogramaDesembolsoMensal"},
        {"(14)VencimentoEmpenho", "ADP_CCR_VENCIMENTOEMPENHO", "ERRO TAG: (14)VENCIMENTOEMPENHO",
         "(12)CronogramaDesembolsoMensal", true, true, "(15)InscricaoRPNaoProcessado"},
        {"(14)VencimentoEmpenho", "ADP_CCR_VENCIMENTOEMPENHO", "ERRO TAG: (14)VENCIMENTOEMPENHO", "", true,
         false, "(15)InscricaoRPNaoProcessado"},
        {"(15)InscricaoRPNaoProcessado", "ADP_CCR_RPNPROCESSADO", "ERRO TAG: (15)INSCRICAORPNAOPROCESSADO",
         "(14)VencimentoEmpenho", true, true, "(16)PagamentoEmpenho"},
        {"(15)InscricaoRPNaoProcessado", "ADP_CCR_RPNPROCESSADO", "ERRO TAG: (15)INSCRICAORPNAOPROCESSADO",
         "", true, false, "(16)PagamentoEmpenho"},
        {"(16)PagamentoEmpenho", "ADP_CCR_PAGEMPENHO", "ERRO TAG: (16)PAGAMENTOEMPENHO",
         "(15)InscricaoRPNaoProcessado", true, true, "(17)CancelamentoRP"},
        {"(16)PagamentoEmpenho", "ADP_CCR_PAGEMPENHO", "ERRO TAG: (16)PAGAMENTOEMPENHO", "", true, false,
         "(17)CancelamentoRP"},
        {"(17)CancelamentoRP", "ADP_CCR_CANCELRP", "ERRO TAG: (17)CANCELAMENTORP", "(16)PagamentoEmpenho",
         true, true, "(18)ArrecadacaoDiaria"},
        {"(17)CancelamentoRP", "ADP_CCR_CANCELRP", "ERRO TAG: (17)CANCELAMENTORP", "", true, false,
         "(18)ArrecadacaoDiaria"},
        {"(29)LiquidacaoEmpenho", "ADP_CCR_LIQUIDACAOEMPENHO", "ERRO TAG: (29)LIQUIDACAOEMPENHO",
         "(28)EmpenhoEmitido", true, true, "(30)OrgaoRecebedor"},
        // Kind 29 asks in its rows too.
        {"(29)LiquidacaoEmpenho", "ADP_CCR_LIQUIDACAOEMPENHO", "ERRO TAG: (29)LIQUIDACAOEMPENHO", "", true,
         true, "(30)OrgaoRecebedor"},
    };
    for (const Caso& c : casos) {
        const bool naPergunta = *c.anterior != '\0';
        SCOPED_TRACE(std::string(c.secao) + (naPergunta ? " antes das linhas" : " nas linhas"));
        // The month's stored row of the kind: a rebuild would replace it, a committed delete would leave
        // none.
        const std::string tabela = c.tabela;
        fixtures::RunScript(att_,
                            "DELETE FROM " + tabela + ";\nINSERT INTO " + tabela +
                                " (CODIGO, ENTIDADE_ZUNT, ENTIDADE_AUDESP, MES, EXERC, CONTACONTABIL, "
                                "NUMEROEMPENHO, ANOEMPENHO, SALDOINICIAL, NATINICIAL, MOVIMENTOCREDITO, "
                                "MOVIMENTODEBITO, SALDOFINAL, NATFINAL) VALUES (0, 1, 100, '03', '2011', "
                                "'292410199', '777', '2011', 7, 'C', 0, 0, 7, 'C');\n");
        const std::string guardadas = "SELECT ENTIDADE_ZUNT, CONTACONTABIL, NUMEROEMPENHO, SALDOFINAL FROM " +
                                      tabela + " ORDER BY CODIGO";
        const std::vector<std::string> antes = Tabela(guardadas);
        ASSERT_EQ(antes, std::vector<std::string>{"1|292410199|777|7.00"});

        bool pedido = false;
        Execucao e = Executa(3, 0, naPergunta ? CANCELA(c.anterior, pedido, true) : CANCELA(c.secao, pedido),
                             c.pergunta ? std::vector<ui::Button>{ui::Yes} : std::vector<ui::Button>{});
        ASSERT_TRUE(pedido);
        EXPECT_EQ(e.fim, FimMensal::Cancelada);
        EXPECT_EQ(e.Caixas("Operação cancelada pelo usuário!"), 1);
        EXPECT_FALSE(e.Escrito());
        EXPECT_EQ(Tabela(guardadas), antes);
        EXPECT_EQ(e.Caixas("Cancelar?"), c.pergunta ? 1 : 0);
        EXPECT_EQ(std::count(e.achados.begin(), e.achados.end(), c.tag), c.verificou ? 1 : 0)
            << ::testing::PrintToString(e.achados);
        // Met at its question the kind leaves no row in the log; met in its rows it has one.
        EXPECT_EQ(e.Imagem(c.secao) == -1, naPergunta);
        EXPECT_EQ(e.Imagem(c.seguinte), -1);
    }
}

TEST_F(EmpenhosTest, JointPackageWritesTheOtherEntitiesLoadedRowsAsStored) {
    fixtures::RunScript(att_, R"(
        INSERT INTO ADP_CCR_EMISSAOEMPENHO (CODIGO, ENTIDADE_ZUNT, ENTIDADE_AUDESP, MES, EXERC, CONTACONTABIL, ORGAO,
          UO, UE, FUNCAO, SUBFUNCAO, PROGRAMA, ACAO, CLASSIFICACAO, FONTERECURSOS, CODIGOAPLICACAO, NUMEROEMPENHO,
          ANOEMPENHO, TIPOEMPENHO, TIPOCREDOR, NUMEROCREDOR, REGIMEDESPESA, DESPESASEMLICITACAO, DESPESACOMLICITACAO,
          NUMEROLICITACAO, DATAEMISSAO, SALDOINICIAL, NATINICIAL, MOVIMENTOCREDITO, MOVIMENTODEBITO, SALDOFINAL,
          NATFINAL) VALUES (0, 3, 300, '03', '2011', '192410101', 300, 30, 31, '10', '301', '0002', '1001',
          '33903000', '02', NULL, '7', '2011', '02', '03', '777', '2', '5', '2', '3/2011', '2011-03-01', 0, 'D', 0,
          9, 9, 'D');
        INSERT INTO ADP_CCR_LIQUIDACAOEMPENHO (CODIGO, ENTIDADE_ZUNT, ENTIDADE_AUDESP, MES, EXERC, CONTACONTABIL,
          ORGAO, UO, UE, NUMEROEMPENHO, ANOEMPENHO, DATALIQUIDACAO, SALDOINICIAL, NATINICIAL, MOVIMENTOCREDITO,
          MOVIMENTODEBITO, SALDOFINAL, NATFINAL) VALUES (0, 3, 300, '03', '2011', '292410105', 300, NULL, 31, '8',
          '2011', '2011-03-04', 0, 'C', 4, 0, 4, 'C');
        -- The other entities' files of the month are there, as the joint package needs.
        INSERT INTO DESCRITOR VALUES ('2', '03', '2011', 'CORRENTE');
        INSERT INTO DESCRITOR VALUES ('3', '03', '2011', 'CORRENTE');
    )");
    Execucao e = Executa(3, 1);
    ASSERT_TRUE(e.Escrito()) << ::testing::PrintToString(e.achados);
    std::vector<std::string> esperado = kMarco;
    // A loaded row holding both bidding columns gives both children; an empty unit is written 0.
    esperado.insert(esperado.begin() + 10,
                    "LiquidacaoEmpenho gen:Orgao=300 gen:UO=0 gen:UE=31 gen:Numero=8 gen:Ano=2011 "
                    "DataLiquidacao=2011-03-04 ContaContabil=292410105 SaldoInicial=0.00 NatInicial=C "
                    "MovimentoCredito=4.00 MovimentoDebito=0.00 SaldoFinal=4.00 NatFinal=C");
    esperado.insert(esperado.begin(),
                    "EmissaoEmpenho gen:Orgao=300 gen:UO=30 gen:UE=31 Funcao=10 SubFuncao=301 Programa=0002 "
                    "Acao=1001 ClassificacaoDespesa=33903000 FonteRecursos=02 gen:Numero=7 gen:Ano=2011 "
                    "TipoEmpenho=02 gen:IdentificacaoEspecial@Tipo=03 gen:Numero=777 RegimeDespesa=2 "
                    "DespesaSemLicitacao=5 aux:CodigoComLicitacao=2 aux:NumeroLicitacao=3/2011 "
                    "DataEmissao=2011-03-01 ContaContabil=192410101 SaldoInicial=0.00 NatInicial=D "
                    "MovimentoCredito=0.00 MovimentoDebito=9.00 SaldoFinal=9.00 NatFinal=D");
    EXPECT_EQ(RegistrosEmpenho(e.arquivo), esperado);
    EXPECT_EQ(Valida(e.arquivo, "AUDESP_CONTASCORRENTES_2011_A"), std::vector<std::string>{});
    EXPECT_EQ(Tabela("SELECT ENTIDADE_ZUNT, NUMEROEMPENHO FROM ADP_CCR_EMISSAOEMPENHO ORDER BY CODIGO"),
              (std::vector<std::string>{"3|7", "1|1", "1|2"}));

    // The isolated package writes the own entity's rows only.
    EXPECT_EQ(RegistrosEmpenho(Executa(3, 0).arquivo), kMarco);
}

// The final closing leaves the budget controls (192, 292, ...) out of every kind; a liquidation on another
// account moves its closing entry.
TEST_F(EmpenhosTest, FinalClosingMovesTheClosingEntriesAndLeavesTheBudgetControlsOut) {
    fixtures::RunScript(
        att_, Lancamento(1001, "218810101", "2011-03-10", "0", "100", "'1'", "'2011-03-10'") +
                  Lancamento(1002, "218810101", "2011-12-31", "100", "0", "'1'", "'2011-03-10'", 34) +
                  Lancamento(1003, "292410105", "2011-12-31", "100", "0", "'1'", "'2011-03-10'", 34));
    ASSERT_TRUE(Executa(3).Escrito());
    Execucao e = Executa(14);
    ASSERT_TRUE(e.Escrito()) << ::testing::PrintToString(e.achados);
    // The year's balance up to the closing date opens (March's closing balance: no finding), the closing
    // entry is the movement.
    EXPECT_EQ(RegistrosEmpenho(e.arquivo),
              std::vector<std::string>{
                  "LiquidacaoEmpenho_14 " + kEntidade +
                  " gen:Numero=1 gen:Ano=2011 DataLiquidacao=2011-03-10 ContaContabil=218810101 "
                  "SaldoInicial=100.00 NatInicial=C MovimentoCredito=0.00 "
                  "MovimentoDebito=100.00 SaldoFinal=0.00 NatFinal=C"});
    EXPECT_TRUE(e.achados.empty()) << ::testing::PrintToString(e.achados);
    for (const std::string& secao : kSecoes) EXPECT_EQ(e.Imagem(secao), IMAGEM_GERADO) << secao;
    EXPECT_EQ(Valida(e.arquivo, "AUDESP_CONTASCORRENTES_14_2011_A"), std::vector<std::string>{});
}

// The closing period's check of zero accounts with detail lists the commitment issues of an account that adds
// up to zero, one line per current account with every value of its key.
TEST_F(EmpenhosTest, CommitmentIssuesOfAZeroAccountAreListedWithTheirWholeKeyInTheClosingPeriod) {
    const std::string colunas =
        "INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE, CODLO, NDOC, ANO_DOC, DATA_XML, "
        "CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, CDCATEC, FONGRUPO, VINGRUPO, VINCODIGO, TPEM_NDOC, "
        "FORN_TIPO, FORN_IDENT, REGIMEDESPESA, LICIT, NUMLIC) VALUES ";
    fixtures::RunScript(
        att_,
        "INSERT INTO CONPLA_TCE (BALCO, TITCO, D_C, TIPO, ESPECIFIC) VALUES ('192410109', 'EMPENHADO', 'D', "
        "'A', '(9)');\n" +
            colunas +
            "(1001, 1, '192410109', '2011-03-10', 10, 0, 4, '020101', '7', 2011, '2011-03-10', '04', '122', "
            "'0001', '2001', '3.3.90.30.01', '01', '110', '000', '1', '1', '11.111.111/0001-11', '1', '1', "
            "'10/2011');\n" +
            colunas +
            "(1002, 1, '192410109', '2011-03-11', 0, 10, 4, '020101', '8', 2011, '2011-03-11', '04', '122', "
            "'0001', '2001', '3.3.90.30.01', '01', '110', '000', '1', '2', '123.456.789-00', '1', '5', NULL);\n");
    Execucao e = Executa(13);
    fixtures::RunScript(att_, "DELETE FROM CONPLA_TCE WHERE BALCO = '192410109';");
    const std::string conta = "CONTA CORRENTE: UG: 1; CONTA CONTÁBIL: 192410109; EMPENHO: ";
    const std::string chave =
        "; ORGÃO: 100; UO: 10; UE: 11; FUNÇÃO: 04; SUBFUNÇÃO: 122; PROGRAMA: 0001; PROJATIV: 2001; CATEC: "
        "3.3.90.30.01; FONTE: 01; VINCULO: 110.000; DATA: ";
    EXPECT_TRUE(e.Bloco({"", kIgual97, "ERRO TAG: (9)EMISSAOEMPENHO ",
                         "OBS: OS DETALHAMENTOS ABAIXO DEVEM SER ZERADOS ", "",
                         conta +
                             "7; ANO: 2011; TIPO EMP.: 1; LICIT: 1; NUMLIC: 10/2011; REGIME: 1; TIPO FORNEC: "
                             "1; FORNECEDOR: 11.111.111/0001-11" +
                             chave + "10/03/2011 == SALDO: 10",
                         conta +
                             "8; ANO: 2011; TIPO EMP.: 1; LICIT: 5; NUMLIC: ; REGIME: 1; TIPO FORNEC: 2; "
                             "FORNECEDOR: 123.456.789-00" +
                             chave + "11/03/2011 == SALDO: -10",
                         "", "SOLUÇÃO: ENTRE NO MÓDULO DIÁRIO AUDESP, CLIQUE NO MENU \"LANÇAMENTO FINAL\", ",
                         "EM SEGUIDA NA OPÇÃO \"AJUSTE DE DETALHAMENTO NO 13º <TODOS>\" ",
                         "E EFETUE OS ACERTOS", kIgual97, ""}))
        << ::testing::PrintToString(e.achados);
    EXPECT_EQ(e.Imagem("(9)EmissãoEmpenho"), IMAGEM_ERRO);
    EXPECT_TRUE(e.Escrito());
}

// A store the database refuses: the kind's line, its row of the log with findings, none of its records in the
// file (the other kinds' are written), and the month's rows stored before stay as they were.
TEST_F(EmpenhosTest, FailedStoreOfACommitmentKindIsToldAndKeepsItsStoredRowsOfTheMonth) {
    const GravacaoRecusada casos[] = {
        {"(9)EmissãoEmpenho", "ADP_CCR_EMISSAOEMPENHO", "EmissaoEmpenho",
         "EMISSAOEMPENHO(9): ERRO AO GRAVAR A TABELA DE EMISSÃO DE EMPENHO (ADP_CCR_EMISSAOEMPENHO)!"},
        {"(14)VencimentoEmpenho", "ADP_CCR_VENCIMENTOEMPENHO", "VencimentoEmpenho",
         "VENCIMENTOEMPENHO (14): ERRO AO GRAVAR A TABELA DE VENCIMENTO DE EMPENHO "
         "(ADP_CCR_VENCIMENTOEMPENHO)!"},
    };
    for (const GravacaoRecusada& c : casos)
        CONFERE_GRAVACAO_RECUSADA(
            att_, c,
            "CONTACONTABIL, NUMEROEMPENHO, SALDOINICIAL, MOVIMENTOCREDITO, MOVIMENTODEBITO, SALDOFINAL",
            [this] { return Executa(3); });
}

}  // namespace
