#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QThread>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "app/Cenario.h"
#include "dialogs/TFrmCadLegis.h"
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

    // a file that cannot be run is an error, not silence
    std::ofstream(pasta.Path() / "texto.txt") << "x";
    EXPECT_THROW(ui::EXECUTA_PROGRAMA(tela, lancador, pasta.Str(), "texto.txt", "TFrmTexto"), std::runtime_error);
}

TEST(InicioPrograma, LegislationWindowWaitsHiddenAndTheCollectorStartsInItsFolder) {
    cenario::App();
    fixtures::Installation inst(2011);
    cenario::Prefeitura(inst);
    fixtures::TempDir coletor;
    Programa(coletor.Path() / "Coletor.bat");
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
}

}  // namespace
