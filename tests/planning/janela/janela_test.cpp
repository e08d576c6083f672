// The "Peças do Planejamento" window (offscreen): its rules for the package type and the items, the resend
// panel, the log it shows, and how it holds itself and the main window while a run is in progress.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTreeWidget>
#include <filesystem>

#include "app/Cenario.h"
#include "app/TFrmPrincipalAudesp.h"
#include "common/qt/PainelLogGeracao.h"
#include "database/TDM.h"
#include "dialogs/Tfrmpath.h"
#include "planning/comum/Cenario.h"
#include "planning/janela/SuiteJanela.h"
#include "planning/qt/Tfrminicial.h"
#include "platform/ui/UserInterface.h"

using namespace cenario_planejamento;

namespace {

// The scripted screen that also acts whenever the run lets window events run (a user at work meanwhile).
struct TelaComAcao : ui::ScriptedUi {
    // Empty until a test sets it. The lambdas put here hold references to locals of the test body,
    // so each test resets it to nullptr once its run is over.
    std::function<void()> acao;
    void ProcessMessages() override {
        // The base handling comes first, so the action sees the screen after its normal event
        // step. An action that lets events run again re-enters this method and has to guard
        // itself.
        ScriptedUi::ProcessMessages();
        if (acao) acao();
    }
};

// The template argument makes tela_ a TelaComAcao, and dm_ is built on it, so the runs started
// through dm_ reach the action. Each test gets a new tela_ and dm_, so the message count starts at
// zero.
class JanelaPlanejamento : public SuitePlanejamentoJanela<TelaComAcao> {
  protected:
    static void SetUpTestSuite() {
        SuitePlanejamentoJanela::SetUpTestSuite();
        // Inserted once for the suite and shared by its tests; none of them removes it.
        inst_->Executa("INSERT INTO CONPLA_TCE (BALCO, TITCO) VALUES ('111110000', 'CAIXA')");
    }
    void SetUp() override {
        LimpaSaida(*inst_);
        // dm_ is new for each test, so the client has to be set again each time.
        dm_.CNPJ_CLIENTE = kCnpj;
    }
    static void Marca(Tfrminicial& w, int item, bool sim = true) {
        // Acts on the list item itself, so it works on a disabled item too, which a user could not
        // click. Setting the state the item already has raises no change signal.
        w.RzCheckList1->item(item)->setCheckState(sim ? Qt::Checked : Qt::Unchecked);
    }
};

// One window goes through three states in order: no type, INICIAL, ATUALIZADO. Each step starts
// from the marks the previous one left, so the order of the blocks matters.
TEST_F(JanelaPlanejamento, TypeChangeItemChangeAndTheResendPanel) {
    Tfrminicial w(dm_);
    EXPECT_EQ(w.windowTitle().toStdString(), "Peças do Planejamento");
    // where the files go, as the monthly window says it
    w.show();
    EXPECT_EQ(w.DIR->currentMessage().toStdString(), " Salvar XML em \"" + inst_->Saida() + "\"");
    // Index -1 means no type is chosen, the state that brings up the message asserted below.
    EXPECT_EQ(w.COMBOTIPO->currentIndex(), -1);
    EXPECT_TRUE(w.panel_mes->isHidden());
    EXPECT_TRUE(w.PREENVIO->isHidden());
    EXPECT_TRUE(w.BtnCancelar->isHidden());
    EXPECT_EQ(w.RzMes->itemText(2).toStdString(), "03 - QUADRIMESTRE");
    ASSERT_EQ(w.RzCheckList1->count(), 5);
    // All five items start enabled and unchecked, so the disabled PPA seen later comes from the
    // choice of type.
    for (int k = 0; k < 5; ++k) {
        EXPECT_EQ(w.RzCheckList1->item(k)->text().toStdString(), ITENS_PLANEJAMENTO[k]);
        EXPECT_TRUE(w.RzCheckList1->item(k)->flags() & Qt::ItemIsEnabled);
        EXPECT_EQ(w.RzCheckList1->item(k)->checkState(), Qt::Unchecked);
    }

    // Without a type the item asks for it, and keeps its new state.
    Marca(w, ITEM_REENVIO);
    // The count stays at 1 to the end of the test, which shows that no later mark or click brings
    // up another message.
    ASSERT_EQ(tela_.shown.size(), 1u);
    EXPECT_EQ(tela_.Last().text, "Especifique primeiramente o tipo de pacote!");
    EXPECT_EQ(tela_.Last().title, "Atenção");
    EXPECT_EQ(w.RzCheckList1->item(ITEM_REENVIO)->checkState(), Qt::Checked);
    EXPECT_FALSE(w.PREENVIO->isHidden());

    w.COMBOTIPO->setCurrentIndex(0);  // INICIAL
    // Choosing a type clears the marks, and clearing the resend mark also closes the panel that
    // was open just before.
    for (int k = 0; k < 5; ++k) EXPECT_EQ(w.RzCheckList1->item(k)->checkState(), Qt::Unchecked);
    EXPECT_TRUE(w.PREENVIO->isHidden());
    EXPECT_TRUE(w.panel_mes->isHidden());
    EXPECT_FALSE(w.RzCheckList1->item(ITEM_PPA)->flags() & Qt::ItemIsEnabled);
    EXPECT_EQ(w.RzCheckList1->item(ITEM_PPA)->text().toStdString(),
              "PPA (Arquivo Inicial não é necessário para 2011)");
    Marca(w, ITEM_CADASTRO);
    EXPECT_EQ(tela_.shown.size(), 1u);

    w.COMBOTIPO->setCurrentIndex(1);  // ATUALIZADO
    EXPECT_FALSE(w.panel_mes->isHidden());
    EXPECT_TRUE(w.RzCheckList1->item(ITEM_PPA)->flags() & Qt::ItemIsEnabled);
    EXPECT_EQ(w.RzCheckList1->item(ITEM_PPA)->text().toStdString(), "PPA");
    EXPECT_EQ(w.RzCheckList1->item(ITEM_CADASTRO)->checkState(), Qt::Unchecked);
    Marca(w, ITEM_REENVIO);
    EXPECT_FALSE(w.PREENVIO->isHidden());
    Marca(w, ITEM_REENVIO, false);
    EXPECT_TRUE(w.PREENVIO->isHidden());

    Marca(w, ITEM_REENVIO);
    // "Envio de Cadastros" opens the resend marks.
    std::string aberto;
    // Takes the place of showing the dialog: it notes the title and returns, so the click does not
    // wait for a user. An empty title afterwards would mean the hook was not called.
    w.ExibeReenvio = [&](QDialog& d) { aberto = d.windowTitle().toStdString(); };
    w.RzBitBtn3->click();
    EXPECT_EQ(aberto, "Acerto do Cadastro de Planejamento");
    EXPECT_EQ(tela_.shown.size(), 1u);
}

TEST_F(JanelaPlanejamento, TheLogShowsTheRunsRowsImagesAndFindings) {
    Tfrminicial w(dm_);
    // A fixed day keeps the run independent of the machine's clock.
    w.Motor().Hoje = [] { return fb::Date{2011, 5, 10}; };
    w.COMBOTIPO->setCurrentIndex(0);
    Marca(w, ITEM_CADASTRO);
    Marca(w, ITEM_PPA);  // disabled for the initial package: not run
    ResultadoPlanejamento r = w.btngerarClick();
    EXPECT_EQ(r.fim, FimPlanejamento::ComErros);

    PainelLogGeracao& log = *w.Log;
    // Has to stop the test on failure, because topLevelItem returns null past the end and the loop
    // uses the item. Four rows, all of the registration file, also show that the checked PPA added
    // nothing.
    ASSERT_EQ(log.lstArqs->topLevelItemCount(), 4);
    const char* secoes[] = {"Descritor", "Leis/Decretos", "Programa", "Ações"};
    const int imagens[] = {IMAGEM_GERADO, IMAGEM_GERADO, IMAGEM_ERRO, IMAGEM_ERRO};
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        QTreeWidgetItem* item = log.lstArqs->topLevelItem(k);
        EXPECT_EQ(item->text(0).toStdString(), "AUDESP_CADASTRO_PLANEJAMENTO_INICIAL.XML");
        EXPECT_EQ(item->text(2).toStdString(), secoes[k]);
        EXPECT_EQ(log.Linhas()[static_cast<size_t>(k)].imagem, imagens[k]);
        // QIcon has no equality operator, so both icons are drawn at the same size and their
        // pixels compared.
        EXPECT_EQ(item->icon(0).pixmap(16, 16).toImage(),
                  PainelLogGeracao::Icone(imagens[k]).pixmap(16, 16).toImage());
    }
    EXPECT_EQ(log.lstArqs->topLevelItem(2)->text(1).toStdString(), "3");
    // A section read row by row gives its count once read: the list shows it on that row alone.
    log.TotalDaSecao(9);
    EXPECT_EQ(log.lstArqs->topLevelItem(3)->text(1).toStdString(), "9");
    EXPECT_EQ(log.lstArqs->topLevelItem(2)->text(1).toStdString(), "3");
    // Its legend, as this window names the images.
    EXPECT_EQ(log.findChild<QLabel*>("Legenda0")->text().toStdString(), "Problemas ao Criar o Arquivo XML");
    EXPECT_EQ(log.findChild<QLabel*>("Legenda3")->text().toStdString(), "Problemas ao Recuperar os Dados");
    EXPECT_TRUE(log.Progtotal->isHidden());

