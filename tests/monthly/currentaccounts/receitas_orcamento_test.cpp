// The Contas Correntes step of the monthly run for the revenue, budget, schedule and loan kinds (4 to 8, 12,
// 18, 26, 27 and 35) on an exercise of their own: the records, the stored rows and the findings of each kind,
// with the switches of the client that change their keys.
//
// The exercise 2011 of entity 1 (AUDESP code 100): the registers of Exercicio.h, a revenue chart (accounts
// "4...") and an expense chart (accounts "3...") for the code mappers, a budget unit 01.02 (code 20) and an
// executing unit 010203 (code 30), and one account per kind. The journal's entries of March (and a few of
// January and April) are listed with each kind's test; the revenue module's entries match the journal's
// revenue movement of each month, so that the cross-check of kind 18 is clean.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>

#include "Exercicio.h"
#include "common/LogGeracao.h"
#include "database/TDM.h"
#include "monthly/Mensais.h"
#include "monthly/currentaccounts/ContasCorrentes.h"
#include "monthly/currentaccounts/TipoContaCorrente.h"
#include "platform/ui/UserInterface.h"

namespace {

using namespace contas_correntes_teste;
namespace fs = std::filesystem;

const char* kPlanoReceitasOrcamento = R"(
    INSERT INTO CONPLA_TCE (BALCO, TITCO, D_C, TIPO, ESPECIFIC) VALUES ('400000000', 'RECEITAS', 'C', 'S', NULL);
    INSERT INTO CONPLA_TCE (BALCO, TITCO, D_C, TIPO, ESPECIFIC) VALUES ('411120000', 'RECEITA', 'C', 'S', NULL);
    INSERT INTO CONPLA_TCE (BALCO, TITCO, D_C, TIPO, ESPECIFIC) VALUES ('412200000', 'CONTRIBUICOES', 'C', 'A', NULL);
    INSERT INTO CONPLA_TCE (BALCO, TITCO, D_C, TIPO, ESPECIFIC) VALUES ('491110000', 'DEDUCOES', 'D', 'A', '(4)');
    INSERT INTO CONPLA_TCE (BALCO, TITCO, D_C, TIPO, ESPECIFIC) VALUES ('300000000', 'DESPESAS', 'D', 'S', NULL);
    INSERT INTO CONPLA_TCE (BALCO, TITCO, D_C, TIPO, ESPECIFIC) VALUES ('331901100', 'VENCIMENTOS', 'D', 'S', NULL);
    INSERT INTO CONPLA_TCE (BALCO, TITCO, D_C, TIPO, ESPECIFIC) VALUES ('331901101', 'VENCIMENTOS CIVIS', 'D', 'A', NULL);
    INSERT INTO CONPLA_TCE (BALCO, TITCO, D_C, TIPO, ESPECIFIC) VALUES ('333903900', 'SERVICOS', 'D', 'A', NULL);
    INSERT INTO CONPLA_TCE (BALCO, TITCO, D_C, TIPO, ESPECIFIC) VALUES ('521110100', 'RECEITA A ARRECADAR', 'D', 'A', '(5)');
    INSERT INTO CONPLA_TCE (BALCO, TITCO, D_C, TIPO, ESPECIFIC) VALUES ('521120100', 'PREVISAO', 'D', 'A', '(6)');
    INSERT INTO CONPLA_TCE (BALCO, TITCO, D_C, TIPO, ESPECIFIC) VALUES ('522110100', 'DOTACAO', 'D', 'A', '(7)');
    INSERT INTO CONPLA_TCE (BALCO, TITCO, D_C, TIPO, ESPECIFIC) VALUES ('522120100', 'ALTERACAO', 'D', 'A', '(8)');
    INSERT INTO CONPLA_TCE (BALCO, TITCO, D_C, TIPO, ESPECIFIC) VALUES ('295110100', 'CONTROLE', 'C', 'A', '(7)');
    INSERT INTO CONPLA_TCE (BALCO, TITCO, D_C, TIPO, ESPECIFIC) VALUES ('295120100', 'CONTROLE', 'C', 'A', '(7)');
    INSERT INTO CONPLA_TCE (BALCO, TITCO, D_C, TIPO, ESPECIFIC) VALUES ('522130100', 'CRONOGRAMA', 'D', 'A', '(12)');
    INSERT INTO CONPLA_TCE (BALCO, TITCO, D_C, TIPO, ESPECIFIC) VALUES ('621310100', 'ARRECADACAO', 'C', 'A', '(18)');
    INSERT INTO CONPLA_TCE (BALCO, TITCO, D_C, TIPO, ESPECIFIC) VALUES ('622110100', 'PRE-EMPENHO', 'C', 'A', '(26)');
    INSERT INTO CONPLA_TCE (BALCO, TITCO, D_C, TIPO, ESPECIFIC) VALUES ('622130100', 'UTILIZADA', 'C', 'A', '(27)');
    INSERT INTO CONPLA_TCE (BALCO, TITCO, D_C, TIPO, ESPECIFIC) VALUES ('222110100', 'ARO', 'C', 'A', '(35)');
    INSERT INTO TABORGAO (PODER, ORGAO, NOME, CODAUDESP) VALUES ('01', '02', 'SECRETARIA', 20);
    INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, NOME, CODAUDESP, CODLO) VALUES ('01', '02', '03', 'DEPARTAMENTO', 30, '010203');
    INSERT INTO RECDIS (EMPRESA, FICHA, EXTRA) VALUES (1, 1, 'N');
    INSERT INTO FONGRUPO (FONGRUPO, NOME) VALUES ('5', 'VINCULADOS (ANTIGO)');
    INSERT INTO FONGRUPO (FONGRUPO, NOME) VALUES ('05', 'VINCULADOS');
    INSERT INTO RECEIT (FICHA, DTLAN, VAREC) VALUES (1, '2011-01-10', 40);
    INSERT INTO RECEIT (FICHA, DTLAN, VAREC) VALUES (1, '2011-03-05', 136);
)";

// The journal of the kinds, by account: kind 4 on 411120100 and 491110000 (1xx), kind 5 on 521110100 (2xx),
// 6 on 521120100 (3xx), 7 on 522110100 (4xx), 8 on 522120100 (5xx), 12 on 522130100 (6xx), 18 on 621310100
// (7xx), 26 on 622110100 (8xx), 27 on 622130100 (90x), 35 on 222110100 (95x).
const char* kDiarioReceitas = R"(
    INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE, CODRE) VALUES (101, 1, '411120100', '2011-03-05', 0, 100, 4, '11120100');
    INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE, CODRE) VALUES (102, 1, '411120100', '2011-03-06', 0, 50, 4, '11120101');
    INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE, CODRE) VALUES (103, 1, '491110000', '2011-03-07', 10, 0, 4, '9.1.1.1.00.00');
    INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE, CODRE) VALUES (104, 1, '491110000', '2011-04-02', 5, 0, 4, '9.1.1.1.00.01');
    INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE, CODRE) VALUES (105, 1, '411120100', '2011-01-10', 0, 40, 4, '11120100');
    INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE, CODRE) VALUES (106, 1, '491110000', '2011-03-08', 4, 0, 4, '91110001');
    INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE, CODRE, FONGRUPO, VINGRUPO, VINCODIGO) VALUES (201, 1, '521110100', '2011-01-15', 300, 0, 4, '11120100', '01', '110', '000');
    INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE, CODRE, FONGRUPO, VINGRUPO, VINCODIGO) VALUES (202, 1, '521110100', '2011-03-10', 0, 120, 4, '11120100', '1', '110', '000');
    INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE, CODRE, FONGRUPO, VINGRUPO, VINCODIGO) VALUES (203, 1, '521110100', '2011-03-11', 0, 30, 4, '11120100', '01', NULL, NULL);
    INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE, CODRE, FONGRUPO, VINGRUPO, VINCODIGO) VALUES (204, 1, '521110100', '2011-03-12', 10, 0, 4, '11120100', '01', '001', '000');
    INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE, CODRE, FONGRUPO, VINGRUPO, VINCODIGO, MES) VALUES (301, 1, '521120100', '2011-03-01', 1000, 0, 4, '11120100', '01', '110', '000', '03');
    INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE, CODRE, FONGRUPO, VINGRUPO, VINCODIGO, MES) VALUES (302, 1, '521120100', '2011-03-01', 500, 0, 4, '11120100', '01', '110', '000', '4');
    INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE, CODLO, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, CDCATEC, FONGRUPO, VINGRUPO, VINCODIGO, UO) VALUES (401, 1, '522110100', '2011-03-03', 200, 0, 4, '010203', '04', '122', '0001', '2001', '3.1.90.11.01', '01', '110', '000', NULL);
    INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE, CODLO, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, CDCATEC, FONGRUPO, VINGRUPO, VINCODIGO, UO) VALUES (402, 1, '522110100', '2011-03-04', 100, 0, 4, '010203', '04', '122', '0001', '2001', '3.1.90.11.02', '01', '110', '000', NULL);
    INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE, CODLO, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, CDCATEC, FONGRUPO, VINGRUPO, VINCODIGO, UO) VALUES (403, 1, '522110100', '2011-03-05', 50, 0, 4, '010203', '04', '122', '0001', '2001', '3.1.90.11.01', '01', '110', '000', 21);
    INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE, CODLO, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, CDCATEC, FONGRUPO, VINGRUPO, VINCODIGO, DATA_XML) VALUES (501, 1, '522120100', '2011-03-03', 0, 80, 4, '010203', '04', '122', '0001', '2001', '3.1.90.11.01', '01', '110', '000', '2011-03-01');
    INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE, CODLO, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, CDCATEC, FONGRUPO, VINGRUPO, VINCODIGO, DATA_XML) VALUES (502, 1, '522120100', '2011-03-08', 0, 20, 4, '010203', '04', '122', '0001', '2001', '3.1.90.11.01', '01', '110', '000', '2011-03-07');
    INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE, CODLO, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, CDCATEC, FONGRUPO, VINGRUPO, VINCODIGO, DATA_XML) VALUES (503, 1, '522120100', '2011-03-09', 0, 5, 4, '010203', '04', '122', '0001', '2001', '3.1.90.11.02', '01', '110', '000', '2011-03-01');
    INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE, CODLO, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, CDCATEC, FONGRUPO, VINGRUPO, VINCODIGO, DATA_XML) VALUES (504, 1, '522120100', '2011-01-20', 0, 3, 4, '010203', '04', '122', '0001', '2001', '3.1.90.11.01', '01', '110', '000', '2011-03-01');
    INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE, FONGRUPO, VINGRUPO, VINCODIGO, GRUPO_DES, MES) VALUES (601, 1, '522130100', '2011-03-01', 100, 0, 4, '01', '110', '000', '03', '03');
    INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE, FONGRUPO, VINGRUPO, VINCODIGO, GRUPO_DES, MES) VALUES (602, 1, '522130100', '2011-03-01', 100, 0, 4, '01', '110', '000', '3', '4');
    INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE, FONGRUPO, VINGRUPO, VINCODIGO, CODRE, DATA_XML) VALUES (701, 1, '621310100', '2011-03-03', 0, 60, 4, '5', '110', '000', '11120100', '2011-03-03');
    INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE, FONGRUPO, VINGRUPO, VINCODIGO, CODRE, DATA_XML) VALUES (702, 1, '621310100', '2011-03-17', 0, 40, 4, '05', '110', '000', '11120100', '2011-03-17');
    INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE, FONGRUPO, VINGRUPO, VINCODIGO, CODRE, DATA_XML) VALUES (703, 1, '621310100', '2011-03-17', 0, 1, 4, '5', '001', '000', '11120100', '2011-03-17');
    INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE, CODLO, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, CDCATEC, FONGRUPO, VINGRUPO, VINCODIGO, PROCESSO, DATA_XML) VALUES (801, 1, '622110100', '2011-03-02', 0, 0, 4, '010203', '04', '122', '0001', '2001', '3.1.90.11.01', '1', '110', '000', '12/2011', '2011-03-02');
    INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE, CODLO, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, CDCATEC, FONGRUPO, VINGRUPO, VINCODIGO, PROCESSO, DATA_XML) VALUES (802, 1, '622110100', '2011-03-03', 70, 0, 4, '010203', '04', '122', '0001', '2001', '3.1.90.11.01', '01', '110', '000', '13/2011', '2011-03-03');
    INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE, CODLO, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, CDCATEC, FONGRUPO, VINGRUPO, VINCODIGO) VALUES (901, 1, '622130100', '2011-03-04', 90, 0, 4, '010203', '04', '122', '0001', '2001', '3.1.90.11.01', '1', '110', '000');
    INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE, FONGRUPO, VINGRUPO, VINCODIGO, NUMCONTRATO, ANO_CONTRATO, FORN_TIPO, FORN_IDENT, DATA_XML) VALUES (951, 1, '222110100', '2011-03-05', 0, 500, 4, '01', '110', '000', '7', '2011', '1', '11.111.111/0001-11', '2011-03-05');
    INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE, FONGRUPO, VINGRUPO, VINCODIGO, NUMCONTRATO, ANO_CONTRATO, FORN_TIPO, FORN_IDENT, DATA_XML) VALUES (952, 1, '222110100', '2011-03-06', 0, 100, 4, '01', '110', '000', '7', '2011', '4', 'X9', '2011-03-06');
)";

