/*
 * Exercises the data module against Firebird installations built for the tests: opening on first
 * use, start-up failures, connection settings, report header data and the transactional writer
 * Gravacao. A test builds a TDM on an installation's exe folder with a scripted user interface,
 * touches a dataset or the connection to open the database, then checks stored rows or the
 * messages the interface recorded. TdmTest and GravacaoTest share one installation per suite, so
 * rows committed by one test are visible to the next; tests needing a special setup create their
 * own. A save posts its rows, constructs Gravacao, calls Aplica and ends with Conclui.
 */
#include "database/TDM.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <vector>

#include "database/Conexao.h"
#include "fixtures/FixtureDb.h"
#include "platform/data/Values.h"
#include "platform/ui/UserInterface.h"

namespace {

// The installation is static and lives for the whole suite, whereas ui_ is an ordinary member, so
// a test starts with an empty message list and terminated not yet set by another test.
class TdmTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        inst_ = new fixtures::Installation(2011);
        fb::Attachment att = inst_->Connect();
        // The expectations below depend on these rows: entity 1 has MNOME 'T' and entity 2 'F',
        // which decides whose name the headers carry, and group 3 doubles as the existing key that
        // a later insert collides with.
        fixtures::RunScript(att, R"(
            INSERT INTO CADCLI (CLNT1, ENDERE, CGC, EST, MEXER, EMPRESA) VALUES ('PREFEITURA MUNICIPAL DE VAROZA',
              'PRAÇA CENTRAL, 1', '12.345.678/0001-90', 'SP', 2011, 1);
            INSERT INTO TABEMPGRUPO (GRUPO, DESCRICAO) VALUES (3, 'administração indireta');
            INSERT INTO TABEMPRESA (EMPRESA, NOME, ENDERECO, CGC, MNOME, CODAUDESP) VALUES
              (1, 'Prefeitura', 'Rua A', '1', 'T', 100);
            INSERT INTO TABEMPRESA (EMPRESA, NOME, ENDERECO, CGC, MNOME, CODAUDESP) VALUES
              (2, 'Câmara Municipal', 'Rua B, 2', '22.222.222/0001-22', 'F', 200);
            INSERT INTO TABORGAO (PODER, ORGAO, NOME, CODAUDESP) VALUES ('02', '01', 'GABINETE', NULL);
            INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, NOME, CODAUDESP) VALUES ('02', '01', '00', 'ORGAO', NULL);
            INSERT INTO DESORC (EMPRESA, PODER, ORGAO, UNIDADE) VALUES (1, '02', '01', '00');
        )");
        att.Close();
    }
    // GravacaoTest inherits both suite hooks, so googletest runs them again for it and inst_ then
    // points to a new installation. The pointer is valid only between the two hooks.
    static void TearDownTestSuite() { delete inst_; }
    static fixtures::Installation* inst_;
    ui::ScriptedUi ui_;
};
fixtures::Installation* TdmTest::inst_;

TEST_F(TdmTest, ConnectsAtFirstAccessAndBuildsTheSchemaNames) {
    // Constructing TDM must not touch the database; the first Open of a dataset brings the
    // connection up, and the schema names are ready once it has returned.
    TDM dm(inst_->ExeFolder(), ui_);
    EXPECT_FALSE(dm.Conexao.Connected());
    dm.QrCliente.Open();
    EXPECT_TRUE(dm.Conexao.Connected());
    EXPECT_EQ(dm.QrCliente["clnt1"].AsString(), "PREFEITURA MUNICIPAL DE VAROZA");
    EXPECT_EQ(dm.ANO_EXERCICIO, "2011");
    EXPECT_EQ(dm.XSD_PPA_INICIAL, "AUDESP_PPA_INICIAL_2011_A");
    EXPECT_EQ(dm.XSD_CONTAS_CORRENTES_14, "AUDESP_CONTASCORRENTES_14_2011_A");
    // Not every schema name carries the exercise year: with exercise 2011 these two end in 2012_A,
    // while the planning and current account names above end in 2011_A.
    EXPECT_EQ(dm.XSD_BALANCOS, "AUDESP_BALANCOS_2012_A");
    EXPECT_EQ(dm.XSD_PRECATORIOS, "AUDESP_PRECATORIOS_2012_A");
    EXPECT_TRUE(ui_.shown.empty());
    EXPECT_TRUE(dm.ESTADO_SP());
    EXPECT_EQ(dm.BASE_NAMESPACE(), "");  // a setting without a value of its own
    EXPECT_FALSE(dm.ESTADO_RO());
}

