// Every window of the program on the laptop screens: the working windows inside the main window and every
// dialog a command opens keep all their commands on the screen.
#include <gtest/gtest.h>

#include <QMdiArea>
#include <functional>
#include <memory>

#include "annual/qt/TFrmConfConcilia.h"
#include "app/Cenario.h"
#include "app/TFrmPrincipalAudesp.h"
#include "database/TDM.h"
#include "dialogs/TFormBpl.h"
#include "dialogs/TFrmCadLegis.h"
#include "dialogs/TFrmCadPlanej.h"
#include "dialogs/TFrmParametrosAudesp.h"
#include "dialogs/TFrmPesqPlanejamento.h"
#include "dialogs/TFrmPesquisa.h"
#include "dialogs/Tfrmpath.h"
#include "dialogs/exporta/TFrmExportaEntidade.h"
#include "fixtures/TelaNotebook.h"
#include "incorporation/qt/TFrmCarregaXML.h"
#include "incorporation/reenvio/qt/TFrmAdpCad.h"
#include "incorporation/reenvio/qt/TFrmReenvioEntidade.h"
#include "incorporation/reenvio/qt/TFrmRelacionaReenvio.h"
#include "incorporation/reenvio/qt/TfrmReenvio.h"
#include "platform/ini/IniFile.h"
#include "platform/ui/UserInterface.h"
#include "platform/ui/qt/TFrmAguarde.h"
#include "xmlview/TFormXmlEdit.h"

