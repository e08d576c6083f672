// The "Contas Anuais" window and the choice of the reconciled accounts, driven as the user drives them.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <cstdlib>
#include <filesystem>

#include "annual/GeraBalancos.h"
#include "annual/cenario/CenarioAnual.h"
#include "annual/qt/TFrmAnual.h"
#include "annual/qt/TFrmConfConcilia.h"
#include "app/TFrmPrincipalAudesp.h"
#include "common/qt/PainelLogGeracao.h"
#include "dialogs/TFrmPesquisa.h"
#include "dialogs/TGrade.h"
#include "fixtures/JanelaGeracao.h"

namespace fs = std::filesystem;

namespace {

using janela_teste::T;

// Qt needs its application object before the first widget, which is why the constructor of Janela
// calls this ahead of building the window.
QApplication& App() { return janela_teste::App("annual_window_tests"); }

// Four accounts of entity 1 that end in different states. 1001, with no opening balance but a
// journal entry on 31 December, is listed with state 0; 1002 carries 'S' and shows 1; 1003 carries
// 'G' and shows 2. 1004 has neither a balance nor an entry and stays out of the list, which leaves
// the three rows the dialog tests count.
const char* kDados = R"(
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE, CONTA) VALUES (1, 1, '111120100', '2011-12-31', 10, 0, 33, '1001');
INSERT INTO DESCON (EMPRESA, CONTA, BANCO, AGENCIA, BALCO, SALDOINICIAL) VALUES (1, '1001', '104', '1', '111120100', 0);
INSERT INTO DESCON (EMPRESA, CONTA, BANCO, AGENCIA, BALCO, SALDOINICIAL, XML_CONCILIA) VALUES (1, '1002', '001', '1', '111120100', 5, 'S');
INSERT INTO DESCON (EMPRESA, CONTA, BANCO, AGENCIA, BALCO, SALDOINICIAL, XML_CONCILIA) VALUES (1, '1003', '001', '1', '111120100', 5, 'G');
INSERT INTO DESCON (EMPRESA, CONTA, BANCO, AGENCIA, BALCO, SALDOINICIAL) VALUES (1, '1004', '001', '1', '111120100', 0);
)";

// Member order matters: mun is built first because the window takes its dm, and it is destroyed
// after w. The callback keeps this, so the struct has to stay where it was built, as a local of
// each test.
struct Janela {
    // The extra SQL goes behind kDados and reaches mun before the window exists, so a setting such
    // as the grouping flag is in place when the window's engine is first asked for it.
    explicit Janela(const std::string& extra = "") : mun(std::string(kDados) + extra) {
        App();
        w = std::make_unique<TFrmAnual>(*mun.dm);
        w->HABILITA_PRINCIPAL = [this](bool h) { principal.push_back(h); };
        w->show();
    }
    cenario::MunicipioAnual mun;
    std::unique_ptr<TFrmAnual> w;
    // The values sent to HABILITA_PRINCIPAL in order of arrival; one whole run leaves {false,
    // true}.
    std::vector<bool> principal;

    // The change handler is called by hand, so the tests do not depend on which signal of the
    // combo the window listens to.
    void Pacote(int i) {
        w->ComboTipo->setCurrentIndex(i);
        w->ComboTipoChange();
    }
    // A click on an item's box.
    void Clica(int i) { w->Marca(i, !w->Marcado(i)); }
    // 'X' is a ticked item and '_' an unticked one. The joint package adds a dash, so "X-____" has
    // six characters for the same five items.
    std::string Itens() { return janela_teste::Caixas(*w->CkAnual); }
};

