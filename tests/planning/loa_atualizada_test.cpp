// The budget-law file updated per quadrimester, produced by the planning run on the scenario with expense
// lines of the year and their alterations by decree: each quadrimester against its expected file, the
// negative declaration, the statement of alterations, and the faults the file must not carry.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "fixtures/Esquema.h"
#include "planning/comum/Cenario.h"
#include "planning/comum/Execucao.h"
#include "planning/comum/Suite.h"

using namespace cenario_planejamento;
using fixtures::ValidoNoEsquema;
namespace fs = std::filesystem;

namespace {

// Expense lines: 1 and 2 one action of program 0010 (non-continued); 3 program 0020, the reserve of
// contingency; 4 program 0040 without appropriation, a special credit of May; 5 program 0099 without a
// register row; 6 program 0060 of blank type; 7 an extra-budget line; 8 program 0030 without appropriation
// nor alteration; 9 a line whose credit is excluded ('EX'), altered in October.
// Alterations (IE 1 annulment, 2 excess of revenue, 3 surplus) under decrees 101 to 106, dated in the three
// quadrimesters; decree 105 has no law and decree 106 only the excluded line.
const char* kOrcamento = R"(
DELETE FROM DESDIS;
INSERT INTO DESDIS (FICHA, EMPRESA, PODER, ORGAO, UNIDADE, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, DOTAC, EXTRA, CATEC, DESDOBRO, CREDITO)
  VALUES (1, 1, '02', '01', '01', '020101', '12', '361', '0010', '2001', 1000, 'N', '3.3.90.39.00', '00', NULL);
INSERT INTO DESDIS (FICHA, EMPRESA, PODER, ORGAO, UNIDADE, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, DOTAC, EXTRA, CATEC, DESDOBRO, CREDITO)
  VALUES (2, 1, '02', '01', '01', '020101', '12', '361', '0010', '2001', 234.5, 'N', '3.3.90.30.00', '00', 'SUPLEMENTAR');
INSERT INTO DESDIS (FICHA, EMPRESA, PODER, ORGAO, UNIDADE, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, DOTAC, EXTRA, CATEC, DESDOBRO, CREDITO)
  VALUES (3, 1, '02', '01', '01', '020101', '04', '122', '0020', '1001', 500, 'N', '9.9.99.99.99', '99', NULL);
INSERT INTO DESDIS (FICHA, EMPRESA, PODER, ORGAO, UNIDADE, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, DOTAC, EXTRA, CATEC, DESDOBRO, CREDITO)
  VALUES (4, 1, '02', '01', '01', '020101', '12', '365', '0040', '1002', 0, 'N', '4.4.90.51.00', '00', 'ESPECIAL');
INSERT INTO DESDIS (FICHA, EMPRESA, PODER, ORGAO, UNIDADE, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, DOTAC, EXTRA, CATEC, DESDOBRO, CREDITO)
  VALUES (5, 1, '02', '01', '01', '020101', '10', '301', '0099', '2999', 75, 'N', '3.3.90.39.00', '00', NULL);
INSERT INTO DESDIS (FICHA, EMPRESA, PODER, ORGAO, UNIDADE, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, DOTAC, EXTRA, CATEC, DESDOBRO, CREDITO)
  VALUES (6, 2, '01', '01', '01', '010101', '13', '392', '0060', '2003', 40, 'N', '3.3.90.39.00', '00', NULL);
INSERT INTO DESDIS (FICHA, EMPRESA, PODER, ORGAO, UNIDADE, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, DOTAC, EXTRA, CATEC, DESDOBRO, CREDITO)
  VALUES (7, 1, '02', '01', '01', '020101', '12', '361', '0010', '2001', 999, 'S', '3.3.90.39.00', '00', NULL);
INSERT INTO DESDIS (FICHA, EMPRESA, PODER, ORGAO, UNIDADE, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, DOTAC, EXTRA, CATEC, DESDOBRO, CREDITO)
  VALUES (8, 1, '02', '01', '01', '020101', '04', '122', '0030', '2002', 0, 'N', '3.3.90.39.00', '00', NULL);
INSERT INTO DESDIS (FICHA, EMPRESA, PODER, ORGAO, UNIDADE, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, DOTAC, EXTRA, CATEC, DESDOBRO, CREDITO)
  VALUES (9, 1, '02', '01', '01', '020101', '04', '122', '0020', '1004', 0, 'N', '3.3.90.39.00', '00', 'EX');
INSERT INTO DESALD (NLANC, FICHA, DTLAN, VALOR, IE, DECRETO) VALUES (1, 1, '2011-02-10', 300, 1, '101');
INSERT INTO DESALD (NLANC, FICHA, DTLAN, VALOR, IE, DECRETO) VALUES (2, 3, '2011-02-10', -300, 1, '101');
INSERT INTO DESALD (NLANC, FICHA, DTLAN, VALOR, IE, DECRETO) VALUES (3, 2, '2011-03-20', 150, 2, '102');
INSERT INTO DESALD (NLANC, FICHA, DTLAN, VALOR, IE, DECRETO) VALUES (4, 4, '2011-05-10', 300, 3, '103');
INSERT INTO DESALD (NLANC, FICHA, DTLAN, VALOR, IE, DECRETO) VALUES (5, 1, '2011-06-20', 80, 2, '104');
INSERT INTO DESALD (NLANC, FICHA, DTLAN, VALOR, IE, DECRETO) VALUES (6, 1, '2011-06-20', -20, 2, '104');
INSERT INTO DESALD (NLANC, FICHA, DTLAN, VALOR, IE, DECRETO) VALUES (7, 9, '2011-10-10', 200, 1, '106');
INSERT INTO DESALD (NLANC, FICHA, DTLAN, VALOR, IE, DECRETO) VALUES (8, 6, '2011-07-01', 10, 1, '105');
INSERT INTO RECDIS (FICHA, TOTOR, EXTRA) VALUES (1, 2000, 'N');
INSERT INTO RECDIS (FICHA, TOTOR, EXTRA) VALUES (2, 500, 'S');
INSERT INTO RECALP (VALOR, DTLAN) VALUES (100, '2011-03-01');
INSERT INTO RECALP (VALOR, DTLAN) VALUES (50, '2011-09-01');
UPDATE PARAMORC SET PERCE = 15;
UPDATE PPA_ACOES SET FUNCAO = '12', SUBFUNCAO = '361', META2 = 1500 WHERE CODACAO = 1;
UPDATE PPA_ACOES SET FUNCAO = '12', SUBFUNCAO = '361', META2 = 12.5 WHERE CODACAO = 2;
UPDATE PPA_ACOES SET FUNCAO = '12', SUBFUNCAO = '365', META2 = 7 WHERE CODACAO = 4;
UPDATE PPA_ACAOALT SET META2 = 3 WHERE CODACAO = 1 AND CODLEI = 11;
DELETE FROM TABCATEC WHERE CATEGORIA = '9';
)";
// Counterpart of kOrcamento, and to be kept in step with it: a column set there has to be reset
// here. The four tables of lines and alterations are left empty, not refilled. Category '9' is
// deleted again because the planning run itself adds a class under it.
const char* kDesfaz = R"(
DELETE FROM DESDIS;
DELETE FROM DESALD;
DELETE FROM RECDIS;
DELETE FROM RECALP;
UPDATE PARAMORC SET PERCE = NULL;
UPDATE PPA_ACOES SET FUNCAO = NULL, SUBFUNCAO = NULL, META2 = NULL WHERE CODACAO IN (1, 2, 4);
UPDATE PPA_ACAOALT SET META2 = NULL WHERE CODACAO = 1;
DELETE FROM TABCATEC WHERE CATEGORIA = '9';
)";

