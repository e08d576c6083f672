// The services the planning generators share: AUDESP codes of entities and units, the checks of functions
// and application codes, the settings, and the frame every planning file is built in.
#include <gtest/gtest.h>

#include <filesystem>

#include "common/SalvaXml.h"
#include "planning/MolduraPlanejamento.h"
#include "planning/comum/Cenario.h"
#include "planning/comum/Execucao.h"
#include "planning/comum/Suite.h"
#include "planning/model/Comuns.h"
#include "platform/data/DataSet.h"

using namespace cenario_planejamento;

namespace {

// Runs the services shared by the planning generators against the suite's installation, inst_.
// Each test builds an Execucao over it, calls the pieces object e.p and then checks both what came
// back and what the calls left in e.log, since a refused value often shows only in the log. Tests
// that change database rows or rename the ini file put them back, because the installation lives
// outside the test body.
class ServicosPlanejamento : public SuitePlanejamento {};

TEST_F(ServicosPlanejamento, CodesOfEntitiesAndUnitsAndTheirFindings) {
    // Entity 2 and unit 010101 lose their codes: found, but as good as missing.
    Alteracao sem(*inst_,
                  "UPDATE TABEMPRESA SET CODAUDESP = NULL WHERE EMPRESA = 2;\n"
                  "UPDATE TABORGAO SET CODAUDESP = NULL WHERE PODER = '01';\n"
                  "UPDATE TABUNIDADE SET CODAUDESP = NULL WHERE CODLO = '010101';",
                  "UPDATE TABEMPRESA SET CODAUDESP = 3142 WHERE EMPRESA = 2;\n"
                  "UPDATE TABORGAO SET CODAUDESP = 1 WHERE PODER = '01';\n"
                  "UPDATE TABUNIDADE SET CODAUDESP = 11 WHERE CODLO = '010101';");
    // Declared after sem, so it is destroyed before it: the run never outlives the altered rows.
    Execucao e(*inst_);
    PecasPlanejamento& p = e.p;
    EXPECT_EQ(p.RETORNA_ENTIDADE("1", "M:"), 3141);
    // Blanks around the entity number do not matter to the lookup.
    EXPECT_EQ(p.RETORNA_ENTIDADE(" 1 ", "M:"), 3141);
    EXPECT_EQ(p.RETORNA_UO(" 0201", "M:"), 2);
    EXPECT_EQ(p.RETORNA_UE("020101", "M:"), 21);
    // The good lookups logged nothing, so the list compared below holds only the findings of the
    // seven failing calls.
    EXPECT_TRUE(e.log.Erros().empty());

    // An empty entity, an unknown one and one whose code is NULL all give 0; only the empty one
    // has a message of its own.
    EXPECT_EQ(p.RETORNA_ENTIDADE("", "MODULO CONTAS:"), 0);
    EXPECT_EQ(p.RETORNA_ENTIDADE("9", "MODULO CONTAS:"), 0);
    EXPECT_EQ(p.RETORNA_ENTIDADE("2", "MODULO CONTAS:"), 0);
    EXPECT_EQ(p.RETORNA_UO(" 9999", "LOA"), 0);
    EXPECT_EQ(p.RETORNA_UO("0101", "LOA"), 0);
    EXPECT_EQ(p.RETORNA_UE("999999", "LOA"), 0);
    EXPECT_EQ(p.RETORNA_UE("010101", "LOA"), 0);
    // The whole list is compared, so order and count matter: one finding per failing call. The
    // unit appears as it was passed, which is why " 9999" reads "UO: 9999" and "0101" reads
    // "UO:0101".
    EXPECT_EQ(e.log.Erros(), (std::vector<std::string>{
                                 "MODULO CONTAS: SEM ESPECIFICAÇÃO DA ENTIDADE CONTÁBIL",
                                 "MODULO CONTAS:-> ENTIDADE: 9 NÃO ENCONTRADA NAS CONFIGURAÇÕES INICIAIS",
                                 "MODULO CONTAS:-> ENTIDADE: 2 NÃO ENCONTRADA NAS CONFIGURAÇÕES INICIAIS",
                                 "LOA-> UO: 9999 NÃO ENCONTRADA NAS CONFIGURAÇÕES INICIAIS",
                                 "LOA-> UO:0101 NÃO ENCONTRADA NAS CONFIGURAÇÕES INICIAIS",
                                 "LOA-> UE 999999 NÃO ENCONTRADA NAS CONFIGURAÇÕES INICIAIS",
                                 "LOA-> UE 010101 NÃO ENCONTRADA NAS CONFIGURAÇÕES INICIAIS",
                             }));
    EXPECT_TRUE(e.tela.shown.empty());
}

TEST_F(ServicosPlanejamento, FunctionsAndApplicationCodes) {
    Execucao e(*inst_);
    // The log needs a line before the checks below can read the image on Linhas()[0].
    e.log.Insere("Programa");
    e.log.Imagem(IMAGEM_GERADO);
    // The code is judged by its number but returned as given: "01" passes as 1 and stays "01".
    for (const char* f : {"01", "1", "28", "99"}) EXPECT_EQ(e.p.VALIDA_FUNCAO("LDO", f), f);
    EXPECT_TRUE(e.log.Erros().empty());
    EXPECT_EQ(e.log.Linhas()[0].imagem, IMAGEM_GERADO);
    // An invalid function is also returned unchanged, so the caller learns of it only from the log
    // and the line's image. The accepted numbers are 1 to 28 and 99, which puts 0, 29 and 98 just
    // outside.
    for (const char* f : {"0", "29", "98", " "}) EXPECT_EQ(e.p.VALIDA_FUNCAO("LDO", f), f);
    // Stops the test here if the count differs, because index 3 is read below.
    ASSERT_EQ(e.log.Erros().size(), 4u);
    EXPECT_EQ(e.log.Erros()[0],
              "ERRO: MÓDULO LDO - FUNÇÃO INVÁLIDA PARA AUDESP ->0 (VÁLIDAS: 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, "
              "11, 12, 13, 14, "
              "15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 99)!");
    // The fourth value, a lone blank, counts as not informed and gets its own text instead of a
    // conversion error.
    EXPECT_EQ(e.log.Erros()[3],
              "ERRO: MÓDULO LDO - FUNÇÃO NÃO FOI INFORMADA, ENTRE NO MÓDULO E INFORME UMA FUNÇÃO VÁLIDA  "
              "(VÁLIDAS: 1, 2, "
              "3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, "
              "28, 99)!");
    EXPECT_EQ(e.log.Linhas()[0].imagem, IMAGEM_PROBLEMA);
    EXPECT_THROW(e.p.VALIDA_FUNCAO("LDO", "1a"), data::ConversionError);
    EXPECT_EQ(e.p.VALIDA_ACAO("LDO", "2001"), "2001");

    // Resets the image the function checks left at IMAGEM_PROBLEMA; otherwise the check after the
    // accepted codes would fail.
    e.log.Imagem(IMAGEM_GERADO);
    EXPECT_TRUE(e.p.VERIFICA_CODIGO_APLICACAO("110", "LOA"));
    EXPECT_TRUE(e.p.VERIFICA_CODIGO_APLICACAO("0", "LOA"));
    EXPECT_TRUE(e.p.VERIFICA_CODIGO_APLICACAO("612", "LOA"));
    EXPECT_EQ(e.log.Linhas()[0].imagem, IMAGEM_GERADO);
    // Unlike a bad function, a refused application code is reported by the result too, and marks
    // the line IMAGEM_ERRO rather than IMAGEM_PROBLEMA.
    EXPECT_FALSE(e.p.VERIFICA_CODIGO_APLICACAO("264", "LOA"));
    EXPECT_EQ(e.log.Erros().back(), "LOA GRUPO DO CODIGO DE APLICAÇÃO = 264");
    EXPECT_EQ(e.log.Linhas()[0].imagem, IMAGEM_ERRO);
    EXPECT_THROW(e.p.VERIFICA_CODIGO_APLICACAO("1,1", "LOA"), data::ConversionError);
}

TEST_F(ServicosPlanejamento, SettingsReadFromAudespIniOnly) {
    Execucao e(*inst_);
    EXPECT_EQ(e.p.CAMINHO(kCnpj, "DIR2011"), inst_->Saida());
    EXPECT_EQ(e.p.CAMINHO(kCnpj, "NADA"), "");
    // With the file moved away, the key that was just found reads as empty: no other source and no
    // earlier reading answers for it. The check in between is an EXPECT, so a failure there still
    // lets the file get its name back.
    std::filesystem::rename(inst_->ExeFolder() + "/AUDESP.INI", inst_->ExeFolder() + "/outro.ini");
    EXPECT_EQ(e.p.CAMINHO(kCnpj, "DIR2011"), "");
    std::filesystem::rename(inst_->ExeFolder() + "/outro.ini", inst_->ExeFolder() + "/AUDESP.INI");
}

// The frame of the updated documents that later generators build on: names, schema reference, header.
TEST_F(ServicosPlanejamento, FrameOfTheUpdatedDocuments) {
    Execucao e(*inst_);
    // The frame takes year, entity, municipality and output folder from these fields, so they are
    // set before it is built.
    e.p.Ano = "2011";
    e.p.CODIGO_ENTIDADE_AUDESP = "3141";
    e.p.CODIGO_SIAFI = "6103";
    e.p.DIRETORIO_XML = inst_->Saida();
    e.dm.Conexao.Open();
    EscolhasPlanejamento q2;
    q2.tipo = 1;
    q2.quadrimestre = 1;
    // The run's choices come from the run; here the frame is called as a generator would after them.
    {
        planejamento::Peca peca = planejamento::Peca::LOA_ATUALIZADA;
        // The second four-month period gives 02QUAD in the name and, passed separately, month 08
        // in the header.
        MolduraPlanejamento m(e.p, peca, planejamento::ARQUIVO_PECA(peca, "2011", 2), "08");
        EXPECT_EQ(m.Arquivo(), "AUDESP_LOA_ATUALIZADO_2011_02QUAD_A.XML");
        std::string texto;
        // The writer hands the text over in pieces, so they are appended before searching.
        ESCREVE_XML(m.Documento(), "", [&](std::string_view b) { texto += b; });
        EXPECT_NE(texto.find("<LOAAtualizada xmlns=\"http://tribunal.example/audesp/xml/planejamento\""),
                  std::string::npos);
        // The schema's name says ATUALIZADA where the document's file name says ATUALIZADO.
        EXPECT_NE(texto.find("../pecasplanejamento/AUDESP_LOA_ATUALIZADA_2011_A.XSD\">"), std::string::npos);
        EXPECT_NE(texto.find("<gen:TipoDocumento>PLAN-LOA-ATUALIZADA</gen:TipoDocumento>\r\n    "
                             "<gen:Entidade>3141</gen:Entidade>\r\n    "
                             "<gen:Municipio>6103</gen:Municipio>\r\n    "
                             "<gen:DataCriacaoXML>2011-05-10</gen:DataCriacaoXML>\r\n"
                             "    <gen:MesExercicio>08</gen:MesExercicio>\r\n  </Descritor>"),
                  std::string::npos)
            << texto;
        m.SALVA();
        EXPECT_TRUE(std::filesystem::exists(inst_->Saida() + "AUDESP_LOA_ATUALIZADO_2011_02QUAD_A.XML"));
    }
    {
        // This frame is never saved, yet it still leaves its own line in the log, checked below.
        MolduraPlanejamento m(e.p, planejamento::Peca::PPA_ATUALIZADO, "x.xml", "04");
        planejamento::TXMLDescritorPPAAtualizacao_t_gen d(m.Raiz().ChildNode("Descritor"));
        EXPECT_EQ(d.AnoInicioPPA(), "2010");
        EXPECT_EQ(d.MesExercicio(), "04");
        EXPECT_EQ(d.AnoExercicio(), 2011);
        EXPECT_EQ(m.AnoInicioPPA(), "2010");
    }
    // One line per frame built so far; index 1 is the PPA frame, whose images reach IMAGEM_GERADO
    // without SALVA.
    ASSERT_EQ(e.log.Linhas().size(), 2u);
    EXPECT_EQ(e.log.Linhas()[1].nome, "x.xml");
    EXPECT_EQ(e.log.Linhas()[1].descricao, "Descritor");
    EXPECT_EQ(e.log.Linhas()[1].registros, "1");
    EXPECT_EQ(e.log.Historico(1), (std::vector<int>{IMAGEM_PROBLEMA, IMAGEM_PREENCHENDO, IMAGEM_GERADO}));

    // A plan that started in 2022 has no cycle: no gen:CicloOrcamento at all.
    {
        Alteracao ano(*inst_, "UPDATE PPA_CADASTRO SET ANOINI = 2022 WHERE MODULO = 'PPA'",
                      "UPDATE PPA_CADASTRO SET ANOINI = 2010 WHERE MODULO = 'PPA'");
        MolduraPlanejamento m(e.p, planejamento::Peca::CADASTRO_PLANEJAMENTO, "c.xml");
        std::string texto;
        ESCREVE_XML(m.Documento(), "", [&](std::string_view b) { texto += b; });
        EXPECT_EQ(texto.find("CicloOrcamento"), std::string::npos);
        // No month was passed, so the creation date is directly followed by the end of the header.
        EXPECT_NE(texto.find("<gen:DataCriacaoXML>2011-05-10</gen:DataCriacaoXML>\r\n  </Descritor>"),
                  std::string::npos);
    }
    // A year or an entity that is not a number stops the frame with a conversion error.
    e.p.CODIGO_ENTIDADE_AUDESP = "31a";
    // The conversion happens while the frame is constructed. This comes last because e.p keeps the
    // bad code.
    EXPECT_THROW(MolduraPlanejamento(e.p, planejamento::Peca::LDO_INICIAL), data::ConversionError);
}

}  // namespace
