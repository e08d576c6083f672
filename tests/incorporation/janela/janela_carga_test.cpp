// The window "Carregar XML das Entidades": its states, its three modes, the months strip, a load confirmed
// from the window, and the monthly window and run that open it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <cstdlib>

#include "dialogs/TFrmPesquisa.h"
#include "fixtures/AplicacaoQt.h"
#include "incorporation/cenario/CenarioCarga.h"
#include "incorporation/qt/TFrmCarregaXML.h"
#include "monthly/qt/Tfrmmensais.h"

using namespace cenario_carga;

namespace {

QApplication& App() { return fixtures::App("janela_carga_test"); }

struct Janela {
    Municipio m;
    std::unique_ptr<TFrmCarregaXML> w;
    explicit Janela(const std::string& extra = "") : m(extra) {
        App();
        w = std::make_unique<TFrmCarregaXML>(*m.dm);
    }
    // Which of the window's controls can be used, in a fixed order.
    std::string Habilitados() const {
        std::string r;
        for (QWidget* c : std::initializer_list<QWidget*>{w->BtnInserir, w->BtnExcluir, w->ArqRef, w->MesRef,
                                                          w->EdtEntidade, w->LocEmpresa, w->EdtLocal,
                                                          w->BtnXml, w->BtnOk, w->BtnCancel})
            r += c->isEnabled() ? "X" : "_";
        return r;
    }
};

}  // namespace

// Idle, preparing a load, preparing a delete, and back; "Fecha&r" closes only when nothing is being prepared.
TEST(JanelaCarga, StatesOfTheWindow) {
    Janela j;
    j.w->show();
    EXPECT_EQ(j.w->windowTitle(), "Carregar XML das Entidades");
    EXPECT_EQ(j.w->Titulo->text(), "Carregar XML das Entidades (exceto Prefeitura)");
    EXPECT_EQ(j.Habilitados(), "XX_______X");
    EXPECT_EQ(j.w->BtnCancel->text(), "Fecha&r");
    EXPECT_FALSE(j.w->PMeses->isVisible());

    j.w->BtnInserir->click();
    EXPECT_EQ(j.Habilitados(), "__XXXXXXXX");
    EXPECT_EQ(j.w->BtnCancel->text(), "Cancela&r");
    EXPECT_EQ(j.w->ArqRef->currentIndex(), -1);  // the kind is free in the normal mode
    j.w->BtnCancel->click();
    EXPECT_EQ(j.Habilitados(), "XX_______X");
    EXPECT_TRUE(j.w->isVisible());

    j.w->BtnExcluir->click();
    EXPECT_EQ(j.Habilitados(), "__XXXX__XX");
    j.w->BtnCancel->click();
    j.w->BtnCancel->click();
    EXPECT_FALSE(j.w->isVisible());
}

// Previous-exercise mode: its heading, no "&Excluir", the kind fixed to Contas Correntes; register-resend
// mode: the kind fixed to Cadastros Contábeis for a load, free for a delete.
TEST(JanelaCarga, ModesFixTheKind) {
    {
        Janela j;
        j.w->Carga().Tag = 2;
        j.w->Carga().XMLANTERIOR = true;
        j.w->show();
        EXPECT_EQ(j.w->Titulo->text(), "Carregar XML do exercício anterior");
        EXPECT_FALSE(j.w->BtnExcluir->isVisible());
        j.w->BtnInserir->click();
        EXPECT_EQ(j.w->ArqRef->currentText(), "CONTAS CORRENTES");
        EXPECT_FALSE(j.w->ArqRef->isEnabled());
    }
    {
        Janela j;
        j.w->Carga().CADASTRO = "S";
        j.w->show();
        j.w->BtnInserir->click();
        EXPECT_EQ(j.w->ArqRef->currentText(), "CADASTROS CONTÁBEIS");
        EXPECT_FALSE(j.w->ArqRef->isEnabled());
        j.w->BtnCancel->click();
        j.w->BtnExcluir->click();
        EXPECT_TRUE(j.w->ArqRef->isEnabled());
    }
}

