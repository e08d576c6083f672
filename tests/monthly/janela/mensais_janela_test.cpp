// The "Movimentos Contábeis" window: its choices as the user makes them, and a run started from it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimeEdit>
#include <QTimer>
#include <QTreeWidget>
#include <cstdlib>

#include "app/TFrmPrincipalAudesp.h"
#include "common/qt/PainelLogGeracao.h"
#include "dialogs/TFrmPesquisa.h"
#include "fixtures/JanelaGeracao.h"
#include "monthly/cenario/CenarioMensal.h"
#include "monthly/qt/Tfrmmensais.h"

namespace {

using janela_teste::T;

QApplication& App() { return janela_teste::App("monthly_window_tests"); }

struct Janela {
    explicit Janela(const std::string& extra = "") : mun(extra) {
        App();
        w = std::make_unique<Tfrmmensais>(*mun.dm, nullptr, g.Geradores());
        w->HABILITA_PRINCIPAL = [this](bool h) { principal.push_back(h); };
        w->show();
    }
    cenario::Municipio mun;
    cenario::GeradoresTeste g;
    std::unique_ptr<Tfrmmensais> w;
    std::vector<bool> principal;

    void Pacote(int i) {
        w->COMBOTIPO->setCurrentIndex(i);
        w->COMBOTIPOChange();
    }
    void Mes(int mes) {
        w->RzMes->setCurrentIndex(mes - 1);
        w->RzMesChange();
    }
    // A click on a document's box.
    void Clica(int i) { w->Marca(i, !w->Marcado(i)); }
    std::string Documentos() { return janela_teste::Caixas(*w->RzCheckList1); }
};

TEST(JanelaMensais, OpensWithNothingChosenAndShowsTheOutputFolder) {
    Janela j;
    Tfrmmensais& w = *j.w;
    EXPECT_EQ(T(w.windowTitle()), "Movimentos Contábeis");
    EXPECT_EQ(T(w.Label3->text()), "Gerar Arquivos XML - Movimentos Contabeis");
    EXPECT_EQ(w.RzMes->count(), 14);
    EXPECT_EQ(T(w.RzMes->itemText(12)), "13º Encerramento Parcial");
    EXPECT_EQ(w.RzMes->currentIndex(), -1);
    EXPECT_EQ(w.COMBOTIPO->currentIndex(), -1);
    EXPECT_EQ(j.Documentos(), "___");
    EXPECT_EQ(T(w.RzCheckList1->item(2)->text()), "CONTA-CORRENTE (Detalhamento das Contas Contabeis)");
    for (QFrame* p : {w.PnEntidade, w.pnlNENTIDADE, w.pbtnxml, w.pbtnreenvio}) EXPECT_FALSE(p->isVisible());
    EXPECT_FALSE(w.pbtnxml->isEnabled());
    EXPECT_EQ(T(w.DIR->currentMessage()), " Salvar XML em \"" + j.mun.saida + "\"");
    EXPECT_EQ(w.Motor().Ano, "2011");
    EXPECT_EQ(T(w.evfim->text()), "00:00:00");
    EXPECT_EQ(w.Log().RzPageControl1->currentIndex(), 0);
}

TEST(JanelaMensais, IsolatedPackageOffersTheEntitiesThatMayGenerate) {
    {
        // Only the own entity may: shown, no editor.
        Janela j("UPDATE TABEMPRESA SET GERA_AUDESP = 'N';");
        j.Pacote(0);
        EXPECT_TRUE(j.w->pnlNENTIDADE->isVisible());
        EXPECT_FALSE(j.w->PnEntidade->isVisible());
        EXPECT_EQ(T(j.w->NENTIDADE->text()), "1 PREFEITURA");
        EXPECT_EQ(j.w->EMPRESA_SELECIONADA, "1");
    }
    // The chamber may too: the editor, preset to the own entity.
    Janela j;
    j.Pacote(0);
    EXPECT_TRUE(j.w->PnEntidade->isVisible());
    EXPECT_FALSE(j.w->pnlNENTIDADE->isVisible());
    EXPECT_EQ(T(j.w->editempresa->text()), "1");
    EXPECT_EQ(j.w->EMPRESA_SELECIONADA, "1");

    j.w->editempresa->setText("2");
    j.w->editempresaExit();
    EXPECT_EQ(j.w->EMPRESA_SELECIONADA, "2");
    EXPECT_EQ(T(j.w->NENTIDADE->text()), "2 CÂMARA MUNICIPAL");

    // The foundation exists but may not generate: the choice is cleared and the look-up opens.
    int linhas;
    janela_teste::RecusaPesquisaEmpresa(j.w.get(), &linhas);
    j.w->editempresa->setText("3");
    j.w->editempresaExit();
    EXPECT_EQ(linhas, 2);  // the own entity and the chamber
    EXPECT_EQ(j.w->EMPRESA_SELECIONADA, "");
    EXPECT_EQ(T(j.w->NENTIDADE->text()), "");

    // Resend of the own registers: offered while "CADASTROS-CONTABEIS" is checked.
    j.Clica(0);
    EXPECT_TRUE(j.w->pbtnreenvio->isVisible());
    EXPECT_EQ(j.w->pbtnreenvioTag, 0);
    j.Clica(0);
    EXPECT_FALSE(j.w->pbtnreenvio->isVisible());
}

TEST(JanelaMensais, JointPackageAndTheClosingMonthsRuleTheDocuments) {
    Janela j;
    j.Pacote(1);
    EXPECT_EQ(j.Documentos(), "-___");
    EXPECT_TRUE(j.w->pbtnxml->isVisible());
    EXPECT_TRUE(j.w->pbtnreenvio->isVisible());
    EXPECT_NE(j.w->pbtnreenvioTag, 0);
    EXPECT_EQ(T(j.w->NENTIDADE->text()), "1 PREFEITURA");
    EXPECT_TRUE(j.w->Motor().BALANCETE_CONJUNTO);
    j.Mes(3);
    EXPECT_EQ(j.Documentos(), "___");
    j.Clica(0);
    j.Clica(1);
    j.Mes(14);
    EXPECT_EQ(j.Documentos(), "-___");

    // Month 14: the trial balance and the current accounts go together.
    j.Clica(1);
    EXPECT_EQ(j.Documentos(), "-_XX");
    j.Clica(2);
    EXPECT_EQ(j.Documentos(), "-___");
    j.Clica(2);
    EXPECT_EQ(j.Documentos(), "-_XX");

    // A closing month chosen before the package hides the resend button; a month of the year shows it again.
    j.Mes(13);
    j.Pacote(1);
    EXPECT_FALSE(j.w->RzBitBtn3->isVisible());
    j.Mes(5);
    EXPECT_TRUE(j.w->RzBitBtn3->isVisible());

    // The loader opens modally in its normal mode; the resend button opens the entity resend window in the
    // joint package and the own-register window in the isolated one.
    auto abre = [&](QPushButton* botao) {
        QString titulo;
        QTimer::singleShot(0, j.w.get(), [&titulo] {
            if (auto* d = dynamic_cast<QDialog*>(QApplication::activeModalWidget())) {
                titulo = d->objectName();
                d->reject();
            }
        });
        botao->click();
        return titulo;
    };
    EXPECT_EQ(abre(j.w->RzBitBtn2), "FrmCarregaXML");
    EXPECT_EQ(abre(j.w->RzBitBtn3), "FrmReenvioEntidade");
    j.Pacote(0);
    j.Mes(5);
    j.Clica(0);
    ASSERT_TRUE(j.w->RzBitBtn3->isVisible());
    EXPECT_EQ(abre(j.w->RzBitBtn3), "frmReenvio");
}

TEST(JanelaMensais, ARunHoldsTheChoicesBackAndShowsItsLog) {
    Janela j;
    j.Pacote(0);
    j.Mes(3);
    j.Clica(1);
    j.Clica(2);
    // "Cancela&r" only while a run goes: a click on it idle would cancel the next run.
    EXPECT_FALSE(j.w->BtnCancelar->isEnabled());
    bool durante = false;
    j.g.contabeis.durante = [&](Mensais&) {
        durante = !j.w->btngerar->isVisible() && j.w->BtnCancelar->isEnabled() && !j.w->COMBOTIPO->isEnabled() &&
                  !j.w->RzCheckList1->isEnabled() && j.w->Timer1->isActive() &&
                  j.principal == std::vector<bool>{false};
    };
    j.g.correntes.achados = {"(1)DISPONIBILIDADEFINANCEIRA: achado"};
    ResultadoMensal r = j.w->btngerarClick();
    EXPECT_EQ(r.fim, FimMensal::ComErros);
    EXPECT_TRUE(durante);
    EXPECT_EQ(j.principal, (std::vector<bool>{false, true}));
    EXPECT_TRUE(j.w->btngerar->isVisible());
    EXPECT_FALSE(j.w->BtnCancelar->isEnabled());
    EXPECT_TRUE(j.w->COMBOTIPO->isEnabled());
    EXPECT_FALSE(j.w->Timer1->isActive());
    EXPECT_EQ(j.g.chamadas, (std::vector<std::string>{"contabeis", "correntes"}));
    ASSERT_EQ(j.w->Log().lstArqs->topLevelItemCount(), 2);
    EXPECT_EQ(T(j.w->Log().lstArqs->topLevelItem(1)->text(0)), "correntes.XML");
    EXPECT_EQ(T(j.w->Log().Memo1->toPlainText()), "(1)DISPONIBILIDADEFINANCEIRA: achado");
    EXPECT_EQ(j.w->Log().RzPageControl1->currentIndex(), 1);

    // "Cancela&r" pressed during a run.
    j.g.correntes.achados.clear();
    j.g.contabeis.durante = [&](Mensais&) { j.w->BtnCancelar->click(); };
    EXPECT_EQ(j.w->btngerarClick().fim, FimMensal::Cancelada);
    EXPECT_EQ(j.mun.tela.Last().text, "Operação cancelada pelo usuário!");
    EXPECT_FALSE(j.w->Log().CANCELA());

    // A refused run names the control to fill in.
    j.w->COMBOTIPO->setCurrentIndex(-1);
    EXPECT_EQ(j.w->btngerarClick().foco, FocoMensal::Pacote);
    EXPECT_EQ(j.mun.tela.Last().text, "Informe o tipo de pacote a ser gerado!");
    EXPECT_EQ(j.principal.size(), 4u);  // a refused run never held the main window back
}

}  // namespace