// What a run left: how it ended, the file, the findings (without those of the kinds not generated yet), the
// log and the messages.
using Execucao = RodadaCC;

class ReceitasOrcamentoTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        inst_ = new fixtures::Installation(2011);
        fb::Attachment att = inst_->Connect();
        fixtures::RunScript(att, kCadastros);
        fixtures::RunScript(att, kPlanoReceitasOrcamento);
        fixtures::RunScript(att, kDiarioReceitas);
        // The database refuses this revenue code (a rewrite that fails half-way).
        fixtures::RunScript(att,
                            "ALTER TABLE CONDIA_TCE ADD CONSTRAINT CK_CODRE_RECUSADO CHECK (CODRE IS NULL OR "
                            "CODRE <> '91110002');");
        // Every change of the journal's lock, with the number of March's codes still to be rewritten (dotted
        // or ten characters long) as the change is made.
        fixtures::RunScript(att, R"(
            CREATE TABLE TRAVAS_VISTAS (ORDEM INTEGER, TRAVA VARCHAR(10), PENDENTES INTEGER);
            CREATE SEQUENCE SEQ_TRAVAS_VISTAS;
            SET TERM ^ ;
            CREATE TRIGGER TR_TRAVAS_VISTAS FOR CADCLI AFTER UPDATE AS BEGIN
              IF (NEW.TRAVADIARIO IS DISTINCT FROM OLD.TRAVADIARIO) THEN
                INSERT INTO TRAVAS_VISTAS VALUES (NEXT VALUE FOR SEQ_TRAVAS_VISTAS,
                  CAST(NEW.TRAVADIARIO AS VARCHAR(10)),
                  (SELECT COUNT(*) FROM CONDIA_TCE WHERE DATAE <= '2011-03-31' AND
                    (CODRE LIKE '%.%' OR CHAR_LENGTH(CODRE) >= 10)));
            END^
            SET TERM ; ^
        )");
        fixtures::RunScript(att, RECUSA_GRAVACAO({"ADP_CCR_IDENTRECEITA", "ADP_CCR_DOTACAOORC"}));
        att.Close();
        PREPARA_SAIDA(*inst_);
    }
    static void TearDownTestSuite() { delete inst_; }

    void SetUp() override {
        att_ = inst_->Connect();
        std::string limpa =
            "UPDATE CADCLI SET VINC_AUDESP = 'S', VINC_PREVRECORC_AUDESP = NULL, "
            "VINC_CRODES_AUDESP = NULL, CONVERSAO_DIARIO = 'N', SEMXML = 'S', TRAVADIARIO = NULL; "
            "DELETE FROM CONDIA_TCE WHERE SEQUENCIA >= 1000; DELETE FROM DESCRITOR; "
            // the revenue module as the exercise has it (a test adds a collection)
            "DELETE FROM RECEIT WHERE NOT (FICHA = 1 AND DTLAN IN ('2011-01-10', '2011-03-05'));";
        for (int tipo : {4, 5, 6, 7, 8, 12, 18, 26, 27, 35})
            limpa += " DELETE FROM " + std::string(TABELA_CONTA_CORRENTE(tipo)) + ";";
        fixtures::RunScript(att_, limpa);
        // The journal's codes as the exercise has them (a run rewrites the dotted ones).
        fixtures::RunScript(att_, R"(
            UPDATE CONDIA_TCE SET CODRE = '9.1.1.1.00.00' WHERE SEQUENCIA = 103;
            UPDATE CONDIA_TCE SET CODRE = '9.1.1.1.00.01' WHERE SEQUENCIA = 104;
        )");
    }

    static std::string Saida() { return (inst_->Dir().Path() / "xml").string() + "/"; }

    Execucao Executa(int mes, std::function<void(LogGravado&)> aoProcessar = {},
                     std::vector<ui::Button> respostas = {}) {
        return RODA_CONTAS_CORRENTES(*inst_, Saida(), mes, 0, std::move(aoProcessar), std::move(respostas));
    }

    // January and February first: March compares its opening balances with February's stored rows.
    Execucao Marco() {
        Executa(1);
        Executa(2);
        return Executa(3);
    }

    std::vector<std::string> Tabela(const std::string& sql) { return Linhas(att_, sql); }
    static fixtures::Installation* inst_;
    fb::Attachment att_;
};
fixtures::Installation* ReceitasOrcamentoTest::inst_;

bool Contem(const std::vector<std::string>& v, const std::string& s) {
    return std::find(v.begin(), v.end(), s) != v.end();
}

TEST_F(ReceitasOrcamentoTest, RevenueIdentifiersMapTheirCodesAndRewriteTheDottedOnesOfThePeriod) {
    Executa(1);
    Executa(2);
    // The rewrite lifts the journal's lock and puts it back.
    fixtures::RunScript(att_, "UPDATE CADCLI SET TRAVADIARIO = '2011-03-31';");
    Execucao e = Executa(3);
    ASSERT_TRUE(fs::exists(e.arquivo));
    EXPECT_TRUE(e.achados.empty()) << ::testing::PrintToString(e.achados);
    EXPECT_EQ(e.Imagem("(4)IdentificadorReceitas"), IMAGEM_GERADO);
    // January's collection is the opening balance. 9.1.1.1.00.00 (rewritten to 91110000) and 91110001 are
    // one classification: one current account, the amounts summed.
    EXPECT_EQ(e.De("IdentificadorReceitas"),
              (std::vector<std::string>{
                  "IdentificadorReceitas Entidade=100 ClassificacaoEconomicaReceita=11120100 "
                  "ContaContabil=411120100 SaldoInicial=40.00 NatInicial=C MovimentoCredito=150.00 "
                  "MovimentoDebito=0.00 SaldoFinal=190.00 NatFinal=C",
                  "IdentificadorReceitas Entidade=100 ClassificacaoEconomicaReceita=91110000 "
                  "ContaContabil=491110000 SaldoInicial=0.00 NatInicial=C MovimentoCredito=0.00 "
                  "MovimentoDebito=14.00 SaldoFinal=14.00 NatFinal=D"}));
    // The dotted code of the period is rewritten in the journal; April's keeps its form until April's run.
    EXPECT_EQ(Tabela("SELECT CODRE FROM CONDIA_TCE WHERE SEQUENCIA IN (103, 104) ORDER BY SEQUENCIA"),
              (std::vector<std::string>{"91110000", "9.1.1.1.00.01"}));
    EXPECT_EQ(Tabela("SELECT CAST(TRAVADIARIO AS VARCHAR(10)) FROM CADCLI"),
              std::vector<std::string>{"2011-03-31"});
    // The month's file holds every kind of the exercise and is valid.
    for (const char* elemento :
         {"IdentificadorReceitas", "ReceitaArrecadar", "PrevisaoReceitaOrcamentaria", "DotacaoOrcamentaria",
          "AlteracaoDotacaoOrcamentaria", "CronogramaDesembolsoMensal", "ArrecadacaoDiaria", "PreEmpenho",
          "DotacaoUtilizada", "AntecipacaoReceitaOrcamentaria"})
        EXPECT_FALSE(e.De(elemento).empty()) << elemento;
    EXPECT_EQ(Valida(e.arquivo, "AUDESP_CONTASCORRENTES_2011_A"), std::vector<std::string>{});
}