// The strip shows the registered months once kind, month and entity are given; an unknown entity opens the
// look-up.
TEST(JanelaCarga, MonthsStripAndTheEntity) {
    Janela j(
        "INSERT INTO DESCRITOR (ENTIDADE_ZUNT, MES, EXERC, TIPO) VALUES ('3', '02', '2011', 'CORRENTE');"
        "INSERT INTO DESCRITOR (ENTIDADE_ZUNT, MES, EXERC, TIPO) VALUES ('3', '14', '2011', 'CORRENTE');"
        "INSERT INTO DESCRITOR (ENTIDADE_ZUNT, MES, EXERC, TIPO) VALUES ('3', '05', '2011', 'CADASTRO');");
    j.w->show();
    j.w->BtnInserir->click();
    j.w->EdtEntidade->setText("3");
    j.w->EdtEntidadeExit();
    EXPECT_EQ(j.w->LblEntidade->text(), "FUNDAÇÃO CULTURAL");
    EXPECT_FALSE(j.w->PMeses->isVisible());
    j.w->ArqRef->setCurrentIndex(2);
    j.w->ArqRefChange();
    EXPECT_FALSE(j.w->PMeses->isVisible());
    j.w->MesRef->setCurrentIndex(2);
    j.w->MesRefChange();
    ASSERT_TRUE(j.w->PMeses->isVisible());
    EXPECT_EQ(j.w->LBL->text(), "Meses Carregados (Conta-Corrente)");
    std::string meses;
    for (int m = 1; m <= 14; ++m) meses += j.w->MesCarregado(m) ? "X" : "_";
    EXPECT_EQ(meses, "_X___________X");
    j.w->ArqRef->setCurrentIndex(0);
    j.w->ArqRefChange();
    EXPECT_EQ(j.w->LBL->text(), "Meses Carregados (Cadastros)");
    EXPECT_TRUE(j.w->MesCarregado(5));

    // The city hall is not offered: its code opens the look-up over the entities that are.
    QString pesquisa;
    QTimer::singleShot(0, j.w.get(), [&pesquisa] {
        if (auto* d = dynamic_cast<TFrmPesquisaEmpresa*>(QApplication::activeModalWidget())) {
            pesquisa = QString::number(d->Cds.RecordCount());
            d->reject();
        }
    });
    j.w->EdtEntidade->setText("1");
    j.w->EdtEntidadeExit();
    EXPECT_EQ(pesquisa, "3");
    EXPECT_EQ(j.w->LblEntidade->text(), "");
}

// A load confirmed from the window: the file's text is shown, the rows are stored and the window goes back to
// idle; a refused file keeps the choices for the user to correct.
TEST(JanelaCarga, ConfirmedLoadGoesBackToIdleAndARefusalKeepsTheChoices) {
    Janela j;
    TXMLDocument doc;
    CONTAS_CORRENTES(doc, 3, 1);
    std::string arquivo = Grava(j.m, doc, "correntes.xml", 3);
    j.w->show();
    j.w->BtnInserir->click();
    j.w->ArqRef->setCurrentIndex(2);
    j.w->MesRef->setCurrentIndex(3);  // April: the file is of March
    j.w->EdtEntidade->setText("3");
    j.w->EdtEntidadeExit();
    j.m.tela.files = {arquivo};
    j.w->BtnXml->click();
    EXPECT_EQ(j.w->EdtLocal->text().toStdString(), arquivo);
    EXPECT_TRUE(j.w->MemoXml->toPlainText().contains("<DetalheMovimentoMensal"));

    j.m.tela.answers = {ui::Yes};
    j.w->BtnOk->click();
    EXPECT_EQ(j.m.tela.Last().text, "Arquivo XML não é referente ao Mês Selecionado!!!");
    EXPECT_EQ(j.w->EdtLocal->text().toStdString(), arquivo);
    EXPECT_EQ(j.w->BtnCancel->text(), "Cancela&r");

    j.w->MesRef->setCurrentIndex(2);
    j.m.tela.answers = {ui::Yes};
    j.w->BtnOk->click();
    EXPECT_EQ(j.m.tela.Last().text, "Registros do XML Gravados com Sucesso!!!");
    EXPECT_EQ(j.Habilitados(), "XX_______X");
    EXPECT_EQ(j.w->EdtLocal->text(), "");
    EXPECT_EQ(j.w->MemoXml->toPlainText(), "");
    EXPECT_EQ(j.m.Valores("SELECT COUNT(*) FROM ADP_CCR_DISPONIBILIDADE WHERE ENTIDADE_ZUNT = 3"), "1");

    // A missing choice puts the focus on its control.
    j.w->BtnInserir->click();
    j.w->BtnOk->click();
    EXPECT_EQ(j.m.tela.Last().text, "Informe o Tipo de Arquivo!!!");
}

// The monthly window's button opens the loader in its normal mode; the run's Contas Correntes step, when last
// year's closing file is missing, opens it in previous-exercise mode.
TEST(JanelaCarga, TheMonthlyRunOpensItForLastYear) {
    Janela j;
    Tfrmmensais mensal(*j.m.dm);
    bool anterior = false;
    QString titulo;
    QTimer::singleShot(0, &mensal, [&] {
        if (auto* d = dynamic_cast<TFrmCarregaXML*>(QApplication::activeModalWidget())) {
            anterior = d->Carga().AnoAnterior() && d->Carga().XMLANTERIOR;
            titulo = d->Titulo->text();
            d->reject();
        }
    });
    mensal.Motor().CarregaXmlAnoAnterior();
    EXPECT_TRUE(anterior);
    EXPECT_EQ(titulo, "Carregar XML do exercício anterior");
}
