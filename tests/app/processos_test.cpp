#include <gtest/gtest.h>
#include <signal.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPushButton>
#include <QThread>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <thread>

#include "app/Cenario.h"
#include "dialogs/TFrmCadLegis.h"
#include "app/PrincipalAudesp.h"
#include "app/TFrmPrincipalAudesp.h"
#include "database/TDM.h"
#include "platform/ini/IniFile.h"
#include "platform/ui/UserInterface.h"
#include "platform/ui/qt/Processos.h"

namespace {

namespace fs = std::filesystem;

// A program that writes its arguments and its current folder into saida.txt of its own folder.
void Programa(const fs::path& arquivo) {
    std::ofstream(arquivo) << "#!/bin/sh\necho \"$@\" > \"$(dirname \"$0\")/saida.tmp\"\npwd >> "
                              "\"$(dirname \"$0\")/saida.tmp\"\nmv \"$(dirname \"$0\")/saida.tmp\" "
                              "\"$(dirname \"$0\")/saida.txt\"\n";
    fs::permissions(arquivo, fs::perms::owner_all);
}

// What the started program wrote (waits for it a few seconds).
std::string Saida(const fs::path& pasta) {
    fs::path saida = pasta / "saida.txt";
    for (int i = 0; i < 100 && !fs::exists(saida); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    std::ifstream in(saida);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// An environment variable set (or removed, with nullptr) for the scope; the old value comes back after.
class Variavel {
  public:
    Variavel(const char* nome, const char* valor) : nome_(nome) {
        if (const char* v = std::getenv(nome)) antigo_ = v;
        valor ? setenv(nome, valor, 1) : unsetenv(nome);
    }
    ~Variavel() { antigo_ ? setenv(nome_, antigo_->c_str(), 1) : unsetenv(nome_); }
    Variavel(const Variavel&) = delete;
    Variavel& operator=(const Variavel&) = delete;

  private:
    const char* nome_;
    std::optional<std::string> antigo_;
};

// A web browser (or the desktop's opener) that writes its process number and the address it got into
// saida.txt of its own folder, then ends with `fim` (a shell command). It needs nothing from the PATH.
void Navegador(const fs::path& arquivo, const std::string& fim = "exit 0") {
    const std::string pasta = arquivo.parent_path().string();
    std::ofstream(arquivo) << "#!/bin/sh\necho \"$$ $@\" > '" << pasta << "/saida.tmp'\n/bin/mv '" << pasta
                           << "/saida.tmp' '" << pasta << "/saida.txt'\n" << fim << "\n";
    fs::permissions(arquivo, fs::perms::owner_all);
}

TEST(ExecutaPrograma, BringsTheWindowForwardElseStartsTheProgramElseSaysItIsMissing) {
    cenario::App();
    fixtures::TempDir pasta;
    ui::ScriptedUi tela;
    ui::Lancador lancador;

    // missing file: the message, nothing started
    ui::EXECUTA_PROGRAMA(tela, lancador, pasta.Str(), "planejamento.sh", "TFrmPlanejamento");
    ASSERT_EQ(tela.shown.size(), 1u);
    EXPECT_EQ(tela.Last().title, "ATENÇÃO");
    EXPECT_EQ(tela.Last().text, "O arquivo " + pasta.Str() + "/planejamento.sh não foi encontrado!");
    EXPECT_EQ(tela.Last().icon, ui::Icon::Information);

    // the file exists: started in the executable's folder with "ok"
    Programa(pasta.Path() / "planejamento.sh");
    ui::EXECUTA_PROGRAMA(tela, lancador, pasta.Str(), "planejamento.sh", "TFrmPlanejamento");
    EXPECT_EQ(Saida(pasta.Path()), "ok\n" + fs::canonical(pasta.Path()).string() + "\n");

    // a window of the class is open (hidden): shown maximised instead, nothing started. The program's file is
    // gone, so a wrong attempt to start it would show the missing-file message at once: no waiting for a
    // process that should not run.
    fs::remove(pasta.Path() / "saida.txt");
    fs::remove(pasta.Path() / "planejamento.sh");
    QWidget janela;
    janela.setObjectName("FrmPlanejamento");
    ui::EXECUTA_PROGRAMA(tela, lancador, pasta.Str(), "planejamento.sh", "TFrmPlanejamento");
    EXPECT_TRUE(janela.isVisible());
    EXPECT_TRUE(janela.windowState() & Qt::WindowMaximized);
    EXPECT_EQ(tela.shown.size(), 1u);

    // a file that cannot be run is an error that says why, not silence
    std::ofstream(pasta.Path() / "texto.txt") << "x";
    try {
        ui::EXECUTA_PROGRAMA(tela, lancador, pasta.Str(), "texto.txt", "TFrmTexto");
        ADD_FAILURE() << "started a file that cannot run";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()), "Não foi possível iniciar o programa " + pasta.Str() +
                                             "/texto.txt: o arquivo não tem permissão de execução.");
    }
}

// The suite's Windows helper programs: a native build of the same name without ".exe" runs in their place;
// without one the user is told the program is not available here (the Windows file is never run).
TEST(ExecutaPrograma, WindowsProgramsRunThroughANativeBuildOrSayTheyAreNotAvailable) {
    cenario::App();
    fixtures::TempDir pasta;
    ui::ScriptedUi tela;
    ui::Lancador lancador;
    std::ofstream(pasta.Path() / "quental.exe") << "MZ";
    ui::EXECUTA_PROGRAMA(tela, lancador, pasta.Str(), "quental.exe", "TfrmCompara");
    ASSERT_EQ(tela.shown.size(), 1u);
    EXPECT_EQ(tela.Last().text, "O programa quental.exe é um programa do Windows e não está disponível neste sistema.");
    EXPECT_EQ(tela.Last().title, "ATENÇÃO");

    Programa(pasta.Path() / "quental");
    ui::EXECUTA_PROGRAMA(tela, lancador, pasta.Str(), "quental.exe", "TfrmCompara");
    EXPECT_EQ(Saida(pasta.Path()), "ok\n" + fs::canonical(pasta.Path()).string() + "\n");
    EXPECT_EQ(tela.shown.size(), 1u);
}

// The court's collector on Linux: through the command of the settings, else the Coletor.sh beside
// Coletor.bat; otherwise, or when it cannot start, the user reads why.
TEST(ColetorAudesp, StartsThroughTheSettingsCommandOrTheShellScriptOrSaysWhyNot) {
    fixtures::Installation inst(2011);
    fixtures::TempDir coletor;
    const std::string ini = inst.ExeFolder() + "/AUDESP.INI";
    auto configura = [&](const std::string& comando) {
        ini::IniFile arquivo;
        arquivo.WriteString("PATH", "FILEPRODUCAO2011", coletor.Str() + "/");
        if (!comando.empty()) arquivo.WriteString("INSTALACAO", "COMANDO_COLETOR", comando);
        arquivo.Save(ini);
    };
    ui::ScriptedUi tela;
    TDM dm(inst.ExeFolder(), tela);
    dm.ANO_EXERCICIO = "2011";
    PrincipalAudesp motor(dm, "");
    const std::string bat = coletor.Str() + "/Coletor.bat";

    configura("");
    PrincipalAudesp::InicioColetor i = motor.INICIO_COLETOR(true);
    EXPECT_EQ(i.recusa, PrincipalAudesp::COLETOR_NAO_ENCONTRADO(bat, true));

    // only the Windows batch file
    std::ofstream(bat) << "@echo off\r\n";
    i = motor.INICIO_COLETOR(true);
    EXPECT_EQ(i.recusa, "O Coletor Audesp (" + bat +
                            ") é um programa do Windows e não pode ser iniciado diretamente neste sistema.\rColoque "
                            "um Coletor.sh na pasta do coletor ou informe o comando que o inicia na chave "
                            "COMANDO_COLETOR da seção [INSTALACAO] do arquivo " + ini + ".");

    // a Coletor.sh beside it, even without its execute permission
    std::ofstream(coletor.Path() / "Coletor.sh") << "exit 0\n";
    i = motor.INICIO_COLETOR(true);
    EXPECT_EQ(i.recusa, "");
    EXPECT_EQ(i.programa, "/bin/sh");
    EXPECT_EQ(i.argumentos, std::vector<std::string>{coletor.Str() + "/Coletor.sh"});
    EXPECT_EQ(i.pasta, coletor.Str());

    // the settings' command, its quoted words kept whole, the batch file added
    configura("wine \"cmd com espaço\" /c");
    i = motor.INICIO_COLETOR(true);
    EXPECT_EQ(i.programa, "wine");
    EXPECT_EQ(i.argumentos, (std::vector<std::string>{"cmd com espaço", "/c", bat}));

    // a command that cannot start says why
    try {
        ui::Lancador{}.Inicia("programa-que-nao-existe-em-lugar-algum", {}, coletor.Str());
        ADD_FAILURE() << "started a missing program";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()), "Não foi possível iniciar o programa programa-que-nao-existe-em-lugar-algum: o "
                                         "programa não foi encontrado no sistema.");
    }
}

