// The initial budget-law file produced by the planning run on the scenario with budget lines of its own:
// continued and non-continued programs, a program without a register row, lines outside the LDO, the
// reserve of contingency; and the file without a budget law and with the LDO's year outside the plan.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "fixtures/Esquema.h"
#include "planning/FuncoesLOA.h"
#include "planning/comum/Cenario.h"
#include "planning/comum/Execucao.h"
#include "planning/comum/Suite.h"

using namespace cenario_planejamento;
using fixtures::ValidoNoEsquema;
namespace fs = std::filesystem;

namespace {

const char* kArquivo = "AUDESP_LOA_INICIAL_2011_A.XML";
const char* kEsquema = "pecasplanejamento/AUDESP_LOA_INICIAL_2011_A.XSD";

// FICHA 1 and 2: one action of program 0010 (non-continued, in the LDO); 3: program 0020 (continued, not in
// the LDO), the reserve of contingency; 4: program 0099 without a register row; 5: program 0010 in a unit
// without AUDESP codes.
const char* kOrcamento = R"(
DELETE FROM DESORC;
INSERT INTO DESORC (EMPRESA, PODER, ORGAO, UNIDADE, CODLO, FICHA, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, DOTAC, CATEC, DESDOBRO, CFPRO)
  VALUES (1, '02', '01', '01', '020101', 1, '12', '361', '0010', '2001', 1234.5, '3.3.90.39.00', '00', '12.361.0010.2001');
INSERT INTO DESORC (EMPRESA, PODER, ORGAO, UNIDADE, CODLO, FICHA, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, DOTAC, CATEC, DESDOBRO, CFPRO)
  VALUES (1, '02', '01', '01', '020101', 2, '12', '361', '0010', '2001', 100, '3.3.90.30.00', '00', '12.361.0010.2001');
INSERT INTO DESORC (EMPRESA, PODER, ORGAO, UNIDADE, CODLO, FICHA, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, DOTAC, CATEC, DESDOBRO, CFPRO)
  VALUES (1, '02', '01', '01', '020101', 3, '04', '122', '0020', '1001', 500, '9.9.99.99.99', '99', '04.122.0020.1001');
INSERT INTO DESORC (EMPRESA, PODER, ORGAO, UNIDADE, CODLO, FICHA, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, DOTAC, CATEC, DESDOBRO, CFPRO)
  VALUES (1, '02', '01', '01', '020101', 4, '10', '301', '0099', '2999', 75, '3.3.90.39.00', '00', '10.301.0099.2999');
INSERT INTO DESORC (EMPRESA, PODER, ORGAO, UNIDADE, CODLO, FICHA, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, DOTAC, CATEC, DESDOBRO, CFPRO)
  VALUES (1, '03', '01', '01', '030101', 5, '12', '361', '0010', '2001', 10, '3.3.90.39.00', '00', '12.361.0010.2001');
UPDATE PPA_ACOES SET FUNCAO = '12', SUBFUNCAO = '361', META2 = 100 WHERE CODACAO = 1;
UPDATE PPA_ACOES SET FUNCAO = '12', SUBFUNCAO = '361', META2 = 7 WHERE CODACAO = 2;
UPDATE PPA_ACOES SET FUNCAO = '04', SUBFUNCAO = '122', META2 = 50 WHERE CODACAO = 3;
DELETE FROM TABCATEC WHERE CATEGORIA = '9';
)";
const char* kDesfaz = R"(
DELETE FROM DESORC;
INSERT INTO DESORC (EMPRESA, PODER, ORGAO, UNIDADE, CODLO) VALUES (1, '02', '01', '01', '020101');
INSERT INTO DESORC (EMPRESA, PODER, ORGAO, UNIDADE, CODLO) VALUES (2, '01', '01', '01', '010101');
UPDATE PPA_ACOES SET FUNCAO = NULL, SUBFUNCAO = NULL, META2 = NULL WHERE CODACAO IN (1, 2, 3);
DELETE FROM TABCATEC WHERE CATEGORIA = '9';
)";

class LOAInicialTest : public SuitePlanejamentoSaidaLimpa {};