namespace {

TEST(JanelaMensais, MainWindowOpensItAndTakesItsCommandsBackAfterARun) {
    Janela base;  // the municipality and the application
    TFrmPrincipalAudesp principal(*base.mun.dm, "");
    principal.findChild<QPushButton*>("BTNMOVIMENTOS")->click();
    auto* w = dynamic_cast<Tfrmmensais*>(principal.FormularioAtivo());
    ASSERT_NE(w, nullptr);
    w->COMBOTIPO->setCurrentIndex(0);
    w->COMBOTIPOChange();
    w->RzMes->setCurrentIndex(2);
    w->RzMesChange();
    w->Marca(1, true);
    // The program's builders: a document without one is a finding, never a success.
    EXPECT_EQ(w->btngerarClick().fim, FimMensal::ComErros);
    EXPECT_EQ(base.mun.tela.Last().text,
              "Arquivos gerados, verifique os erros encontrados na aba \"Log Erros\"!");
    const char* comandos[] = {"BTNCONFIG",    "BTNPLANEJAMENTO", "BTNMOVIMENTOS",
                              "SpeedButton4", "SpeedButton1",    "BTNSAIR"};
    for (const char* b : comandos) EXPECT_TRUE(principal.findChild<QPushButton*>(b)->isEnabled()) << b;

    // While a run is in progress the main window's commands wait.
    w->Motor().Geradores().contasContabeis = std::move(base.g.Geradores().contasContabeis);
    int desabilitados = 0;
    base.g.contabeis.durante = [&](Mensais&) {
        for (const char* b : comandos) desabilitados += !principal.findChild<QPushButton*>(b)->isEnabled();
    };
    EXPECT_EQ(w->btngerarClick().fim, FimMensal::Limpa);
    EXPECT_EQ(desabilitados, 6);
    for (const char* b : comandos) EXPECT_TRUE(principal.findChild<QPushButton*>(b)->isEnabled()) << b;
}

}  // namespace