namespace {

using fixtures::ForaDaTela;
using fixtures::TELAS_NOTEBOOK;

// Puts each entry on an indented line of its own for the failure message: {"a", "b"} gives "\n
// a\n  b", and an empty list adds nothing.
std::string Lista(const std::vector<std::string>& v) {
    std::string r;
    for (const auto& s : v) r += "\n  " + s;
    return r;
}

// A municipality with its output folder set, so that the windows show it as the user sees them.
struct Municipio {
    // The order of the members matters. They are destroyed in reverse, so dm goes first, while the
    // installation and the screen interface it was given still exist.
    fixtures::Installation inst{2011};
    ui::ScriptedUi tela;
    std::unique_ptr<TDM> dm;
    Municipio() {
        // The Qt application has to exist before the tests build their first window.
        cenario::App();
        cenario::Prefeitura(inst);
        ini::IniFile ini;
        // The section is the municipality's CNPJ and the key ends in the year, the same two values
        // that are set on dm below. Change them together, or the folder written here belongs to
        // another municipality or year.
        ini.WriteString("46.523.015/0001-35", "DIR2011", inst.ExerciseFolder() + "AUDESP/");
        // Saved into the folder that TDM is given on the next line, before TDM is created.
        ini.Save(inst.ExeFolder() + "/AUDESP.INI");
        dm = std::make_unique<TDM>(inst.ExeFolder(), tela);
        dm->CNPJ_CLIENTE = "46.523.015/0001-35";
        dm->ANO_EXERCICIO = "2011";
    }
};

TEST(TelaNotebook, EveryWorkingWindowKeepsItsCommandsInsideTheMainWindow) {
    Municipio m;
    // One main window serves all four commands, so each working window opens in the state that the
    // commands before it left.
    auto principal = INICIA_PROGRAMA(*m.dm, "", false);
    ASSERT_NE(principal, nullptr);
    for (const char* comando : {"Config. Iniciais", "Planejamento", "Mov. Contabeis", "Contas Anuais"}) {
        // Fatal, because the checks below would say nothing about a window that did not open; the
        // commands after it are then not tried.
        ASSERT_NE(principal->ABRE_FORMULARIO(comando), nullptr) << comando;
        for (const auto& tela : TELAS_NOTEBOOK) {
            // Leaves a maximised state first, so that the size set on the next line is the one
            // that applies.
            principal->showNormal();
            // setGeometry counts the window without its frame, so kDecoracao is taken from the
            // laptop's height to leave room for it.
            principal->setGeometry(0, 0, tela.largura, tela.altura - fixtures::kDecoracao);
            // ForaDaTela answers with what falls outside the screen, so the list must be empty.
            // The second call, inside the message, runs only when the check fails.
            EXPECT_EQ(ForaDaTela(*principal, tela), std::vector<std::string>{})
                << comando << " em " << tela.nome << Lista(ForaDaTela(*principal, tela));
        }
    }
}

TEST(TelaNotebook, EveryDialogFitsTheScreen) {
    Municipio m;
    TDM& dm = *m.dm;
    using Fabrica = std::function<std::unique_ptr<QWidget>()>;
    // Holds functions that build the windows and not the windows themselves, because each one is
    // built again for each screen. The lambdas refer to dm, which outlives the table. TFrmCadLegis
    // and TFrmAdpCad need a second argument, while TFormBpl and TFrmAguarde work without the data
    // module.
    const std::pair<const char*, Fabrica> janelas[] = {
        {"Editor de Xml", [&] { return std::make_unique<TFormXmlEdit>(dm); }},
        {"Parâmetros", [&] { return std::make_unique<TFrmParametrosAudesp>(dm); }},
        {"Exporta entidades", [&] { return std::make_unique<TFrmExportaEntidade>(dm); }},
        {"Legislação", [&] { return std::make_unique<TFrmCadLegis>(dm, nullptr); }},
        {"Cadastro Planejamento", [&] { return std::make_unique<TFrmCadPlanej>(dm); }},
        {"Pesquisa entidade", [&] { return std::make_unique<TFrmPesquisaEmpresa>(dm); }},
        {"Pesquisa convênio", [&] { return std::make_unique<TFrmlocalizaConvenio>(dm); }},
        {"Pesquisa fornecedor", [&] { return std::make_unique<TFrmPesqFornecedor>(dm); }},
        {"Pesquisa vínculo", [&] { return std::make_unique<TFrmPesquisaVinculo>(dm); }},
        {"Pesquisa conta", [&] { return std::make_unique<TFrmpesqconta>(dm); }},
        {"Pesquisa empenho", [&] { return std::make_unique<TfrmlocalizaEmpenho>(dm); }},
        {"Pesquisa contratos", [&] { return std::make_unique<TfrmPesqContratos>(dm); }},
        {"Pesquisa programa", [&] { return std::make_unique<TFrmPesqPrograma>(dm); }},
        {"Pesquisa ação", [&] { return std::make_unique<TFrmPesqProjativ>(dm); }},
        {"Carga de XML", [&] { return std::make_unique<TFrmCarregaXML>(dm); }},
        {"Reenvio", [&] { return std::make_unique<TfrmReenvio>(dm); }},
        {"Reenvio de entidades", [&] { return std::make_unique<TFrmReenvioEntidade>(dm); }},
        {"Relaciona reenvio", [&] { return std::make_unique<TFrmRelacionaReenvio>(dm); }},
        {"Pesquisa ADP", [&] { return std::make_unique<TFrmAdpCad>(dm, "ADP_CAD_FORNECEDOR"); }},
        {"Conciliação", [&] { return std::make_unique<TFrmConfConcilia>(dm); }},
        {"Pacotes", [&] { return std::make_unique<TFormBpl>(); }},
        {"Aguarde", [&] { return std::make_unique<TFrmAguarde>(); }},
    };
    for (const auto& [nome, fabrica] : janelas) {
        for (const auto& tela : TELAS_NOTEBOOK) {
            // A new window for each screen: a size or layout that ForaDaTela leaves behind on one
            // laptop cannot influence the result on the next.
            std::unique_ptr<QWidget> janela = fabrica();
            // Kept in a variable since it serves both the check and its message. The check is not
            // fatal, so one run names each dialog that does not fit, on each screen.
            std::vector<std::string> fora = ForaDaTela(*janela, tela);
            EXPECT_TRUE(fora.empty()) << nome << " em " << tela.nome << Lista(fora);
        }
    }
}

}  // namespace