// The client library throws exception types of its own, which are no std::exception; one that reaches the
// data module's close on the way out must not end the process with terminate. The close's call-out to the
// transaction's watchers throws such a type here. Run in a child process: terminate would end the suite.
TEST_F(TdmTest, AnExceptionOfAForeignTypeInTheCloseStaysInTheDestructor) {
    // In this style the child process executes the test binary again and runs the test up to the
    // statement below, instead of continuing from a plain fork.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            struct ErroDoCliente {};  // a type of the client library's kind: not derived from std::exception
            auto dm = std::make_unique<TDM>(inst_->ExeFolder(), ui_);
            dm->QrCliente.Open();
            dm->Conexao.StartTransaction();
            auto vigia = std::make_shared<std::function<void(uint64_t, bool)>>(
                [](uint64_t, bool) { throw ErroDoCliente{}; });
            dm->Conexao.WatchTransaction(vigia);
            dm.reset();
            std::_Exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST(TdmNames, Year2006LeavesTheInitialPlanningNamesEmpty) {
    ui::ScriptedUi ui;
    // The folder need not exist, because neither the constructor nor the name building opens the
    // database.
    TDM dm("/nonexistent", ui);
    dm.MONTA_NOMES_XSD("2006");
    EXPECT_EQ(dm.XSD_PPA_INICIAL, "");
    EXPECT_EQ(dm.XSD_LDO_INICIAL, "");
    EXPECT_EQ(dm.XSD_LOA_INICIAL, "");
    EXPECT_EQ(dm.XSD_PPA_ATUALIZADO, "AUDESP_PPA_ATUALIZADO_2006_A");
    // As with the balance names for 2011, the year in this name is one above the exercise: 2006
    // gives 2007.
    EXPECT_EQ(dm.XSD_CONCILIACOES_BANCARIAS, "AUDESP_CONCILIACOESBANCARIAS_2007_A");
    EXPECT_EQ(TDM::NIVEIS_MASCARA(""), 1);
    EXPECT_EQ(TDM::NIVEIS_MASCARA(TDM::MASCARA_CONTA), 6);
}

TEST(TdmStart, MissingDatabaseEndsTheProgramWithoutConnecting) {
    // The second argument false leaves out the database, so the folder and its settings exist but
    // there is nothing to open.
    fixtures::Installation inst(2012, false);
    ui::ScriptedUi ui;
    TDM dm(inst.ExeFolder(), ui);
    // The user has already been told when Abort is thrown. AppException shows nothing for an
    // Abort, so the failure produces one message and not two.
    EXPECT_THROW(dm.QrCliente.Open(), data::Abort);
    EXPECT_FALSE(dm.Conexao.Connected());
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.Last().title, "Erro na Base de Dados");
    EXPECT_EQ(ui.Last().text, "Base de Dados do sistema não encontrada !!! O Sistema será finalizado.");
    EXPECT_EQ(ui.Last().icon, ui::Icon::Error);
    EXPECT_TRUE(ui.terminated);
}

TEST(TdmStart, MissingYearFailsTheSameWay) {
    fixtures::Installation inst(2011, false);
    // Truncating the settings to a bare section header removes the year, so opening fails before a
    // database could be chosen. Here the connection is opened directly rather than through a
    // dataset, and it ends the same way.
    std::ofstream(std::filesystem::path(inst.ExeFolder()) / "zunt.ini", std::ios::trunc) << "[ZUNT]\n";
    ui::ScriptedUi ui;
    TDM dm(inst.ExeFolder(), ui);
    EXPECT_THROW(dm.Conexao.Open(), data::Abort);
    EXPECT_TRUE(ui.terminated);
}

