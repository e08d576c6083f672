// Kinds 19 to 25 and 30 to 34 of the Contas Correntes file (advances, agreements, contracts, receiving and
// granting bodies, pension transfers, transfer schedules) on a journal of their own: records and the order of
// their children, opening balances from the stored earlier month, blank key values and their messages, the
// comparison's messages, the joint package's loaded rows, cancel.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "Exercicio.h"

namespace {

using namespace contas_correntes_teste;
namespace fs = std::filesystem;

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

// Columns of every entry below: CODIGO, SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE and the kind's own.
const char* kLancamentos = R"(
    INSERT INTO CONDIA_TCE (CODIGO, SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE, NUMCONV, ANO_CONV, FORN_TIPO, FORN_IDENT, DATA_XML) VALUES (101, 101, 1, '113110101', '2011-02-10', 100, 0, 4, '15', '2010', '1', '11.111.111/0001-11', '2011-02-10');
    INSERT INTO CONDIA_TCE (CODIGO, SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE, NUMCONV, ANO_CONV, FORN_TIPO, FORN_IDENT, DATA_XML) VALUES (102, 102, 1, '113110101', '2011-03-05', 40, 0, 4, '15', '2010', '01', '11.111.111/0001-11', '2011-03-05');
    INSERT INTO CONDIA_TCE (CODIGO, SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE, NUMCONV, ANO_CONV, FORN_TIPO, FORN_IDENT, DATA_XML) VALUES (103, 103, 1, '113110101', '2011-03-06', 0, 30, 4, '15', '2010', '01', '11.111.111/0001-11', '2011-02-10');
    INSERT INTO CONDIA_TCE (CODIGO, SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE, NUMCONV, ANO_CONV, FORN_TIPO, FORN_IDENT, DATA_XML) VALUES (104, 104, 1, '113110101', '2011-03-07', 10, 0, 4, '16', '2011', '3', 'X9', '2011-03-07');
    INSERT INTO CONDIA_TCE (CODIGO, SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE, NUMCONV, ANO_CONV, FORN_TIPO, FORN_IDENT, DATA_XML) VALUES (111, 111, 1, '213110101', '2011-03-08', 0, 50, 4, '20', '2011', '2', '123.456.789-00', '2011-03-08');
    INSERT INTO CONDIA_TCE (CODIGO, SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE, NUMCONV, ANO_CONV, FORN_TIPO, FORN_IDENT, DATA_XML) VALUES (121, 121, 1, '113120101', '2011-03-09', 25, 0, 4, '21', '2011', '4', '999', '2011-03-09');
    INSERT INTO CONDIA_TCE (CODIGO, SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE, NUMCONTRATO, ANO_CONTRATO, FORN_TIPO, FORN_IDENT) VALUES (131, 131, 1, '213120101', '2011-02-11', 0, 500, 4, '7', '2011', '1', '22.222.222/0001-22');
    INSERT INTO CONDIA_TCE (CODIGO, SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE, NUMCONTRATO, ANO_CONTRATO, FORN_TIPO, FORN_IDENT) VALUES (132, 132, 1, '213120101', '2011-03-12', 200, 0, 4, '7', '2011', '01', '22.222.222/0001-22');
    INSERT INTO CONDIA_TCE (CODIGO, SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE, ORGAORECEBEDOR) VALUES (141, 141, 1, '113130101', '2011-03-13', 60, 0, 4, '5');
    INSERT INTO CONDIA_TCE (CODIGO, SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE, ORGAORECEBEDOR) VALUES (142, 142, 1, '113130101', '2011-03-14', 15, 0, 4, '6');
    INSERT INTO CONDIA_TCE (CODIGO, SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE, ORGAOCONCESSOR) VALUES (151, 151, 1, '113140101', '2011-03-15', 80, 0, 4, '9');
    INSERT INTO CONDIA_TCE (CODIGO, SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE, CODLO, UO, NDOC, ANO_DOC, FORN_TIPO, FORN_IDENT, DATA_XML, AD_PERIODO) VALUES (161, 161, 1, '113150101', '2011-02-15', 300, 0, 4, '010203', NULL, '45', 2011, '2', '123.456.789-00', '2011-02-15', 30);
    INSERT INTO CONDIA_TCE (CODIGO, SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE, CODLO, UO, NDOC, ANO_DOC, FORN_TIPO, FORN_IDENT, DATA_XML, AD_PERIODO) VALUES (162, 162, 1, '113150101', '2011-03-16', 0, 100, 4, '010203', NULL, '45', 2011, '2', '123.456.789-00', '2011-02-15', 30);
    INSERT INTO CONDIA_TCE (CODIGO, SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE, CODLO, UO, NDOC, ANO_DOC, FORN_TIPO, FORN_IDENT, DATA_XML, AD_PERIODO) VALUES (163, 163, 1, '113150101', '2011-03-17', 50, 0, 4, '010203', 77, '45', 2011, '2', '123.456.789-00', '2011-03-17', 60);
    INSERT INTO CONDIA_TCE (CODIGO, SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE, CODLO, UO, NDOC, ANO_DOC, FORN_TIPO, FORN_IDENT, DATA_XML, AD_PERIODO) VALUES (171, 171, 1, '113160101', '2011-03-18', 80, 0, 4, '010203', NULL, '45', 2011, '2', '123.456.789-00', '2011-03-18', 30);
    INSERT INTO CONDIA_TCE (CODIGO, SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE, CODLO, UO, NDOC, ANO_DOC, FORN_TIPO, FORN_IDENT, DATA_XML, AD_PERIODO) VALUES (181, 181, 1, '113170101', '2011-03-19', 0, 20, 4, '010203', NULL, '45', 2011, '2', '123.456.789-00', '2011-03-19', 30);
    INSERT INTO CONDIA_TCE (CODIGO, SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, FONGRUPO, VINGRUPO, VINCODIGO) VALUES (191, 191, 1, '213130101', '2011-03-20', 0, 500, 4, '09', '272', '0001', '2001', '1', '001', '00');
    INSERT INTO CONDIA_TCE (CODIGO, SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, FONGRUPO, VINGRUPO, VINCODIGO) VALUES (192, 192, 1, '213130101', '2011-03-21', 0, 30, 4, '09', '272', '0001', '2001', '01', '001', '000');
    INSERT INTO CONDIA_TCE (CODIGO, SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, FONGRUPO, VINGRUPO, VINCODIGO) VALUES (193, 193, 1, '213130101', '2011-03-21', 0, 10, 4, '09', '272', '0001', '2001', '01', '100', '01');
    INSERT INTO CONDIA_TCE (CODIGO, SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE, ORGAOCONCESSOR, ORGAORECEBEDOR, FONGRUPO, MES, VINGRUPO, VINCODIGO) VALUES (201, 201, 1, '113180101', '2011-03-22', 70, 0, 4, '1', '2', '01', '3', NULL, NULL);
    INSERT INTO CONDIA_TCE (CODIGO, SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE, ORGAOCONCESSOR, ORGAORECEBEDOR, FONGRUPO, MES, VINGRUPO, VINCODIGO) VALUES (202, 202, 1, '113180101', '2011-03-22', 5, 0, 4, '1', '2', '01', '3', '999', '999');
    INSERT INTO CONDIA_TCE (CODIGO, SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE, ORGAOCONCESSOR, ORGAORECEBEDOR, FONGRUPO, MES, VINGRUPO, VINCODIGO) VALUES (203, 203, 1, '113180101', '2011-03-23', 9, 0, 4, '1', '2', '01', '03', '110', '000');
    INSERT INTO CONDIA_TCE (CODIGO, SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE, ORGAOCONCESSOR, ORGAORECEBEDOR, FONGRUPO, MES, VINGRUPO, VINCODIGO, CODCONTRIBUICAO, ANO_DOC) VALUES (211, 211, 1, '213140101', '2011-03-24', 0, 40, 4, '1', '2', '01', '3', '110', '000', NULL, 2011);
    INSERT INTO CONDIA_TCE (CODIGO, SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE, ORGAOCONCESSOR, ORGAORECEBEDOR, FONGRUPO, MES, VINGRUPO, VINCODIGO, CODCONTRIBUICAO, ANO_DOC) VALUES (212, 212, 1, '213140101', '2011-03-24', 0, 6, 4, '1', '2', '01', '3', '110', '000', NULL, 2009);
    INSERT INTO CONDIA_TCE (CODIGO, SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE, ORGAOCONCESSOR, ORGAORECEBEDOR, FONGRUPO, MES, VINGRUPO, VINCODIGO, CODCONTRIBUICAO, ANO_DOC) VALUES (213, 213, 1, '213140101', '2011-03-24', 0, 4, 4, '1', '2', '01', '3', '110', '000', '04', 2010);
)";