// Used for all three quadrimesters. The schema's name has ATUALIZADA where the files have
// ATUALIZADO.
const char* kEsquema = "pecasplanejamento/AUDESP_LOA_ATUALIZADA_2011_A.XSD";

// Takes the quadrimester counted from 1, while Gera takes it from 0: Arquivo(2) names the file
// that Gera(1, 1, ...) writes.
std::string Arquivo(int quadrimestre) {
    return "AUDESP_LOA_ATUALIZADO_2011_0" + std::to_string(quadrimestre) + "QUAD_A.XML";
}

// The tests share inst_ and its database. Each one loads kOrcamento first and then, where needed,
// a second Alteracao that bends one condition of it.
class LOAAtualizadaTest : public SuitePlanejamentoSaidaLimpa {};

// Gives the descriptions in log order with repeats kept, so comparing the result checks which
// sections ran, in what order and how often.
std::vector<std::string> Secoes(const LogGravado& log) {
    std::vector<std::string> r;
    for (const auto& l : log.Linhas()) r.push_back(l.descricao);
    return r;
}

TEST_F(LOAAtualizadaTest, EachQuadrimesterAgainstItsExpectedFile) {
    // Loaded once for the three runs, so what an earlier quadrimester writes to the database is
    // still there for the later ones.
    Alteracao a(*inst_, kOrcamento, kDesfaz);
    // By their dates, entries 1 to 3 fall in the first quadrimester, 4, 5, 6 and 8 in the second,
    // and 7 in the third.
    for (int q = 1; q <= 3; ++q) {
        SCOPED_TRACE("quadrimestre " + std::to_string(q));
        Execucao e(*inst_);
        ResultadoPlanejamento r = e.Gera(1, q - 1, {ITEM_LOA});
        // Findings do not hold back the file: the run ends with errors and yet the file is
        // expected to exist, match and be valid.
        EXPECT_EQ(r.fim, FimPlanejamento::ComErros);
        // The output is not cleared between passes, but each quadrimester has its own file name,
        // so a file from an earlier pass cannot satisfy this check.
        ASSERT_TRUE(fs::exists(inst_->Saida() + Arquivo(q)));
        ComparaComEsperado(LeArquivo(inst_->Saida() + Arquivo(q)), "loa_0" + std::to_string(q) + "quad.xml");
        EXPECT_TRUE(ValidoNoEsquema(inst_->Saida() + Arquivo(q), kEsquema));
        EXPECT_EQ(Secoes(e.log),
                  (std::vector<std::string>{"Descritor", "Legislacao", "SumarioLOA", "ProgramaContinuadoLOA",
                                            "ProgramaNaoContinuadoLOA", "Quadro18-ReceitaPrevista",
                                            "Quadro18-PercentualAutorizadoSuplementacao",
                                            "Quadro18-DemonstrativoAltOrcam"}));
        const auto& erros = e.log.Erros();
        // The program without a register row counts in the summary, and the user is told.
        EXPECT_TRUE(Contem(erros,
                           "LOA->PROGRAMA 0099 SEM CADASTRO NA TABELA DE PROGRAMAS! SEUS VALORES ESTÃO NO "
                           "SUMÁRIO, MAS O PROGRAMA NÃO FOI ENVIADO!"));
        EXPECT_TRUE(Contem(erros, "MODULO CONTAS:(PROGRAMA) 0020 NÃO POSSUI INDICADOR NA LDO."));
        // Positions 3 and 4 are ProgramaContinuadoLOA and ProgramaNaoContinuadoLOA in the order
        // compared above; a section added before them moves both.
        EXPECT_EQ(e.log.Linhas()[3].imagem, IMAGEM_ERRO);  // the continued programs' findings
        EXPECT_EQ(e.log.Linhas()[4].imagem, IMAGEM_GERADO);
    }
    // The reserve of contingency got its class.
    EXPECT_EQ(inst_->Valor("SELECT DESDOBRO FROM DESDIS WHERE FICHA = 3"), "00");
    // kOrcamento removed category '9' beforehand, so the row comes from the runs. A count of 1
    // after three of them shows that it is not added again.
    EXPECT_EQ(inst_->Valor("SELECT COUNT(*) FROM TABCATEC WHERE CATEC = '9.9.99.99.00'"), "1");
}