TEST(TdmSettings, UserAndPasswordComeFromTheInstallationOrTheEnvironment) {
    fixtures::Installation inst(2011, false);
    // Clears what the shell running the tests may have set; otherwise the first checks would see
    // that user instead of the built-in one.
    unsetenv("ISC_USER");
    unsetenv("ISC_PASSWORD");
    EXPECT_EQ(PARAMETROS_CONEXAO(inst.ExeFolder()).user, "KVXZUNT8");
    EXPECT_EQ(PARAMETROS_CONEXAO(inst.ExeFolder()).password, "");
    // PARAMETROS_CONEXAO is called anew for each check and must pick up the changed environment,
    // so its result may not be cached between calls.
    setenv("ISC_USER", "OUTRO", 1);
    setenv("ISC_PASSWORD", "segredo", 1);
    EXPECT_EQ(PARAMETROS_CONEXAO(inst.ExeFolder()).user, "OUTRO");
    EXPECT_EQ(PARAMETROS_CONEXAO(inst.ExeFolder()).password, "segredo");
    // The environment variables are still set at this point, so the three results below prove the
    // precedence: the installation's settings win over the environment, and the environment wins
    // over the built-in user.
    inst.WriteZuntIni("Usuario=CONTAB\r\nSenha=s3\r\nDLL=libfbclient.so.2\r\n");
    auto p = PARAMETROS_CONEXAO(inst.ExeFolder());
    EXPECT_EQ(p.user, "CONTAB");
    EXPECT_EQ(p.password, "s3");
    EXPECT_EQ(p.clientLibrary, "libfbclient.so.2");
    // The environment belongs to the whole process, so OUTRO would otherwise reach later tests.
    // The checks above are EXPECTs, which let a failing test run on to this cleanup.
    unsetenv("ISC_USER");
    unsetenv("ISC_PASSWORD");
}

TEST_F(TdmTest, RecentFilesKeepEachPathOnceWithTheLaterTime) {
    TDM dm(inst_->ExeFolder(), ui_);
    // The second path holds an apostrophe and a double quote, which must survive both the search
    // for an existing entry and the XML file.
    std::string a = inst_->ExerciseFolder() + "a.xml", b = inst_->ExerciseFolder() + "b'x\".xml";
    dm.XML_RECENTES(a);
    dm.XML_RECENTES(b);
    // Registering a again must not add a third row: the calls a, b, a leave two rows, with b first
    // and a moved behind it.
    dm.XML_RECENTES(a);
    data::DataSet back("lista");
    // Reads the list back from disk with an independent dataset, so the test sees what was saved
    // and not what dm holds in memory.
    back.LoadFromFile(inst_->ExerciseFolder() + "ARQAUDESPRECENTE.XML");
    ASSERT_EQ(back.RecordCount(), 2);
    back.First();
    EXPECT_EQ(back["ARQUIVO"].AsString(), b);
    back.Next();
    EXPECT_EQ(back["ARQUIVO"].AsString(), a);
    // The time comes from the clock, so only a lower bound on the year can be checked.
    EXPECT_GE(back["DATAHORA"].AsDateTime().date.year, 2024);
}