// Before its steps kind 4 rewrites the period's revenue codes that carry a dot or a tenth character into
// their first eight digits, lifting the journal's lock around the rewrite. The run's removal of the closing
// entries of other dates lifts the lock in every run: the first pair of changes; its fix of the sources lifts
// it only when an entry needs one (none after the first run). A second pair is the rewrite's, and inside it
// the codes waiting for it come down to none. A period with nothing to rewrite has no second pair.
TEST_F(ReceitasOrcamentoTest, RevenueCodeRewriteTakesDottedAndTenCharacterCodesAndLiftsTheLockOnlyForThem) {
    Executa(3);  // the run's other fixes of the journal are made once and for all
    const std::vector<std::string> reescreve = {"NULL|1", "2011-03-31|1", "NULL|1", "2011-03-31|0"};
    const std::vector<std::string> nada = {"NULL|0", "2011-03-31|0"};
    struct Caso {
        const char* codigo;  // the code of entry 103 (March, deductions, account 491110000)
        const char* depois;  // the code the run leaves in the journal
        std::vector<std::string> trava;
    } casos[] = {
        {"9.1.1.1.00.00", "91110000", reescreve},
        {"9111000012", "91110000", reescreve},
        {"911100001", "911100001", nada},
        {"91110000", "91110000", nada},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.codigo);
        DIARIO(att_, std::string("UPDATE CONDIA_TCE SET CODRE = '") + c.codigo +
                         "' WHERE SEQUENCIA = 103; UPDATE CADCLI SET TRAVADIARIO = '2011-03-31'; "
                         "DELETE FROM TRAVAS_VISTAS;");
        Execucao e = Executa(3);
        EXPECT_TRUE(fs::exists(e.arquivo));
        EXPECT_EQ(Tabela("SELECT CODRE FROM CONDIA_TCE WHERE SEQUENCIA IN (103, 104) ORDER BY SEQUENCIA"),
                  (std::vector<std::string>{c.depois, "9.1.1.1.00.01"}));
        EXPECT_EQ(Tabela("SELECT COALESCE(TRAVA, 'NULL'), PENDENTES FROM TRAVAS_VISTAS ORDER BY ORDEM"),
                  c.trava);
        EXPECT_EQ(Tabela("SELECT CAST(TRAVADIARIO AS VARCHAR(10)) FROM CADCLI"),
                  std::vector<std::string>{"2011-03-31"});
    }
}

TEST_F(ReceitasOrcamentoTest, RevenueCodeRewriteTheDatabaseRefusesIsToldAndTheOthersAreWritten) {
    DIARIO(att_, R"(
        INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE, CODRE) VALUES (1000, 1, '491110000', '2011-03-09', 1, 0, 4, '9.1.1.1.00.02');
        UPDATE CADCLI SET TRAVADIARIO = '2011-03-31';
    )");
    Execucao e = Executa(3);
    // The refused row keeps its code and is told once; the other dotted code of the period is rewritten and
    // the lock is back.
    EXPECT_EQ(Tabela("SELECT CODRE FROM CONDIA_TCE WHERE SEQUENCIA IN (103, 1000) ORDER BY SEQUENCIA"),
              (std::vector<std::string>{"91110000", "9.1.1.1.00.02"}));
    EXPECT_EQ(std::count_if(e.mensagens.begin(), e.mensagens.end(),
                            [](const ui::Message& m) {
                                return m.text.rfind("Atenção: O seguinte erro ocorreu: ", 0) == 0 &&
                                       m.text.find("CK_CODRE_RECUSADO") != std::string::npos;
                            }),
              1);
    EXPECT_EQ(Tabela("SELECT CAST(TRAVADIARIO AS VARCHAR(10)) FROM CADCLI"),
              std::vector<std::string>{"2011-03-31"});
    EXPECT_TRUE(fs::exists(e.arquivo));
}

TEST_F(ReceitasOrcamentoTest, RevenueCodeTheChartCannotPlaceIsAFindingAndStoredAsLeft) {
    DIARIO(att_, R"(
        INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE, CODRE) VALUES (1000, 1, '411120100', '2011-03-20', 0, 0, 4, '77770000');
        INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE, CODRE) VALUES (1001, 1, '411120100', '2011-03-21', 0, 9, 4, NULL);
    )");
    Execucao e = Executa(3);
    // The code without a place in the chart keeps its digits; the entry without code is listed.
    EXPECT_TRUE(Contem(e.achados,
                       "(4)IDENTIFICADORRECEITAS - ERRO: FICHA DA RECEITA - CODIGO DE RECEITA "
                       "77770000 INVÁLIDO PARA AUDESP"))
        << ::testing::PrintToString(e.achados);
    EXPECT_TRUE(Contem(e.achados, "**Campo Código da Receita (CODRE) não pode ser vazio"));
    EXPECT_EQ(e.Imagem("(4)IdentificadorReceitas"), IMAGEM_ERRO);
    EXPECT_EQ(Tabela("SELECT CLASSIFICACAO, SALDOFINAL FROM ADP_CCR_IDENTRECEITA WHERE CLASSIFICACAO "
                     "NOT IN ('11120100', '91110000') ORDER BY CODIGO"),
              (std::vector<std::string>{"00000000|9.00"}))
        << "a code of zero amounts is not kept; the empty one is";
}

TEST_F(ReceitasOrcamentoTest, RevenueToCollectKeysSourceAndApplicationCodeByTheOption) {
    Execucao e = Marco();
    EXPECT_TRUE(e.achados.empty()) << ::testing::PrintToString(e.achados);
    // Source "1" is "01": one current account with January's opening balance; the entry without application
    // code ("000000") has no code; group 001 is "11000".
    EXPECT_EQ(e.De("ReceitaArrecadar"),
              (std::vector<std::string>{
                  "ReceitaArrecadar Entidade=100 ClassificacaoEconomicaReceita=11120100 FonteRecursos=01 "
                  "ContaContabil=521110100 SaldoInicial=0.00 NatInicial=D MovimentoCredito=30.00 "
                  "MovimentoDebito=0.00 SaldoFinal=30.00 NatFinal=C",
                  "ReceitaArrecadar Entidade=100 ClassificacaoEconomicaReceita=11120100 FonteRecursos=01 "
                  "CodigoAplicacao=11000 ContaContabil=521110100 SaldoInicial=0.00 NatInicial=D "
                  "MovimentoCredito=0.00 MovimentoDebito=10.00 SaldoFinal=10.00 NatFinal=D",
                  "ReceitaArrecadar Entidade=100 ClassificacaoEconomicaReceita=11120100 FonteRecursos=01 "
                  "CodigoAplicacao=110000 ContaContabil=521110100 SaldoInicial=300.00 NatInicial=D "
                  "MovimentoCredito=120.00 MovimentoDebito=0.00 SaldoFinal=180.00 NatFinal=D"}));

    // Without the option the application code is not part of the key: one current account.
    fixtures::RunScript(att_, "UPDATE CADCLI SET VINC_AUDESP = 'N';");
    Execucao sem = Executa(3);
    EXPECT_EQ(
        sem.De("ReceitaArrecadar"),
        (std::vector<std::string>{"ReceitaArrecadar Entidade=100 ClassificacaoEconomicaReceita=11120100 "
                                  "FonteRecursos=01 ContaContabil=521110100 SaldoInicial=300.00 "
                                  "NatInicial=D MovimentoCredito=150.00 MovimentoDebito=10.00 "
                                  "SaldoFinal=160.00 NatFinal=D"}));
    // February's stored row had the code: without it nothing is found, and the line names no code.
    EXPECT_TRUE(Contem(sem.achados,
                       "RECEITAARRECADAR(5): RECEITA >=  CLASSIFICAÇÃO: 11120100, FONTE DE "
                       "RECURSO: 01, CONTA CONTABIL: 521110100, ENTIDADE ZUNT: 1 COM SALDO DE "
                       "300.00 E NÃO ENCONTRANDO NO XML ANTERIOR!"))
        << ::testing::PrintToString(sem.achados);
}

TEST_F(ReceitasOrcamentoTest, RevenueToCollectChecksTheApplicationCodeAndTheSource) {
    DIARIO(att_, R"(
        INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE, CODRE, FONGRUPO, VINGRUPO, VINCODIGO) VALUES (1000, 1, '521110100', '2011-03-20', 5, 0, 4, '11120100', '02', '110', '005');
        INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE, CODRE, FONGRUPO, VINGRUPO, VINCODIGO) VALUES (1001, 1, '521110100', '2011-03-20', 6, 0, 4, '11120100', NULL, '999', '999');
    )");
    Execucao e = Executa(3);
    EXPECT_TRUE(Contem(e.achados,
                       "(5)RECEITAARRECADAR - ERRO: VINCULO 110 005 NÃO PODE POSSUIR DESDOBRO "
                       "DIFERENTE DE 000. Só é permitido desdobro p/ os "
                       "códigos(100,130,131,200,210,220,230,240,260,300,400,500,600)."))
        << ::testing::PrintToString(e.achados);
    // "999999" is no application code: not checked, not stored; the entry (whose missing source the run's
    // journal fix made source 1) is the current account of the entry without code.
    EXPECT_EQ(std::count_if(e.achados.begin(), e.achados.end(),
                            [](const std::string& l) { return l.find("999") != std::string::npos; }),
              0);
    EXPECT_EQ(e.Imagem("(5)ReceitaArrecadar"), IMAGEM_ERRO);
    EXPECT_EQ(Tabela("SELECT FONTERECURSOS, CODIGOAPLICACAO, SALDOFINAL FROM ADP_CCR_ARRECRECEITA WHERE "
                     "MOVIMENTODEBITO IN (5, 6) ORDER BY CODIGO"),
              (std::vector<std::string>{"01|NULL|24.00", "02|110005|5.00"}));
}