TEST_F(LOAAtualizadaTest, NoDecreeUpToTheEndGivesTheNegativeDeclaration) {
    Alteracao a(*inst_, kOrcamento, kDesfaz);
    // Only the decrees move to May; their alterations keep the dates of February and March. The
    // test thus fixes that the decree's own date decides whether the quadrimester has anything to
    // declare. Two statements undo it because the original dates differ.
    Alteracao adiados(*inst_, "UPDATE CADDECRETO SET DTLAN = '2011-05-02' WHERE DECRETO IN ('101', '102');",
                      "UPDATE CADDECRETO SET DTLAN = '2011-02-10' WHERE DECRETO = '101';\n"
                      "UPDATE CADDECRETO SET DTLAN = '2011-03-20' WHERE DECRETO = '102';");
    Execucao e(*inst_);
    ResultadoPlanejamento r = e.Gera(1, 0, {ITEM_LOA});
    // The findings about programs 0099 and 0020 do not arise here, as the sections that raise them
    // are not produced.
    EXPECT_EQ(r.fim, FimPlanejamento::Sucesso);
    const std::string xml = LeArquivo(inst_->Saida() + Arquivo(1));
    const size_t descritor = xml.find("</Descritor>");
    ASSERT_NE(descritor, std::string::npos);
    // Compares everything from the end of the descriptor to the end of the file, so any further
    // section would fail, not just an absent declaration.
    EXPECT_EQ(xml.substr(descritor),
              "</Descritor>\n  <DeclaracaoNegativa>Nenhum dado a declarar</DeclaracaoNegativa>\n"
              "</LOAAtualizada>\n");
    // The first quadrimester closes in April, which is why 2 May is late enough for the decrees
    // above.
    EXPECT_NE(xml.find("<gen:MesExercicio>04</gen:MesExercicio>"), std::string::npos);
    EXPECT_TRUE(ValidoNoEsquema(inst_->Saida() + Arquivo(1), kEsquema));
    EXPECT_EQ(Secoes(e.log), (std::vector<std::string>{"Descritor", "DeclaracaoNegativa"}));
}