TEST(JanelaAnual, OpensWithNothingChosen) {
    Janela j;
    TFrmAnual& w = *j.w;
    EXPECT_EQ(T(w.windowTitle()), "Contas Anuais");
    EXPECT_EQ(T(w.Label3->text()), "Gerar Arquivos XML - Contas Anuais");
    EXPECT_EQ(w.ComboTipo->currentIndex(), -1);
    EXPECT_EQ(T(w.ComboTipo->itemText(1)), "CONJUNTO");
    EXPECT_EQ(j.Itens(), "_____");
    EXPECT_EQ(T(w.CkAnual->item(3)->text()), "MAPA DE PRECATORIOS (INTERAÇÃO DIRETA NO SITE DO AUDESP)");
    // A Qt widget counts as visible only when its parents are shown too. Without the show() in the
    // constructor these three checks would pass whatever the window did.
    for (QFrame* p : {w.PnEntidade, w.pnlNENTIDADE, w.pbtnConcilia}) EXPECT_FALSE(p->isVisible());
    EXPECT_TRUE(w.btngerar->isVisible());
    EXPECT_FALSE(w.RzBitbtn1->isVisible());
    EXPECT_FALSE(w.Motor().GERA_CODIGO_AUDESP);
    // where the files go, as the monthly window says it
    EXPECT_EQ(T(w.DIR->currentMessage()), " Salvar XML em \"" + j.mun.saida + "\"");
}

TEST(JanelaAnual, PackageEntityAndItemsAsTheUserChoosesThem) {
    Janela j;
    // Isolated: the chamber may generate too, so the editor shows the own entity.
    j.Pacote(0);
    EXPECT_TRUE(j.w->PnEntidade->isVisible());
    EXPECT_FALSE(j.w->pnlNENTIDADE->isVisible());
    EXPECT_EQ(T(j.w->editempresa->text()), "1");
    EXPECT_EQ(T(j.w->labelempresa->text()), "PREFEITURA");
    EXPECT_EQ(j.w->ENTIDADE, "1");
    j.w->editempresa->setText("2");
    // Setting the text does not make the editor lose the focus, so the exit handler has to be
    // called as well.
    j.w->editempresaExit();
    EXPECT_EQ(j.w->ENTIDADE, "2");
    EXPECT_EQ(T(j.w->NENTIDADE->text()), "2 CÂMARA MUNICIPAL");
    // The foundation may not: the choice is cleared and the look-up of the entities that may opens.
    int linhas;
    // Armed before the exit handler runs, because the look-up opens inside that call. It reports
    // the rows offered through linhas: two, in line with entities 1 and 2 being accepted above and
    // 3 refused.
    janela_teste::RecusaPesquisaEmpresa(j.w.get(), &linhas);
    j.w->editempresa->setText("3");
    j.w->editempresaExit();
    EXPECT_EQ(linhas, 2);
    EXPECT_EQ(j.w->ENTIDADE, "");

    // The reconciliation's button follows its item; the joint package has no reconciliation.
    j.Clica(0);
    j.Clica(1);
    EXPECT_TRUE(j.w->pbtnConcilia->isVisible());
    // Going joint drops the tick of item 1 and keeps that of item 0; going back to the isolated
    // package removes the dash but does not bring the lost tick back.
    j.Pacote(1);
    EXPECT_EQ(j.Itens(), "X-____");
    EXPECT_FALSE(j.w->pbtnConcilia->isVisible());
    EXPECT_FALSE(j.w->PnEntidade->isVisible());
    EXPECT_EQ(j.w->ENTIDADE, "");
    j.Pacote(0);
    EXPECT_EQ(j.Itens(), "X____");

    // The court's site items are not produced here: they untick themselves and say so.
    j.Clica(1);
    j.Clica(3);
    EXPECT_EQ(j.Itens(), "XX___");
    EXPECT_EQ(j.mun.tela.Last().text,
              "Esta opção deve ser efetuada via Interação Direta efetuando Login no site do Audesp!");
    EXPECT_EQ(j.mun.tela.Last().kind, ui::Kind::Plain);
}

TEST(JanelaAnual, JointPackageWithGroupingShowsTheOwnEntity) {
    Janela j("UPDATE CADCLI SET ADP_TIPOBALANC = 'G';");
    EXPECT_TRUE(j.w->Motor().GERA_CODIGO_AUDESP);
    // Without the grouping flag this same package leaves ENTIDADE empty, as the test above checks.
    j.Pacote(1);
    EXPECT_TRUE(j.w->pnlNENTIDADE->isVisible());
    EXPECT_EQ(T(j.w->NENTIDADE->text()), "1 PREFEITURA");
    EXPECT_EQ(j.w->ENTIDADE, "1");
}