TEST(InicioPrograma, LegislationWindowWaitsHiddenAndTheCollectorStartsInItsFolder) {
    cenario::App();
    fixtures::Installation inst(2011);
    cenario::Prefeitura(inst);
    fixtures::TempDir coletor;
    std::ofstream(coletor.Path() / "Coletor.bat") << "@echo off\r\n";
    Programa(coletor.Path() / "Coletor.sh");
    ini::IniFile ini;
    ini.WriteString("PATH", "FILEPRODUCAO2011", coletor.Str() + "/");
    ini.Save(inst.ExeFolder() + "/AUDESP.INI");
    ui::ScriptedUi tela;
    TDM dm(inst.ExeFolder(), tela);
    auto principal = INICIA_PROGRAMA(dm, "", false);
    ASSERT_NE(principal, nullptr);

    // (no meta-object of its own: found by name)
    auto* legis = dynamic_cast<TFrmCadLegis*>(principal->findChild<QWidget*>("FrmCadLegis"));
    ASSERT_NE(legis, nullptr);
    EXPECT_FALSE(legis->isVisible());
    EXPECT_EQ(legis->windowTitle().toStdString(), "Acerto de Legislação");
    principal->setGeometry(100, 100, 1000, 700);
    legis->show();
    EXPECT_LE((legis->frameGeometry().center() - principal->frameGeometry().center()).manhattanLength(), 2);
    legis->hide();

    auto* menu = principal->findChild<QMenu*>("POP_COLETOR");
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->actions().size(), 2);
    EXPECT_FALSE(menu->actions()[0]->isVisible());  // the test collector is not offered
    menu->actions()[1]->trigger();
    EXPECT_EQ(Saida(coletor.Path()), "\n" + fs::canonical(coletor.Path()).string() + "\n");
    EXPECT_TRUE(tela.shown.empty());

    // a command of the settings that cannot start: the box says why
    ini.WriteString("INSTALACAO", "COMANDO_COLETOR", coletor.Str() + "/Coletor.bat");
    ini.Save(inst.ExeFolder() + "/AUDESP.INI");
    menu->actions()[1]->trigger();
    ASSERT_EQ(tela.shown.size(), 1u);
    EXPECT_EQ(tela.Last().text, "Não foi possível iniciar o programa " + coletor.Str() +
                                    "/Coletor.bat: o arquivo não tem permissão de execução.");
    tela.shown.clear();
    EXPECT_TRUE(tela.shown.empty());
}