TEST_F(LOAAtualizadaTest, DecreesWithoutQualifyingAlterationAndWithoutPercentage) {
    Alteracao a(*inst_, kOrcamento, kDesfaz);
    // Only the annulled side of decree 101 and the excluded line remain: nothing the statement counts.
    Alteracao b(*inst_, "DELETE FROM DESALD WHERE NLANC NOT IN (2, 7);\nUPDATE PARAMORC SET PERCE = NULL;",
                "");
    Execucao e(*inst_);
    e.Gera(1, 0, {ITEM_LOA});
    std::string xml = LeArquivo(inst_->Saida() + Arquivo(1));
    EXPECT_NE(xml.find("<SumarioLOA>"), std::string::npos);
    EXPECT_NE(xml.find("<Legislacao Tipo=\"06\">"), std::string::npos);
    // Only the statement's table is left out. The summary and the legislation stay, since the
    // decrees themselves still exist in the period.
    EXPECT_EQ(xml.find("QuadroAnexo18"), std::string::npos);
    EXPECT_TRUE(ValidoNoEsquema(inst_->Saida() + Arquivo(1), kEsquema));

    // With a qualifying alteration again but no percentage: "0", a finding, the row in error.
    inst_->Executa(
        "INSERT INTO DESALD (NLANC, FICHA, DTLAN, VALOR, IE, DECRETO) VALUES (3, 2, '2011-03-20', "
        "150, 2, '102');");
    // Prepares a second run within the same test, as GoogleTest calls SetUp only before the first.
    // The row just inserted needs no undo of its own because kDesfaz empties the table.
    SetUp();
    Execucao f(*inst_);
    f.Gera(1, 0, {ITEM_LOA});
    xml = LeArquivo(inst_->Saida() + Arquivo(1));
    // The missing percentage is written as a plain 0, without decimals, and the file still has to
    // be valid.
    EXPECT_NE(xml.find("<PercentualAutorizadoSuplementacao>0</PercentualAutorizadoSuplementacao>"),
              std::string::npos);
    EXPECT_TRUE(ValidoNoEsquema(inst_->Saida() + Arquivo(1), kEsquema));
    EXPECT_TRUE(Contem(f.log.Erros(),
                       "PERCENTUAL AUTORIZADO PARA SUPLEMENTAÇÃO NÃO INFORMADO, ENTRE NO MÓDULO ORÇAMENTO > "
                       "PARAMETROS > ORÇAMENTARIO E EFETUE A CORREÇÃO."));
    // Starts false, so an absent row fails just like a row without the error image. If the row
    // appeared more than once, the last one would decide.
    bool linha = false;
    for (const auto& l : f.log.Linhas())
        if (l.descricao == "Quadro18-PercentualAutorizadoSuplementacao") linha = l.imagem == IMAGEM_ERRO;
    EXPECT_TRUE(linha);
}

