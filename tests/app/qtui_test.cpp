#include "platform/ui/qt/QtUi.h"

#include <gtest/gtest.h>

#include <QAbstractProxyModel>
#include <QDateTime>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QTranslator>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "app/Cenario.h"
#include "app/TelaX.h"
#include "app/Traducao.h"
#include "platform/ui/qt/Aplicacao.h"
#include "platform/ui/qt/TFrmAguarde.h"

namespace {

TEST(TelaQt, MessageBoxesCarryTitleIconButtonsDefaultAndDetails) {
    cenario::App();
    ui::QtUi tela("Varoza (Ruzize 2011)");
    std::unique_ptr<QMessageBox> box(tela.MontaCaixa({ui::Kind::Box, "Atenção", "Exportar Entidades para planilha?",
                                                      ui::Icon::Question, ui::Yes | ui::No, ui::No, "detalhe"}));
    EXPECT_EQ(box->windowTitle().toStdString(), "Atenção");
    EXPECT_EQ(box->icon(), QMessageBox::Question);
    EXPECT_EQ(box->standardButtons(), QMessageBox::Yes | QMessageBox::No);
    EXPECT_EQ(box->defaultButton(), box->button(QMessageBox::No));
    EXPECT_EQ(box->detailedText().toStdString(), "detalhe");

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
    ASSERT_NE(traducao, nullptr) << "Qt's Portuguese translation is not installed (qt6-translations-l10n)";
    std::unique_ptr<QMessageBox> box(tela.MontaCaixa({ui::Kind::Box,
                                                      "Atenção",
                                                      "Continuar?",
                                                      ui::Icon::Question,
                                                      ui::Yes | ui::No | ui::Cancel,
                                                      ui::No,
                                                      {}}));
    EXPECT_EQ(box->button(QMessageBox::Yes)->text().remove('&').toStdString(), "Sim");
    EXPECT_EQ(box->button(QMessageBox::No)->text().remove('&').toStdString(), "Não");
    EXPECT_EQ(box->button(QMessageBox::Cancel)->text().remove('&').toStdString(), "Cancelar");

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

TEST(TelaQt, WaitWindowShowsTheStepWhileItLives) {
    cenario::App();
    ui::QtUi tela("Varoza (Ruzize 2011)");
    {
        auto espera = tela.Wait("Validando arquivo...");
        auto janelas = QApplication::topLevelWidgets();
        TFrmAguarde* frm = nullptr;
        for (QWidget* w : janelas)
            if (w->objectName() == "FrmAguarde" && w->isVisible()) frm = static_cast<TFrmAguarde*>(w);
        ASSERT_NE(frm, nullptr);
        EXPECT_EQ(frm->size(), QSize(238, 51));
        EXPECT_TRUE(frm->windowFlags() & Qt::WindowStaysOnTopHint);
        EXPECT_TRUE(frm->windowFlags() & Qt::FramelessWindowHint);
        EXPECT_EQ(frm->Label1->text().toStdString(), "Validando arquivo...");
        espera->SetStep("Gravando...");
        EXPECT_EQ(frm->Label1->text().toStdString(), "Gravando...");
        EXPECT_FALSE(frm->progresso->isVisible());
    }
    for (QWidget* w : QApplication::topLevelWidgets()) EXPECT_NE(w->objectName(), "FrmAguarde");
}

// A box that waits for the user's answer is never covered by a wait window (which stays on top).
TEST(TelaQt, AMessageBoxPutsTheWaitWindowAsideUntilItIsAnswered) {
    cenario::App();
    ui::QtUi tela("Varoza (Ruzize 2011)");
    auto espera = tela.Wait("Calculando...");
    auto aguarde = [] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == "FrmAguarde") return w;
        return static_cast<QWidget*>(nullptr);
    };
    ASSERT_NE(aguarde(), nullptr);
    EXPECT_TRUE(aguarde()->isVisible());
    bool caixaAberta = false, esperaVisivel = true;
    QTimer::singleShot(0, [&] {
        auto* caixa = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        caixaAberta = caixa != nullptr;
        esperaVisivel = aguarde()->isVisible();
        if (caixa) caixa->button(QMessageBox::Yes)->click();
    });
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
    std::filesystem::last_write_time(
        arquivo, std::filesystem::file_time_type::clock::now() +
                     std::chrono::seconds(quando.toSecsSinceEpoch() - QDateTime::currentSecsSinceEpoch()));

    ui::QtUi tela("Varoza (Ruzize 2011)");
    std::unique_ptr<QFileDialog> d(tela.MontaDialogoArquivo(ui::QtUi::Dialogo::Abrir, "", "XML|*.xml", dir.Str()));
    QAbstractProxyModel* lista = d->proxyModel();
    ASSERT_NE(lista, nullptr);
    auto* arquivos = qobject_cast<QFileSystemModel*>(lista->sourceModel());
    ASSERT_NE(arquivos, nullptr);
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
    auto trata = [&](std::exception_ptr e) {
        try {
            std::rethrow_exception(e);
        } catch (const std::exception& x) {
            recebido = x.what();
        }
    };
    EXPECT_TRUE(ui::Protegido([] {}, trata));
    EXPECT_EQ(recebido, "");
    EXPECT_FALSE(ui::Protegido([] { throw std::runtime_error("falhou no clique"); }, trata));
    EXPECT_EQ(recebido, "falhou no clique");
    // a handler that fails itself does not take the program down
    EXPECT_FALSE(ui::Protegido([] { throw 1; }, [](std::exception_ptr) { throw std::logic_error("x"); }));
}

}  // namespace
