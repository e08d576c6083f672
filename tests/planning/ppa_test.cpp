// The PPA updated for each quadrimester, produced by the planning run on the scenario with its revenue
// estimate and compared with the expected files; the failures that end the file without the run.
#include <gtest/gtest.h>

#include <filesystem>

#include "fixtures/Esquema.h"
#include "planning/comum/Cenario.h"
#include "planning/comum/Execucao.h"
#include "planning/comum/Suite.h"

using namespace cenario_planejamento;
using fixtures::ValidoNoEsquema;
namespace fs = std::filesystem;

namespace {

// One schema serves the three quadrimesters: their file names differ only in the 01QUAD to 03QUAD
// part, so each test validates against this same path.
const char* kEsquema = "pecasplanejamento/AUDESP_PPA_ATUALIZADO_2011_A.XSD";

// Revenues of the fourteen categories (one in each administration twice, one not a category, one of another
// kind) and the deduction row, stored negative.
const char* kReceitas = R"(
INSERT INTO PPA_CADREC (CODIGO, DESCRICAO, NIVEL) VALUES (2, 'RECEITA TRIBUTÁRIA', 2);
INSERT INTO PPA_CADREC (CODIGO, DESCRICAO, NIVEL) VALUES (6, 'CONTRIBUIÇÕES', 2);
INSERT INTO PPA_CADREC (CODIGO, DESCRICAO, NIVEL) VALUES (17, 'TRANSFERÊNCIAS CORRENTES', 2);
INSERT INTO PPA_CADREC (CODIGO, DESCRICAO, NIVEL) VALUES (18, 'SUBCATEGORIA', 3);
INSERT INTO PPA_CADREC (CODIGO, DESCRICAO, NIVEL) VALUES (58, 'OUTRAS RECEITAS DE CAPITAL', 2);
INSERT INTO PPA_CADREC (CODIGO, DESCRICAO, NIVEL) VALUES (59, 'DEDUÇÃO DAS TRANSFERÊNCIAS', 2);
INSERT INTO PPA_RECEITA (CODIGO, ADM, TIPO, ANO1, ANO2, ANO3, ANO4) VALUES (17, 'D', 'C', 5000, 5100, 5200, 5300);
INSERT INTO PPA_RECEITA (CODIGO, ADM, TIPO, ANO1, ANO2, ANO3, ANO4) VALUES (2, 'D', 'C', 1000.5, 1100, 1200, 1300);
INSERT INTO PPA_RECEITA (CODIGO, ADM, TIPO, ANO1, ANO2, ANO3, ANO4) VALUES (2, 'I', 'C', 10, 20, 30, 40);
INSERT INTO PPA_RECEITA (CODIGO, ADM, TIPO, ANO1, ANO2, ANO3, ANO4) VALUES (6, NULL, 'C', 1, 2, 3, 4);
INSERT INTO PPA_RECEITA (CODIGO, ADM, TIPO, ANO1, ANO2, ANO3, ANO4) VALUES (6, 'D', 'A', 99, 99, 99, 99);
INSERT INTO PPA_RECEITA (CODIGO, ADM, TIPO, ANO1, ANO2, ANO3, ANO4) VALUES (18, 'D', 'C', 77, 77, 77, 77);
INSERT INTO PPA_RECEITA (CODIGO, ADM, TIPO, ANO1, ANO2, ANO3, ANO4) VALUES (58, 'D', 'C', -1500, 0, 0, 0);
INSERT INTO PPA_RECEITA (CODIGO, ADM, TIPO, ANO1, ANO2, ANO3, ANO4) VALUES (59, 'D', 'C', -800, -810, -820, -830);
UPDATE PPA_ACOES SET META1 = 10, META2 = 20, META3 = 30, META4 = 40 WHERE CODACAO = 1;
UPDATE PPA_ACOES SET META1 = 1, META2 = 1, META3 = 1, META4 = 1 WHERE CODACAO = 2;
UPDATE PPA_ACAOALT SET META1 = 2, META2 = 0, META3 = 0, META4 = 0 WHERE CODACAO = 1 AND CODLEI = 11;
)";

// Adds the revenue estimate to the scenario once for the whole suite. There is no undo script for
// it, so every test here starts from these rows, and a test that needs other data wraps its change
// in an Alteracao.
class PPAAtualizadoTest : public SuitePlanejamentoSaidaLimpa {
  protected:
    // Static, so it hides the base function instead of overriding it, and gtest calls only this
    // one. The base must therefore be called by hand, and first: inst_ is used on the next line to
    // run the inserts.
    static void SetUpTestSuite() {
        SuitePlanejamento::SetUpTestSuite();
        inst_->Executa(kReceitas);
    }
};