// "Instruções p/ 2011" and "Site Audesp": the page opens in the browser; on a computer without one the box
// names the address, so that the user can type it in a browser elsewhere. An address not set says so, as
// before, and starts nothing.
TEST(EnderecosTribunal, ThePagesOpenInTheBrowserOrTheBoxNamesTheAddress) {
    cenario::App();
    fixtures::Installation inst(2011);
    cenario::Prefeitura(inst);
    fixtures::TempDir bin;
    Navegador(bin.Path() / "xdg-open");
    ui::ScriptedUi tela;
    TDM dm(inst.ExeFolder(), tela);
    auto principal = INICIA_PROGRAMA(dm, "", false);
    ASSERT_NE(principal, nullptr);
    auto* instrucoes = principal->findChild<QPushButton*>("SpeedButton5");
    auto* site = principal->findChild<QMenu*>("pop_site");
    ASSERT_NE(instrucoes, nullptr);
    ASSERT_NE(site, nullptr);
    ASSERT_EQ(site->actions().size(), 2);
    Variavel browser("BROWSER", nullptr);

    {
        Variavel path("PATH", bin.Str().c_str());
        instrucoes->click();
        ASSERT_EQ(tela.shown.size(), 1u);
        EXPECT_EQ(tela.Last().text, principal->Motor().ENDERECO_NAO_CONFIGURADO("FAQ_INSTRUCOES"));
        EXPECT_FALSE(fs::exists(bin.Path() / "saida.txt"));
    }

    ini::IniFile ini;
    ini.WriteString("INSTALACAO", "FAQ_INSTRUCOES", "https://exemplo.invalid/faq?ano=2011");
    ini.WriteString("INSTALACAO", "SITE_AUDESP_PRODUCAO", "https://exemplo.invalid/audesp");
    ini.Save(inst.ExeFolder() + "/AUDESP.INI");
    tela.shown.clear();
    {
        Variavel path("PATH", "");
        instrucoes->click();
        ASSERT_EQ(tela.shown.size(), 1u);
        EXPECT_EQ(tela.Last().title, "ATENÇÃO");
        EXPECT_EQ(tela.Last().text,
                  "Não foi possível abrir o endereço https://exemplo.invalid/faq?ano=2011, pois nenhum "
                  "navegador de internet foi encontrado neste computador.\rPara consultar a página, digite o "
                  "endereço em um navegador.");
        EXPECT_EQ(tela.Last().icon, ui::Icon::Information);
    }
    tela.shown.clear();
    {
        Variavel path("PATH", bin.Str().c_str());
        site->actions()[1]->trigger();
        EXPECT_NE(Saida(bin.Path()).find(" https://exemplo.invalid/audesp\n"), std::string::npos);
        EXPECT_TRUE(tela.shown.empty());
    }
}

