// The Cadastro Planejamento file of each mode and quadrimester, produced by the planning run on the scenario
// and compared with the expected files; the findings the scenario's registers give.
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

class CadastroPlanejamentoTest : public SuitePlanejamentoSaidaLimpa {};

struct Caso {
    const char* nome;
    int tipo, quadrimestre, item;
    const char* arquivo;
    const char* esperado;
};

const Caso kCasos[] = {
    {"Inicial", 0, -1, ITEM_CADASTRO, "AUDESP_CADASTRO_PLANEJAMENTO_INICIAL.XML", "cadastro_inicial.xml"},
    {"PrimeiroQuadrimestre", 1, 0, ITEM_CADASTRO, "AUDESP_CADASTRO_PLANEJAMENTO_01QUAD.XML",
     "cadastro_01quad.xml"},
    {"SegundoQuadrimestre", 1, 1, ITEM_CADASTRO, "AUDESP_CADASTRO_PLANEJAMENTO_02QUAD.XML",
     "cadastro_02quad.xml"},
    {"TerceiroQuadrimestre", 1, 2, ITEM_CADASTRO, "AUDESP_CADASTRO_PLANEJAMENTO_03UAD.XML",
     "cadastro_03uad.xml"},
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
        ASSERT_EQ(Arquivos(), std::vector<std::string>{c.arquivo});
        ComparaComEsperado(LeArquivo(inst_->Saida() + c.arquivo), c.esperado);
        EXPECT_TRUE(ValidoNoEsquema(inst_->Saida() + c.arquivo,
                                    "pecasplanejamento/AUDESP_CADASTRO_PLANEJAMENTO_2011_A.XSD"));
        // The file is in the recent-files list.
        EXPECT_NE(fixtures::ReadFile(e.dm.ARQUIVO_RECENTES()).find(c.arquivo), std::string::npos);
    }
}

const std::string kMenuAcoes =
    "Entre no módulo PPA/LDO no menu Tabelas Auxiliares > 06 - Projeto/Atividade/Operação Especial";

TEST_F(CadastroPlanejamentoTest, FindingsOfTheInitialRegisterOnTheirRows) {
    Execucao e(*inst_);
    e.Gera(0, -1, {ITEM_CADASTRO});
    EXPECT_EQ(e.log.Erros(),
              (std::vector<std::string>{
                  "Classificação do Programa nº 0020 não informado!!!",
                  "Entre no Módulo PPA/LDO clique no \"Menu Tabelas Auxiliares > 5 - Programas\" e efetue o "
                  "acerto!!!",
                  "MÓDULO PPA:OBJETIVO DO PROGRAMA NÃO INFORMADO - PROGRAMA:0020-GESTÃO ADMINISTRATIVA",
                  "MÓDULO PPA: NÃO EXISTE INDICADOR CADASTRADO PARA O PROGRAMA 0020",
                  "Tipo do Programa nº 0060 inválido!!!",
                  "ERRO: Indicador da Ação (Obra) deve possuir no mínimo 5 caracteres!" + kMenuAcoes +
                      " e informe outro indicador para o (Projativ 1001)",
                  "ERRO: Unidade de Medida da Ação não pode ser vazio! " + kMenuAcoes + " - (Projativ 1001)",
              }));
    const auto& l = e.log.Linhas();
    ASSERT_EQ(l.size(), 4u);
    struct Linha {
        const char *descricao, *registros;
        std::vector<int> imagens;
    } esperadas[] = {
        {"Descritor", "1", {IMAGEM_PROBLEMA, IMAGEM_PREENCHENDO, IMAGEM_GERADO}},
        {"Leis/Decretos", "3", {IMAGEM_PROBLEMA, IMAGEM_GERADO}},
        {"Programa",
         "3",
         {IMAGEM_PROBLEMA, IMAGEM_PREENCHENDO, IMAGEM_PREENCHENDO, IMAGEM_PREENCHENDO, IMAGEM_ERRO}},
        {"Ações", "3", {IMAGEM_PROBLEMA, IMAGEM_PREENCHENDO, IMAGEM_ERRO}},
    };
    for (size_t k = 0; k < l.size(); ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(l[k].nome, "AUDESP_CADASTRO_PLANEJAMENTO_INICIAL.XML");
        EXPECT_EQ(l[k].descricao, esperadas[k].descricao);
        EXPECT_EQ(l[k].registros, esperadas[k].registros);
        EXPECT_EQ(e.log.Historico(k), esperadas[k].imagens);
    }
}

TEST_F(CadastroPlanejamentoTest, FindingsOfAnUpdate) {
    Execucao e(*inst_);
    e.Gera(1, 1, {ITEM_CADASTRO});
    EXPECT_EQ(e.log.Erros(), (std::vector<std::string>{
                                 "Tipo do Programa nº 0050 não encontrado!!!",
                                 "MÓDULO PPA:OBJETIVO DO PROGRAMA NÃO INFORMADO - PROGRAMA:0050-",
                                 "ERRO: Indicador da Ação inválido(***)!" + kMenuAcoes +
                                     " e informe outro indicador para o (Projativ 1003)",
                                 "ERRO: Unidade de Medida da Ação inválido(?!)!" + kMenuAcoes +
                                     " e informe outra Unidade de Medida para o Projativ 1003",
                             }));
    ASSERT_EQ(e.log.Linhas().size(), 4u);
    EXPECT_EQ(e.log.Linhas()[1].descricao, "Legislacao");
    EXPECT_EQ(e.log.Linhas()[1].registros, "5");
    EXPECT_EQ(e.log.Linhas()[1].imagem, IMAGEM_GERADO);
}

TEST_F(CadastroPlanejamentoTest, MissingPlanLawsAreReportedEachByItsName) {
    Alteracao semLeis(*inst_, "UPDATE PPA_CADASTRO SET MODULO = LOWER(MODULO) WHERE CODLEI IN (1, 2)",
                      "UPDATE PPA_CADASTRO SET MODULO = UPPER(MODULO) WHERE CODLEI IN (1, 2)");
    Execucao e(*inst_);
    e.Gera(0, -1, {ITEM_CADASTRO});
    ASSERT_GE(e.log.Erros().size(), 2u);
    EXPECT_EQ(e.log.Erros()[0], "MÓDULO PPA/LDO: LEI DA LDO NÃO INFORMADA!");
    EXPECT_EQ(e.log.Erros()[1], "MÓDULO PPA/LDO: LEI DO PPA NÃO INFORMADA!");
    EXPECT_EQ(e.log.Linhas()[1].descricao, "Leis/Decretos");
    EXPECT_EQ(e.log.Linhas()[1].imagem, IMAGEM_ERRO);
    std::string texto = LeArquivo(inst_->Saida() + "AUDESP_CADASTRO_PLANEJAMENTO_INICIAL.XML");
    // Only the budget law, and no budget cycle without the plan's law.
    size_t primeira = texto.find("<LeisDecretos>");
    ASSERT_NE(primeira, std::string::npos);
    EXPECT_EQ(texto.find("<LeisDecretos>", primeira + 1), std::string::npos);
    EXPECT_NE(texto.find("<aux:Numero>15/2010</aux:Numero>"), std::string::npos);
    EXPECT_EQ(texto.find("CicloOrcamento"), std::string::npos);
}

}  // namespace