TEST(JanelaAnual, ARunHoldsTheChoicesBackAndCanBeCancelled) {
    Janela j;
    j.Pacote(0);
    j.Clica(0);
    bool durante = false;
    Anuais& m = j.w->Motor();
    // The real generator is copied before the hook takes its place; calling m.GERA_BALANCOS from
    // inside the hook would make it call itself.
    auto balancos = m.GERA_BALANCOS;
    m.GERA_BALANCOS = [&](Anuais& a) {
        // This state lasts only while the run goes on, so it is sampled from inside the generator.
        // The main window has been told false by then and not yet true.
        durante = !j.w->btngerar->isVisible() && j.w->RzBitbtn1->isVisible() &&
                  !j.w->ComboTipo->isEnabled() && !j.w->CkAnual->isEnabled() &&
                  j.principal == std::vector<bool>{false};
        return balancos(a);
    };
    EXPECT_EQ(j.w->btngerarClick(), FimAnual::Limpa);
    EXPECT_TRUE(durante);
    EXPECT_EQ(j.principal, (std::vector<bool>{false, true}));
    EXPECT_TRUE(j.w->btngerar->isVisible());
    EXPECT_FALSE(j.w->RzBitbtn1->isVisible());
    EXPECT_TRUE(j.w->ComboTipo->isEnabled());
    EXPECT_EQ(T(j.w->Log().lstArqs->topLevelItem(0)->text(0)), "Dados de Balanço");
    EXPECT_EQ(j.mun.tela.Last().text, "Arquivos gerados com sucesso!");

    // "Cancela&r" pressed while the file is generated: no file replaces the one there.
    const std::string arquivo = j.mun.saida + GeraBalancos::NOME_ARQUIVO("ISOLADO", 2011);
    // The first run left this file behind; unless it is removed, its presence after the second run
    // would say nothing about the cancellation.
    fs::remove(arquivo);
    m.GERA_BALANCOS = [&](Anuais& a) {
        // The click is handled at once, so the real generator starts with the cancellation already
        // requested.
        j.w->RzBitbtn1->click();
        return balancos(a);
    };
    EXPECT_EQ(j.w->btngerarClick(), FimAnual::Cancelada);
    EXPECT_EQ(j.mun.tela.Last().text, "Operação Cancelada!!!");
    EXPECT_FALSE(fs::exists(arquivo));
    // The request is cleared when the run ends, so it does not carry over to the next one.
    EXPECT_FALSE(j.w->Log().CANCELA());
}

TEST(JanelaAnual, TheMainWindowOpensItAndWaitsForItsRuns) {
    // Lends only its database here; the window under test is the one the main window creates, so
    // Pacote and Clica, which act on base.w, cannot be used on it.
    Janela base;
    TFrmPrincipalAudesp principal(*base.mun.dm, "");
    principal.findChild<QPushButton*>("SpeedButton4")->click();
    auto* w = dynamic_cast<TFrmAnual*>(principal.FormularioAtivo());
    ASSERT_NE(w, nullptr);
    w->ComboTipo->setCurrentIndex(0);
    w->ComboTipoChange();
    w->Marca(0, true);
    const char* comandos[] = {"BTNCONFIG",    "BTNPLANEJAMENTO", "BTNMOVIMENTOS",
                              "SpeedButton4", "SpeedButton1",    "BTNSAIR"};
    int desabilitados = 0;
    auto balancos = w->Motor().GERA_BALANCOS;
    w->Motor().GERA_BALANCOS = [&](Anuais& a) {
        // Each disabled command adds 1, so a single pass gives 6; one left enabled would give 5.
        for (const char* b : comandos) desabilitados += !principal.findChild<QPushButton*>(b)->isEnabled();
        return balancos(a);
    };
    EXPECT_EQ(w->btngerarClick(), FimAnual::Limpa);
    EXPECT_EQ(desabilitados, 6);
    for (const char* b : comandos) EXPECT_TRUE(principal.findChild<QPushButton*>(b)->isEnabled()) << b;
}

// ----------------------------------------------------------------------------------------------------------