    QStringList linhas = log.Memo1->toPlainText().split('\n');
    // One line per finding. Splitting an empty text still gives one empty string, so an empty log
    // fails here too, with 1 against 0.
    ASSERT_EQ(static_cast<size_t>(linhas.size()), log.Erros().size());
    EXPECT_EQ(linhas.front().toStdString(), "Classificação do Programa nº 0020 não informado!!!");
    EXPECT_EQ(log.RzPageControl1->currentIndex(), 1);
    EXPECT_EQ(log.lblarqatu->text().toStdString(), "AUDESP_CADASTRO_PLANEJAMENTO_INICIAL.XML");
    EXPECT_EQ(tela_.Last().text, "Arquivos gerados, verifique os erros encontrados na aba \"Log Erros\"!");
    EXPECT_TRUE(std::filesystem::exists(inst_->Saida() + "AUDESP_CADASTRO_PLANEJAMENTO_INICIAL.XML"));
}

TEST_F(JanelaPlanejamento, DuringARunTheWindowHoldsItsInputsAndCannotBeClosedOrReplaced) {
    TFrmPrincipalAudesp principal(dm_, "");
    auto* w = dynamic_cast<Tfrminicial*>(principal.ABRE_FORMULARIO("Planejamento"));
    ASSERT_NE(w, nullptr);
    auto* btnPlanejamento = principal.findChild<QPushButton*>("BTNPLANEJAMENTO");
    auto* btnConfig = principal.findChild<QPushButton*>("BTNCONFIG");
    ASSERT_NE(btnPlanejamento, nullptr);
    w->COMBOTIPO->setCurrentIndex(0);
    Marca(*w, ITEM_CADASTRO);

    // Counts how often the checks in the action ran. Without the later test for 1, a run that
    // never reached them would pass unnoticed.
    int vistas = 0;
    tela_.acao = [&] {
        // Waits until the engine is running and the window has hidden its generate button.
        // isVisibleTo(w) asks about the button relative to w, so it does not depend on the main
        // window being shown.
        if (!w->Motor().EmAndamento() || w->btngerar->isVisibleTo(w) || vistas > 0) return;
        // Raised before the checks: if one of the attempts below lets events run, the nested call
        // finds 1 and returns at once.
        ++vistas;
        EXPECT_FALSE(w->BtnCancelar->isHidden());
        EXPECT_FALSE(w->COMBOTIPO->isEnabled());
        EXPECT_FALSE(w->RzMes->isEnabled());
        EXPECT_FALSE(w->RzCheckList1->isEnabled());
        EXPECT_FALSE(btnPlanejamento->isEnabled());
        EXPECT_FALSE(btnConfig->isEnabled());
        // Neither another working window, nor the main window's "Sair", nor closing either window.
        EXPECT_EQ(principal.ABRE_FORMULARIO("Config. Iniciais"), w);
        principal.BTNSAIRClick();
        EXPECT_EQ(principal.FormularioAtivo(), w);
        // close() returns false when the window refuses the close event.
        EXPECT_FALSE(w->close());
        EXPECT_FALSE(principal.close());
    };
    // The click returns only after the run has ended, so what follows sees the final state.
    w->btngerar->click();
    tela_.acao = nullptr;
    EXPECT_EQ(vistas, 1);
    EXPECT_TRUE(std::filesystem::exists(inst_->Saida() + "AUDESP_CADASTRO_PLANEJAMENTO_INICIAL.XML"));
    EXPECT_FALSE(w->btngerar->isHidden());
    EXPECT_TRUE(w->BtnCancelar->isHidden());
    EXPECT_TRUE(w->COMBOTIPO->isEnabled());
    EXPECT_TRUE(w->RzCheckList1->isEnabled());
    EXPECT_TRUE(btnPlanejamento->isEnabled());

    // "Cancela&r" while the programs are written: no file, the cancel message, the window ready again.
    std::filesystem::remove(inst_->Saida() + "AUDESP_CADASTRO_PLANEJAMENTO_INICIAL.XML");
    // Drops the first run's messages, so the last one read below belongs to the cancelled run.
    tela_.shown.clear();
    tela_.acao = [&] {
        // With three rows listed the run is at "Programa", the third of the four sections. The
        // visible cancel button limits the click to a run in progress.
        if (w->Log->lstArqs->topLevelItemCount() == 3 && !w->BtnCancelar->isHidden()) w->BtnCancelar->click();
    };
    // The type and the marks are still those of the first run; nothing sets them again.
    w->btngerar->click();
    tela_.acao = nullptr;
    // The file was removed before this run, so its absence shows that the cancelled run left none.
    EXPECT_FALSE(std::filesystem::exists(inst_->Saida() + "AUDESP_CADASTRO_PLANEJAMENTO_INICIAL.XML"));
    ASSERT_FALSE(tela_.shown.empty());
    EXPECT_EQ(tela_.Last().text, "Operação Cancelada pelo Usuário!");
    EXPECT_FALSE(w->btngerar->isHidden());
    EXPECT_TRUE(w->BtnCancelar->isHidden());

    // Once the run has ended the window gives way.
    EXPECT_NE(dynamic_cast<Tfrmpath*>(principal.ABRE_FORMULARIO("Config. Iniciais")), nullptr);
}

}  // namespace
