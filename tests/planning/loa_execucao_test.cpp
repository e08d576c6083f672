// The budget-law files through the planning run: the finding when the LDO's year cannot be placed within the
// plan (a law missing, several registered).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "planning/comum/Cenario.h"
#include "planning/comum/Execucao.h"

using namespace cenario_planejamento;
namespace fs = std::filesystem;

namespace {

const char* kArquivo = "AUDESP_LOA_INICIAL_2011_A.XML";

// One budget line of program 0010, made a continued program: its indicator "Taxa de matrícula" reads
// ANO1/ANO2 (85/88) with the LDO in the plan's second year, INDICER/INDICEF (80/95) without a year; its
// action gets the plan's goal of the LDO's year (META2 100) or none.
const char* kOrcamento = R"(
DELETE FROM DESORC;
INSERT INTO DESORC (EMPRESA, PODER, ORGAO, UNIDADE, CODLO, FICHA, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, DOTAC, CATEC, DESDOBRO, CFPRO)
  VALUES (1, '02', '01', '01', '020101', 1, '12', '361', '0010', '2001', 1234.5, '3.3.90.39.00', '00', '12.361.0010.2001');
UPDATE PPA_ACOES SET FUNCAO = '12', SUBFUNCAO = '361', META2 = 100 WHERE CODACAO = 1;
UPDATE TABPROGRAMA SET TIPO = 'P' WHERE PROGRAMA = '0010';
)";
const char* kDesfazOrcamento = R"(
DELETE FROM DESORC;
INSERT INTO DESORC (EMPRESA, PODER, ORGAO, UNIDADE, CODLO) VALUES (1, '02', '01', '01', '020101');
INSERT INTO DESORC (EMPRESA, PODER, ORGAO, UNIDADE, CODLO) VALUES (2, '01', '01', '01', '010101');
UPDATE PPA_ACOES SET FUNCAO = NULL, SUBFUNCAO = NULL, META2 = NULL WHERE CODACAO = 1;
UPDATE TABPROGRAMA SET TIPO = 'A' WHERE PROGRAMA = '0010';
)";

const char* kLeiPPA =
    "INSERT INTO PPA_CADASTRO (CODLEI, MODULO, TIPO_LANC, ANOINI, LEI, DTLEI, DTPUBL, VIGINI) "
    "VALUES (1, 'PPA', 'NV', 2010, '1234', '2009-11-20', '2009-11-25', '2010-01-01');";
const char* kLeiLDO =
    "INSERT INTO PPA_CADASTRO (CODLEI, MODULO, TIPO_LANC, ANOINI, LEI, DTLEI, DTPUBL, VIGINI) "
    "VALUES (2, 'LDO', 'NV', 2011, '1500', '2010-06-10', '2010-06-15', '2011-01-01');";

class LOAExecucao : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { inst_ = new Instalacao(); }
    static void TearDownTestSuite() { delete inst_; }
    void SetUp() override {
        for (const auto& f : fs::directory_iterator(inst_->Saida())) fs::remove(f.path());
    }
    static Instalacao* inst_;
};
Instalacao* LOAExecucao::inst_;

// The text of the first element <tag> of the file ("" when there is none).
std::string Elemento(const std::string& xml, const std::string& tag) {
    const std::string abre = "<" + tag + ">";
    const size_t a = xml.find(abre);
    if (a == std::string::npos) return "";
    const size_t b = xml.find("</" + tag + ">", a);
    return xml.substr(a + abre.size(), b - a - abre.size());
}