// The opener that ends with an error found no browser behind it: the user is told. A browser still running
// when the wait is over is left running; the one of $BROWSER serves when the desktop has no opener.
TEST(NavegadorInternet, AFailedOpenerTellsTheUserAndABrowserStillRunningGoesOn) {
    cenario::App();
    fixtures::TempDir bin;
    ui::ScriptedUi tela;
    Variavel path("PATH", bin.Str().c_str());

    Navegador(bin.Path() / "xdg-open", "exit 3");
    {
        Variavel browser("BROWSER", nullptr);
        ui::ABRE_ENDERECO(tela, "https://exemplo.invalid/");
    }
    EXPECT_NE(Saida(bin.Path()).find(" https://exemplo.invalid/\n"), std::string::npos);
    ASSERT_EQ(tela.shown.size(), 1u);
    EXPECT_EQ(tela.Last().text,
              "Não foi possível abrir o endereço https://exemplo.invalid/, pois o sistema não conseguiu "
              "abri-lo no navegador de internet.\rPara consultar a página, digite o endereço em um "
              "navegador.");

    fs::remove(bin.Path() / "xdg-open");
    fs::remove(bin.Path() / "saida.txt");
    tela.shown.clear();
    Navegador(bin.Path() / "navegador", "exec /bin/sleep 60");
    {
        Variavel browser("BROWSER", "inexistente:navegador");
        ui::ABRE_ENDERECO(tela, "https://exemplo.invalid/", std::chrono::milliseconds(200));
    }
    const std::string saida = Saida(bin.Path());
    ASSERT_NE(saida.find(" https://exemplo.invalid/\n"), std::string::npos) << saida;
    const pid_t navegador = std::stoi(saida);
    EXPECT_EQ(kill(navegador, 0), 0) << "the browser was ended with the wait";
    kill(navegador, SIGKILL);
    EXPECT_TRUE(tela.shown.empty());
}

}  // namespace
