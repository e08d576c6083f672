// The trial-balance review windows on the laptop screens: every command stays on the screen.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "annual/review/qt/TFrmRazao.h"
#include "annual/review/qt/TfrmBalanceteAUDESP.h"
#include "annual/review/qt/Tfrmlocalizabalco.h"
#include "database/TDM.h"
#include "fixtures/AplicacaoQt.h"
#include "fixtures/FixtureDb.h"
#include "fixtures/TelaNotebook.h"
#include "platform/ui/UserInterface.h"

namespace {

TEST(TelaNotebookRevisao, EveryReviewWindowFitsTheScreen) {
    fixtures::App("revisao_window_tests");
    fixtures::Installation inst(2011);
    {
        fb::Attachment att = inst.Connect();
        fixtures::RunScript(att, "INSERT INTO CADCLI (CLNT1, ENDERE, CGC, EST, MEXER, EMPRESA, ADP_TIPOBALANC) "
                                 "VALUES ('PREFEITURA DE TESTE', 'RUA UM', '12345678000199', 'SP', 2011, 1, 'I');");
    }
    ui::ScriptedUi tela;
    TDM dm(inst.ExeFolder(), tela);
    using Fabrica = std::function<std::unique_ptr<QWidget>()>;
    // Factories are kept instead of windows, so that a window is built only when it is about to be
    // measured. The lambdas refer to `dm`, which outlives the table.
    const std::pair<const char*, Fabrica> janelas[] = {
        {"Balancete", [&] { return std::make_unique<TfrmBalanceteAUDESP>(dm); }},
        {"Razão", [&] { return std::make_unique<TFrmRazao>(dm); }},
        {"Localiza conta", [&] { return std::make_unique<Tfrmlocalizabalco>(dm); }},
    };
    for (const auto& [nome, fabrica] : janelas) {
        for (const auto& t : fixtures::TELAS_NOTEBOOK) {
            // A new window for each screen size, so the geometry left by one screen cannot
            // influence the measure on the next.
            std::unique_ptr<QWidget> janela = fabrica();
            std::vector<std::string> fora = fixtures::ForaDaTela(*janela, t);
            std::string lista;
            // Every item reported outside the screen goes into the failure text, with the window
            // and the screen, so one run shows all that has to be moved.
            for (const auto& f : fora) lista += "\n  " + f;
            EXPECT_TRUE(fora.empty()) << nome << " em " << t.nome << lista;
        }
    }
}

}  // namespace