const char* kTabelas[] = {"ADP_CCR_CONCESSAOCONVENIO", "ADP_CCR_RECEBCONVENIO",  "ADP_CCR_QUITACAOCONVENIO",
                          "ADP_CCR_CONTRATOS",         "ADP_CCR_ORGAORECEBEDOR", "ADP_CCR_ORGAOCONCESSOR"};

class ContasCorrentesIIITest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        inst_ = new fixtures::Installation(2011);
        fb::Attachment att = inst_->Connect();
        fixtures::RunScript(att, kCadastros);
        fixtures::RunScript(att, kContas);
        fixtures::RunScript(att, kLancamentos);
        saida_ = PREPARA_SAIDA(*inst_);
    }
    static void TearDownTestSuite() { delete inst_; }

    void SetUp() override {
        att_ = inst_->Connect();
        std::string limpa =
            "DELETE FROM DESCRITOR; DELETE FROM CONDIA_TCE WHERE CODIGO >= 1000; UPDATE CADCLI SET "
            "CONSIDERA_ANOANT = 'N', SEMXML = 'S', TRAVADIARIO = NULL, VINC_AUDESP = 'S';";
        for (const char* t : kTabelas) limpa += std::string(" DELETE FROM ") + t + ";";
        fixtures::RunScript(att_, limpa);
        fs::remove_all(saida_);
        fs::create_directories(saida_);
    }

    RodadaCC Executa(int mes, int pacote = 0, std::function<void(LogGravado&)> aoProcessar = {},
                     std::vector<ui::Button> respostas = {}) {
        return RODA_CONTAS_CORRENTES(*inst_, saida_, mes, pacote, std::move(aoProcessar),
                                     std::move(respostas));
    }
    std::vector<std::string> Tabela(const std::string& sql) { return Linhas(att_, sql); }
    // The file's records of one element.
    static std::vector<std::string> DoTipo(const RodadaCC& r, const std::string& elemento) {
        std::vector<std::string> t;
        for (const std::string& s : Registros(r.arquivo))
            if (s.rfind(elemento + " ", 0) == 0) t.push_back(s);
        return t;
    }

    static fixtures::Installation* inst_;
    static std::string saida_;
    fb::Attachment att_;
};
fixtures::Installation* ContasCorrentesIIITest::inst_;
std::string ContasCorrentesIIITest::saida_;