TEST_F(ReceitasOrcamentoTest, RevenueForecastHasOneCurrentAccountPerForecastMonth) {
    Execucao e = Marco();
    EXPECT_TRUE(e.achados.empty()) << ::testing::PrintToString(e.achados);
    // The option of this kind is off: no application code.
    EXPECT_EQ(e.De("PrevisaoReceitaOrcamentaria"),
              (std::vector<std::string>{
                  "PrevisaoReceitaOrcamentaria Entidade=100 ClassificacaoEconomicaReceita=11120100 "
                  "FonteRecursos=01 Mes=3 ContaContabil=521120100 SaldoInicial=0.00 NatInicial=D "
                  "MovimentoCredito=0.00 MovimentoDebito=1000.00 SaldoFinal=1000.00 NatFinal=D",
                  "PrevisaoReceitaOrcamentaria Entidade=100 ClassificacaoEconomicaReceita=11120100 "
                  "FonteRecursos=01 Mes=4 ContaContabil=521120100 SaldoInicial=0.00 NatInicial=D "
                  "MovimentoCredito=0.00 MovimentoDebito=500.00 SaldoFinal=500.00 NatFinal=D"}));
    EXPECT_EQ(
        Tabela("SELECT MESPREV, CODIGOAPLICACAO FROM ADP_CCR_PREVRECORC WHERE MES = '03' ORDER BY CODIGO"),
        (std::vector<std::string>{"03|NULL", "04|NULL"}));

    // A forecast without month is listed, and its row gets the line and Mes 0; the kind's own option puts the
    // application code in.
    DIARIO(att_, R"(
        UPDATE CADCLI SET VINC_PREVRECORC_AUDESP = 'S';
        INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE, CODRE, FONGRUPO, VINGRUPO, VINCODIGO, MES) VALUES (1000, 1, '521120100', '2011-03-02', 7, 0, 4, '11120100', '01', '110', '000', NULL);
    )");
    Execucao sem = Executa(3);
    EXPECT_TRUE(Contem(sem.achados, "**Campo Mês da Previsão de Receita (MES) não pode ser vazio"));
    EXPECT_TRUE(Contem(sem.achados,
                       "(6)PREVISAORECEITAORCAMENTARIA - ERRO: CAMPO \"MES\" DO DIÁRIO RAZÃO NÃO "
                       "PODE SER VAZIO"));
    std::vector<std::string> r = sem.De("PrevisaoReceitaOrcamentaria");
    ASSERT_EQ(r.size(), 3u);
    EXPECT_NE(r[0].find("CodigoAplicacao=110000 Mes=0 "), std::string::npos) << r[0];
}

const std::string kDotacao =
    "DotacaoOrcamentaria gen:Orgao=100 gen:UO=20 gen:UE=30 Funcao=04 SubFuncao=122 Programa=0001 Acao=2001 ";

TEST_F(ReceitasOrcamentoTest, AppropriationsKeyTheBudgetEntityAndTheClassificationByTheSwitch) {
    Execucao e = Marco();
    EXPECT_TRUE(e.achados.empty()) << ::testing::PrintToString(e.achados);
    // Without CONVERSAO_DIARIO the splits 01 and 02 of 3.1.90.11 are one appropriation (split "00"); the
    // entry's own budget unit (21) wins over the register's (20).
    EXPECT_EQ(
        e.De("DotacaoOrcamentaria"),
        (std::vector<std::string>{
            kDotacao + "ClassificacaoEconomicaDespesa=31901100 FonteRecursos=01 CodigoAplicacao=110000 "
                       "ContaContabil=522110100 SaldoInicial=0.00 NatInicial=D MovimentoCredito=0.00 "
                       "MovimentoDebito=300.00 SaldoFinal=300.00 NatFinal=D",
            "DotacaoOrcamentaria gen:Orgao=100 gen:UO=21 gen:UE=30 Funcao=04 SubFuncao=122 Programa=0001 "
            "Acao=2001 ClassificacaoEconomicaDespesa=31901100 FonteRecursos=01 CodigoAplicacao=110000 "
            "ContaContabil=522110100 SaldoInicial=0.00 NatInicial=D MovimentoCredito=0.00 "
            "MovimentoDebito=50.00 SaldoFinal=50.00 NatFinal=D"}));

    // With it the whole classification counts; without VINC_AUDESP there is no application code.
    fixtures::RunScript(att_, "UPDATE CADCLI SET CONVERSAO_DIARIO = 'S', VINC_AUDESP = 'N';");
    Execucao c = Executa(3);
    std::vector<std::string> r = c.De("DotacaoOrcamentaria");
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(r[0], kDotacao +
                        "ClassificacaoEconomicaDespesa=31901101 FonteRecursos=01 ContaContabil=522110100 "
                        "SaldoInicial=0.00 NatInicial=D MovimentoCredito=0.00 MovimentoDebito=200.00 "
                        "SaldoFinal=200.00 NatFinal=D");
    EXPECT_NE(r[1].find("ClassificacaoEconomicaDespesa=31901102 FonteRecursos=01 ContaContabil"),
              std::string::npos);
    EXPECT_NE(r[2].find("gen:UO=21"), std::string::npos);
    EXPECT_EQ(
        Tabela(
            "SELECT CLASSIFICACAO, CODIGOAPLICACAO FROM ADP_CCR_DOTACAOORC WHERE MES = '03' ORDER BY CODIGO"),
        (std::vector<std::string>{"31901101|NULL", "31901102|NULL", "31901101|NULL"}));
}

TEST_F(ReceitasOrcamentoTest, AppropriationsWithoutUnitCodesAreFindingsWrittenAsZero) {
    DIARIO(att_, R"(
        INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE, CODLO, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, CDCATEC, FONGRUPO, VINGRUPO, VINCODIGO) VALUES (1000, 1, '522110100', '2011-03-06', 9, 0, 4, '010299', '04', '122', '0001', '2001', '3.1.90.11.01', '01', '110', '000');
        INSERT INTO ADP_CCR_DOTACAOORC (CODIGO, ENTIDADE_ZUNT, ENTIDADE_AUDESP, MES, EXERC, CONTACONTABIL, ORGAO, UO, UE,
          FUNCAO, SUBFUNCAO, PROGRAMA, ACAO, CLASSIFICACAO, FONTERECURSOS, CODIGOAPLICACAO, SALDOFINAL)
          VALUES (0, 1, 100, '02', '2011', '522110100', 100, 20, 30, '04', '122', '0001', '2001', '31901100', '01', '110000', 10);
    )");
    Execucao e = Executa(3);
    // The executing unit 010299 has no register: the entry is listed, its row gets the line and UE 0.
    EXPECT_TRUE(Contem(e.achados, "**Campo Unidade Executora (UE) não pode ser vazio"))
        << ::testing::PrintToString(e.achados);
    EXPECT_TRUE(Contem(e.achados,
                       "(7)DOTAÇÃOORÇAMENTÁRIA - ERRO: CAMPO \"COD. AUDESP\" DA UNIDADE EXECUTORA NÃO "
                       "INFORMADO NAS CLASSIFICAÇÕES INICIAIS!!!"));
    EXPECT_TRUE(Contem(e.achados,
                       "DOTACAOORCAMENTARIA(7): SALDO DO XML ANTERIOR (10.00) DIFERENTE DO SALDO DO "
                       "DIÁRIO (0.00) PARA A DOTAÇÃO >= ORGÃO: 100, UO: 20, UE: 30, FUNÇÃO: 04, "
                       "SUBFUNÇÃO: 122, PROGRAMA: 0001, AÇÃO: 2001, CLASSIFICAÇÃO: 31901100, FONTE DE "
                       "RECURSO: 01, CODIGO DE APLICAÇÃO: 110000, CONTA CONTABIL: 522110100, "
                       "ENTIDADE ZUNT: 1!"));
    EXPECT_EQ(e.Imagem("(7)DotaçãoOrçamentária"), IMAGEM_ERRO);
    std::vector<std::string> r = e.De("DotacaoOrcamentaria");
    ASSERT_EQ(r.size(), 3u);
    // An empty code sorts first.
    EXPECT_EQ(r[0].rfind("DotacaoOrcamentaria gen:Orgao=100 gen:UO=20 gen:UE=0 ", 0), 0u) << r[0];
    EXPECT_EQ(Valida(e.arquivo, "AUDESP_CONTASCORRENTES_2011_A"), std::vector<std::string>{});
}

TEST_F(ReceitasOrcamentoTest, ZeroAccountDetailOfAppropriationsFollowsTheConversionSwitch) {
    // December's check of zero accounts with detail (accounts 295). Without CONVERSAO_DIARIO the splits 01
    // and 02 of one appropriation are one key: the key adds up to zero and is not reported, whatever
    // VINC_AUDESP.
    DIARIO(att_, R"(
        INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE, CODLO, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, CDCATEC, FONGRUPO, VINGRUPO, VINCODIGO) VALUES (1000, 1, '295110100', '2011-12-05', 10, 0, 4, '010203', '04', '122', '0001', '2001', '3.1.90.11.01', '01', '110', '000');
        INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE, CODLO, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, CDCATEC, FONGRUPO, VINGRUPO, VINCODIGO) VALUES (1001, 1, '295110100', '2011-12-06', 0, 10, 4, '010203', '04', '122', '0001', '2001', '3.1.90.11.02', '01', '110', '000');
        INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE, CODLO, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, CDCATEC, FONGRUPO, VINGRUPO, VINCODIGO) VALUES (1002, 1, '295120100', '2011-12-07', 5, 0, 4, '010203', '04', '122', '0001', '2001', '3.1.90.11.01', '01', '110', '000');
        INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE, CODLO, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, CDCATEC, FONGRUPO, VINGRUPO, VINCODIGO) VALUES (1003, 1, '295120100', '2011-12-08', 0, 5, 4, '010203', '05', '122', '0001', '2001', '3.1.90.11.01', '01', '110', '000');
        INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE) VALUES (1004, 1, '412200000', '2011-12-31', 0, 0, 34);
    )");
    Execucao e = Executa(12);
    const std::string linha =
        "CONTA CORRENTE: UG: 1; CONTA CONTÁBIL: 295120100; ORGAO: 100; UO: 20; UE: 30; FUNÇÃO: ";
    const std::string resto =
        "; SUBFUNÇÃO: 122; PROGRAMA: 0001; PROJATIV: 2001; CATEC: 3.1.90.11; FONTE: 01; VINCULO: "
        "110.000 == SALDO: ";
    EXPECT_TRUE(
        e.Bloco({"ERRO TAG: (7)DOTACAOORCAMENTÁRIA ", "OBS: OS DETALHAMENTOS ABAIXO DEVEM SER ZERADOS ", "",
                 linha + "04" + resto + "5", linha + "05" + resto + "-5", ""}))
        << ::testing::PrintToString(e.achados);
    EXPECT_TRUE(std::none_of(e.achados.begin(), e.achados.end(), [](const std::string& l) {
        return l.find("CONTA CONTÁBIL: 295110100") != std::string::npos;
    }));

    // With it the splits are keys of their own, each with a balance.
    fixtures::RunScript(att_, "UPDATE CADCLI SET CONVERSAO_DIARIO = 'S';");
    Execucao c = Executa(12);
    EXPECT_TRUE(Contem(c.achados,
                       "CONTA CORRENTE: UG: 1; CONTA CONTÁBIL: 295110100; ORGAO: 100; UO: 20; UE: 30; "
                       "FUNÇÃO: 04; SUBFUNÇÃO: 122; PROGRAMA: 0001; PROJATIV: 2001; CATEC: 3.1.90.11.02; "
                       "FONTE: 01; VINCULO: 110.000 == SALDO: -10"))
        << ::testing::PrintToString(c.achados);
}

