/*
 * Checks how the program starts, how a change of PPA cycle is stored or rolled back, which paths
 * and addresses come out of AUDESP.INI, and how the main window switches its working windows. Most
 * tests stack the same objects: an Installation, usually filled by Prefeitura, then a ScriptedUi,
 * then a TDM over both, and on top either a bare PrincipalAudesp or the whole window from
 * INICIA_PROGRAMA. The order matters, because locals are destroyed in reverse and dm is built from
 * the two before it. Outcomes are read from the boxes recorded in tela.shown, from the database
 * through Valor, and from widgets found by object name.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include "app/Cenario.h"
#include "app/PrincipalAudesp.h"
#include "app/TFrmPrincipalAudesp.h"
#include "database/TDM.h"
#include "dialogs/Tfrmpath.h"
#include "platform/ini/IniFile.h"
#include "platform/ui/UserInterface.h"
#include "xmlview/TFormXmlEdit.h"

namespace {

// The \r characters are the line breaks of the message box. The text is compared whole, so a
// changed break or accent fails the test.
const char* kScript =
    "Script desatualizado!!!\rEntre no Módulo Principal > Menu Atualização > Atualizar e efetue o download da Tabela "
    "de Definições (VORLIS)!!!\r\rO sistema será finalizado...";

// A refused start shows itself in two ways that are checked together: INICIA_PROGRAMA returns null
// and the ui is marked as terminated.
TEST(InicioPrograma, MissingDatabaseShowsTheFatalMessageAndNeverConnects) {
    cenario::App();
    fixtures::Installation inst(2011, false);
    ui::ScriptedUi tela;
    TDM dm(inst.ExeFolder(), tela);
    auto principal = INICIA_PROGRAMA(dm, "", false);
    EXPECT_EQ(principal, nullptr);
    EXPECT_FALSE(dm.Conexao.Connected());
    EXPECT_TRUE(tela.terminated);
    // ASSERT stops the test here when no box was shown, so the Last() calls below have an entry to
    // read.
    ASSERT_EQ(tela.shown.size(), 1u);
    EXPECT_EQ(tela.Last().title, "Erro na Base de Dados");
    EXPECT_EQ(tela.Last().text, "Base de Dados do sistema não encontrada !!! O Sistema será finalizado.");
    EXPECT_EQ(tela.Last().icon, ui::Icon::Error);
}

TEST(InicioPrograma, ScriptLevelBelow3711EndsTheProgramAndClosesTheConnection) {
    cenario::App();
    // The two values sit on either side of the limit: 3710 is refused and 3711 is accepted. Each
    // pass builds its own installation, so the level of the first pass can't reach the second.
    for (int nivel : {3710, 3711}) {
        // Adds the level to failure messages, since both passes run through the same lines.
        SCOPED_TRACE(nivel);
        fixtures::Installation inst(2011);
        cenario::Prefeitura(inst, nivel);
        ui::ScriptedUi tela;
        TDM dm(inst.ExeFolder(), tela);
        auto principal = INICIA_PROGRAMA(dm, "", false);
        if (nivel == 3710) {
            EXPECT_EQ(principal, nullptr);
            EXPECT_TRUE(tela.terminated);
            EXPECT_FALSE(dm.Conexao.Connected());
            ASSERT_EQ(tela.shown.size(), 1u);
            EXPECT_EQ(tela.Last().title, "ATENÇÃO");
            EXPECT_EQ(tela.Last().text, kScript);
            EXPECT_EQ(tela.Last().icon, ui::Icon::Warning);
        } else {
            ASSERT_NE(principal, nullptr);
            EXPECT_FALSE(tela.terminated);
            EXPECT_TRUE(tela.shown.empty());
            // The punctuation belongs to the value: the same formatted text is the section name in
            // AUDESP.INI that the window test reads further down.
            EXPECT_EQ(dm.CNPJ_CLIENTE, "46.523.015/0001-35");
        }
    }
}

// Both ends of each four-year cycle are listed, so a limit that moves by one year is caught: 2009
// still gives 1 while 2010 gives 2, and 2013 gives 2 while 2014 gives 3. Years outside 2006 to
// 2021, an empty text and one that isn't a number give 0.
TEST(CicloPpa, FollowsTheExerciseYear) {
    struct Caso {
        const char* mexer;
        int ciclo;
    } casos[] = {{"2005", 0}, {"2006", 1}, {"2009", 1}, {"2010", 2}, {"2013", 2}, {"2014", 3},
                 {"2017", 3}, {"2018", 4}, {"2021", 4}, {"2022", 0}, {"", 0},     {"20x1", 0}};
    for (const Caso& c : casos) EXPECT_EQ(PrincipalAudesp::CICLO_PPA(c.mexer), c.ciclo) << c.mexer;
}

// Every AUDESP code of entities, budget units and executing units, in one text.
std::string Codigos(const fixtures::Installation& inst) {
    // LIST skips nulls, so a cleared code is written as -1 to stay visible: 5, null, 7 becomes
    // "5,-1,7" and not "5,7". UNION ALL keeps equal codes from different tables, which a plain
    // UNION would merge into one.
    return cenario::Valor(inst, "SELECT LIST(COALESCE(CODAUDESP, -1), ',') FROM (SELECT CODAUDESP FROM TABEMPRESA "
                                "UNION ALL SELECT CODAUDESP FROM TABORGAO UNION ALL SELECT CODAUDESP FROM TABUNIDADE)");
}

// The stored cycle starts as NULL, and the exercise 2011 lies in 2010 to 2013, so the start has to
// store 2. PrincipalAudesp is driven directly here, without the window.
TEST(CicloPpa, FirstStartClearsEveryCodeAndStoresTheCycle) {
    fixtures::Installation inst(2011);
    cenario::Prefeitura(inst, 3711, "NULL");
    ui::ScriptedUi tela;
    TDM dm(inst.ExeFolder(), tela);
    PrincipalAudesp motor(dm, "");
    EXPECT_TRUE(motor.FormShow());
    EXPECT_EQ(cenario::Valor(inst, "SELECT CICLO_PPA FROM CADCLI"), "2");
    EXPECT_EQ(cenario::Valor(inst, "SELECT COUNT(*) FROM TABEMPRESA WHERE CODAUDESP IS NOT NULL"), "0");
    EXPECT_EQ(cenario::Valor(inst, "SELECT COUNT(*) FROM TABORGAO WHERE CODAUDESP IS NOT NULL"), "0");
    EXPECT_EQ(cenario::Valor(inst, "SELECT COUNT(*) FROM TABUNIDADE WHERE CODAUDESP IS NOT NULL"), "0");
    ASSERT_EQ(tela.shown.size(), 1u);
    EXPECT_EQ(tela.Last().title, "Atenção");
    EXPECT_EQ(tela.Last().text, "Devido a mudança de PPA efetue novamente a Classificação Orçamentária!!!");
    EXPECT_EQ(tela.Last().icon, ui::Icon::Information);
    // A transaction left open would let the next commit on this connection include whatever was
    // still pending.
    EXPECT_FALSE(dm.Conexao.InTransaction());
    // One sum covers the three data sets. It shows that each Tag is back at 0 as long as none of
    // them is negative.
    EXPECT_EQ(dm.CdsEntidade.Tag + dm.CDS_UO.Tag + dm.CDS_UE.Tag, 0);
    // the same cycle at the next start: nothing more happens
    tela.shown.clear();
    EXPECT_TRUE(motor.FormShow());
    EXPECT_TRUE(tela.shown.empty());
}

TEST(CicloPpa, AFailedChangeLeavesCodesAndCycleAsTheyWere) {
    fixtures::Installation inst(2011);
    // Cycle 1 is stored while 2011 calls for 2, so FormShow finds a change to make.
    cenario::Prefeitura(inst, 3711, "1");
    {
        // The trigger is installed over a separate connection, closed before dm exists, so the
        // program meets it as part of the database.
        fb::Attachment att = inst.Connect();
        // the suite refuses the cycle: the change fails after the codes were cleared in its transaction
        fixtures::RunScript(att, "CREATE EXCEPTION CICLO_RECUSADO 'ciclo recusado';\n"
                                 "SET TERM ^ ;\n"
                                 "CREATE TRIGGER CADCLI_CICLO FOR CADCLI BEFORE UPDATE AS BEGIN "
                                 "EXCEPTION CICLO_RECUSADO; END^\n"
                                 "SET TERM ; ^\n");
        att.Close();
    }
    // Taken before FormShow runs, as the reference for the comparison at the end.
    std::string antes = Codigos(inst);
    ui::ScriptedUi tela;
    TDM dm(inst.ExeFolder(), tela);
    PrincipalAudesp motor(dm, "");
    // FormShow returns true even though the change failed; the failure is seen in the recorded box
    // and in the unchanged data.
    EXPECT_TRUE(motor.FormShow());
    EXPECT_FALSE(dm.Conexao.InTransaction());
    // a later writer commits its own work, never the half-cleared codes
    {
        // This write uses the same connection as the failed change. Had that transaction stayed
        // open, Conclui would commit the cleared codes along with GERA_AUDESP.
        Gravacao g(dm);
        dm.Conexao.Execute("UPDATE TABEMPRESA SET GERA_AUDESP = 'S' WHERE EMPRESA = 2");
        EXPECT_TRUE(g.Conclui());
    }
    // Valor is given inst and not dm, so it sees committed data and not what a transaction of dm
    // still holds.
    EXPECT_EQ(Codigos(inst), antes);
    EXPECT_EQ(cenario::Valor(inst, "SELECT CICLO_PPA FROM CADCLI"), "1");
    EXPECT_EQ(cenario::Valor(inst, "SELECT GERA_AUDESP FROM TABEMPRESA WHERE EMPRESA = 2"), "S");
    ASSERT_FALSE(tela.shown.empty());
    EXPECT_EQ(tela.shown[0].title, "Atenção");
    // rfind with position 0 tests for a prefix. What follows it includes the database's own error
    // text, so the next check looks for a fragment instead of the full message.
    EXPECT_EQ(tela.shown[0].text.rfind("Ocorreu o seguinte erro: ", 0), 0u) << tela.shown[0].text;
    EXPECT_NE(tela.shown[0].text.find("ciclo recusado"), std::string::npos);
    EXPECT_EQ(dm.CdsEntidade.Tag + dm.CDS_UO.Tag + dm.CDS_UE.Tag, 0);
}

// The trigger refuses just unit '01', so the failure comes while the codes are being changed,
// before the cycle is stored. Codes already changed in other rows or tables must come back too,
// which is why the text of all three tables is compared.
TEST(CicloPpa, RefusedCodesRollBackWithTheMessage) {
    fixtures::Installation inst(2011);
    cenario::Prefeitura(inst, 3711, "1");
    {
        fb::Attachment att = inst.Connect();
        fixtures::RunScript(att, "CREATE EXCEPTION UNIDADE_TRAVADA 'unidade travada';\n"
                                 "SET TERM ^ ;\n"
                                 "CREATE TRIGGER UNIDADE_CODIGO FOR TABUNIDADE BEFORE UPDATE AS BEGIN "
                                 "IF (NEW.UNIDADE = '01') THEN EXCEPTION UNIDADE_TRAVADA; END^\n"
                                 "SET TERM ; ^\n");
        att.Close();
    }
    std::string antes = Codigos(inst);
    ui::ScriptedUi tela;
    TDM dm(inst.ExeFolder(), tela);
    PrincipalAudesp motor(dm, "");
    motor.FormShow();
    EXPECT_EQ(Codigos(inst), antes);
    EXPECT_EQ(cenario::Valor(inst, "SELECT CICLO_PPA FROM CADCLI"), "1");
    ASSERT_FALSE(tela.shown.empty());
    EXPECT_EQ(tela.Last().text, "Erro ao analisar a Classificação Orçamentária");
    EXPECT_EQ(tela.Last().icon, ui::Icon::Error);
}

TEST(CaminhoColetor, ReadsTheExerciseKeyOrFallsBackToTheDefault) {
    fixtures::Installation inst(2011);
    ui::ScriptedUi tela;
    TDM dm(inst.ExeFolder(), tela);
    // The year is set by hand because nothing in this test runs the program start. It becomes the
    // end of the key, as in FILETESTE2011.
    dm.ANO_EXERCICIO = "2011";
    PrincipalAudesp motor(dm, "");
    // AUDESP.INI has not been saved by the test yet, so this is the default path.
    EXPECT_EQ(motor.CAMINHO_COLETOR(true), "/opt/Audesp/ColetorIntegrado-PrestacaoOficialFase1/Coletor.bat");
    ini::IniFile ini;
    ini.WriteString("PATH", "FILETESTE2011", "/opt/coletor/");
    // A decoy for the production lookup: the file now holds a production key for 2010 and a test
    // key for 2011, and neither may answer for production in 2011.
    ini.WriteString("PATH", "FILEPRODUCAO2010", "/antigo/");
    ini.Save(inst.ExeFolder() + "/AUDESP.INI");
    // motor was built before the file was saved, so the path has to be read at the call and not
    // kept from construction.
    EXPECT_EQ(motor.CAMINHO_COLETOR(false), "/opt/coletor/Coletor.bat");
    EXPECT_EQ(motor.CAMINHO_COLETOR(true), "/opt/Audesp/ColetorIntegrado-PrestacaoOficialFase1/Coletor.bat");
    // a folder the Windows installation wrote, ending with a backslash
    ini.WriteString("PATH", "FILEPRODUCAO2011", "/opt/producao\\");
    ini.Save(inst.ExeFolder() + "/AUDESP.INI");
    // The closing backslash gives way to a single slash, so "/opt/producao\" becomes
    // "/opt/producao/Coletor.bat".
    EXPECT_EQ(motor.CAMINHO_COLETOR(true), "/opt/producao/Coletor.bat");
    EXPECT_EQ(PrincipalAudesp::COLETOR_NAO_ENCONTRADO("X", true),
              "O arquivo X não foi encontrado! Verifique se o Coletor Audesp (AMBIENTE DE PRODUÇÃO FASE 1) foi "
              "instalado corretamente ou se o caminho do arquivo esta definido corretamente nas configurações iniciais!");
}

// An address that is not set names the setting and the file where it is set, never the key alone.
TEST(EnderecosTribunal, AMissingAddressSaysWhichSettingAndWhere) {
    fixtures::Installation inst(2011);
    ui::ScriptedUi tela;
    TDM dm(inst.ExeFolder(), tela);
    PrincipalAudesp motor(dm, "");
    const std::string ini = inst.ExeFolder() + "/AUDESP.INI";
    EXPECT_EQ(motor.ENDERECO_NAO_CONFIGURADO("SITE_AUDESP_PRODUCAO"),
              "O endereço do Site Audesp (Ambiente de Produção) não está configurado.\rInforme-o na chave "
              "SITE_AUDESP_PRODUCAO da seção [INSTALACAO] do arquivo " + ini + ".");
    EXPECT_EQ(motor.ENDERECO_NAO_CONFIGURADO("FAQ_INSTRUCOES"),
              "O endereço das Instruções p/ 2011 não está configurado.\rInforme-o na chave FAQ_INSTRUCOES da seção "
              "[INSTALACAO] do arquivo " + ini + ".");
    // An empty text is how ENDERECO reports an address that is not set.
    EXPECT_EQ(motor.ENDERECO("FAQ_INSTRUCOES"), "");
    ini::IniFile arquivo;
    arquivo.WriteString("INSTALACAO", "FAQ_INSTRUCOES", "https://exemplo.invalid/faq");
    arquivo.Save(ini);
    EXPECT_EQ(motor.ENDERECO("FAQ_INSTRUCOES"), "https://exemplo.invalid/faq");
}

TEST(JanelaPrincipal, ShowsItsCaptionsStatusBarAndOpensOneWorkingWindowAtATime) {
    cenario::App();
    fixtures::Installation inst(2011);
    cenario::Prefeitura(inst);
    ui::ScriptedUi tela;
    TDM dm(inst.ExeFolder(), tela);
    auto principal = INICIA_PROGRAMA(dm, "", false);
    ASSERT_NE(principal, nullptr);
    TFrmPrincipalAudesp& w = *principal;
    EXPECT_EQ(w.windowTitle().toStdString(), PrincipalAudesp::CAPTION_PADRAO);
    // Looks for a label first and then for a button of that name. A missing widget yields "<sem
    // name>", so the comparison fails with the name in view instead of following a null pointer.
    auto texto = [&](const char* nome) {
        auto* l = w.findChild<QLabel*>(nome);
        if (l) return l->text().toStdString();
        auto* b = w.findChild<QPushButton*>(nome);
        return b ? b->text().toStdString() : std::string("<sem ") + nome + ">";
    };
    EXPECT_EQ(texto("StatusAno"), "Exercício: 2011");
    EXPECT_EQ(texto("StatusCliente"), "PREFEITURA MUNICIPAL DE VAROZA");
    // Just the prefix is compared, so the test doesn't depend on the version number.
    EXPECT_EQ(texto("StatusVersao").rfind("Versão: ", 0), 0u);
    EXPECT_EQ(texto("Relogio").size(), 8u);
    // The trailing spaces are part of the captions and are compared exactly.
    EXPECT_EQ(texto("BTNCONFIG"), "Config. Iniciais  ");
    EXPECT_EQ(texto("BTNPLANEJAMENTO"), "Planejamento   ");
    EXPECT_EQ(texto("BTNMOVIMENTOS"), "Mov. Contabeis   ");
    EXPECT_EQ(texto("SpeedButton4"), "Contas Anuais   ");
    EXPECT_EQ(texto("SpeedButton1"), "Abrir Arq. XML   ");
    EXPECT_EQ(texto("SpeedButton2"), "Coletor Audesp");
    EXPECT_EQ(texto("SpeedButton3"), "Site Audesp     ");
    EXPECT_EQ(texto("SpeedButton5"), "Instruções p/ 2011");
    EXPECT_EQ(texto("BTNSAIR"), "Sair");

    // a command without a window says so and opens nothing
    w.REGISTRA_FORMULARIO("Contas Anuais", {});
    w.findChild<QPushButton*>("SpeedButton4")->click();
    EXPECT_EQ(w.FormularioAtivo(), nullptr);
    ASSERT_EQ(tela.shown.size(), 1u);
    EXPECT_EQ(tela.Last().text, "A janela \"Contas Anuais\" ainda não está disponível nesta versão do sistema.");

    // the configuration window opens inside the frame; another command replaces it
    w.findChild<QPushButton*>("BTNCONFIG")->click();
    ASSERT_NE(dynamic_cast<Tfrmpath*>(w.FormularioAtivo()), nullptr);
    // The same button serves two purposes: it reads "Fechar" while a working window is open and
    // "Sair" when there is none.
    EXPECT_EQ(texto("BTNSAIR"), "Fechar");
    int criadas = 0;
    // The creator receives the frame and makes it the parent, so Qt's parent and child ownership
    // covers the new widget.
    w.REGISTRA_FORMULARIO("Mov. Contabeis", [&criadas](QWidget* frame) {
        ++criadas;
        return new QWidget(frame);
    });
    w.findChild<QPushButton*>("BTNMOVIMENTOS")->click();
    EXPECT_EQ(criadas, 1);
    // No event loop runs between the click and this line, so the replaced window must already be
    // out of the widget tree, not merely hidden or waiting for deletion.
    EXPECT_EQ(w.findChildren<QWidget*>("frmpath").size(), 0);
    // the configuration window wrote its values when it closed
    ini::IniFile audesp = ini::IniFile::Load(inst.ExeFolder() + "/AUDESP.INI");
    EXPECT_EQ(audesp.ReadString("46.523.015/0001-35", "DIR2011", ""), inst.ExerciseFolder());
    // The default passed is empty, so a key that was never written can't pass for the expected
    // "-1".
    EXPECT_EQ(audesp.ReadString("46.523.015/0001-35", "SIAFI_ITEM", ""), "-1");
    EXPECT_NE(w.FormularioAtivo(), nullptr);
    // "Abrir Arq. XML" closes the working window and shows the XML viewer modally
    bool visualizadorModal = false;
    // The click below blocks while the viewer is modal. The timer therefore has to be queued
    // first; it fires inside the viewer's own event loop, records what is on screen and rejects
    // the dialog so that click() can return.
    QTimer::singleShot(0, &w, [&] {
        auto* v = dynamic_cast<TFormXmlEdit*>(QApplication::activeModalWidget());
        visualizadorModal = v && w.FormularioAtivo() == nullptr && v->windowTitle() == "Editor de Xml";
        if (v) v->reject();
    });
    w.findChild<QPushButton*>("SpeedButton1")->click();
    EXPECT_TRUE(visualizadorModal);
    EXPECT_EQ(texto("BTNSAIR"), "Sair");
    // Opens a working window again, so that the next click on BTNSAIR has something to close.
    w.findChild<QPushButton*>("BTNMOVIMENTOS")->click();
    // "Fechar" closes the working window and the program goes on
    w.findChild<QPushButton*>("BTNSAIR")->click();
    EXPECT_EQ(w.FormularioAtivo(), nullptr);
    EXPECT_EQ(texto("BTNSAIR"), "Sair");
    EXPECT_TRUE(w.isVisible());
    // the monthly run disables the three working windows and the commands that would close it
    w.HABILITA_BOTOES(false);
    for (const char* b :
         {"BTNCONFIG", "BTNPLANEJAMENTO", "BTNMOVIMENTOS", "SpeedButton4", "SpeedButton1", "BTNSAIR"})
        EXPECT_FALSE(w.findChild<QPushButton*>(b)->isEnabled()) << b;
    EXPECT_TRUE(w.findChild<QPushButton*>("SpeedButton2")->isEnabled());
    w.HABILITA_BOTOES(true);
    EXPECT_TRUE(w.findChild<QPushButton*>("BTNMOVIMENTOS")->isEnabled());
    // With no working window left, the same button now closes the main window, whereas the earlier
    // click left it visible.
    w.findChild<QPushButton*>("BTNSAIR")->click();
    EXPECT_FALSE(w.isVisible());
}

}  // namespace