TEST_F(PPAAtualizadoTest, EachQuadrimesterAgainstItsExpectedFile) {
    struct Caso {
        int quadrimestre;
        const char* arquivo;
        const char* esperado;
    };
    // The quadrimester passed to the run counts from zero while the file name counts from one: 0
    // gives 01QUAD and 2 gives 03QUAD.
    const Caso casos[] = {
        {0, "AUDESP_PPA_ATUALIZADO_2011_01QUAD_A.XML", "ppa_01quad.xml"},
        {1, "AUDESP_PPA_ATUALIZADO_2011_02QUAD_A.XML", "ppa_02quad.xml"},
        {2, "AUDESP_PPA_ATUALIZADO_2011_03QUAD_A.XML", "ppa_03quad.xml"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.arquivo);
        // gtest has run SetUp before the first pass only. Calling it again clears the output for
        // each case; otherwise the second pass would find 01QUAD beside 02QUAD and the exact list
        // of files below would not match.
        SetUp();
        // A new Execucao for each case keeps the log, the screen and the data module's sets of one
        // quadrimester out of the next.
        Execucao e(*inst_);
        e.Gera(1, c.quadrimestre, {ITEM_PPA});
        // Compares the whole list, so an extra file fails as well as a missing one. It is an
        // ASSERT because the following checks read that file.
        ASSERT_EQ(Arquivos(), std::vector<std::string>{c.arquivo});
        ComparaComEsperado(LeArquivo(inst_->Saida() + c.arquivo), c.esperado);
        EXPECT_TRUE(ValidoNoEsquema(inst_->Saida() + c.arquivo, kEsquema));
        // The program set has its own order back for the generators after this one.
        EXPECT_EQ(e.dm.CdsPrograma.IndexName(), "idxTipo");
    }
}

TEST_F(PPAAtualizadoTest, FindingsOfTheSecondQuadrimester) {
    Execucao e(*inst_);
    e.Gera(1, 1, {ITEM_PPA});
    EXPECT_TRUE(ValidoNoEsquema(inst_->Saida() + "AUDESP_PPA_ATUALIZADO_2011_02QUAD_A.XML", kEsquema));
    // The complete list in order, not a search: one more finding, or 0030 reported before 0020,
    // fails the test. A program with no indicator is reported but the file still meets the schema.
    EXPECT_EQ(e.log.Erros(),
              (std::vector<std::string>{
                  "ERRO: Não foi encontrado nenhum indicador para o Programa n.º 0020! Entre no módulo "
                  "PPA/LDO no menu PPA > 03 - Programas e informe!",
                  "ERRO: Não foi encontrado nenhum indicador para o Programa n.º 0030! Entre no módulo "
                  "PPA/LDO no menu PPA > 03 - Programas e informe!",
              }));
}

TEST_F(PPAAtualizadoTest, ALawWithoutNumberOrDateIsAFindingAndTheFileIsWritten) {
    // Law 20 lacks its number and law 21 its date, so each one triggers a single finding of its
    // own.
    Alteracao a(
        *inst_,
        "INSERT INTO PPA_CADASTRO (CODLEI, MODULO, TIPO_LANC, LEI, DTLEI, DTINIALT) VALUES (20, 'ALT', "
        "'AL', NULL, '2011-01-10', '2011-01-20');"
        "INSERT INTO PPA_CADASTRO (CODLEI, MODULO, TIPO_LANC, LEI, DTLEI, DTINIALT) VALUES (21, 'ALT', "
        "'AL', '33', NULL, '2011-01-20');",
        "DELETE FROM PPA_CADASTRO WHERE CODLEI IN (20, 21);");
    Execucao e(*inst_);
    e.Gera(1, 0, {ITEM_PPA});
    // Guards the Arquivos()[0] used below, which would be out of range if no file had been
    // written.
    ASSERT_EQ(Arquivos().size(), 1u);
    const std::string xml = LeArquivo(inst_->Saida() + Arquivos()[0]);
    // A missing number is written as a plain 0, while 33 is padded to four digits as 0033. Law 21
    // still gets the year 2011 although its DTLEI is null.
    EXPECT_NE(xml.find("<aux:Numero>0/2011</aux:Numero>"), std::string::npos);
    EXPECT_NE(xml.find("<aux:Numero>0033/2011</aux:Numero>"), std::string::npos);
    EXPECT_TRUE(ValidoNoEsquema(inst_->Saida() + Arquivos()[0], kEsquema));
    const auto& erros = e.log.Erros();
    // Searches for the finding rather than comparing the whole list, so other findings of the run
    // do not matter here.
    EXPECT_NE(
        std::find(erros.begin(), erros.end(),
                  "ERRO: O Numero da Lei de PPA não foi informada! Entre no módulo PPA/LDO no menu PPA > 02 "
                  "- Lei do PPA e informe!"),
        erros.end());
    EXPECT_NE(
        std::find(erros.begin(), erros.end(),
                  "ERRO: A data da Lei nº 33 do PPA não foi informada! Entre no módulo PPA/LDO no menu PPA "
                  "> 02 - Lei do PPA e informe!"),
        erros.end());
}