TEST_F(ReceitasOrcamentoTest, AppropriationChangesHaveOneCurrentAccountPerPublicationDate) {
    Execucao e = Marco();
    EXPECT_TRUE(e.achados.empty()) << ::testing::PrintToString(e.achados);
    const std::string chave =
        "AlteracaoDotacaoOrcamentaria gen:Orgao=100 gen:UO=20 gen:UE=30 Funcao=04 "
        "SubFuncao=122 Programa=0001 Acao=2001 ClassificacaoEconomicaDespesa=31901100 "
        "FonteRecursos=01 CodigoAplicacao=110000 ";
    EXPECT_EQ(
        e.De("AlteracaoDotacaoOrcamentaria"),
        (std::vector<std::string>{
            chave + "DataPublicacaoAto=2011-03-01 ContaContabil=522120100 SaldoInicial=3.00 NatInicial=C "
                    "MovimentoCredito=85.00 MovimentoDebito=0.00 SaldoFinal=88.00 NatFinal=C",
            chave + "DataPublicacaoAto=2011-03-07 ContaContabil=522120100 SaldoInicial=0.00 NatInicial=D "
                    "MovimentoCredito=20.00 MovimentoDebito=0.00 SaldoFinal=20.00 NatFinal=C"}));

    // Without January's row the opening balance is not found; the line names the date before the code.
    fixtures::RunScript(att_, "DELETE FROM ADP_CCR_ALTERACAODOTACAO WHERE MES = '01';");
    Execucao s = Executa(3);
    EXPECT_EQ(
        s.achados,
        std::vector<std::string>{
            "ALTERACAODOTACAOORCAMENTARIA(8): DOTAÇÃO >= ORGÃO: 100, UO: 20, UE: 30, FUNÇÃO: 04, SUBFUNÇÃO: "
            "122, PROGRAMA: 0001, AÇÃO: 2001, CLASSIFICAÇÃO: 31901100, FONTE DE RECURSO: 01, DATA PUBL.: "
            "2011-03-01, CODIGO APLICAÇÃO: 110000, CONTA CONTABIL: 522120100, ENTIDADE ZUNT: 1 COM SALDO DE "
            "3.00 E NÃO ENCONTRANDO NO XML ANTERIOR!"});
}

TEST_F(ReceitasOrcamentoTest, ScheduleHasOneCurrentAccountPerExpenseGroupAndMonth) {
    Execucao e = Marco();
    EXPECT_TRUE(e.achados.empty()) << ::testing::PrintToString(e.achados);
    // "03" and "3" are one expense group, written as integers; the option of this kind is off.
    EXPECT_EQ(e.De("CronogramaDesembolsoMensal"),
              (std::vector<std::string>{
                  "CronogramaDesembolsoMensal Entidade=100 GrupoDespesa=3 FonteRecursos=01 Mes=3 "
                  "ContaContabil=522130100 SaldoInicial=0.00 NatInicial=D MovimentoCredito=0.00 "
                  "MovimentoDebito=100.00 SaldoFinal=100.00 NatFinal=D",
                  "CronogramaDesembolsoMensal Entidade=100 GrupoDespesa=3 FonteRecursos=01 Mes=4 "
                  "ContaContabil=522130100 SaldoInicial=0.00 NatInicial=D MovimentoCredito=0.00 "
                  "MovimentoDebito=100.00 SaldoFinal=100.00 NatFinal=D"}));
    EXPECT_EQ(Tabela("SELECT GRUPODESPESA, MESCRODES, CODIGOAPLICACAO FROM ADP_CCR_CRODES WHERE MES = '03' "
                     "ORDER BY CODIGO"),
              (std::vector<std::string>{"3|03|NULL", "3|04|NULL"}));

    // Each schedule month is compared with the earlier row of its own month only; with its option on the
    // application code is in the key and in the line.
    DIARIO(att_, R"(
        UPDATE CADCLI SET VINC_CRODES_AUDESP = 'S';
        INSERT INTO ADP_CCR_CRODES (CODIGO, ENTIDADE_ZUNT, ENTIDADE_AUDESP, MES, EXERC, CONTACONTABIL, GRUPODESPESA,
          FONTERECURSOS, CODIGOAPLICACAO, MESCRODES, SALDOFINAL) VALUES (0, 1, 100, '02', '2011', '522130100', 3, '01', '110000', '03', 5);
    )");
    Execucao o = Executa(3);
    EXPECT_EQ(o.achados, std::vector<std::string>{"CRONOGRAMADESEMBOLSOMENSAL(12): SALDO DO XML ANTERIOR "
                                                  "(5.00) DIFERENTE DO SALDO DO DIÁRIO (0.00) "
                                                  "PARA O CRONOGRAMA >= GRUPO DESPESA: 3, FONTE DE RECURSO: "
                                                  "01, CODIGO DE APLICAÇÃO: 110000, MÊS DE "
                                                  "REF.: 3, CONTA CONTABIL: 522130100, ENTIDADE ZUNT: 1!"});
    ASSERT_EQ(o.De("CronogramaDesembolsoMensal").size(), 2u);
    EXPECT_NE(o.De("CronogramaDesembolsoMensal")[0].find("FonteRecursos=01 CodigoAplicacao=110000 Mes=3 "),
              std::string::npos);
}

// A forecast month, schedule month or expense group that is not a whole number (or is blank) is a finding of
// its row: the row is stored with that column empty and written with 0, the kind shows its findings, and the
// step goes on to write the file with the other rows and kinds.
TEST_F(ReceitasOrcamentoTest, MonthOrExpenseGroupThatIsNotAWholeNumberIsAFindingOfItsRowAndTheStepGoesOn) {
    const std::string previsao = "(6)PREVISAORECEITAORCAMENTARIA - ERRO: ";
    const std::string cronograma = "(12)CRONOGRAMADESEMBOLSOMENSAL - ERRO: ";
    const std::string registroPrevisao =
        "PrevisaoReceitaOrcamentaria Entidade=100 ClassificacaoEconomicaReceita=11120100 FonteRecursos=01 "
        "Mes=0 ContaContabil=521120100 SaldoInicial=0.00 NatInicial=D MovimentoCredito=0.00 "
        "MovimentoDebito=7.00 SaldoFinal=7.00 NatFinal=D";
    struct Caso {
        int tipo;
        std::string coluna, valor;
        std::string linha;     // the row's finding
        std::string gravada;   // the stored row of the entry
        std::string registro;  // its record
    };
    const std::string cronogramaSemGrupo =
        "CronogramaDesembolsoMensal Entidade=100 GrupoDespesa=0 FonteRecursos=01 Mes=3 "
        "ContaContabil=522130100 SaldoInicial=0.00 NatInicial=D MovimentoCredito=0.00 MovimentoDebito=7.00 "
        "SaldoFinal=7.00 NatFinal=D";
    const std::string cronogramaSemMes =
        "CronogramaDesembolsoMensal Entidade=100 GrupoDespesa=3 FonteRecursos=01 Mes=0 "
        "ContaContabil=522130100 SaldoInicial=0.00 NatInicial=D MovimentoCredito=0.00 MovimentoDebito=7.00 "
        "SaldoFinal=7.00 NatFinal=D";
    const std::vector<Caso> casos{
        {6, "MES", "3A", previsao + "CAMPO \"MES\" DO DIÁRIO RAZÃO (3A) NÃO É UM NÚMERO INTEIRO", "NULL|7.00",
         registroPrevisao},
        {6, "MES", ".5", previsao + "CAMPO \"MES\" DO DIÁRIO RAZÃO (.5) NÃO É UM NÚMERO INTEIRO", "NULL|7.00",
         registroPrevisao},
        {6, "MES", " ", previsao + "CAMPO \"MES\" DO DIÁRIO RAZÃO NÃO PODE SER VAZIO", "NULL|7.00",
         registroPrevisao},
        {12, "GRUPO_DES", "3A",
         cronograma + "CAMPO \"GRUPO_DES\" DO DIÁRIO RAZÃO (3A) NÃO É UM NÚMERO INTEIRO", "NULL|03|7.00",
         cronogramaSemGrupo},
        {12, "GRUPO_DES", ".5",
         cronograma + "CAMPO \"GRUPO_DES\" DO DIÁRIO RAZÃO (.5) NÃO É UM NÚMERO INTEIRO", "NULL|03|7.00",
         cronogramaSemGrupo},
        {12, "GRUPO_DES", " ", cronograma + "CAMPO \"GRUPO_DES\" DO DIÁRIO RAZÃO NÃO PODE SER VAZIO!!!",
         "NULL|03|7.00", cronogramaSemGrupo},
        {12, "MES", "3A", cronograma + "CAMPO \"MES\" DO DIÁRIO RAZÃO (3A) NÃO É UM NÚMERO INTEIRO",
         "3|NULL|7.00", cronogramaSemMes},
        {12, "MES", ".5", cronograma + "CAMPO \"MES\" DO DIÁRIO RAZÃO (.5) NÃO É UM NÚMERO INTEIRO",
         "3|NULL|7.00", cronogramaSemMes},
        {12, "MES", " ", cronograma + "CAMPO \"MES\" DO DIÁRIO RAZÃO NÃO PODE SER VAZIO!!!", "3|NULL|7.00",
         cronogramaSemMes},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE("kind " + std::to_string(c.tipo) + ", " + c.coluna + " '" + c.valor + "'");
        const bool seis = c.tipo == 6;
        const std::string grupo = c.coluna == "GRUPO_DES" ? c.valor : "03";
        const std::string mes = c.coluna == "MES" ? c.valor : "03";
        std::string entrada;
        if (seis)
            entrada =
                "INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE, CODRE, FONGRUPO, "
                "VINGRUPO, VINCODIGO, MES) VALUES (1000, 1, '521120100', '2011-03-20', 7, 0, 4, '11120100', "
                "'01', '110', '000', '" +
                mes + "');";
        else
            entrada =
                "INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE, FONGRUPO, VINGRUPO, "
                "VINCODIGO, GRUPO_DES, MES) VALUES (1000, 1, '522130100', '2011-03-20', 7, 0, 4, '01', "
                "'110', '000', '" +
                grupo + "', '" + mes + "');";
        DIARIO(att_, "DELETE FROM CONDIA_TCE WHERE SEQUENCIA >= 1000; " + entrada);
        Execucao e = Executa(3);
        ASSERT_TRUE(fs::exists(e.arquivo)) << ::testing::PrintToString(e.achados);

        // The kind's one finding is its row's (and the step did not end with an error); the kind shows that
        // it has findings.
        const std::string& prefixo = seis ? previsao : cronograma;
        std::vector<std::string> doTipo;
        for (const std::string& l : e.achados)
            if (l.rfind(prefixo, 0) == 0 || l.rfind("ERRO: ", 0) == 0) doTipo.push_back(l);
        EXPECT_EQ(doTipo, std::vector<std::string>{c.linha}) << ::testing::PrintToString(e.achados);
        EXPECT_EQ(e.Imagem(seis ? "(6)PrevisãoReceitaOrçamentária" : "(12)CronogramaDesembolsoMensal"),
                  IMAGEM_ERRO);

        // The row is stored with the column empty and written with 0, beside the kind's other rows.
        EXPECT_EQ(
            Tabela(seis ? "SELECT MESPREV, SALDOFINAL FROM ADP_CCR_PREVRECORC WHERE MES = '03' AND "
                          "MOVIMENTODEBITO = 7"
                        : "SELECT GRUPODESPESA, MESCRODES, SALDOFINAL FROM ADP_CCR_CRODES WHERE MES = '03' "
                          "AND MOVIMENTODEBITO = 7"),
            std::vector<std::string>{c.gravada});
        std::vector<std::string> registros =
            e.De(seis ? "PrevisaoReceitaOrcamentaria" : "CronogramaDesembolsoMensal");
        EXPECT_EQ(registros.size(), 3u) << ::testing::PrintToString(registros);
        EXPECT_TRUE(Contem(registros, c.registro)) << ::testing::PrintToString(registros);
        // The other kinds are written as well.
        EXPECT_EQ(e.De(seis ? "CronogramaDesembolsoMensal" : "PrevisaoReceitaOrcamentaria").size(), 2u);
        EXPECT_FALSE(e.De("ReceitaArrecadar").empty());
        EXPECT_FALSE(e.De("DotacaoOrcamentaria").empty());
    }
}