TEST_F(LOAInicialTest, BudgetProgramsAndActionsAgainstTheExpectedFile) {
    Alteracao a(*inst_, kOrcamento, kDesfaz);
    Execucao e(*inst_);
    ResultadoPlanejamento r = e.Gera(0, -1, {ITEM_LOA});
    EXPECT_EQ(r.fim, FimPlanejamento::ComErros);
    ASSERT_TRUE(fs::exists(inst_->Saida() + kArquivo));
    ComparaComEsperado(LeArquivo(inst_->Saida() + kArquivo), "loa_inicial.xml");
    EXPECT_TRUE(ValidoNoEsquema(inst_->Saida() + kArquivo, kEsquema));

    const auto& erros = e.log.Erros();
    for (const char* achado : {
             "LOA->PROGRAMA 0020 NÃO CADASTRADO NA LDO! ENTRE NO MÓDULO PPA/LDO E CADASTRE NOS PROGRAMAS DO "
             "PPA E "
             "IMPORTE PARA A LDO!(PROGRAMA 0020)",
             "LOA->PROGRAMA 0099 SEM CADASTRO NA TABELA DE PROGRAMAS! SEUS VALORES ESTÃO NO SUMÁRIO, MAS O "
             "PROGRAMA NÃO FOI ENVIADO!",
             "ERRO: Indicador da meta não pode ser vazio! Entre no Módulo PPA/LDO > Menu PPA > 03 - "
             "Programas e "
             "informe!(Programa 0020)",
             "ERRO: Funcional da Ficha: 3 (Empresa: 1, CODLO: 020101, CFPRO: 04.122.0020.1001) não consta na "
             "LDO "
             "do exercício!!! ",
             "ERRO: Funcional da Ficha: 5 (Empresa: 1, CODLO: 030101, CFPRO: 12.361.0010.2001) não consta na "
             "LDO "
             "do exercício!!! ",
         })
        EXPECT_TRUE(Contem(erros, achado)) << achado;
    EXPECT_FALSE(Contem(erros,
                        "ERRO: Funcional da Ficha: 1 (Empresa: 1, CODLO: 020101, CFPRO: "
                        "12.361.0010.2001) não consta na LDO do exercício!!! "));

    // The reserve of contingency was given its class before the file.
    EXPECT_EQ(inst_->Valor("SELECT DESDOBRO FROM DESORC WHERE FICHA = 3"), "00");
    EXPECT_EQ(inst_->Valor("SELECT COUNT(*) FROM TABCATEC WHERE CATEC = '9.9.99.99.00'"), "1");

    // A second run writes the same file and leaves the class table as it was.
    SetUp();
    Execucao f(*inst_);
    f.Gera(0, -1, {ITEM_LOA});
    ComparaComEsperado(LeArquivo(inst_->Saida() + kArquivo), "loa_inicial.xml");
    EXPECT_TRUE(ValidoNoEsquema(inst_->Saida() + kArquivo, kEsquema));
    EXPECT_EQ(inst_->Valor("SELECT COUNT(*) FROM TABCATEC WHERE CATEGORIA = '9'"), "1");
}

TEST_F(LOAInicialTest, WithoutBudgetLawAndWithTheLDOYearOutsideThePlan) {
    Alteracao a(*inst_, kOrcamento, kDesfaz);
    Alteracao semLei(
        *inst_, "DELETE FROM PARAMORC;\nUPDATE PPA_CADASTRO SET ANOINI = 2015 WHERE CODLEI = 2;",
        "INSERT INTO PARAMORC (LEI, DTLEI, DTPUBLICACAO, DTVIGENCIA) VALUES ('15', '2010-12-15', "
        "'2010-12-16', '2011-01-01');\nUPDATE PPA_CADASTRO SET ANOINI = 2011 WHERE CODLEI = 2;");
    Execucao e(*inst_);
    e.Gera(0, -1, {ITEM_LOA});
    const std::string xml = LeArquivo(inst_->Saida() + kArquivo);
    EXPECT_EQ(xml.find("Legislacao"), std::string::npos);
    EXPECT_TRUE(ValidoNoEsquema(inst_->Saida() + kArquivo, kEsquema));
    const auto& erros = e.log.Erros();
    EXPECT_TRUE(Contem(erros, "ERRO: Lei da LOA não cadastrada!"));
    EXPECT_TRUE(
        Contem(erros,
               "ERRO: O ano da LDO (2015) não está entre os anos do PPA (2010 a 2013)! Os índices dos "
               "programas continuados foram tomados do índice recente e do índice final do PPA."));
    bool linha = false;
    for (const auto& l : e.log.Linhas())
        if (l.descricao == "Leis/Decretos") linha = l.imagem == IMAGEM_ERRO;
    EXPECT_TRUE(linha);
    // Outside the plan no goal column exists: the actions' goals are written as zero.
    EXPECT_EQ(xml.find("<QuantidadeMetaFisica>100.00</QuantidadeMetaFisica>"), std::string::npos);
    EXPECT_NE(xml.find("<QuantidadeMetaFisica>0.00</QuantidadeMetaFisica>"), std::string::npos);
}