// The choice opened from the window, for the window's entity.
TEST(JanelaConfConcilia, OpensFromTheWindowForItsEntity) {
    Janela j;
    j.w->RzBitBtn2Click();
    EXPECT_EQ(j.mun.tela.Last().text, "Informe o Tipo de Pacote a ser gerado!");
    j.Pacote(0);
    std::string contas;
    // The click below blocks in the dialog's own event loop, and that loop is what fires this
    // timer. The reject() lets the click return; if another widget were on top, contas would stay
    // empty and the comparison would fail.
    QTimer::singleShot(0, j.w.get(), [&] {
        auto* d = dynamic_cast<TFrmConfConcilia*>(QApplication::activeModalWidget());
        if (!d) return;
        contas = d->Motor().ent + ":" + std::to_string(d->DBGrid1->rowCount());
        d->reject();
    });
    j.w->RzBitBtn2->click();
    EXPECT_EQ(contas, "1:3");
}

TEST(JanelaConfConcilia, StateImagesClicksCommandsAndTheSearch) {
    Janela j;
    TFrmConfConcilia d(*j.mun.dm);
    d.Motor().ent = "1";
    d.show();
    EXPECT_EQ(T(d.windowTitle()), "Conciliação Bancária");
    EXPECT_EQ(T(d.Label1->text()), "Listagem de Contas Bancárias");
    // Writes the grid as account=state pairs in row order, which is not account order: row 0 is
    // 1002, row 1 is 1003 and row 2 is 1001. The clicks below use these row numbers.
    auto estados = [&] {
        std::string r;
        for (int l = 0; l < d.DBGrid1->rowCount(); ++l)
            r += T(d.DBGrid1->item(l, 2)->text()) + "=" +
                 std::to_string(
                     d.DBGrid1->item(l, TFrmConfConcilia::COLUNA_ESTADO)->data(Qt::UserRole).toInt()) +
                 (l + 1 < d.DBGrid1->rowCount() ? "," : "");
        return r;
    };
    EXPECT_EQ(estados(), "1002=1,1003=2,1001=0");
    EXPECT_EQ(T(d.DBGrid1->horizontalHeaderItem(5)->text()), "Descrição");

    // A click on the state column toggles; elsewhere, and on a delivered account, nothing changes.
    d.DBGrid1CellClick(2, TFrmConfConcilia::COLUNA_ESTADO);
    EXPECT_EQ(estados(), "1002=1,1003=2,1001=1");
    d.DBGrid1CellClick(0, 2);
    EXPECT_EQ(estados(), "1002=1,1003=2,1001=1");
    d.DBGrid1CellClick(1, TFrmConfConcilia::COLUNA_ESTADO);
    EXPECT_EQ(estados(), "1002=1,1003=2,1001=1");

    // The legend's icons act as the first two commands; the menu holds the four.
    d.Desmarcado->click();
    EXPECT_EQ(estados(), "1002=0,1003=2,1001=0");
    d.Selecionado->click();
    EXPECT_EQ(estados(), "1002=1,1003=2,1001=1");
    QStringList menu;
    for (QAction* a : d.PopupMenu1->actions()) menu << (a->isSeparator() ? "-" : a->text());
    EXPECT_EQ(T(menu.join("|")),
              "1 - Selecionar todas|2 - Desmarcar todas|-|3 - Desbloquear Conta para Geração do XML|"
              "4 - Desbloquear Todas para Geração do XML");
    // The unlocking asks for confirmation inside trigger(), so the answer must be queued
    // beforehand.
    j.mun.tela.answers = {ui::Yes};
    d.DBGrid1->selectRow(1);
    d.DBGrid1->setCurrentCell(1, 0);
    // The separator takes index 2, so index 3 is the command that unlocks one account. It acts on
    // the current row, 1003, which goes from 2 to 0.
    d.PopupMenu1->actions()[3]->trigger();
    EXPECT_EQ(estados(), "1002=1,1003=0,1001=1");

    // The search: an account outside the list is not found.
    QTimer::singleShot(0, &d, [&] {
        auto* p = dynamic_cast<TFrmpesqconta*>(QApplication::activeModalWidget());
        if (!p) return;
        // 1004 exists in DESCON but is not among the grid's three rows, so it can be picked here
        // and still not be found there.
        p->Cds.Locate("CONTA", {std::string("1004")});
        p->accept();
    });
    d.Image1->click();
    EXPECT_EQ(j.mun.tela.Last().text, "Conta não localizada!!!");
}

}  // namespace