TEST_F(ReceitasOrcamentoTest, DailyCollectionHasOneCurrentAccountPerDayAndCrossChecksTheModules) {
    Execucao e = Marco();
    EXPECT_TRUE(e.achados.empty()) << ::testing::PrintToString(e.achados);
    EXPECT_EQ(e.Imagem("(18)ArrecadacaoDiaria"), IMAGEM_GERADO);
    // Sources "5" and "05" are one source (the group of "05" comes first); group 001 is "11000".
    EXPECT_EQ(e.De("ArrecadacaoDiaria"),
              (std::vector<std::string>{
                  "ArrecadacaoDiaria Entidade=100 ClassificacaoEconomicaReceita=11120100 FonteRecursos=05 "
                  "CodigoAplicacao=11000 MesDia=2011-03-17 ContaContabil=621310100 SaldoInicial=0.00 "
                  "NatInicial=C MovimentoCredito=1.00 MovimentoDebito=0.00 SaldoFinal=1.00 NatFinal=C",
                  "ArrecadacaoDiaria Entidade=100 ClassificacaoEconomicaReceita=11120100 FonteRecursos=05 "
                  "CodigoAplicacao=110000 MesDia=2011-03-17 ContaContabil=621310100 SaldoInicial=0.00 "
                  "NatInicial=C MovimentoCredito=40.00 MovimentoDebito=0.00 SaldoFinal=40.00 NatFinal=C",
                  "ArrecadacaoDiaria Entidade=100 ClassificacaoEconomicaReceita=11120100 FonteRecursos=05 "
                  "CodigoAplicacao=110000 MesDia=2011-03-03 ContaContabil=621310100 SaldoInicial=0.00 "
                  "NatInicial=C MovimentoCredito=60.00 MovimentoDebito=0.00 SaldoFinal=60.00 NatFinal=C"}));

    // The revenue module holds more than the journal: the kind's findings, its rows still written.
    DIARIO(att_, "INSERT INTO RECEIT (FICHA, DTLAN, VAREC) VALUES (1, '2011-03-20', 1);");
    Execucao d = Executa(3);
    EXPECT_EQ(d.achados,
              (std::vector<std::string>{
                  "Receitas orçamentárias lançadas no periodo não estão atualizadas no diário Razão. ",
                  "Efetue novamente no diário razão os lançamentos de rotina do periodo ! ",
                  "-----------------TOTAL ORÇAMENTÁRIO DE RECEITAS------------------------",
                  "MODULO CONTAS        =137.00", "MÓDULO DIÁRIO-AUDESP =136.00", std::string(71, '-')}));
    EXPECT_EQ(d.Imagem("(18)ArrecadacaoDiaria"), IMAGEM_ERRO);
    EXPECT_EQ(d.De("ArrecadacaoDiaria").size(), 3u);
}

const std::string kOrcamento =
    "gen:Orgao=100 gen:UO=20 gen:UE=30 Funcao=04 SubFuncao=122 Programa=0001 Acao=2001 ";

TEST_F(ReceitasOrcamentoTest, PreCommitmentsKeepTheirZeroRowsAndPlaceTheCategoryInTheChart) {
    Execucao e = Marco();
    EXPECT_TRUE(e.achados.empty()) << ::testing::PrintToString(e.achados);
    // One current account per process; the one whose four amounts are zero is kept and written; source "1"
    // is "01"; the category is the expense account's.
    EXPECT_EQ(e.De("PreEmpenho"),
              (std::vector<std::string>{
                  "PreEmpenho " + kOrcamento +
                      "ClassificacaoEconomicaDespesa=31901101 FonteRecursos=01 CodigoAplicacao=110000 "
                      "NumeroProcessoNoOrgao=12/2011 DataEmissao=2011-03-02 ContaContabil=622110100 "
                      "SaldoInicial=0.00 NatInicial=C MovimentoCredito=0.00 MovimentoDebito=0.00 "
                      "SaldoFinal=0.00 NatFinal=C",
                  "PreEmpenho " + kOrcamento +
                      "ClassificacaoEconomicaDespesa=31901101 FonteRecursos=01 CodigoAplicacao=110000 "
                      "NumeroProcessoNoOrgao=13/2011 DataEmissao=2011-03-03 ContaContabil=622110100 "
                      "SaldoInicial=0.00 NatInicial=C MovimentoCredito=0.00 MovimentoDebito=70.00 "
                      "SaldoFinal=70.00 NatFinal=D"}));
    EXPECT_EQ(Tabela("SELECT COUNT(*) FROM ADP_CCR_PREEMPENHO WHERE MES = '03'"),
              std::vector<std::string>{"2"});

    // A category the chart widens to an analytic account takes it; one it widens to a synthetic account is
    // refused and kept as the expense account; a source that is not a whole number is a finding.
    DIARIO(att_, R"(
        INSERT INTO FONGRUPO (FONGRUPO, NOME) VALUES ('A1', 'INVALIDA');
        INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE, CODLO, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, CDCATEC, FONGRUPO, VINGRUPO, VINCODIGO, PROCESSO, DATA_XML) VALUES (1000, 1, '622110100', '2011-03-10', 5, 0, 4, '010203', '04', '122', '0001', '2001', '3.3.90.39.99', '01', '110', '000', '14/2011', '2011-03-10');
        INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE, CODLO, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, CDCATEC, FONGRUPO, VINGRUPO, VINCODIGO, PROCESSO, DATA_XML) VALUES (1001, 1, '622110100', '2011-03-10', 6, 0, 4, '010203', '04', '122', '0001', '2001', '3.1.90.11.99', 'A1', '110', '000', '15/2011', '2011-03-10');
    )");
    Execucao r = Executa(3);
    EXPECT_EQ(r.achados, (std::vector<std::string>{
                             "(26)PREEMPENHO - ERRO: MÓDULO CONTAS-EMPENHO->(15/2011) CATEGORIA->31901199 "
                             "INVÁLIDA PARA AUDESP OU NECESSÁRIO O DESDOBRO!)",
                             "(26)PREEMPENHO - ERRO: CAMPO \"FONGRUPO\" DO DIÁRIO RAZÃO (A1) NÃO É UM "
                             "NÚMERO INTEIRO"}));
    EXPECT_EQ(r.Imagem("(26)PreEmpenho"), IMAGEM_ERRO);
    EXPECT_EQ(
        Tabela("SELECT NUMPROCORGAO, CLASSIFICACAO, FONTERECURSOS FROM ADP_CCR_PREEMPENHO WHERE MES = '03' "
               "AND NUMPROCORGAO IN ('14/2011', '15/2011') ORDER BY CODIGO"),
        (std::vector<std::string>{"14/2011|33903900|01", "15/2011|331901199|NULL"}));
    fixtures::RunScript(att_, "DELETE FROM FONGRUPO WHERE FONGRUPO = 'A1';");

    // The earlier month is searched without the organ: a row stored under another organ is the same
    // pre-commitment, and its balance is compared.
    DIARIO(att_, R"(
        INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE, CODLO, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, CDCATEC, FONGRUPO, VINGRUPO, VINCODIGO, PROCESSO, DATA_XML) VALUES (1002, 1, '622110100', '2011-02-10', 8, 0, 4, '010203', '04', '122', '0001', '2001', '3.1.90.11.01', '01', '110', '000', '13/2011', '2011-03-03');
        INSERT INTO ADP_CCR_PREEMPENHO (CODIGO, ENTIDADE_ZUNT, ENTIDADE_AUDESP, MES, EXERC, CONTACONTABIL, ORGAO, UO, UE,
          FUNCAO, SUBFUNCAO, PROGRAMA, ACAO, CLASSIFICACAO, FONTERECURSOS, CODIGOAPLICACAO, NUMPROCORGAO, DATAEMISSAO,
          SALDOFINAL) VALUES (0, 1, 100, '02', '2011', '622110100', 999, 20, 30, '04', '122', '0001', '2001', '31901101',
          '01', '110000', '13/2011', '2011-03-03', 9);
    )");
    Execucao o = Executa(3);
    EXPECT_TRUE(Contem(o.achados,
                       "PREEMPENHO(26): SALDO DO XML ANTERIOR (9.00) DIFERENTE DO SALDO DO DIÁRIO (8.00) "
                       "PARA O PREEMPENHO >= UO: 20, UE: 30, FUNÇÃO: 04, SUBFUNÇÃO: 122, PROGRAMA: 0001, "
                       "AÇÃO: 2001, CLASSIFICAÇÃO: 31901101, FONTE: 01, CÓDIGO APLICAÇÃO: 110000, "
                       "PROCESSO: 13/2011, DATA DE EMISSÃO: 2011-03-03, CONTA CONTABIL: 622110100, "
                       "ENTIDADE ZUNT: 1!"))
        << ::testing::PrintToString(o.achados);
}

