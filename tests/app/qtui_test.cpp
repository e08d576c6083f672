/*
 * Builds QtUi's message boxes, wait window and file dialogs and reads the resulting Qt widgets
 * back, so that what the user would see is checked without a person at the screen. A ui::Message
 * goes into MontaCaixa, which hands back a box that the caller owns and can inspect before, or
 * without, showing it. Where a widget must really appear, the tests run Qt's events themselves
 * inside telax::Espera, or plant a timer that answers a blocking box. cenario::App() comes first
 * wherever widgets are made, because Qt needs an application object before the first of them. The
 * last test covers ui::Protegido, the guard around event handlers, and needs no window.
 */
#include "platform/ui/qt/QtUi.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractProxyModel>
#include <QDateTime>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QTranslator>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "app/Cenario.h"
#include "app/TelaX.h"
#include "app/Traducao.h"
#include "database/TDM.h"
#include "fixtures/TelaNotebook.h"
#include "platform/ui/qt/Aplicacao.h"
#include "platform/ui/qt/TFrmAguarde.h"
#include "xmlview/ValidacaoXml.h"

namespace {

TEST(TelaQt, MessageBoxesCarryTitleIconButtonsDefaultAndDetails) {
    cenario::App();
    ui::QtUi tela("Varoza (Ruzize 2011)");
    // The message's fields go by position: kind, title, text, icon, buttons, default button,
    // details. The default is No although Yes is offered too, which shows that the default comes
    // from the message and not from the order of the buttons.
    std::unique_ptr<QMessageBox> box(tela.MontaCaixa({ui::Kind::Box, "Atenção", "Exportar Entidades para planilha?",
                                                      ui::Icon::Question, ui::Yes | ui::No, ui::No, "detalhe"}));
    EXPECT_EQ(box->windowTitle().toStdString(), "Atenção");
    EXPECT_EQ(box->icon(), QMessageBox::Question);
    EXPECT_EQ(box->standardButtons(), QMessageBox::Yes | QMessageBox::No);
    EXPECT_EQ(box->defaultButton(), box->button(QMessageBox::No));
    EXPECT_EQ(box->detailedText().toStdString(), "detalhe");

    // A Plain message ignores what a Box honours: its Error icon is dropped, and with an empty
    // title the box takes the program title given to the QtUi constructor. The text's carriage
    // return has to become a line feed, so "linha 1\rlinha 2" is shown on two lines.
    std::unique_ptr<QMessageBox> plain(tela.MontaCaixa({ui::Kind::Plain, "", "linha 1\rlinha 2", ui::Icon::Error, ui::Ok, ui::Ok, {}}));
    EXPECT_EQ(plain->windowTitle().toStdString(), "Varoza (Ruzize 2011)");
    EXPECT_EQ(plain->icon(), QMessageBox::NoIcon);
    EXPECT_EQ(plain->text().toStdString(), "linha 1\nlinha 2");
    EXPECT_EQ(plain->standardButtons(), QMessageBox::Ok);
}

// Qt's standard buttons speak Portuguese; a question whose buttons carry texts of their own shows them, under
// the title it was given.
TEST(TelaQt, StandardButtonsInPortugueseAndButtonsWithTextsOfTheirOwn) {
    cenario::App();
    ui::QtUi tela("Varoza (Ruzize 2011)");
    auto traducao = TRADUCAO_QT();
    // Fatal on purpose: without the translation the label checks below would fail one after the
    // other without telling the cause.
    ASSERT_NE(traducao, nullptr) << "Qt's Portuguese translation is not installed (qt6-translations-l10n)";
    std::unique_ptr<QMessageBox> box(tela.MontaCaixa({ui::Kind::Box,
                                                      "Atenção",
                                                      "Continuar?",
                                                      ui::Icon::Question,
                                                      ui::Yes | ui::No | ui::Cancel,
                                                      ui::No,
                                                      {}}));
    // The ampersand marks the keyboard shortcut, and its place is the translator's choice, so it
    // is removed before comparing. The texts given by the caller further down are compared with
    // their ampersand, since they must reach the button unchanged.
    EXPECT_EQ(box->button(QMessageBox::Yes)->text().remove('&').toStdString(), "Sim");
    EXPECT_EQ(box->button(QMessageBox::No)->text().remove('&').toStdString(), "Não");
    EXPECT_EQ(box->button(QMessageBox::Cancel)->text().remove('&').toStdString(), "Cancelar");

    // The last field pairs an answer with the text its button shows. The buttons stay the standard
    // ones underneath, so button(QMessageBox::Yes) finds "&CONTA", and the default is still named
    // by its answer.
    std::unique_ptr<QMessageBox> agrupa(
        tela.MontaCaixa({ui::Kind::Dialog,
                         "AUDESP",
                         "Agrupar relatório por...",
                         ui::Icon::Information,
                         ui::Yes | ui::No | ui::Cancel,
                         ui::Yes,
                         {},
                         {{ui::Yes, "&CONTA"}, {ui::No, "&TAG"}, {ui::Cancel, "&Cancelar"}}}));
    EXPECT_EQ(agrupa->windowTitle().toStdString(), "AUDESP");
    EXPECT_EQ(agrupa->icon(), QMessageBox::Information);
    EXPECT_EQ(agrupa->button(QMessageBox::Yes)->text().toStdString(), "&CONTA");
    EXPECT_EQ(agrupa->button(QMessageBox::No)->text().toStdString(), "&TAG");
    EXPECT_EQ(agrupa->button(QMessageBox::Cancel)->text().toStdString(), "&Cancelar");
    EXPECT_EQ(agrupa->defaultButton(), agrupa->button(QMessageBox::Yes));
    // a message dialog without a title of its own names the kind of its icon
    std::unique_ptr<QMessageBox> dialogo(
        tela.MontaCaixa({ui::Kind::Dialog, "", "Texto", ui::Icon::Information, ui::Ok, ui::Ok, {}}));
    EXPECT_EQ(dialogo->windowTitle().toStdString(), "Informação");
}

// The validation's box of a file written on one line, 12 MB, with its faults in the middle and a long reason
// (the elements its place could hold), built by the program's screen interface: shown, and with its details
// open, it stays on a laptop's screen with its title bar on it, and still quotes the first fault's
// surroundings. So does any box of a text longer than the screen holds.
TEST(TelaQt, ABoxStaysOnTheScreenWhateverItsText) {
    cenario::App();
    fixtures::TempDir dir;
    // Groups of records, each of which may hold any of eighty elements: the one in the middle begins with an
    // element not among them; the next one begins with a value that is not a number.
    std::string esquema =
        "<?xml version=\"1.0\"?>\n<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" "
        "targetNamespace=\"http://tribunal.example/audesp/xml/dadoscontabeis\" "
        "elementFormDefault=\"qualified\">"
        "<xs:element name=\"Registros\"><xs:complexType><xs:sequence>"
        "<xs:element name=\"Grupo\" maxOccurs=\"unbounded\"><xs:complexType><xs:choice "
        "maxOccurs=\"unbounded\">";
    // Each name has 40 or 41 characters, so the eighty together pass 3,200. A reason that lists
    // the elements allowed at the fault is therefore long enough for the check of more than 800
    // characters below.
    for (int i = 0; i < 80; ++i)
        esquema += "<xs:element name=\"MovimentoContabilDaEntidadeOrcamentaria" + std::to_string(i) +
                   "\" type=\"xs:integer\"/>";
    esquema +=
        "</xs:choice></xs:complexType></xs:element></xs:sequence></xs:complexType></xs:element>"
        "</xs:schema>\n";
    const std::string registro =
        "<MovimentoContabilDaEntidadeOrcamentaria7>111110100</MovimentoContabilDaEntidadeOrcamentaria7>";
    std::string grupo;
    // One record is 94 bytes, so 6,000,000 / 94 gives 63,829 copies, just under 6 MB. The block is
    // used twice, before and after the faults, which makes the 12 MB and puts the faults in the
    // middle.
    for (size_t i = 0; i < 6'000'000 / registro.size(); ++i) grupo += registro;
    // There is no line break anywhere, so an excerpt cut by lines would quote the whole file. Two
    // faults are planted and two are expected: Errado is not among the allowed elements, and "1,5"
    // is not an xs:integer.
    const std::string texto =
        "<?xml version=\"1.0\"?><Registros "
        "xmlns=\"http://tribunal.example/audesp/xml/dadoscontabeis\"><Grupo>" +
        grupo + "</Grupo><Grupo><Errado>111110100</Errado></Grupo><Grupo>" +
        "<MovimentoContabilDaEntidadeOrcamentaria7>1,5</MovimentoContabilDaEntidadeOrcamentaria7>" + grupo +
        "</Grupo></Registros>";
    // Each stream is a temporary that dies at the end of its statement, which flushes and closes
    // the file before VALIDA_XML reads it.
    std::ofstream(dir.Path() / "registros.xsd") << esquema;
    std::ofstream(dir.Path() / "registros.xml") << texto;
    const xmlview::ResultadoXml r = xmlview::VALIDA_XML((dir.Path() / "registros.xml").string(),
                                                        (dir.Path() / "registros.xsd").string(), dir.Str());
    ASSERT_EQ(r.erros.size(), 2u);
    ASSERT_GT(r.erros.front().causa.size(), 800u) << r.erros.front().causa;
    // The scripted interface keeps the message instead of opening a box. The message recorded here
    // is the first case below, where the real QtUi builds it, so the text under test is the one
    // the validation composes.
    ui::ScriptedUi registroDaTela;
    TDM dm(dir.Str(), registroDaTela);
    xmlview::ValidacaoXml(dm).INFORMA_RESULTADO(r);
    ASSERT_EQ(registroDaTela.shown.size(), 1u);

    std::string linhas, umaLinha = "Contas sem saldo:";
    for (int i = 1; i <= 300; ++i) linhas += "Empenho " + std::to_string(i) + " sem liquidação\r";
    // The loop ends on the size of the text and not on i. Each turn adds 11 characters, as in "
    // 111110001,", so some 90,900 numbers make one line of a million characters without a break.
    for (int i = 1; umaLinha.size() < 1'000'000; ++i) umaLinha += " " + std::to_string(111110000 + i) + ",";
    struct Caso {
        const char* nome;
        ui::Message mensagem;
        QString mostra;  // what the box still shows
    };
    // The three cases strain the box in different ways: a long reason with an excerpt, one endless
    // line, and many short lines. The third expects line feeds where the text was given with
    // carriage returns.
    const Caso casos[] = {
        {"validação", registroDaTela.Last(), "<Errado>111110100</Errado>"},
        {"uma linha de 1 MB", {ui::Kind::Box, "Atenção", umaLinha, ui::Icon::Warning, ui::Ok, ui::Ok, "detalhe"},
         "Contas sem saldo: 111110001, 111110002,"},
        {"trezentas linhas", {ui::Kind::Box, "Atenção", linhas, ui::Icon::Warning, ui::Ok, ui::Ok, "detalhe"},
         "Empenho 1 sem liquidação\nEmpenho 2 sem liquidação\n"},
    };
    ui::QtUi tela("Varoza (Ruzize 2011)");
    const fixtures::TelaNotebook& notebook = fixtures::TELAS_NOTEBOOK[0];
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        std::unique_ptr<QMessageBox> caixa(tela.MontaCaixa(c.mensagem));
        EXPECT_TRUE(caixa->text().contains(c.mostra)) << caixa->text().toStdString();
        // Called once with the details closed and once with them open. The size is held against
        // the laptop's, less kDecoracao in height, while the position is held against the screen
        // the test runs on. The check of the top edge is the one that keeps the title bar within
        // reach.
        auto naTela = [&](const char* quando) {
            SCOPED_TRACE(quando);
            const QRect quadro = caixa->frameGeometry();
            EXPECT_LE(quadro.width(), notebook.largura);
            EXPECT_LE(quadro.height(), notebook.altura - fixtures::kDecoracao);
            const QRect disponivel = caixa->screen()->availableGeometry();
            EXPECT_GE(quadro.top(), disponivel.top()) << quadro.top();
            EXPECT_LE(quadro.bottom(), disponivel.bottom()) << quadro.top() << " + " << quadro.height();
        };
        caixa->show();
        // No exec() loop is running here, so the condition itself calls processEvents; otherwise
        // the events that follow show() would not be handled while waiting.
        ASSERT_TRUE(telax::Espera(
            [&] {
                QCoreApplication::processEvents();
                return caixa->isVisible() && caixa->height() > 0;
            },
            std::chrono::seconds(10)));
        naTela("aberta");
        QAbstractButton* detalhes = nullptr;
        // The button that opens the details is not one of the standard buttons, so the box answers
        // NoButton for it, and that is how it is told from Ok. A box with further buttons of its
        // own would make this pick ambiguous.
        for (QAbstractButton* b : caixa->findChildren<QAbstractButton*>())
            if (caixa->standardButton(b) == QMessageBox::NoButton) detalhes = b;
        ASSERT_NE(detalhes, nullptr);
        // The height before the click is the mark to wait for: the second measurement is taken
        // only once the box has grown, not while it still has its old size.
        const int altura = caixa->height();
        detalhes->click();
        ASSERT_TRUE(telax::Espera(
            [&] {
                QCoreApplication::processEvents();
                return caixa->height() > altura;
            },
            std::chrono::seconds(10)));
        naTela("com os detalhes");
    }
}