TEST_F(TdmTest, EntityDataForReportHeaders) {
    TDM dm(inst_->ExeFolder(), ui_);
    // MNOME "T": the client's data and no caption.
    EXPECT_EQ(dm.DADOS_ENTIDADE("ENTI", 1, 1), "");
    EXPECT_EQ(dm.DADOS_ENTIDADE("NOME", 1, 1), "PREFEITURA MUNICIPAL DE VAROZA");
    // MNOME "F": the entity's own data and its caption.
    EXPECT_EQ(dm.DADOS_ENTIDADE("NOME", 2, 1), "Câmara Municipal");
    EXPECT_EQ(dm.DADOS_ENTIDADE("ENDERECO", 2, 1), "Rua B, 2");
    EXPECT_EQ(dm.DADOS_ENTIDADE("CNPJ", 2, 1), "22.222.222/0001-22");
    // The caption is put in capitals, accented letters included: 'Câmara Municipal' becomes
    // 'CÂMARA MUNICIPAL'. A conversion limited to ASCII would leave the â small.
    EXPECT_EQ(dm.DADOS_ENTIDADE("ENTI", 2, 1), "ENTIDADE: CÂMARA MUNICIPAL");
    EXPECT_EQ(dm.DADOS_ENTIDADE("ENTI", 0, 0), "CONSOLIDADO");
    // The last argument decides what the number means: with 1 it is an entity of TABEMPRESA, with
    // 2 a group of TABEMPGRUPO. So 3 with 2 finds 'administração indireta', and 0 with 0 gives the
    // consolidated caption.
    EXPECT_EQ(dm.DADOS_ENTIDADE("ENTI", 3, 2), "GRUPO: ADMINISTRAÇÃO INDIRETA");
    // No group 9 was inserted, yet the request succeeds, because a group's CNPJ is the client's
    // from CADCLI.
    EXPECT_EQ(dm.DADOS_ENTIDADE("CNPJ", 9, 2), "12.345.678/0001-90");
    EXPECT_EQ(dm.DADOS_ENTIDADE("OUTRO", 2, 1), "");
}

TEST_F(TdmTest, FolderCheckReportsAFailedCreation) {
    TDM dm(inst_->ExeFolder(), ui_);
    fixtures::TempDir dir;
    std::string ok = dir.Str() + "/a/b/c";
    // With false the call only asks. It has to come before the creating call, after which the
    // folder exists and the answer would be true.
    EXPECT_FALSE(dm.diretorio(ok, false));
    EXPECT_TRUE(dm.diretorio(ok, true));
    EXPECT_TRUE(std::filesystem::is_directory(ok));
    // A regular file where a parent folder is needed makes the creation fail whatever rights the
    // user running the tests has.
    std::ofstream(dir.Path() / "arquivo") << "x";
    EXPECT_FALSE(dm.diretorio(dir.Str() + "/arquivo/sub", true));
}

TEST_F(TdmTest, OrganCodeChangeReachesItsOwnUnit) {
    TDM dm(inst_->ExeFolder(), ui_);
    dm.CDS_UO.Open();
    ASSERT_EQ(dm.CDS_UO.RecordCount(), 1);
    // The displayed code joins the power and organ codes of the seeded row: '02' and '01' give
    // '0201'.
    EXPECT_EQ(dm.CDS_UO["UO"].AsString(), "0201");
    EXPECT_THROW(dm.CDS_UO.Append(), data::Abort);  // no inserting
    dm.CDS_UO.Edit();
    dm.CDS_UO["CODAUDESP"] = int64_t(77);
    dm.CDS_UO.Post();  // applied at once
    EXPECT_EQ(std::get<int64_t>(dm.Conexao.Scalar("SELECT CODAUDESP FROM TABORGAO")), 77);
    // The organ's unit '00' follows without copying the code: an organ set to 77 puts 0 in the
    // unit, and an organ set back to null puts null there.
    EXPECT_EQ(std::get<int64_t>(dm.Conexao.Scalar("SELECT CODAUDESP FROM TABUNIDADE WHERE UNIDADE = '00'")), 0);
    dm.CDS_UO.Edit();
    // A default constructed Value is null. This second edit also returns both codes to the null
    // they were seeded with, which keeps the shared database as it was.
    dm.CDS_UO["CODAUDESP"] = data::Value();
    dm.CDS_UO.Post();
    EXPECT_TRUE(fb::IsNull(dm.Conexao.Scalar("SELECT CODAUDESP FROM TABUNIDADE WHERE UNIDADE = '00'")));
}