TEST_F(LOAAtualizadaTest, ADecreeNumberWithoutDigitsEndsTheFileThroughItsHandler) {
    Alteracao a(*inst_, kOrcamento, kDesfaz);
    // The date of 2 April puts this decree within the first quadrimester, so the run has to
    // convert its number.
    Alteracao d(
        *inst_,
        "INSERT INTO CADDECRETO (DECRETO, LEI, DTLEI, DTLAN, DATAPUB, HISTORICO) VALUES ('S/N', NULL, "
        "NULL, '2011-04-02', '2011-04-02', 'Decreto sem número');",
        "DELETE FROM CADDECRETO WHERE DECRETO = 'S/N';");
    Execucao e(*inst_);
    ResultadoPlanejamento r = e.Gera(1, 0, {ITEM_LOA});
    EXPECT_EQ(r.fim, FimPlanejamento::ComErros);
    // Unlike a finding, this error ends the file: nothing is left in the output, and the log stops
    // at the legislation row.
    EXPECT_FALSE(fs::exists(inst_->Saida() + Arquivo(1)));
    EXPECT_TRUE(Contem(e.log.Erros(), "ERRO: 'S/N' não é um número de lei válido"));
    EXPECT_EQ(e.log.Linhas().back().descricao, "Legislacao");
    EXPECT_EQ(e.log.Linhas().back().imagem, IMAGEM_ERRO);
    // Fatal because the next line subtracts 2 from an unsigned size, which would wrap around with
    // fewer than two messages. The warning sought is the last but one shown.
    ASSERT_GE(e.tela.shown.size(), 2u);
    EXPECT_EQ(e.tela.shown[e.tela.shown.size() - 2].title, "Atenção");
}

TEST_F(LOAAtualizadaTest, TheLDOYearOutsideThePlanIsOneFindingAndNoGoal) {
    Alteracao a(*inst_, kOrcamento, kDesfaz);
    // 2015 lies outside the plan's years 2010 to 2013, so no column of yearly goals corresponds to
    // the LDO.
    Alteracao fora(*inst_, "UPDATE PPA_CADASTRO SET ANOINI = 2015 WHERE CODLEI = 2;",
                   "UPDATE PPA_CADASTRO SET ANOINI = 2011 WHERE CODLEI = 2;");
    Execucao e(*inst_);
    e.Gera(1, 1, {ITEM_LOA});
    const std::string xml = LeArquivo(inst_->Saida() + Arquivo(2));
    EXPECT_TRUE(ValidoNoEsquema(inst_->Saida() + Arquivo(2), kEsquema));
    EXPECT_NE(xml.find("<QuantidadeMetaFisica>0</QuantidadeMetaFisica>"), std::string::npos);
    // 1515.5 is the goal that the loaded figures add up to: 1500 for action 1, 12.5 for action 2
    // and 3 from the alteration of law 11. It must not appear once the year has no goal.
    EXPECT_EQ(xml.find("<QuantidadeMetaFisica>1515.5</QuantidadeMetaFisica>"), std::string::npos);
    // The program 0010 reads the plan's recent and final index (80 and 95), as every program then does.
    EXPECT_NE(xml.find("<IndiceRecente>80</IndiceRecente>\n        <IndiceFuturo>95</IndiceFuturo>"),
              std::string::npos);
    const auto& erros = e.log.Erros();
    // Counted rather than searched for, because several programs take their indexes this way and
    // the message must still be given only once.
    EXPECT_EQ(
        std::count(erros.begin(), erros.end(),
                   "ERRO: O ano da LDO (2015) não está entre os anos do PPA (2010 a 2013)! Os índices dos "
                   "programas continuados foram tomados do índice recente e do índice final do PPA."),
        1);
}

}  // namespace
