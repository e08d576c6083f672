/*
 * Drives the configuration and parameter windows as a user would, by setting widget texts and
 * clicking buttons, then checks AUDESP.INI and the database. Tfrmpath writes its folders and
 * municipality to the file when it is destroyed, while codes typed into its grids go to the
 * database at once. TFrmParametrosAudesp instead moves between a view and an edit state and stores
 * only on confirmation. Each test has its own installation and data module, and dialogs or
 * messages are answered and recorded by the scripted interface.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <set>

#include "app/Cenario.h"
#include "database/TDM.h"
#include "dialogs/ConfiguracaoAudesp.h"
#include "dialogs/ParametrosAudesp.h"
#include "dialogs/TFrmParametrosAudesp.h"
#include "dialogs/TGrade.h"
#include "dialogs/Tfrmpath.h"
#include "dialogs/exporta/TFrmExportaEntidade.h"
#include "platform/ini/IniFile.h"
#include "platform/ui/UserInterface.h"

namespace {

// Also the name of the AUDESP.INI section that holds the client's own keys, such as DIR2011 and
// SIAFI_ITEM.
const char* kCliente = "46.523.015/0001-35";

class Configuracao : public ::testing::Test {
protected:
    void SetUp() override {
        // Qt needs its application object before the first widget is constructed, so this comes
        // ahead of everything else.
        cenario::App();
        cenario::Prefeitura(inst_);
        // These are set by hand because the windows build their file keys from them: the year
        // completes DIR2011 and FILEPRODUCAO2011, and the CNPJ selects the section.
        dm_.ANO_EXERCICIO = "2011";
        dm_.CNPJ_CLIENTE = kCliente;
    }
    // Loads the file anew on each call, so a check sees what is on disk at that moment.
    ini::IniFile Ini() { return ini::IniFile::Load(inst_.ExeFolder() + "/AUDESP.INI"); }
    // The order of these members matters: dm_ is initialised from inst_ and tela_, so it has to be
    // declared after them, and it is destroyed before them.
    fixtures::Installation inst_{2011};
    ui::ScriptedUi tela_;
    TDM dm_{inst_.ExeFolder(), tela_};
};

TEST_F(Configuracao, WindowWritesAudespIniWhenItCloses) {
    {
        // The window lives in its own block because its destruction is what writes the remaining
        // settings; the checks after the block need that to have happened.
        Tfrmpath w(dm_);
        // first use for the client: the exercise's data folder, written at once
        EXPECT_EQ(w.rzcaminho->text().toStdString(), inst_.ExerciseFolder());
        EXPECT_EQ(Ini().ReadString(kCliente, "DIR2011", ""), inst_.ExerciseFolder());
        EXPECT_EQ(w.SIAFI->currentIndex(), -1);
        EXPECT_EQ(w.SIAFI->itemText(0).toStdString(), "ADAMANTINA                   6101");
        EXPECT_EQ(w.GradeEntidade->rowCount(), 2);
        // Typed without a final separator on purpose: the window must add it, turning /x/saida
        // into /x/saida/ in the file.
        w.rzcaminho->setText("/x/saida");
        w.Rzcaminhofile2->setText("/opt/coletor");
        w.SIAFI->setCurrentIndex(1);
    }
    ini::IniFile ini = Ini();
    EXPECT_EQ(ini.ReadString(kCliente, "DIR2011", ""), "/x/saida/");
    // The default '?' would come back if the key were absent, so it tells a missing key from a
    // stored value.
    EXPECT_EQ(ini.ReadString("PATH", "FILEPRODUCAO2011", "?"), "/opt/coletor/");
    EXPECT_EQ(ini.ReadString("PATH", "FILETESTE2011", "?"), "");
    EXPECT_EQ(ini.ReadString(kCliente, "SIAFI_CODIGO", ""), "ADOLFO                       6103");
    // The municipality is stored as its list text and as its index, which counts from zero: item 1
    // is ADOLFO, the second entry.
    EXPECT_EQ(ini.ReadString(kCliente, "SIAFI_ITEM", ""), "1");
    // and reads them back the next time
    Tfrmpath w(dm_);
    EXPECT_EQ(w.rzcaminho->text().toStdString(), "/x/saida/");
    EXPECT_EQ(w.SIAFI->currentIndex(), 1);
    EXPECT_EQ(w.Rzcaminhofile2->text().toStdString(), "/opt/coletor/");
}

TEST_F(Configuracao, FoldersGetTheHostsSeparatorFromTheDialogsAndFromAWindowsIni) {
    {
        // folders the Windows installation wrote
        ini::IniFile ini;
        // The backslash at the end imitates a file written under Windows. On reading it has to be
        // replaced, not followed by a second separator, so the folder becomes /x/saida/.
        ini.WriteString(kCliente, "DIR2011", "/x/saida\\");
        ini.WriteString("PATH", "FILEPRODUCAO2011", "/opt/coletor\\");
        ini.Save(inst_.ExeFolder() + "/AUDESP.INI");
    }
    {
        Tfrmpath w(dm_);
        EXPECT_EQ(w.rzcaminho->text().toStdString(), "/x/saida/");
        EXPECT_EQ(w.Rzcaminhofile2->text().toStdString(), "/opt/coletor/");
        // the folder dialog and the collector's file dialog (the first two "..." buttons)
        std::vector<QPushButton*> botoes;
        // The buttons have no names of their own, so they are found by their caption and told
        // apart by their order in the window.
        for (QPushButton* b : w.findChildren<QPushButton*>())
            if (b->text() == "...") botoes.push_back(b);
        ASSERT_GE(botoes.size(), 2u);
        // The scripted interface hands these answers out in order: the folder goes to the first
        // button and the file to the second.
        tela_.files = {"/x/escolhida", "/opt/novo/Coletor.bat"};
        botoes[0]->click();
        botoes[1]->click();
        EXPECT_EQ(w.rzcaminho->text().toStdString(), "/x/escolhida/");
        // The second dialog picks a file, but only its folder is kept: /opt/novo/Coletor.bat gives
        // /opt/novo/.
        EXPECT_EQ(w.Rzcaminhofile2->text().toStdString(), "/opt/novo/");
    }
    ini::IniFile ini = Ini();
    EXPECT_EQ(ini.ReadString(kCliente, "DIR2011", ""), "/x/escolhida/");
    EXPECT_EQ(ini.ReadString("PATH", "FILEPRODUCAO2011", ""), "/opt/novo/");
}

TEST(Municipios, TheStatesFullListInAlphabeticalOrderWithTheirCodes) {
    const auto& m = ConfiguracaoAudesp::MUNICIPIOS();
    ASSERT_EQ(m.size(), 645u);
    EXPECT_EQ(m[0], "ADAMANTINA                   6101");
    EXPECT_EQ(m[1], "ADOLFO                       6103");
    EXPECT_EQ(m[2], "AGUAI                        6105");
    EXPECT_EQ(m.back(), "ZACARIAS                     2973");
    EXPECT_NE(std::find(m.begin(), m.end(), "APARECIDA D'OESTE            6151"), m.end());
    std::set<std::string> codigos;
    for (size_t i = 0; i < m.size(); ++i) {
        // An entry has a fixed layout: the name padded to 29 columns and a code of four digits, 33
        // characters in all. For ADAMANTINA, cutting at column 29 gives 6101.
        ASSERT_EQ(m[i].size(), 33u) << m[i];
        EXPECT_NE(m[i][0], ' ') << m[i];
        EXPECT_EQ(m[i][28], ' ') << m[i];  // the name fits in 29 characters
        std::string codigo = m[i].substr(29);
        EXPECT_TRUE(std::all_of(codigo.begin(), codigo.end(), ::isdigit)) << m[i];
        codigos.insert(codigo);
        if (i > 0) {
            // The strict comparison covers both the order and the absence of repeated entries. It
            // compares bytes.
            EXPECT_LT(m[i - 1], m[i]);
        }
    }
    // The set drops repeated codes, so equal sizes mean that no two municipalities share one.
    EXPECT_EQ(codigos.size(), m.size());
}

TEST_F(Configuracao, TypedCodesAreWrittenAndTheOrgansUnit00Follows) {
    Tfrmpath w(dm_);
    w.abas->setCurrentIndex(1);
    ASSERT_EQ(w.GradeUO->rowCount(), 1);
    // Setting the item's text makes the grid react as it does to typing. Column 2 holds the code
    // in this grid as well as in the entity grid.
    w.GradeUO->item(0, 2)->setText("77");
    EXPECT_EQ(cenario::Valor(inst_, "SELECT CODAUDESP FROM TABORGAO"), "77");
    EXPECT_EQ(cenario::Valor(inst_, "SELECT CODAUDESP FROM TABUNIDADE WHERE UNIDADE = '00'"), "0");
    // Clearing the cell stores null and not zero, and the organ's unit '00' follows; the helper
    // reports null as '<NULL>'.
    w.GradeUO->item(0, 2)->setText("");
    EXPECT_EQ(cenario::Valor(inst_, "SELECT CODAUDESP FROM TABORGAO"), "<NULL>");
    EXPECT_EQ(cenario::Valor(inst_, "SELECT CODAUDESP FROM TABUNIDADE WHERE UNIDADE = '00'"), "<NULL>");
    w.abas->setCurrentIndex(0);
    w.GradeEntidade->item(1, 2)->setText("321");
    EXPECT_EQ(cenario::Valor(inst_, "SELECT CODAUDESP FROM TABEMPRESA WHERE EMPRESA = 2"), "321");
}

TEST_F(Configuracao, SpreadsheetExportIsHiddenWithItsHelp) {
    ini::IniFile ini;
    ini.WriteString("INSTALACAO", "PLANILHA_AUDESP", "https://tribunal.example/planilha.xls");
    ini.Save(inst_.ExeFolder() + "/AUDESP.INI");
    Tfrmpath w(dm_);
    // A child of a window that is not shown is never visible, so without this call the three
    // checks below would pass whatever the window did.
    w.show();
    EXPECT_EQ(w.BtnExportar->text().toStdString(), "Exportar para Planilha");
    EXPECT_FALSE(w.BtnExportar->isVisible());
    EXPECT_FALSE(w.ImgAjuda->isVisible());
    EXPECT_FALSE(w.PnlAjuda->isVisible());
    std::string textos;
    // Joins the labels in the order the panel returns them, with a bar after each, so one
    // comparison covers their texts, their number and their order.
    for (QLabel* l : w.PnlAjuda->findChildren<QLabel*>()) textos += l->text().toStdString() + "|";
    EXPECT_EQ(textos,
              "Clique nesse botão para  exportar as entidades do ZUNT para planilha \nfornecida pelo tribunal, para "
              "cadastramento no Projeto AUDESP e \npara geração dos códigos gerados pelo próprio tribunal que deverá "
              "\nem seguida digitado abaixo na coluna COD. AUDESP.|Caso ainda não tenha a planilha, clique abaixo para "
              "efetuar o download:|<a href=\"https://tribunal.example/planilha.xls\">https://tribunal.example/"
              "planilha.xls</a>|");
    // the picture shows and hides the help; the button opens the export window
    w.ImgAjuda->click();
    EXPECT_TRUE(w.PnlAjuda->isVisible());
    w.ImgAjuda->click();
    EXPECT_FALSE(w.PnlAjuda->isVisible());
    bool exportacao = false;
    // The export window is modal and click() does not return until it closes. The timer therefore
    // has to be set beforehand; it fires inside the dialog's own event loop, notes its type and
    // rejects it.
    QTimer::singleShot(0, &w, [&exportacao] {
        auto* e = dynamic_cast<TFrmExportaEntidade*>(QApplication::activeModalWidget());
        exportacao = e != nullptr;
        if (e) e->reject();
    });
    // A programmatic click works on a hidden button as long as it is enabled.
    w.BtnExportar->click();
    EXPECT_TRUE(exportacao);
}

TEST_F(Configuracao, TitleClicksToggleTheOrderOfACodeGrid) {
    Tfrmpath w(dm_);
    ASSERT_EQ(w.GradeEntidade->rowCount(), 2);
    EXPECT_EQ(w.GradeEntidade->item(0, 1)->text().toStdString(), "PREFEITURA");  // by entity code
    // Emits the header's signal directly. The first click on a column sorts it ascending, a second
    // one descending, and a click on another column starts ascending again there.
    w.GradeEntidade->horizontalHeader()->sectionClicked(1);
    EXPECT_EQ(w.GradeEntidade->item(0, 1)->text().toStdString(), "CÂMARA MUNICIPAL");
    w.GradeEntidade->horizontalHeader()->sectionClicked(1);
    EXPECT_EQ(w.GradeEntidade->item(0, 1)->text().toStdString(), "PREFEITURA");
    EXPECT_EQ(dm_.CdsEntidade.IndexName(), "idxNOMEDec");
    w.GradeEntidade->horizontalHeader()->sectionClicked(0);
    EXPECT_EQ(w.GradeEntidade->item(0, 0)->text().toStdString(), "1");
    EXPECT_EQ(dm_.CdsEntidade.IndexName(), "idxEMPRESAAsc");
    // the edited code still goes to its own row after the order changed
    w.GradeEntidade->horizontalHeader()->sectionClicked(1);
    // With names ascending, row 0 is now CÂMARA MUNICIPAL, entity 2. The code must follow the
    // displayed row to that entity and not go to the one that was first before sorting.
    w.GradeEntidade->item(0, 2)->setText("555");
    EXPECT_EQ(cenario::Valor(inst_, "SELECT CODAUDESP FROM TABEMPRESA WHERE EMPRESA = 2"), "555");
}

TEST_F(Configuracao, IsolatedGenerationFlagOfOtherEntities) {
    ConfiguracaoAudesp motor(dm_);
    EXPECT_FALSE(motor.PopupMenu1Popup(1, "N").has_value());  // the client's own entity
    // The second argument is the present flag, and the menu offers the opposite: 'N' leads to
    // allowing, 'S' to forbidding. Clicking then writes that opposite value.
    EXPECT_EQ(motor.PopupMenu1Popup(2, "N").value(), "Permitir geração de Movimento Isolado do Audesp");
    EXPECT_EQ(motor.PopupMenu1Popup(2, "S").value(), "Não permitir geração de Movimento Isolado do Audesp");
    motor.POPACAOClick(2, "N");
    EXPECT_EQ(cenario::Valor(inst_, "SELECT GERA_AUDESP FROM TABEMPRESA WHERE EMPRESA = 2"), "S");
    motor.POPACAOClick(2, "S");
    EXPECT_EQ(cenario::Valor(inst_, "SELECT GERA_AUDESP FROM TABEMPRESA WHERE EMPRESA = 2"), "N");
}

TEST_F(Configuracao, ParametersConfirmStoresAndCancelDiscards) {
    TFrmParametrosAudesp w(dm_);
    EXPECT_EQ(w.windowTitle().toStdString(), ParametrosAudesp::CAPTION());
    EXPECT_EQ(ParametrosAudesp::CAPTION().rfind("Vivado 2010 (Vrs: ", 0), 0u);
    // view state
    EXPECT_FALSE(w.PREF_AUDESP->isEnabled());
    EXPECT_TRUE(w.BtnAlterar->isEnabled());
    EXPECT_FALSE(w.BtnConfirmar->isEnabled());
    EXPECT_EQ(w.BtnFechar->text().toStdString(), "Fecha&r");
    EXPECT_TRUE(w.ADP_TIPOBALANC_I->isChecked());

    // a cancelled edit is dropped and a later confirm does not write it
    w.BtnAlterar->click();
    EXPECT_TRUE(w.PREF_AUDESP->isEnabled());
    EXPECT_EQ(w.BtnFechar->text().toStdString(), "Cancela&r");
    w.PREF_AUDESP->setText("42");
    w.VINC_AUDESP_N->setChecked(true);
    // One button serves both states: it closes the window in view state and cancels while editing,
    // so here it restores the old values and leaves the window open.
    w.BtnFechar->click();  // Cancela&r
    EXPECT_EQ(w.PREF_AUDESP->text().toStdString(), "");
    EXPECT_TRUE(w.VINC_AUDESP_S->isChecked());
    EXPECT_EQ(w.BtnFechar->text().toStdString(), "Fecha&r");
    w.BtnAlterar->click();
    w.ADP_TIPOBALANC_G->setChecked(true);
    w.BtnConfirmar->click();
    EXPECT_FALSE(w.BtnConfirmar->isEnabled());
    EXPECT_EQ(cenario::Valor(inst_, "SELECT ADP_TIPOBALANC FROM CADCLI"), "G");
    // Joins both fields into one value: 0 stands for a PREF_AUDESP still null and S for the old
    // VINC_AUDESP, so neither the cancelled 42 nor the cancelled N was written by the later
    // confirmation.
    EXPECT_EQ(cenario::Valor(inst_, "SELECT COALESCE(PREF_AUDESP, 0) || VINC_AUDESP FROM CADCLI"), "0S");

    // confirming without changes commits nothing and returns to view state
    w.BtnAlterar->click();
    w.BtnConfirmar->click();
    EXPECT_TRUE(w.BtnAlterar->isEnabled());
    // A confirmation with nothing to save must not leave a transaction open behind it.
    EXPECT_FALSE(dm_.Conexao.InTransaction());
    EXPECT_TRUE(tela_.shown.empty());
}

// Enter while editing confirms, as the default button does; it never opens the help.
TEST_F(Configuracao, EnterInTheParametersConfirms) {
    TFrmParametrosAudesp w(dm_);
    w.show();
    w.BtnAlterar->click();
    w.PREF_AUDESP->setText("7");
    w.PREF_AUDESP->setFocus();
    std::string aberta;
    // If Enter opened a modal window, its event loop would block the test. The timer would then
    // record the window's title and close it, turning a hang into a failed comparison.
    QTimer::singleShot(0, &w, [&aberta] {
        if (QWidget* m = QApplication::activeModalWidget()) {
            aberta = m->windowTitle().toStdString();
            m->close();
        }
    });
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(w.PREF_AUDESP, &press);
    // Runs the timer when no modal loop did, so that it does not stay pending.
    QApplication::processEvents();
    EXPECT_EQ(aberta, "");
    EXPECT_FALSE(w.BtnConfirmar->isEnabled());
    EXPECT_EQ(cenario::Valor(inst_, "SELECT PREF_AUDESP FROM CADCLI"), "7");
}

TEST_F(Configuracao, RefusedParametersRollBackAndStayInEditState) {
    {
        fb::Attachment att = inst_.Connect();
        // The constraint makes the server itself refuse 99 and accept 12. Null has to be allowed,
        // because the existing row has no value yet.
        fixtures::RunScript(att, "ALTER TABLE CADCLI ADD CONSTRAINT CK_PREF CHECK (PREF_AUDESP IS NULL OR PREF_AUDESP < 50);");
        att.Close();
    }
    TFrmParametrosAudesp w(dm_);
    w.BtnAlterar->click();
    w.PREF_AUDESP->setText("99");
    w.BtnConfirmar->click();
    EXPECT_TRUE(w.BtnConfirmar->isEnabled());  // still editing, the typed value kept
    EXPECT_EQ(w.PREF_AUDESP->text().toStdString(), "99");
    EXPECT_FALSE(tela_.shown.empty());  // the translated error
    EXPECT_FALSE(dm_.Conexao.InTransaction());
    EXPECT_EQ(cenario::Valor(inst_, "SELECT PREF_AUDESP FROM CADCLI"), "<NULL>");
    // Corrects the value without pressing the change button again, which works only because the
    // refused save left the window in edit state.
    w.PREF_AUDESP->setText("12");
    w.BtnConfirmar->click();
    EXPECT_EQ(cenario::Valor(inst_, "SELECT PREF_AUDESP FROM CADCLI"), "12");
}

}  // namespace

TEST_F(Configuracao, ACodeThatDoesNotConvertIsToldAndTheRowKeepsItsStoredValue) {
    Tfrmpath w(dm_);
    ASSERT_EQ(w.GradeEntidade->rowCount(), 2);
    // Row 1 is entity 2, whose stored code is 200. The text fails to convert to a number, so the
    // error arises before anything reaches the database.
    w.GradeEntidade->item(1, 2)->setText("abc");
    ASSERT_EQ(tela_.shown.size(), 1u);
    EXPECT_EQ(tela_.Last().text.rfind("Data ou Número Inválido.", 0), 0u) << tela_.Last().text;
    EXPECT_EQ(w.GradeEntidade->item(1, 2)->text().toStdString(), "200");
    // The failed edit has to be cancelled as well as reported. A dataset left in edit state would
    // still hold the unfinished change when the next code is typed.
    EXPECT_EQ(dm_.CdsEntidade.GetState(), data::State::Browse);
    EXPECT_EQ(cenario::Valor(inst_, "SELECT CODAUDESP FROM TABEMPRESA WHERE EMPRESA = 2"), "200");
    // the grid goes on taking codes
    w.GradeEntidade->item(1, 2)->setText("201");
    EXPECT_EQ(cenario::Valor(inst_, "SELECT CODAUDESP FROM TABEMPRESA WHERE EMPRESA = 2"), "201");
    // Still the one message from 'abc': neither putting 200 back in the cell nor typing 201 raised
    // another.
    EXPECT_EQ(tela_.shown.size(), 1u);
}