TEST(TelaQt, WaitWindowShowsTheStepWhileItLives) {
    cenario::App();
    ui::QtUi tela("Varoza (Ruzize 2011)");
    {
        auto espera = tela.Wait("Validando arquivo...");
        auto janelas = QApplication::topLevelWidgets();
        TFrmAguarde* frm = nullptr;
        // Wait does not hand out its widget, so it is looked up by object name among the top-level
        // windows. The cast is unchecked and relies on that name belonging to a TFrmAguarde.
        for (QWidget* w : janelas)
            if (w->objectName() == "FrmAguarde" && w->isVisible()) frm = static_cast<TFrmAguarde*>(w);
        ASSERT_NE(frm, nullptr);
        EXPECT_EQ(frm->size(), QSize(238, 51));
        EXPECT_TRUE(frm->windowFlags() & Qt::WindowStaysOnTopHint);
        EXPECT_TRUE(frm->windowFlags() & Qt::FramelessWindowHint);
        EXPECT_EQ(frm->Label1->text().toStdString(), "Validando arquivo...");
        espera->SetStep("Gravando...");
        EXPECT_EQ(frm->Label1->text().toStdString(), "Gravando...");
        // Changing the step alters the label alone; it does not bring up the progress bar.
        EXPECT_FALSE(frm->progresso->isVisible());
    }
    // Hidden windows are listed too, so the wait window must be gone altogether and not just out
    // of sight.
    for (QWidget* w : QApplication::topLevelWidgets()) EXPECT_NE(w->objectName(), "FrmAguarde");
}