// The writers' pattern: nothing half-done is ever committed by a later writer.
class GravacaoTest : public TdmTest {
protected:
    // Rows committed by earlier tests of the suite, such as groups 11 and 14, would spoil the
    // counts. Group 3 is kept because the failing inserts need a key that already exists.
    void SetUp() override {
        dm_ = std::make_unique<TDM>(inst_->ExeFolder(), ui_);
        dm_->Conexao.Execute("DELETE FROM TABEMPGRUPO WHERE GRUPO > 10");
    }
    // Post only places the row in the dataset's pending changes. Even the duplicate group 3 posts
    // without complaint; its error appears when Aplica sends the rows to the database.
    void Grupo(data::DataSet& ds, int grupo) {
        ds.Append();
        ds["GRUPO"] = int64_t(grupo);
        ds["DESCRICAO"] = std::string("G");
        ds.Post();
    }
    // Counts what the database holds rather than what a dataset has loaded. The limit of 10 keeps
    // the seeded group 3 out of the result.
    int64_t Grupos() { return std::get<int64_t>(dm_->Conexao.Scalar("SELECT COUNT(*) FROM TABEMPGRUPO WHERE GRUPO > 10")); }
    std::unique_ptr<TDM> dm_;
};

TEST_F(GravacaoTest, CommitsWhenNoRowFails) {
    data::DataSet ds("CdsGrupo", &dm_->Conexao);
    ds.SetCommandText("SELECT * FROM TABEMPGRUPO");
    ds.Open();
    Grupo(ds, 11);
    Gravacao g(*dm_);
    // Aplica returns the number of rows that failed, so 0 means that Conclui may commit.
    EXPECT_EQ(g.Aplica(ds), 0);
    EXPECT_TRUE(g.Conclui());
    EXPECT_FALSE(dm_->TRANSACAO());
    EXPECT_EQ(Grupos(), 1);
}

TEST_F(GravacaoTest, AFailedRowRollsBackTheWholeSave) {
    data::DataSet ds("CdsGrupo", &dm_->Conexao);
    ds.SetCommandText("SELECT * FROM TABEMPGRUPO");
    ds.Open();
    Grupo(ds, 12);
    Grupo(ds, 3);  // exists already
    Gravacao g(*dm_);
    EXPECT_EQ(g.Aplica(ds), 1);
    // The error count lives in the data module and not in the writer, where other writers of the
    // same save can see it.
    EXPECT_EQ(dm_->ERROS_GRAVACAO, 1);
    EXPECT_FALSE(g.Conclui());
    EXPECT_FALSE(dm_->TRANSACAO());
    // Group 12 was valid, but it goes down with the duplicate 3: a save is stored whole or not at
    // all.
    EXPECT_EQ(Grupos(), 0);
}

TEST_F(GravacaoTest, AWriterThatThrowsLeavesNothingForTheNextOneToCommit) {
    data::DataSet ds("CdsGrupo", &dm_->Conexao);
    ds.SetCommandText("SELECT * FROM TABEMPGRUPO");
    ds.Open();
    Grupo(ds, 13);
    // The writer is declared inside the try so that unwinding destroys it before the handler runs.
    // Its destructor has to roll back, since Conclui was never reached.
    try {
        Gravacao g(*dm_);
        g.Aplica(ds);
        throw std::runtime_error("falha no meio da gravação");
    } catch (const std::runtime_error&) {
    }
    EXPECT_FALSE(dm_->TRANSACAO());
    data::DataSet outro("CdsOutro", &dm_->Conexao);
    outro.SetCommandText("SELECT * FROM TABEMPGRUPO");
    outro.Open();
    Grupo(outro, 14);
    Gravacao g2(*dm_);
    g2.Aplica(outro);
    EXPECT_TRUE(g2.Conclui());
    // Had group 13 stayed pending, the second writer's commit would have stored it as well and the
    // count would be 2.
    EXPECT_EQ(Grupos(), 1);  // only the second writer's row
}