TEST_F(PPAAtualizadoTest, AnErrorOfItsStepsLeavesNoFileAndTheRunGoesOn) {
    // A law number without any digit cannot be written: the PPA is not written, the LOA item still runs.
    Alteracao a(
        *inst_,
        "INSERT INTO PPA_CADASTRO (CODLEI, MODULO, TIPO_LANC, LEI, DTLEI, DTINIALT) VALUES (22, 'ALT', "
        "'AL', 'XX', '2011-01-10', '2011-01-20');",
        "DELETE FROM PPA_CADASTRO WHERE CODLEI = 22;");
    Execucao e(*inst_);
    // The PPA must come before the LOA in this list: only then does the LOA file prove that the
    // run continued after the failure.
    e.Gera(1, 1, {ITEM_PPA, ITEM_LOA});
    // The run went on to the next item, which wrote its file.
    EXPECT_EQ(Arquivos(), std::vector<std::string>{"AUDESP_LOA_ATUALIZADO_2011_02QUAD_A.XML"});
    EXPECT_TRUE(ValidoNoEsquema(inst_->Saida() + "AUDESP_LOA_ATUALIZADO_2011_02QUAD_A.XML",
                                "pecasplanejamento/AUDESP_LOA_ATUALIZADA_2011_A.XSD"));
    const auto& erros = e.log.Erros();
    ASSERT_FALSE(erros.empty());
    // The failing PPA ran first, so its error heads the log; whatever the LOA logs comes after it.
    EXPECT_EQ(erros.front(), "ERRO: 'XX' não é um número de lei válido");
    ASSERT_FALSE(e.tela.shown.empty());
    EXPECT_EQ(e.tela.shown[0].title, "Atenção");
    // The order must be back after a failure too, since the LOA generator used the same data
    // module after the PPA had stopped.
    EXPECT_EQ(e.dm.CdsPrograma.IndexName(), "idxTipo");
}

}  // namespace

namespace {

// Dropping the table makes the failure real, and the undo script has to rebuild it in full. Its
// columns and the rows 103 and 600 must be kept in step with the scenario, or later tests would
// read other indicators.
TEST_F(PPAAtualizadoTest, AnErrorInsideTheProgramWalkGivesTheProgramSetItsOrderBack) {
    // The indicators cannot be read: the walk over the programs fails half-way.
    Alteracao a(
        *inst_, "DROP TABLE PPA_METAALT;",
        "CREATE TABLE PPA_METAALT (CODMETA INTEGER, CODPROG INTEGER, DESCRICAO VARCHAR(300), UNIDADE "
        "VARCHAR(20), INDICER NUMERIC(15,2), INDICEF NUMERIC(15,2), ANO1 NUMERIC(15,2), ANO2 NUMERIC(15,2), "
        "ANO3 NUMERIC(15,2), ANO4 NUMERIC(15,2), TIPO_LANC CHAR(2), CODLEI INTEGER, SITUACAO CHAR(2));"
        "INSERT INTO PPA_METAALT (CODMETA, CODPROG, INDICER, INDICEF, ANO1, ANO2, ANO3, ANO4, TIPO_LANC, "
        "CODLEI, SITUACAO) VALUES (103, 1, 0, 0, 0, 0, 0, 0, 'AL', 11, 'EX');"
        "INSERT INTO PPA_METAALT (CODMETA, CODPROG, INDICER, INDICEF, ANO1, ANO2, ANO3, ANO4, TIPO_LANC, "
        "CODLEI, SITUACAO) VALUES (600, 6, 0, 12, 3, 3, 3, 3, 'AL', 9, 'AL');");
    // Declared after the Alteracao, so it is destroyed before it: the run's data module is gone by
    // the time the table is created again.
    Execucao e(*inst_);
    e.Gera(1, 1, {ITEM_PPA});
    EXPECT_TRUE(Arquivos().empty());
    ASSERT_FALSE(e.log.Linhas().empty());
    // The last log line being ProgramaPPA, marked as an error, shows that the run stopped inside
    // the program walk. A failure before it would leave the index untouched and the check below
    // would prove nothing.
    EXPECT_EQ(e.log.Linhas().back().descricao, "ProgramaPPA");
    EXPECT_EQ(e.log.Linhas().back().imagem, IMAGEM_ERRO);
    EXPECT_EQ(e.dm.CdsPrograma.IndexName(), "idxTipo");
}

}  // namespace
