// The Cadastro Planejamento file of each mode and quadrimester, produced by the planning run on the scenario
// and compared with the expected files; the findings the scenario's registers give.
#include <gtest/gtest.h>

#include <filesystem>

#include "planning/comum/Cenario.h"
#include "planning/comum/Execucao.h"

using namespace cenario_planejamento;
namespace fs = std::filesystem;

namespace {

class CadastroPlanejamentoTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { inst_ = new Instalacao(); }
    static void TearDownTestSuite() { delete inst_; }
    void SetUp() override {
        for (const auto& f : fs::directory_iterator(inst_->Saida())) fs::remove(f.path());
    }
    static Instalacao* inst_;
};
Instalacao* CadastroPlanejamentoTest::inst_;

struct Caso {
    const char* nome;
    int tipo, quadrimestre, item;
    const char* arquivo;
    const char* esperado;
};

const Caso kCasos[] = {
    {"Inicial", 0, -1, ITEM_CADASTRO, "AUDESP_CADASTRO_PLANEJAMENTO_INICIAL.XML", "cadastro_inicial.xml"},
    {"PrimeiroQuadrimestre", 1, 0, ITEM_CADASTRO, "AUDESP_CADASTRO_PLANEJAMENTO_01QUAD.XML", "cadastro_01quad.xml"},
    {"SegundoQuadrimestre", 1, 1, ITEM_CADASTRO, "AUDESP_CADASTRO_PLANEJAMENTO_02QUAD.XML", "cadastro_02quad.xml"},
    {"TerceiroQuadrimestre", 1, 2, ITEM_CADASTRO, "AUDESP_CADASTRO_PLANEJAMENTO_03UAD.XML", "cadastro_03uad.xml"},
    {"ReenvioInicial", 0, -1, ITEM_REENVIO, "AUDESP_CADASTRO_PLANEJAMENTO_REENVIO.XML",
     "cadastro_reenvio_inicial.xml"},
    {"ReenvioSegundoQuadrimestre", 1, 1, ITEM_REENVIO, "AUDESP_CADASTRO_PLANEJAMENTO_REENVIO.XML",
     "cadastro_reenvio_02quad.xml"},
};

TEST_F(CadastroPlanejamentoTest, EachModeAndQuadrimesterAgainstItsExpectedFile) {
    for (const Caso& c : kCasos) {
        SCOPED_TRACE(c.nome);
        SetUp();
        Execucao e(*inst_);
        e.Gera(c.tipo, c.quadrimestre, {c.item});
        std::vector<std::string> arquivos;
        for (const auto& f : fs::directory_iterator(inst_->Saida())) arquivos.push_back(f.path().filename().string());
        ASSERT_EQ(arquivos, std::vector<std::string>{c.arquivo});
        ComparaComEsperado(LeArquivo(inst_->Saida() + c.arquivo), c.esperado);
        // The file is in the recent-files list.
        EXPECT_NE(fixtures::ReadFile(e.dm.ARQUIVO_RECENTES()).find(c.arquivo), std::string::npos);
    }
}

}  // namespace