TEST_F(GravacaoTest, AJoinedWriterThatFailsMakesTheOwnerRollBack) {
    data::DataSet ds("CdsGrupo", &dm_->Conexao);
    ds.SetCommandText("SELECT * FROM TABEMPGRUPO");
    ds.Open();
    Grupo(ds, 15);
    // The first writer starts the transaction and owns it. A writer constructed while that
    // transaction is open, like junto below, joins it instead of starting another.
    Gravacao dono(*dm_);
    dono.Aplica(ds);
    {
        data::DataSet ruim("CdsRuim", &dm_->Conexao);
        ruim.SetCommandText("SELECT * FROM TABEMPGRUPO");
        ruim.Open();
        Grupo(ruim, 3);
        Gravacao junto(*dm_);
        EXPECT_EQ(junto.Aplica(ruim), 1);
        EXPECT_FALSE(junto.Conclui());
        EXPECT_TRUE(dm_->TRANSACAO());  // the owner decides
    }
    // The owner's own row 15 was applied without error. Its Conclui still fails because of the
    // joined writer's duplicate, and row 15 is rolled back too.
    EXPECT_FALSE(dono.Conclui());
    EXPECT_EQ(Grupos(), 0);
}

}  // namespace

// A unit used only in the journal belongs to the executing units by its own CODLO, not by its power, organ
// and unit codes run together (a database the suite did not create numbers its units its own way).
TEST(TdmUnidades, JournalUnitsAreMatchedByTheirOwnLocalCode) {
    fixtures::Installation inst(2011);
    {
        fb::Attachment att = inst.Connect();
        // Each unit covers one case. OBRAS has the CODLO 030105 found in the journal and must be
        // listed. VIAS runs together as 030102, which the journal also holds, but its CODLO is
        // 039999, so it must not appear. PARQUES has no journal entry at all.
        fixtures::RunScript(att, R"(
            INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, NOME, CODLO) VALUES ('03', '01', '01', 'OBRAS', '030105');
            INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, NOME, CODLO) VALUES ('03', '01', '02', 'VIAS', '039999');
            INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, NOME, CODLO) VALUES ('03', '01', '03', 'PARQUES', '030103');
            INSERT INTO CONDIA_TCE (SEQUENCIA, CODLO) VALUES (1, '030105');
            INSERT INTO CONDIA_TCE (SEQUENCIA, CODLO) VALUES (2, '030102');
        )");
        att.Close();
    }
    ui::ScriptedUi ui;
    TDM dm(inst.ExeFolder(), ui);
    dm.CDS_UE.Open();
    std::vector<std::string> nomes;
    for (dm.CDS_UE.First(); !dm.CDS_UE.Eof(); dm.CDS_UE.Next()) nomes.push_back(dm.CDS_UE["NOME"].AsString());
    EXPECT_EQ(nomes, std::vector<std::string>{"OBRAS"});
}

// A database file that is there but does not open is not reported as missing: the user reads the engine's
// reason.
// With a server named, a database that does not open (here: nothing answers on the server's port) is not
// "não encontrada": the user gets the server's path and the reason.
TEST(TdmStart, ADatabaseOnAServerThatDoesNotOpenGivesTheReason) {
    fixtures::Installation inst(2011, false);
    inst.WriteZuntIni("Servidor=127.0.0.1/1\r\nSO_Servidor=LINUX\r\n");
    ui::ScriptedUi ui;
    TDM dm(inst.ExeFolder(), ui);
    EXPECT_THROW(dm.QrCliente.Open(), data::Abort);
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.Last().title, "Erro na Base de Dados");
    const std::string& t = ui.Last().text;
    const std::string inicio = "A Base de Dados do sistema (127.0.0.1/1:";
    // Searching backwards from position 0 can only match at the start, so this is a test for a
    // prefix. What follows the colon is left open.
    EXPECT_EQ(t.rfind(inicio, 0), 0u) << t;
    const size_t motivo = t.find(") não pôde ser aberta:\r");
    ASSERT_NE(motivo, std::string::npos) << t;
    const size_t fim = t.find("\r\rO Sistema será finalizado.");
    ASSERT_NE(fim, std::string::npos) << t;
    // The reason stands between the end of the heading and the blank line before the closing
    // sentence. Its wording is the engine's, so only its presence is checked: the gap must hold at
    // least one character.
    EXPECT_GT(fim, motivo + std::string(") não pôde ser aberta:\r").size()) << "no reason: " << t;
    EXPECT_EQ(t.find("não encontrada"), std::string::npos) << t;
    EXPECT_TRUE(ui.terminated);
}

