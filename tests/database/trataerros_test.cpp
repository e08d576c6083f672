/*
 * Checks how exceptions and database error texts become the Portuguese messages a user sees. Most
 * tests pass an exception to the data module's AppException, while some call TRATA_ERRO or
 * TRATA_ERRO_INTERBASE directly; the scripted interface records each message for comparison. The
 * exception's type and, for server errors, the error code or text decide the wording, and a few
 * messages also use AUDESP.INI or the lock columns of CADCLI. The installation is shared by the
 * suite, so a test that changes CADCLI has to put it back.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "database/TDM.h"
#include "database/TrataErros.h"
#include "fixtures/FixtureDb.h"
#include "platform/data/DataSet.h"
#include "platform/ui/UserInterface.h"

namespace {

using ui::Icon;
using ui::Kind;

class TrataErrosTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        inst_ = new fixtures::Installation(2011);
        // Both settings reappear in expected messages: the site in the advice on updating the
        // table structure, and the support contact in the message about a corrupt database.
        std::ofstream(std::filesystem::path(inst_->ExeFolder()) / "AUDESP.INI")
            << "[INSTALACAO]\r\nSITE_DOWNLOAD=www.exemplo.invalid\r\nCONTATO_SUPORTE=suporte (11) 5555-0000\r\n";
        fb::Attachment att = inst_->Connect();
        // The lock columns matter in two ways: the name and message are quoted when the database
        // is blocked, and BLOQBANCO 'S' changes how an unknown text is introduced.
        fixtures::RunScript(att, "INSERT INTO CADCLI (CLNT1, BLOQBANCO, BLOQNOME, BLOQMSG) VALUES ('P', 'S', 'MARIA', 'Backup');");
        att.Close();
    }
    static void TearDownTestSuite() { delete inst_; }
    // Builds a new data module for each test, so a lost connection or open transaction does not
    // carry over to the next.
    void SetUp() override { dm_ = std::make_unique<TDM>(inst_->ExeFolder(), ui_); }

    // What the application-wide handler shows for an exception.
    template <class E>
    void Handle(E e) {
        // E is deduced from the argument, so the exception pointer keeps the concrete type, and it
        // is the type that AppException tells cases apart by.
        dm_->AppException(std::make_exception_ptr(e));
    }
    static fixtures::Installation* inst_;
    ui::ScriptedUi ui_;
    std::unique_ptr<TDM> dm_;
};
fixtures::Installation* TrataErrosTest::inst_;

const std::string kComo = "Como: \"Módulo Principal\"- Menu \"Utilitarios\"-\"Atualização da Base de Dados\" !!!";

TEST_F(TrataErrosTest, DatasetLayerTextsBecomePortugueseDialogs) {
    // Similar texts must stay distinct: 'Key violation' alone has its own sentence, while 'Key
    // violation in index X' keeps the original text appended. The range case also rewrites its
    // parts: PercConsumo becomes 'Percentual de Consumo', 150 becomes 150% and the upper limit 100
    // becomes 100%, while 0 stays plain. A text that matches nothing is shown unchanged.
    struct Case {
        const char* error;
        const char* shown;
    } cases[] = {
        {"Key violation", "Não foi possível inserir este Registro. Violação de Chave!!"},
        {"Master has detail records. Cannot delete or modify.",
         "Não é possivel deletar este registro.\rEstá sendo utilizado em outro(s) cadastro(s).\r\rVerifique e tente novamente..."},
        {"'31/02/2011' is not a valid date", "Data inválida, favor redigitá-la."},
        {"Field 'NOME' must have a value", "O Campo 'NOME' deve ser preenchido!!"},
        {"Record locked by another user",
         "Acesso ao registro foi negado.\r\rO mesmo esta em uso por outro usuário.\r\rVerifique, ou tente mais tarde."},
        {"Record/Key deleted", "Este registro foi excluído por outro usuário!!"},
        {"Field value required. Field: CODIGO", "O Campo CODIGO deve ser preenchido!!"},
        {"Cannot perform this operation on a closed dataset", "Um Arquivo utilizado por esta janela não está Aberto!!"},
        {"There is no default printer currently selected", "ATENÇÃO! Não existe impressora instala ou definida como padrão."},
        {"Table does not exist. File: X.DB", "O Arquivo não existe. -> X.DB"},
        {"Q: Dataset not in edit or insert mode", "O Arquivo não está em modo edição ou inserção!!"},
        {"Cannot focus a disabled or invisible window", "Não é possível focar uma janela invisível ou inexistente!!"},
        {"Cannot perform this operation on an empty dataset", "Operação inválida em uma tabela vazia!!"},
        {"Circular datalinks are not allowed", "Ocorreu um Circular Datalink!!"},
        {"'1,5' is not a valid floating point value", "Número inválido favor redigitá-lo!"},
        // The same errors as the dataset layer words them.
        {"'1,5' não é um valor decimal válido", "Número inválido favor redigitá-lo!"},
        {"'1,5' não é um valor numérico válido", "Número inválido favor redigitá-lo!"},
        {"'31/02/2011' não é uma data válida", "Data inválida, favor redigitá-la."},
        {"Key violation in index X", "Violação de chave primária! Código já existe! Verifique! \rKey violation in index X"},
        {"Invalid input value.  Use escape key to abandon changes",
         "Conteúdo do campo informado Inválido!! Após [Ok], Pressione [Esc] para retornar o conteúdo anterior"},
        {"150 is not a valid value for field 'PercConsumo'. The allowed range is 0 to 100",
         "O Valor Informado de: <150%> é Inválido!!  O Valor do Campo  <Percentual de Consumo>  deve estar entre  <0>  e  <100%>"},
        {"algo inesperado", "algo inesperado"},
    };
    for (auto& c : cases) {
        // Emptying the record each time lets the size check prove that this one case produced
        // exactly one message.
        ui_.shown.clear();
        Handle(data::DataSetError(c.error));
        ASSERT_EQ(ui_.shown.size(), 1u) << c.error;
        EXPECT_EQ(ui_.Last().kind, Kind::Dialog) << c.error;
        EXPECT_EQ(ui_.Last().icon, Icon::Information) << c.error;
        EXPECT_EQ(ui_.Last().text, c.shown) << c.error;
    }
}

TEST_F(TrataErrosTest, MissingFieldOfARealDatasetNamesFieldAndTable) {
    // The error is raised by a real dataset instead of being typed in, so the test also breaks if
    // the dataset layer words it differently. The table named in the message is the dataset's
    // name, QrAux.
    data::DataSet q("QrAux", &dm_->Conexao);
    q.SetCommandText("SELECT CLNT1 FROM CADCLI");
    q.Open();
    try {
        q.FieldByName("X");
    } catch (...) {
        // current_exception hands over the original object with its type, as the application-wide
        // handler would receive it.
        dm_->AppException(std::current_exception());
    }
    // This also fails if FieldByName did not throw, because then no message was recorded.
    ASSERT_EQ(ui_.shown.size(), 1u);
    EXPECT_EQ(ui_.Last().title, "ERRO DE ESTRUTURA");
    EXPECT_EQ(ui_.Last().text,
              "O Campo \"X\" não foi encontrado na tabela QrAux!! \rAtualize a estrutura dos arquivos!!!\r" + kComo +
                  "\r\rCaso a atualização não resolver o problema, atualize a \"Definição das tabelas\"-\"VORLIS\" pelo "
                  "\"ATUALIZADOR AUTOMÁTICO\" ou pela internet no site \"www.exemplo.invalid\" - \"Downloads\".");
}

TEST_F(TrataErrosTest, ServerColumnAndTableErrorsGiveTheStructureMessages) {
    try {
        dm_->Conexao.Execute("SELECT NAOHA FROM CADCLI");
    } catch (...) {
        dm_->AppException(std::current_exception());
    }
    ASSERT_EQ(ui_.shown.size(), 1u);
    EXPECT_EQ(ui_.Last().title, "ERRO DE ESTRUTURA");
    // The server's error supplies the column but no table, so the place for the table name stays
    // blank, unlike the dataset error in the test above.
    EXPECT_EQ(ui_.Last().text.rfind("O Campo \"NAOHA\" não foi encontrado na tabela !! \r", 0), 0u) << ui_.Last().text;
    EXPECT_NE(ui_.Last().text.find("\"atualizador automático via internet\""), std::string::npos);

    ui_.shown.clear();
    try {
        dm_->Conexao.Execute("SELECT * FROM PLANILHA");
    } catch (...) {
        dm_->AppException(std::current_exception());
    }
    ASSERT_EQ(ui_.shown.size(), 1u);
    EXPECT_EQ(ui_.Last().text.rfind("A Tabela \"PLANILHA\" não foi encontrada no banco de dados !! \r", 0), 0u)
        << ui_.Last().text;
    EXPECT_NE(ui_.Last().text.find("- \"Downloads\". "), std::string::npos);
}

TEST_F(TrataErrosTest, MappedServerCodesOnlyAndTheSupportContact) {
    // The three mapped codes treat the engine's text differently: the key violation replaces it,
    // the network error appends it, and the corruption message replaces it and adds the support
    // contact.
    Handle(fb::Error("violation of PRIMARY or UNIQUE KEY", {335544665}));
    Handle(fb::Error("Unable to complete network request to host \"srv\"", {335544721}));
    Handle(fb::Error("database file appears corrupt", {335544404}));
    ASSERT_EQ(ui_.shown.size(), 3u);
    EXPECT_EQ(ui_.shown[0].kind, Kind::Plain);
    EXPECT_EQ(ui_.shown[0].text, "Chave Primária já existente. Regitro não pode ser duplicado");
    EXPECT_EQ(ui_.shown[1].text,
              "O servidor de rede selecionado no SetupServer não foi encontrado Unable to complete network request to host \"srv\"");
    EXPECT_EQ(ui_.shown[2].text,
              "Foi detecado corrupção no Banco de Dados.\r Anote o módulo que está operando e contate suporte (11) 5555-0000");
    ui_.shown.clear();
    // A code without a mapping returns false and shows nothing, which leaves the error to the
    // caller.
    EXPECT_FALSE(TRATA_ERRO_INTERBASE(*dm_, fb::Error("outro", {335544999})));
    EXPECT_TRUE(ui_.shown.empty());
}

TEST_F(TrataErrosTest, ConversionAndOtherErrors) {
    Handle(data::ConversionError("'2O11' is not a valid integer value"));
    Handle(std::runtime_error("disco cheio"));
    // Three exceptions go in and two messages come out: Abort means that the user already knows,
    // so it stays silent.
    Handle(data::Abort());
    ASSERT_EQ(ui_.shown.size(), 2u);
    EXPECT_EQ(ui_.shown[0].text,
              "Data ou Número Inválido.\r Verifique se os dados digitados estão dentro da faixa permitida! O seguinte "
              "Erro Ocorreu:'2O11' is not a valid integer value");
    EXPECT_EQ(ui_.shown[1].text, "O seguinte erro ocorreu.\rErro:disco cheio");
}

TEST_F(TrataErrosTest, LostConnectionIsReopenedAndWorkInProgressIsRolledBack) {
    dm_->Conexao.Open();
    dm_->Conexao.StartTransaction();
    // This update is pending when the connection is declared lost. It must disappear with the old
    // transaction and not be carried into the reopened connection.
    dm_->Conexao.Execute("UPDATE CADCLI SET CLNT1 = 'NAO GRAVADO'");
    // The same wording arrived as a server error in an earlier test and was only reported. As a
    // dataset error it also reopens the connection.
    Handle(data::DataSetError("Unable to complete network request"));
    EXPECT_TRUE(dm_->Conexao.Connected());
    EXPECT_FALSE(dm_->TRANSACAO());
    ASSERT_EQ(ui_.shown.size(), 2u);
    EXPECT_EQ(ui_.shown[0].text, "FALHA DE CONEXÃO. TENTE NOVAMENTE!!Unable to complete network request");
    EXPECT_EQ(ui_.shown[1].title, "Atenção");
    // The name is back to the seeded 'P', which shows that the update was rolled back.
    EXPECT_EQ(std::get<std::string>(dm_->Conexao.Scalar("SELECT CLNT1 FROM CADCLI")), "P");
}

TEST_F(TrataErrosTest, TranslatedDatabaseTexts) {
    // One text can match several rules. This one names a foreign key and also contains PK_, so two
    // boxes appear in that order. The detail in the first runs from FK_X through the closing
    // quote, which is kept.
    EXPECT_TRUE(TRATA_ERRO(*dm_, "violation of FOREIGN KEY constraint \"FK_X\" and PK_Y on \"T\""));
    ASSERT_EQ(ui_.shown.size(), 2u);  // foreign key, then primary key
    EXPECT_EQ(ui_.shown[0].title, "Erro");
    EXPECT_EQ(ui_.shown[0].icon, Icon::Error);
    EXPECT_EQ(ui_.shown[0].text,
              "Atenção!!! \r\rExistem Registros que dependem do Registro que você está tentando alterar ou "
              "excluir...\rA Operação será cancelada.\r\r Erro de chave estrangeira:\nFK_X\"");
    EXPECT_EQ(ui_.shown[1].text.rfind("Atenção!!! \r\rViolação de Chave Primária! Registro já Existe...", 0), 0u);

    ui_.shown.clear();
    // The text contains both the deadlock and the update conflict, but the deadlock ends the
    // handling: one box is shown and the program is asked to terminate.
    TRATA_ERRO(*dm_, "deadlock\nupdate conflicts with concurrent update");
    ASSERT_EQ(ui_.shown.size(), 1u);  // the deadlock box alone
    EXPECT_EQ(ui_.shown[0].title, "Atenção");
    EXPECT_EQ(ui_.shown[0].icon, Icon::Warning);
    EXPECT_TRUE(ui_.terminated);

    ui_.shown.clear();
    TRATA_ERRO(*dm_, "Operação não permitida, banco de dados bloqueado!");
    ASSERT_EQ(ui_.shown.size(), 1u);
    EXPECT_EQ(ui_.Last().text,
              "Atenção!!! \r\rOperação não permitida, banco de dados bloqueado para manutenção!\r\rA Operação será "
              "cancelada.\r\rUsuário responsável pelo bloqueio: MARIA\rMensagem do usuário: Backup\r\rErro:Operação "
              "não permitida, banco de dados bloqueado!");

    ui_.shown.clear();
    // An unknown text gets the heading 'Ocorreram Problemas...' while CADCLI is marked 'S'. The
    // next test changes the mark to 'N' and gets the text bare.
    TRATA_ERRO(*dm_, "nada conhecido");
    ASSERT_EQ(ui_.shown.size(), 1u);
    EXPECT_EQ(ui_.Last().text, "Ocorreram Problemas...\rnada conhecido");
}

TEST_F(TrataErrosTest, BlockedDatabaseNotMarkedShowsTheRawText) {
    fb::Attachment att = inst_->Connect();
    fixtures::RunScript(att, "UPDATE CADCLI SET BLOQBANCO = 'N';");
    att.Close();
    TRATA_ERRO(*dm_, "Falha catastrófica");
    ASSERT_EQ(ui_.shown.size(), 1u);
    EXPECT_EQ(ui_.Last().text, "Falha catastrófica");
    // Restores the mark for the other tests of the suite, which read the same database and expect
    // 'S'.
    att = inst_->Connect();
    fixtures::RunScript(att, "UPDATE CADCLI SET BLOQBANCO = 'S';");
}

TEST(ExtraiDetalhe, UpToTheNextQuoteOrTheEnd) {
    // Positions count from zero: index 3 of the text is the F, and the copy runs through the next
    // double quote, giving FK_X and the quote behind a line feed.
    EXPECT_EQ(EXTRAI_DETALHE_ERRO(3, "ab FK_X\" resto"), "\nFK_X\"");
    // Without a quote the rest of the text is taken, so a missing delimiter neither fails nor cuts
    // the detail.
    EXPECT_EQ(EXTRAI_DETALHE_ERRO(0, "sem aspas"), "\nsem aspas");
}

}  // namespace