TEST_F(ReceitasOrcamentoTest, UsedAppropriationsCheckEveryApplicationCodeAndCompareOnlyOpeningBalances) {
    Execucao e = Marco();
    EXPECT_TRUE(e.achados.empty()) << ::testing::PrintToString(e.achados);
    EXPECT_EQ(
        e.De("DotacaoUtilizada"),
        std::vector<std::string>{"DotacaoUtilizada " + kOrcamento +
                                 "ClassificacaoDespesa=31901101 FonteRecursos=01 CodigoAplicacao=110000 "
                                 "ContaContabil=622130100 SaldoInicial=0.00 NatInicial=C "
                                 "MovimentoCredito=0.00 MovimentoDebito=90.00 SaldoFinal=90.00 NatFinal=D"});

    // A stored earlier balance is not compared with a zero opening; "000000" is checked like any code.
    DIARIO(att_, R"(
        INSERT INTO ADP_CCR_DOTACAOUTILIZADA (CODIGO, ENTIDADE_ZUNT, ENTIDADE_AUDESP, MES, EXERC, CONTACONTABIL, ORGAO,
          UO, UE, FUNCAO, SUBFUNCAO, PROGRAMA, ACAO, CLASSIFICACAO, FONTERECURSOS, CODIGOAPLICACAO, SALDOFINAL)
          VALUES (0, 1, 100, '02', '2011', '622130100', 100, 20, 30, '04', '122', '0001', '2001', '31901101', '01', '110000', 50);
        INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE, CODLO, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, CDCATEC, FONGRUPO, VINGRUPO, VINCODIGO) VALUES (1000, 1, '622130100', '2011-03-04', 1, 0, 4, '010203', '04', '122', '0001', '2001', '3.1.90.11.01', '1', '000', '000');
    )");
    Execucao m = Executa(3);
    EXPECT_EQ(m.achados,
              std::vector<std::string>{"(27)DOTAÇÃOUTILIZADA - ERRO: GRUPO DO VINCULO 000INVÁLIDO PARA O "
                                       "AUDESP"});
}

TEST_F(ReceitasOrcamentoTest, UsedAppropriationWithoutApplicationCodeInJanuaryGetsTheReminder) {
    DIARIO(att_, R"(
        INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE, CODLO, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, CDCATEC, FONGRUPO, VINGRUPO, VINCODIGO) VALUES (1000, 1, '622130100', '2011-01-20', 5, 0, 4, '010203', '04', '122', '0001', '2001', NULL, '1', NULL, NULL);
    )");
    Execucao e = Executa(1);
    EXPECT_TRUE(Contem(e.achados, "**Campo Grupo do Código de Aplicação (VINGRUPO) não pode ser vazio"))
        << ::testing::PrintToString(e.achados);
    EXPECT_TRUE(Contem(e.achados, "**Campo Categoria Econômica (CDCATEC) não pode ser vazio"));
    EXPECT_TRUE(
        Contem(e.achados, "(27)DOTAÇÃOUTILIZADA - ERRO: MÓDULO CONTAS->CATEGORIA NÃO PODE SER VAZIO"));
    EXPECT_TRUE(Contem(e.achados,
                       "(27)DOTAÇÃOUTILIZADA - ERRO: CAMPO \"VINGRUPO\" E/OU \"VINCODIGO\" DO DIÁRIO "
                       "RAZÃO NÃO PODE SER VAZIO"));
    EXPECT_TRUE(Contem(e.achados,
                       "DOTACAOUTILIZADA(27): CÓDIGO DE APLICAÇÃO NÃO PODE SER VAZIO!!!\rEFETUE "
                       "NOVAMENTE O LANÇAMENTO DE ABERTURA!!!"));
    EXPECT_EQ(
        e.De("DotacaoUtilizada"),
        std::vector<std::string>{"DotacaoUtilizada " + kOrcamento +
                                 "ClassificacaoDespesa= FonteRecursos=01 ContaContabil=622130100 "
                                 "SaldoInicial=0.00 NatInicial=C MovimentoCredito=0.00 MovimentoDebito=5.00 "
                                 "SaldoFinal=5.00 NatFinal=D"});
}

TEST_F(ReceitasOrcamentoTest, RevenueAnticipationLoansIdentifyTheLenderByItsType) {
    Execucao e = Marco();
    EXPECT_TRUE(e.achados.empty()) << ::testing::PrintToString(e.achados);
    EXPECT_EQ(
        e.De("AntecipacaoReceitaOrcamentaria"),
        (std::vector<std::string>{
            "AntecipacaoReceitaOrcamentaria Entidade=100 gen:CNPJ@Tipo=01 gen:Numero=11.111.111/0001-11 "
            "FonteRecursos=01 CodigoAplicacao=110000 gen:Numero=7 gen:Ano=2011 Data=2011-03-05 "
            "ContaContabil=222110100 SaldoInicial=0.00 NatInicial=C MovimentoCredito=500.00 "
            "MovimentoDebito=0.00 SaldoFinal=500.00 NatFinal=C",
            "AntecipacaoReceitaOrcamentaria Entidade=100 gen:InscricaoGenerica@Tipo=04 gen:Numero=X9 "
            "FonteRecursos=01 CodigoAplicacao=110000 gen:Numero=7 gen:Ano=2011 Data=2011-03-06 "
            "ContaContabil=222110100 SaldoInicial=0.00 NatInicial=C MovimentoCredito=100.00 "
            "MovimentoDebito=0.00 SaldoFinal=100.00 NatFinal=C"}));

    // A drawing without contract number is listed, stored and written with an empty number.
    DIARIO(att_, R"(
        INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE, FONGRUPO, VINGRUPO, VINCODIGO, NUMCONTRATO, ANO_CONTRATO, FORN_TIPO, FORN_IDENT, DATA_XML) VALUES (1000, 1, '222110100', '2011-03-07', 0, 3, 4, '01', '110', '000', NULL, '2011', '1', '11.111.111/0001-11', '2011-03-07');
    )");
    Execucao s = Executa(3);
    EXPECT_TRUE(Contem(s.achados, "**Campo Número do Contrato (NUMCONTRATO) não pode ser vazio"));
    EXPECT_TRUE(Contem(s.achados,
                       "(35)ANTECRECEITAOR - ERRO: CAMPO \"NUMCONTRATO\" DO DIÁRIO RAZÃO NÃO PODE SER "
                       "VAZIO!!!"));
    std::vector<std::string> r = s.De("AntecipacaoReceitaOrcamentaria");
    ASSERT_EQ(r.size(), 3u);
    EXPECT_NE(r[0].find("gen:Numero= gen:Ano=2011 Data=2011-03-07"), std::string::npos) << r[0];
}

// A cancel confirmed where kinds 27 and 35 ask (before their rows, and in each of their rows) leaves the
// kind's stored rows of the month as they were: the rebuild is rolled back whole. No file is written and no
// kind runs after.
TEST_F(ReceitasOrcamentoTest, CancelOfUsedAppropriationsOrLoansKeepsTheirStoredRowsOfTheMonth) {
    struct Caso {
        const char* secao;
        const char* tabela;
        const char* anterior;  // cancel once this section is done; empty: as the kind's own row comes in
        const char* seguinte;  // the kind after it, which does not run ("" for the last one)
    } casos[] = {
        {"(27)DotacaoUtilizada", "ADP_CCR_DOTACAOUTILIZADA", "(26)PreEmpenho", "(28)EmpenhoEmitido"},
        {"(27)DotacaoUtilizada", "ADP_CCR_DOTACAOUTILIZADA", "", "(28)EmpenhoEmitido"},
        {"(35)AntecipaçãoReceitaOrçamentária", "ADP_CCR_ANTECRECEITA",
         "(34)CronogramaTransferenciasPrevidenciarias", ""},
        {"(35)AntecipaçãoReceitaOrçamentária", "ADP_CCR_ANTECRECEITA", "", ""},
    };
    for (const Caso& c : casos) {
        const bool naPergunta = *c.anterior != '\0';
        SCOPED_TRACE(std::string(c.secao) + (naPergunta ? " antes das linhas" : " nas linhas"));
        // The month's stored row: a rebuild would replace it, a delete kept would leave none.
        const std::string tabela = c.tabela;
        fixtures::RunScript(att_,
                            "DELETE FROM " + tabela + "; INSERT INTO " + tabela +
                                " (CODIGO, ENTIDADE_ZUNT, ENTIDADE_AUDESP, MES, EXERC, CONTACONTABIL, "
                                "SALDOINICIAL, NATINICIAL, MOVIMENTOCREDITO, MOVIMENTODEBITO, SALDOFINAL, "
                                "NATFINAL) VALUES (0, 1, 100, '03', '2011', '999999999', 7, 'C', 0, 0, 7, "
                                "'C');");
        const std::string guardadas =
            "SELECT ENTIDADE_ZUNT, MES, CONTACONTABIL, SALDOFINAL FROM " + tabela + " ORDER BY CODIGO";
        ASSERT_EQ(Tabela(guardadas), std::vector<std::string>{"1|03|999999999|7.00"});
        // An earlier test of the suite may have written March's file: the check below is about this run.
        for (const auto& f : fs::directory_iterator(Saida()))
            if (f.is_regular_file()) fs::remove(f.path());

        bool pedido = false;
        Execucao e = Executa(3, CANCELA(naPergunta ? c.anterior : c.secao, pedido, naPergunta), {ui::Yes});
        ASSERT_TRUE(pedido);
        EXPECT_EQ(e.fim, FimMensal::Cancelada);
        EXPECT_FALSE(fs::exists(e.arquivo));
        EXPECT_EQ(std::count_if(e.mensagens.begin(), e.mensagens.end(),
                                [](const ui::Message& m) { return m.text == "Cancelar?"; }),
                  1);
        EXPECT_EQ(Tabela(guardadas), std::vector<std::string>{"1|03|999999999|7.00"});
        // Met at its question the kind leaves no row in the log; met in its rows it has one.
        EXPECT_EQ(e.Imagem(c.secao) == -1, naPergunta);
        if (*c.seguinte) {
            EXPECT_EQ(e.Imagem(c.seguinte), -1);
        }
    }
}