TEST(TdmStart, ADatabaseThatExistsButDoesNotOpenGivesTheEnginesReason) {
    fixtures::Installation inst(2011, false);
    // Creates a file that exists but has no database header, so the check for a missing file
    // passes and the failure has to come from the engine.
    std::ofstream(inst.DatabaseFile(), std::ios::binary) << std::string(16384, 'x');
    ui::ScriptedUi ui;
    TDM dm(inst.ExeFolder(), ui);
    EXPECT_THROW(dm.QrCliente.Open(), data::Abort);
    EXPECT_FALSE(dm.Conexao.Connected());
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.Last().title, "Erro na Base de Dados");
    const std::string& t = ui.Last().text;
    EXPECT_EQ(t.rfind("A Base de Dados do sistema (" + inst.DatabaseFile() + ") não pôde ser aberta:\r", 0),
              0u)
        << t;
    EXPECT_NE(t.find("not a valid database"), std::string::npos) << t;
    EXPECT_NE(t.find("\r\rO Sistema será finalizado."), std::string::npos) << t;
    EXPECT_TRUE(ui.terminated);
}

// The program and another process (here the engine's own isql) work on one database file at the same time:
// each sees what the other committed.
TEST(TdmCompartilhada, TwoProcessesWorkOnOneDatabaseAtOnce) {
    fixtures::Installation inst(2011);
    ui::ScriptedUi ui;
    TDM dm(inst.ExeFolder(), ui);
    // No transaction was started, so Execute has to commit by itself; otherwise the other process
    // could not see this row.
    dm.Conexao.Execute("INSERT INTO TABEMPGRUPO (GRUPO, DESCRICAO) VALUES (1, 'DESTE PROCESSO')");
    ASSERT_TRUE(dm.Conexao.Connected());

    fixtures::TempDir dir;
    std::string script = dir.Str() + "/outro.sql", saida = dir.Str() + "/saida.txt";
    std::ofstream(script) << "SELECT 'VISTO:' || DESCRICAO FROM TABEMPGRUPO WHERE GRUPO = 1;\n"
                             "INSERT INTO TABEMPGRUPO (GRUPO, DESCRICAO) VALUES (2, 'DO OUTRO PROCESSO');\n"
                             "COMMIT;\n";
    // The paths are quoted for the shell, and -m merges isql's error messages into the output
    // file, which makes them available to the failure texts below.
    std::string comando = "isql-fb -q -m -user " + std::string(fixtures::kUser) + " -i '" + script +
                          "' -o '" + saida + "' '" + inst.DatabaseFile() + "'";
    int status = std::system(comando.c_str());
    std::string texto = fixtures::ReadFile(saida);
    EXPECT_EQ(status, 0) << texto;
    EXPECT_NE(texto.find("VISTO:DESTE PROCESSO"), std::string::npos) << texto;
    // The connection was open before isql committed, so this read must run in a transaction new
    // enough to see the other process's row.
    EXPECT_EQ(data::ToText(dm.Conexao.Scalar("SELECT DESCRICAO FROM TABEMPGRUPO WHERE GRUPO = 2")),
              "DO OUTRO PROCESSO");
}