TEST_F(LOAInicialTest, ContinuedAndNonContinuedProgramsInOneSequence) {
    Alteracao a(*inst_, kOrcamento, kDesfaz);
    // Program 0060 has a blank type: a continued program that the type order puts after the non-continued
    // 0010, so the two kinds of program element alternate.
    Alteracao cultura(
        *inst_,
        "INSERT INTO DESORC (EMPRESA, PODER, ORGAO, UNIDADE, CODLO, FICHA, FUNCAO, SUBFUNCAO, "
        "PROGRAMA, PROJATIV, DOTAC, CATEC, DESDOBRO, CFPRO) VALUES (1, '02', '01', '01', "
        "'020101', 6, '13', '392', '0060', '2003', 40, '3.3.90.39.00', '00', '13.392.0060.2003');",
        "DELETE FROM DESORC WHERE FICHA = 6;");
    Execucao e(*inst_);
    e.Gera(0, -1, {ITEM_LOA});
    const std::string xml = LeArquivo(inst_->Saida() + kArquivo);
    std::vector<std::string> programas;
    for (size_t p = xml.find("\n    <Programa"); p != std::string::npos;
         p = xml.find("\n    <Programa", p + 1))
        programas.push_back(xml.substr(p + 5, xml.find('>', p) - p - 4) +
                            xml.substr(xml.find("<CodigoPrograma>", p) + 16, 4));
    EXPECT_EQ(programas,
              (std::vector<std::string>{"<ProgramaContinuadoAnual>0020", "<ProgramaNaoContinuado>0010",
                                        "<ProgramaContinuadoAnual>0060"}));
    EXPECT_TRUE(Contem(e.log.Erros(), "Tipo do Programa n.º 0060 inválido!!!"));
    EXPECT_TRUE(ValidoNoEsquema(inst_->Saida() + kArquivo, kEsquema));
}

TEST_F(LOAInicialTest, ProgramIndicatorsAsOfTheCutOff) {
    struct Caso {
        const char* programa;
        fb::Date corte;
        const char* indicadores;  // INDICADOR=INDICER/INDICEF/ANO2, in set order
    } casos[] = {
        // Indicator 102 comes with a law in force on 15 March (the day itself counts); 103 is excluded from
        // 5 June on; 101 has no value at all.
        {"0010", {2011, 3, 14}, "Taxa de matrícula=80/95/88;Evasão escolar=5/1/3"},
        {"0010",
         {2011, 3, 15},
         "Taxa de matrícula=80/95/88;Escolas em tempo integral=0/10/2;Evasão escolar=5/1/3"},
        {"0010", {2011, 6, 5}, "Taxa de matrícula=80/95/88;Escolas em tempo integral=0/10/2"},
        // Only its change gives 0060's indicator values; before the law it is not in the plan.
        {"0060", {2011, 1, 1}, "Eventos culturais=0/12/3"},
        {"0060", {2010, 6, 30}, ""},
        {"0099", {2011, 1, 1}, ""},
    };
    ui::ScriptedUi tela;
    TDM dm(inst_->ExeFolder(), tela);
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.programa) + " " + std::to_string(c.corte.month) + "/" +
                     std::to_string(c.corte.day));
        CARREGA_METAS_PROGRAMA(dm, c.programa, c.corte);
        std::string r;
        data::DataSet& m = dm.CdsMetasPPA;
        for (m.First(); !m.Eof(); m.Next())
            r += (r.empty() ? "" : ";") + m["INDICADOR"].AsString() + "=" + m["INDICER"].AsString() + "/" +
                 m["INDICEF"].AsString() + "/" + m["ANO2"].AsString();
        EXPECT_EQ(r, c.indicadores);
    }
}

TEST_F(LOAInicialTest, AnErrorEndsTheFileWithoutWritingIt) {
    Alteracao a(*inst_, kOrcamento, kDesfaz);
    // A function code that is no number: the error reaches the generator's own handler.
    Alteracao f(*inst_, "UPDATE DESORC SET FUNCAO = 'XX' WHERE FICHA = 3;", "");
    Execucao e(*inst_);
    ResultadoPlanejamento r = e.Gera(0, -1, {ITEM_LOA});
    EXPECT_EQ(r.fim, FimPlanejamento::ComErros);
    EXPECT_FALSE(fs::exists(inst_->Saida() + kArquivo));
    bool erro = false;
    for (const auto& l : e.log.Erros())
        erro = erro || (l.rfind("ERRO: ", 0) == 0 && l.find("XX") != std::string::npos);
    EXPECT_TRUE(erro);
    ASSERT_GE(e.tela.shown.size(), 2u);
    const ui::Message& aviso = e.tela.shown[e.tela.shown.size() - 2];
    EXPECT_EQ(aviso.title, "Atenção");
    EXPECT_EQ(aviso.icon, ui::Icon::Warning);
    EXPECT_EQ(e.log.Linhas().back().imagem, IMAGEM_ERRO);
}

}  // namespace