TEST_F(LOAExecucao, TheLDOYearThatCannotBePlacedIsAFindingThatAgreesWithTheFile) {
    const std::string consequencia =
        " Os índices dos programas continuados foram tomados do índice recente e do índice final do PPA.";
    struct Caso {
        const char* nome;
        std::string faz, desfaz;
        std::string achado;  // empty: the LDO's year lies within the plan
    };
    const std::vector<Caso> casos = {
        {"BothRegistered", "", "", ""},
        {"NoLDO", "DELETE FROM PPA_CADASTRO WHERE CODLEI = 2;", kLeiLDO,
         "ERRO: A LDO não está cadastrada no Módulo PPA/LDO!" + consequencia},
        {"LDOWithoutItsYear", "UPDATE PPA_CADASTRO SET ANOINI = NULL WHERE CODLEI = 2;",
         "UPDATE PPA_CADASTRO SET ANOINI = 2011 WHERE CODLEI = 2;",
         "ERRO: A LDO cadastrada no Módulo PPA/LDO está sem o ano inicial!" + consequencia},
        {"NoPPA", "DELETE FROM PPA_CADASTRO WHERE CODLEI = 1;", kLeiPPA,
         "ERRO: O PPA não está cadastrado no Módulo PPA/LDO!" + consequencia},
        {"Neither", "DELETE FROM PPA_CADASTRO WHERE CODLEI IN (1, 2);", std::string(kLeiPPA) + "\n" + kLeiLDO,
         "ERRO: A LDO não está cadastrada no Módulo PPA/LDO! O PPA não está cadastrado no Módulo PPA/LDO!" +
             consequencia},
        // Several plans: the first registered code counts, though registered after the other.
        {"AnOlderPlanUnderALowerCode",
         "INSERT INTO PPA_CADASTRO (CODLEI, MODULO, TIPO_LANC, ANOINI, LEI) "
         "VALUES (0, 'PPA', 'NV', 2006, '900');",
         "DELETE FROM PPA_CADASTRO WHERE CODLEI = 0;",
         "ERRO: O ano da LDO (2011) não está entre os anos do PPA (2006 a 2009)!" + consequencia},
        {"ANewerPlanUnderAHigherCode",
         "INSERT INTO PPA_CADASTRO (CODLEI, MODULO, TIPO_LANC, ANOINI, LEI) "
         "VALUES (3, 'PPA', 'NV', 2014, '1900');",
         "DELETE FROM PPA_CADASTRO WHERE CODLEI = 3;", ""},
        {"AnotherLDOUnderALowerCode",
         "INSERT INTO PPA_CADASTRO (CODLEI, MODULO, TIPO_LANC, ANOINI, LEI) "
         "VALUES (0, 'LDO', 'NV', 2015, '1600');",
         "DELETE FROM PPA_CADASTRO WHERE CODLEI = 0;",
         "ERRO: O ano da LDO (2015) não está entre os anos do PPA (2010 a 2013)!" + consequencia},
    };
    // The findings of this family that a run logged.
    auto achados = [&](const std::vector<std::string>& erros) {
        std::vector<std::string> r;
        for (const std::string& l : erros)
            if (l.size() >= consequencia.size() &&
                l.compare(l.size() - consequencia.size(), consequencia.size(), consequencia) == 0)
                r.push_back(l);
        return r;
    };
    Alteracao orcamento(*inst_, kOrcamento, kDesfazOrcamento);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        SetUp();
        std::unique_ptr<Alteracao> leis;
        if (!c.faz.empty()) leis = std::make_unique<Alteracao>(*inst_, c.faz, c.desfaz);
        const std::vector<std::string> esperado =
            c.achado.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.achado};

        Execucao e(*inst_);
        e.Gera(0, -1, {ITEM_LOA});
        EXPECT_EQ(achados(e.log.Erros()), esperado);
        const std::string xml = LeArquivo(inst_->Saida() + kArquivo);
        // The continued program's indices and the action's goal follow the same laws as the finding.
        EXPECT_EQ(Elemento(xml, "IndiceRecente") + "/" + Elemento(xml, "IndiceFuturo"),
                  c.achado.empty() ? "85/88" : "80/95");
        EXPECT_EQ(Elemento(xml, "QuantidadeMetaFisica"), c.achado.empty() ? "100.00" : "0.00");
        const auto& linhas = e.log.Linhas();
        auto programas = std::find_if(linhas.begin(), linhas.end(),
                                      [](const LinhaLog& l) { return l.descricao == "ProgramaLOA"; });
        ASSERT_NE(programas, linhas.end());
        EXPECT_EQ(programas->imagem, c.achado.empty() ? IMAGEM_GERADO : IMAGEM_ERRO);

        // The updated LOA gives the same finding on its continued programs.
        Execucao a(*inst_);
        a.Gera(1, 0, {ITEM_LOA});
        EXPECT_EQ(achados(a.log.Erros()), esperado);
    }
}

}  // namespace
