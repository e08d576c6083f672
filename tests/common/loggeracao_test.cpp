/*
 * Runs the generation log against a real database and a scripted screen interface, and follows its
 * rows, progress counts, findings and cancel request. A section either sets its count and adds its
 * row with Insere, or lets sql() do both from a query whose result stays open in the data module.
 * A failure goes three ways: to the picture of the latest row, to the list of findings and to a
 * message box. The tests share one installation, created once, while the data module, the log and
 * the recorded messages are new in each test.
 */
#include "common/LogGeracao.h"

#include <gtest/gtest.h>

#include "database/TDM.h"
#include "fixtures/FixtureDb.h"
#include "platform/ui/UserInterface.h"

namespace {

class LogGeracaoTest : public ::testing::Test {
  protected:
    // Creating the database once for the whole suite is enough because the tests only read from
    // it. A test that writes would be seen by those that run after it.
    static void SetUpTestSuite() {
        inst_ = new fixtures::Installation(2011);
        fb::Attachment att = inst_->Connect();
        fixtures::RunScript(att, R"(
            INSERT INTO CADCLI (CLNT1, ENDERE, CGC, MEXER, EMPRESA) VALUES ('PREFEITURA MUNICIPAL DE VAROZA',
              'PRAÇA CENTRAL, 1', '46.523.015/0001-35', 2011, 1);
            INSERT INTO TABEMPRESA (EMPRESA, NOME) VALUES (1, 'PREFEITURA');
            INSERT INTO TABEMPRESA (EMPRESA, NOME) VALUES (2, 'CÂMARA');
            INSERT INTO TABEMPRESA (EMPRESA, NOME) VALUES (3, 'AUTARQUIA');
        )");
        // The set-up connection is closed before the tests open theirs through TDM.
        att.Close();
    }
    static void TearDownTestSuite() { delete inst_; }
    static fixtures::Installation* inst_;
    ui::ScriptedUi tela_;
};
// Null until SetUpTestSuite runs; TearDownTestSuite deletes what was created there.
fixtures::Installation* LogGeracaoTest::inst_;

TEST_F(LogGeracaoTest, SectionQueryLogsItsRowWithTheRecordCountAndBoundValues) {
    TDM dm(inst_->ExeFolder(), tela_);
    LogGravado log(dm);
    log.ProgressoTotal(5);
    // The file name must be set before the query, because the row takes the name that is current
    // when it is added.
    log.ArquivoAtual("BALANCETE-ISOLADO_2011_03_Março_CONTA-CONTABIL_A.XML");
    // Of the three entities inserted above, the bound value 2 leaves 2 and 3, hence the two
    // records expected in the query, in the row and in the section's total.
    ASSERT_TRUE(
        log.sql("ContaContabil", "SELECT EMPRESA FROM TABEMPRESA WHERE EMPRESA >= :E", {{"E", int64_t(2)}}));
    EXPECT_TRUE(dm.QrGeral.Active());
    EXPECT_EQ(dm.QrGeral.RecordCount(), 2);
    ASSERT_EQ(log.Linhas().size(), 1u);
    const LinhaLog& l = log.Linhas()[0];
    EXPECT_EQ(l.nome, "BALANCETE-ISOLADO_2011_03_Março_CONTA-CONTABIL_A.XML");
    EXPECT_EQ(l.registros, "2");
    EXPECT_EQ(l.descricao, "ContaContabil");
    EXPECT_EQ(l.imagem, IMAGEM_PREENCHENDO);
    EXPECT_EQ(log.i(), 0);
    EXPECT_EQ(log.Secao().total, 2);
    // Opening the query sets the section's total but handles none of its records, so its progress
    // is 0 of 2. The overall progress has moved by one section.
    EXPECT_EQ(log.Secao().feito, 0);
    EXPECT_EQ(log.Total().feito, 1);
    EXPECT_GE(log.mensagensProcessadas, 2);  // before opening and when the row is added
    EXPECT_TRUE(log.Erros().empty());
    EXPECT_TRUE(tela_.shown.empty());
}

TEST_F(LogGeracaoTest, FailingSectionQueryMarksTheRowAddedBeforeAndAddsNoRow) {
    TDM dm(inst_->ExeFolder(), tela_);
    LogGravado log(dm);
    log.Insere("Descritor");
    log.Imagem(IMAGEM_GERADO);
    EXPECT_FALSE(log.sql("CodigoAplicacao", "SELECT NADA FROM TABELA_QUE_NAO_EXISTE"));
    ASSERT_EQ(log.Linhas().size(), 1u);
    // The row's pictures in order of time: filling when added, generated when set above, then
    // error from the failed query. The failed section adds no row of its own, so the mark falls on
    // the row before it.
    EXPECT_EQ(log.Historico(0), (std::vector<int>{IMAGEM_PREENCHENDO, IMAGEM_GERADO, IMAGEM_ERRO}));
    ASSERT_EQ(log.Erros().size(), 1u);
    // rfind with position 0 looks only at the start, so this says that the finding begins with
    // "ERRO: ".
    EXPECT_EQ(log.Erros()[0].rfind("ERRO: ", 0), 0u);
    EXPECT_NE(log.Erros()[0].find("TABELA_QUE_NAO_EXISTE"), std::string::npos);
    ASSERT_EQ(tela_.shown.size(), 1u);
    EXPECT_EQ(tela_.Last().title, "Atenção");
    EXPECT_EQ(tela_.Last().icon, ui::Icon::Warning);
    // The box and the list carry the same text; the prefix is put only on the one in the list.
    EXPECT_EQ("ERRO: " + tela_.Last().text, log.Erros()[0]);
    // After a failure the shared query is left closed, unlike after a success.
    EXPECT_FALSE(dm.QrGeral.Active());

    // With no row yet there is nothing to mark; the finding is still written.
    LogGravado vazio(dm);
    EXPECT_FALSE(vazio.sql("CodigoAplicacao", "SELECT NADA FROM TABELA_QUE_NAO_EXISTE"));
    EXPECT_TRUE(vazio.Linhas().empty());
    EXPECT_EQ(vazio.i(), -1);
    EXPECT_EQ(vazio.Erros().size(), 1u);
}

TEST_F(LogGeracaoTest, ContinuaAsksOnlyWhenACancelIsPending) {
    TDM dm(inst_->ExeFolder(), tela_);
    LogGravado log(dm);
    EXPECT_TRUE(log.CONTINUA());
    EXPECT_TRUE(tela_.shown.empty());

    // Yes: stop, and the request stays for the next check.
    log.PedeCancelamento();
    // The scripted interface gives this answer to the next question instead of waiting for a user.
    tela_.answers = {ui::Yes};
    EXPECT_FALSE(log.CONTINUA());
    // CANCELA tells whether a request is pending without showing anything, while CONTINUA asks.
    EXPECT_TRUE(log.CANCELA());
    ASSERT_EQ(tela_.shown.size(), 1u);
    EXPECT_EQ(tela_.Last().text, "Cancelar?");
    EXPECT_EQ(tela_.Last().title, "Atenção");
    EXPECT_EQ(tela_.Last().buttons, unsigned(ui::Yes | ui::No));
    EXPECT_EQ(tela_.Last().defaultButton, ui::No);

    // No: the request is withdrawn; the quiet check then says so without asking.
    tela_.answers = {ui::No};
    // No new request was made: the one answered with Yes is still pending, so CONTINUA asks again,
    // and this time No clears it.
    EXPECT_TRUE(log.CONTINUA());
    EXPECT_FALSE(log.CANCELA());
    EXPECT_EQ(tela_.shown.size(), 2u);
    EXPECT_TRUE(log.CONTINUA());
    EXPECT_EQ(tela_.shown.size(), 2u);
}

TEST_F(LogGeracaoTest, InsereTakesTheSectionCountAndStartsItsProgressAgain) {
    TDM dm(inst_->ExeFolder(), tela_);
    LogGravado log(dm, IMAGEM_PROBLEMA);  // the planning window's new rows
    log.ArquivoAtual("A.XML");
    // The order counts: the section's total is set first, and Insere then copies it into the new
    // row, 7 for the first and 1 for the second.
    log.ProgressoSecao(7);
    log.AvancaSecao(7);
    log.Insere("Programas");
    log.ArquivoAtual("B.XML");
    log.ProgressoSecao(1);
    log.Insere("Descritor");
    ASSERT_EQ(log.Linhas().size(), 2u);
    EXPECT_EQ(log.Linhas()[0].registros, "7");
    EXPECT_EQ(log.Linhas()[0].imagem, IMAGEM_PROBLEMA);
    EXPECT_EQ(log.Linhas()[1].nome, "B.XML");
    EXPECT_EQ(log.Linhas()[1].registros, "1");
    // The first section had advanced to 7, and starting the next one put the progress back to 0.
    EXPECT_EQ(log.Secao().feito, 0);
    EXPECT_EQ(log.i(), 1);
    // A section read row by row learns its count after its row was added: the row shows none until then,
    // then the row and the section take it; the earlier row keeps its own.
    log.Insere("Contas", false);
    EXPECT_EQ(log.Linhas()[2].registros, "");
    log.AvancaSecao(3);
    // The total arrives after three records were already counted; it must not set that progress
    // back, so the section stands at 3 of 12.
    log.TotalDaSecao(12);
    EXPECT_EQ(log.Linhas()[2].registros, "12");
    EXPECT_EQ(log.Linhas()[1].registros, "1");
    EXPECT_EQ(log.Linhas()[0].registros, "7");
    EXPECT_EQ(log.Secao().total, 12);
    EXPECT_EQ(log.Secao().feito, 3);
    log.Erro("linha");
    // Clears the findings along with the rows, and the current index goes back to -1, as in a new
    // log.
    log.Limpa();
    EXPECT_TRUE(log.Linhas().empty());
    EXPECT_TRUE(log.Erros().empty());
    EXPECT_EQ(log.i(), -1);
    log.Imagem(IMAGEM_ERRO);  // no row: nothing to mark, nothing breaks
    log.TotalDaSecao(5);
    EXPECT_TRUE(log.Linhas().empty());
}

TEST_F(LogGeracaoTest, ErrorReportCarriesTheClientAndEveryFinding) {
    TDM dm(inst_->ExeFolder(), tela_);
    report::Report r = RELATORIO_ERROS(dm, {"ERRO: um", "dois"});
    // These lines come from the CADCLI record inserted for the suite, in the order name, CNPJ,
    // address.
    EXPECT_EQ(r.header, (std::vector<std::string>{"PREFEITURA MUNICIPAL DE VAROZA", "46.523.015/0001-35",
                                                  "PRAÇA CENTRAL, 1"}));
    EXPECT_EQ(r.title, "RELATÓRIOS DE ERROS BÁSICOS PARA GERAÇÃO DOS ARQUIVOS AUDESP");
    EXPECT_FALSE(r.landscape);
    // One band for each finding, in the order given, with the text in its first cell. Fatal,
    // because the next lines index into the bands.
    ASSERT_EQ(r.bands.size(), 2u);
    EXPECT_EQ(r.bands[0].cells[0], "ERRO: um");
    EXPECT_EQ(r.bands[1].cells[0], "dois");
    // An empty list of findings still gives a report, only without bands.
    EXPECT_TRUE(RELATORIO_ERROS(dm, {}).bands.empty());
}

}  // namespace