// A box that waits for the user's answer is never covered by a wait window (which stays on top).
TEST(TelaQt, AMessageBoxPutsTheWaitWindowAsideUntilItIsAnswered) {
    cenario::App();
    ui::QtUi tela("Varoza (Ruzize 2011)");
    auto espera = tela.Wait("Calculando...");
    // Looks the window up anew at each call and, unlike the test above, does not ask for
    // visibility, because it must also find the window while it is put aside.
    auto aguarde = [] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == "FrmAguarde") return w;
        return static_cast<QWidget*>(nullptr);
    };
    ASSERT_NE(aguarde(), nullptr);
    EXPECT_TRUE(aguarde()->isVisible());
    // Both start with the opposite of what is expected, so a timer that never fires makes the test
    // fail.
    bool caixaAberta = false, esperaVisivel = true;
    // Box does not return until it is answered, so the answer is queued beforehand. The timer
    // fires inside the box's own event loop, notes what is visible at that moment and then clicks
    // Yes, which lets Box return.
    QTimer::singleShot(0, [&] {
        auto* caixa = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        caixaAberta = caixa != nullptr;
        esperaVisivel = aguarde()->isVisible();
        if (caixa) caixa->button(QMessageBox::Yes)->click();
    });
    // The default is No, so getting Yes back proves that the click was taken and not the default.
    EXPECT_EQ(tela.Box("Atenção", "Continuar?", ui::Icon::Question, ui::Yes | ui::No, ui::No), ui::Yes);
    EXPECT_TRUE(caixaAberta);
    EXPECT_FALSE(esperaVisivel);
    // the work goes on under the wait window
    EXPECT_TRUE(aguarde()->isVisible());
}