std::string Movimento(const char* si, const char* ni, const char* c, const char* d, const char* sf,
                      const char* nf) {
    return std::string(" SaldoInicial=") + si + " NatInicial=" + ni + " MovimentoCredito=" + c +
           " MovimentoDebito=" + d + " SaldoFinal=" + sf + " NatFinal=" + nf;
}

TEST_F(ContasCorrentesIIITest, MarchOpensWithFebruarysStoredClosingEveryRecordInItsKindsOrder) {
    RodadaCC fev = Executa(2);
    ASSERT_TRUE(fev.Escrito()) << ::testing::PrintToString(fev.achados);
    EXPECT_EQ(
        DoTipo(fev, "ConcessaoConvenios"),
        (std::vector<std::string>{
            "ConcessaoConvenios Entidade=100 gen:CNPJ@Tipo=01 gen:Numero=11.111.111/0001-11 gen:Numero=15 "
            "gen:Ano=2010 DataConcessao=2011-02-10 ContaContabil=113110101" +
            Movimento("0.00", "D", "0.00", "100.00", "100.00", "D")}));
    RodadaCC mar = Executa(3);
    ASSERT_TRUE(mar.Escrito());
    // Every opening balance equals February's stored closing: no finding at all.
    EXPECT_TRUE(fev.achados.empty()) << ::testing::PrintToString(fev.achados);
    EXPECT_TRUE(mar.achados.empty()) << ::testing::PrintToString(mar.achados);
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
    const std::string servidor = " gen:CPF@Tipo=02 gen:Numero=123.456.789-00 ";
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
    EXPECT_EQ(Registros(mar.arquivo), esperado);
    EXPECT_EQ(Valida(mar.arquivo, "AUDESP_CONTASCORRENTES_2011_A"), std::vector<std::string>{});
    EXPECT_EQ(
        Tabela("SELECT TIPOCREDOR, NUMEROCREDOR, NUMEROCONVENIO, ANOCONVENIO, DATACONCESSAO, SALDOFINAL "
               "FROM ADP_CCR_CONCESSAOCONVENIO WHERE MES = '03' ORDER BY CODIGO")
            .size(),
        3u);
}

}  // namespace