// The check of zero accounts with detail (December: the accounts 295; the closing periods: every account)
// lists kind 27's current accounts and never kind 35's, which has no such check.
TEST_F(ReceitasOrcamentoTest, ZeroAccountDetailListsUsedAppropriationsButNeverLoans) {
    // One account of each kind, zero in total, split into two current accounts that are not.
    DIARIO(att_, R"(
        INSERT INTO CONPLA_TCE (BALCO, TITCO, D_C, TIPO, ESPECIFIC) VALUES ('295270100', 'CONTROLE', 'C', 'A', '(27)');
        INSERT INTO CONPLA_TCE (BALCO, TITCO, D_C, TIPO, ESPECIFIC) VALUES ('295350100', 'CONTROLE', 'C', 'A', '(35)');
        INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE, CODLO, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, CDCATEC, FONGRUPO, VINGRUPO, VINCODIGO) VALUES (1000, 1, '295270100', '2011-12-05', 10, 0, 4, '010203', '04', '122', '0001', '2001', '3.1.90.11.01', '01', '110', '000');
        INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE, CODLO, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, CDCATEC, FONGRUPO, VINGRUPO, VINCODIGO) VALUES (1001, 1, '295270100', '2011-12-06', 0, 10, 4, '010203', '05', '122', '0001', '2001', '3.1.90.11.01', '01', '110', '000');
        INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE, FONGRUPO, VINGRUPO, VINCODIGO, NUMCONTRATO, ANO_CONTRATO, FORN_TIPO, FORN_IDENT, DATA_XML) VALUES (1002, 1, '295350100', '2011-12-05', 10, 0, 4, '01', '110', '000', '7', '2011', '1', '11.111.111/0001-11', '2011-12-05');
        INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE, FONGRUPO, VINGRUPO, VINCODIGO, NUMCONTRATO, ANO_CONTRATO, FORN_TIPO, FORN_IDENT, DATA_XML) VALUES (1003, 1, '295350100', '2011-12-06', 0, 10, 4, '01', '110', '000', '8', '2011', '1', '11.111.111/0001-11', '2011-12-06');
        INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE) VALUES (1004, 1, '412200000', '2011-12-31', 0, 0, 34);
    )");
    const std::string linha =
        "CONTA CORRENTE: UG: 1; CONTA CONTÁBIL: 295270100; ORGÃO: 100; UO: 20; UE: 30; FUNÇÃO: ";
    const std::string resto =
        "; SUBFUNÇÃO: 122; PROGRAMA: 0001; PROJATIV: 2001; CATEC: 3.1.90.11.01; FONTE: 01; VINCULO: "
        "110.000 == SALDO: ";
    std::vector<Execucao> rodadas;
    for (int mes : {12, 13}) rodadas.push_back(Executa(mes));
    fixtures::RunScript(att_, "DELETE FROM CONPLA_TCE WHERE BALCO IN ('295270100', '295350100');");
    for (size_t i = 0; i < rodadas.size(); ++i) {
        const Execucao& e = rodadas[i];
        SCOPED_TRACE(i == 0 ? "dezembro" : "13º");
        EXPECT_TRUE(fs::exists(e.arquivo)) << ::testing::PrintToString(e.achados);
        EXPECT_TRUE(
            e.Bloco({"ERRO TAG: (27)DOTACAOUTILIZADA ", "OBS: OS DETALHAMENTOS ABAIXO DEVEM SER ZERADOS ", "",
                     linha + "04" + resto + "10", linha + "05" + resto + "-10", ""}))
            << ::testing::PrintToString(e.achados);
        EXPECT_EQ(e.Imagem("(27)DotacaoUtilizada"), IMAGEM_ERRO);
        EXPECT_TRUE(std::none_of(e.achados.begin(), e.achados.end(), [](const std::string& l) {
            return l.find("295350100") != std::string::npos || l.find("(35)") != std::string::npos;
        })) << ::testing::PrintToString(e.achados);
        EXPECT_EQ(e.Imagem("(35)AntecipaçãoReceitaOrçamentária"), IMAGEM_GERADO);
    }
}

// A store the database refuses: the kind's line, its row of the log with findings, none of its records in the
// file (the other kinds' are written), and the month's rows stored before stay as they were.
TEST_F(ReceitasOrcamentoTest, FailedStoreOfAKindIsToldAndKeepsItsStoredRowsOfTheMonth) {
    const GravacaoRecusada casos[] = {
        {"(4)IdentificadorReceitas", "ADP_CCR_IDENTRECEITA", "IdentificadorReceitas",
         "IDENTIFICADORRECEITAS(4): ERRO AO GRAVAR A TABELA DE IDENTIFICADOR DE RECEITAS "
         "(ADP_CCR_IDENTRECEITA)!"},
        {"(7)DotaçãoOrçamentária", "ADP_CCR_DOTACAOORC", "DotacaoOrcamentaria",
         "DOTACAOORCAMENTARIA(7): ERRO AO GRAVAR A TABELA DE DOTAÇÃO ORÇAMENTÁRIA (ADP_CCR_DOTACAOORC)!"},
    };
    for (const GravacaoRecusada& c : casos)
        CONFERE_GRAVACAO_RECUSADA(
            att_, c, "CONTACONTABIL, SALDOINICIAL, MOVIMENTOCREDITO, MOVIMENTODEBITO, SALDOFINAL",
            [this] { return Executa(3); });
}

TEST_F(ReceitasOrcamentoTest, BlankFunctionalColumnIsAFindingOfItsKindAndItsRowIsStoredWithoutIt) {
    // One March entry per case with one functional column blank (NULL or spaces): its kind names it in its
    // own words, marks its section and still stores the row, that column empty.
    struct Caso {
        const char* coluna;  // of the journal
        const char* valor;   // what the entry holds there
        const char* conta;
        const char* extras;  // columns some kinds need, and their values
        const char* secao;
        const char* tabela;
        const char* linha;
        const char* guardada;  // FUNCAO|SUBFUNCAO|PROGRAMA|ACAO of the stored row
    } casos[] = {
        {"CDFUNCAO", "NULL", "522110100", "", "(7)DotaçãoOrçamentária", "ADP_CCR_DOTACAOORC",
         "(7)DOTAÇÃOORÇAMENTÁRIA - ERRO: CAMPO \"FUNÇÃO\" DO DIÁRIO RAZÃO NÃO PODE SER VAZIO!!!",
         "NULL|122|0001|2001"},
        {"CDSUBFUNCAO", "'  '", "522110100", "", "(7)DotaçãoOrçamentária", "ADP_CCR_DOTACAOORC",
         "(7)DOTAÇÃOORÇAMENTÁRIA - ERRO: CAMPO \"SUBFUNÇÃO\" DO DIÁRIO RAZÃO NÃO PODE SER VAZIO!!!",
         "04|NULL|0001|2001"},
        {"CDFUNCAO", "NULL", "522120100", ", DATA_XML|'2011-03-10'", "(8)AlteraçãoDotaçãoOrçamentária",
         "ADP_CCR_ALTERACAODOTACAO",
         "(8)ALTERAÇÃODOTAÇÃOORÇAMENTÁRIA - ERRO: CAMPO \"FUNCAO\" DO DIÁRIO RAZÃO NÃO PODE SER VAZIO!!!",
         "NULL|122|0001|2001"},
        {"CDSUBFUNCAO", "NULL", "522120100", ", DATA_XML|'2011-03-10'", "(8)AlteraçãoDotaçãoOrçamentária",
         "ADP_CCR_ALTERACAODOTACAO",
         "(8)ALTERAÇÃODOTAÇÃOORÇAMENTÁRIA - ERRO: CAMPO \"SUBFUNCAO\" DO DIÁRIO RAZÃO NÃO PODE SER VAZIO!!!",
         "04|NULL|0001|2001"},
        {"CDPROGRAMA", "NULL", "622110100", ", PROCESSO, DATA_XML|'20/2011', '2011-03-10'", "(26)PreEmpenho",
         "ADP_CCR_PREEMPENHO",
         "(26)PREEMPENHO - ERRO: CAMPO \"PROGRAMA\" DO DIÁRIO RAZÃO NÃO PODE SER VAZIO!!!",
         "04|122|NULL|2001"},
        {"CDPROJATIV", "NULL", "622130100", "", "(27)DotacaoUtilizada", "ADP_CCR_DOTACAOUTILIZADA",
         "(27)DOTAÇÃOUTILIZADA - ERRO: CAMPO \"PROJATIV\" DO DIÁRIO RAZÃO NÃO PODE SER VAZIO!!!",
         "04|122|0001|NULL"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.secao) + " " + c.coluna);
        std::map<std::string, std::string> valores{{"CDFUNCAO", "'04'"},
                                                   {"CDSUBFUNCAO", "'122'"},
                                                   {"CDPROGRAMA", "'0001'"},
                                                   {"CDPROJATIV", "'2001'"}};
        valores[c.coluna] = c.valor;
        const std::string extras = c.extras;
        const std::size_t barra = extras.find('|');
        DIARIO(att_,
               "DELETE FROM CONDIA_TCE WHERE SEQUENCIA >= 1000; "
               "INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE, CODLO, CDFUNCAO, "
               "CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, CDCATEC, FONGRUPO, VINGRUPO, VINCODIGO" +
                   (barra == std::string::npos ? std::string() : extras.substr(0, barra)) +
                   ") VALUES (1000, 1, '" + c.conta + "', '2011-03-10', 7, 0, 4, '010203', " +
                   valores["CDFUNCAO"] + ", " + valores["CDSUBFUNCAO"] + ", " + valores["CDPROGRAMA"] + ", " +
                   valores["CDPROJATIV"] + ", '3.1.90.11.01', '01', '110', '000'" +
                   (barra == std::string::npos ? std::string() : ", " + extras.substr(barra + 1)) + ");");
        Execucao e = Executa(3);
        EXPECT_EQ(std::count(e.achados.begin(), e.achados.end(), c.linha), 1)
            << ::testing::PrintToString(e.achados);
        EXPECT_EQ(e.Imagem(c.secao), IMAGEM_ERRO);
        EXPECT_EQ(Tabela(std::string("SELECT FUNCAO, SUBFUNCAO, PROGRAMA, ACAO FROM ") + c.tabela +
                         " WHERE MES = '03' AND (FUNCAO IS NULL OR SUBFUNCAO IS NULL OR PROGRAMA IS NULL OR "
                         "ACAO IS NULL)"),
                  std::vector<std::string>{c.guardada});
    }
}

}  // namespace