// The file dialogs speak Portuguese whatever the process locale (the tests run under the C locale): the type
// of a folder, and the dates of the list as dd/mm/yyyy.
TEST(TelaQt, FileDialogsShowFoldersAndDatesInPortuguese) {
    cenario::App();
    auto traducao = TRADUCAO_QT();
    ASSERT_NE(traducao, nullptr);
    fixtures::TempDir dir;
    std::filesystem::create_directory(dir.Path() / "AUDESP");
    const auto arquivo = dir.Path() / "balancete.xml";
    std::ofstream(arquivo) << "<a/>";
    const QDateTime quando(QDate(2011, 12, 5), QTime(14, 30));
    // The file clock may count from another epoch than Qt, so the date is set as a distance from
    // now, negative for a past date. The time is local when set and when shown, so 14:30 comes
    // back in any time zone.
    std::filesystem::last_write_time(
        arquivo, std::filesystem::file_time_type::clock::now() +
                     std::chrono::seconds(quando.toSecsSinceEpoch() - QDateTime::currentSecsSinceEpoch()));

    ui::QtUi tela("Varoza (Ruzize 2011)");
    std::unique_ptr<QFileDialog> d(tela.MontaDialogoArquivo(ui::QtUi::Dialogo::Abrir, "", "XML|*.xml", dir.Str()));
    // The dialog's list is a proxy over the file system model. Reading the cells through the proxy
    // gives the text the user sees, where the model below could still hold Qt's own wording.
    QAbstractProxyModel* lista = d->proxyModel();
    ASSERT_NE(lista, nullptr);
    auto* arquivos = qobject_cast<QFileSystemModel*>(lista->sourceModel());
    ASSERT_NE(arquivos, nullptr);
    // Column 2 of the file system model is the type and column 3 the date of the last change.
    auto celula = [&](const std::filesystem::path& p, int coluna) {
        return lista->mapFromSource(arquivos->index(QString::fromStdString(p.string()), coluna)).data().toString();
    };
    // The list is read in the background.
    ASSERT_TRUE(telax::Espera(
        [&] {
            QCoreApplication::processEvents();
            return !celula(arquivo, 3).isEmpty() && !celula(dir.Path() / "AUDESP", 2).isEmpty();
        },
        std::chrono::seconds(10)));
    EXPECT_EQ(celula(arquivo, 3).toStdString(), "05/12/2011 14:30");
    EXPECT_EQ(celula(dir.Path() / "AUDESP", 2).toStdString(), "Pasta");
}

TEST(TelaQt, ExceptionsEscapingAnEventHandlerReachTheHandler) {
    std::string recebido;
    // An exception_ptr can only be read by throwing it again. This handler catches std::exception
    // alone, so the last case, which throws an int, brings a handler of its own.
    auto trata = [&](std::exception_ptr e) {
        try {
            std::rethrow_exception(e);
        } catch (const std::exception& x) {
            recebido = x.what();
        }
    };
    // True means that the action ended normally, and the handler was not called: recebido stays
    // empty. False means that something was thrown and handed over.
    EXPECT_TRUE(ui::Protegido([] {}, trata));
    EXPECT_EQ(recebido, "");
    EXPECT_FALSE(ui::Protegido([] { throw std::runtime_error("falhou no clique"); }, trata));
    EXPECT_EQ(recebido, "falhou no clique");
    // a handler that fails itself does not take the program down
    EXPECT_FALSE(ui::Protegido([] { throw 1; }, [](std::exception_ptr) { throw std::logic_error("x"); }));
}

}  // namespace
