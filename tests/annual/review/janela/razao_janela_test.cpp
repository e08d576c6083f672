// The ledger window and its chart search driven as the user does; the keys the code fields take; the
// preview's zoom.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QTimer>
#include <cstdlib>
#include <functional>
#include <memory>

#include "annual/review/qt/TFrmRazao.h"
#include "annual/review/qt/Teclas.h"
#include "annual/review/qt/TfrmBalanceteAUDESP.h"
#include "annual/review/qt/Tfrmlocalizabalco.h"
#include "common/Funcoes.h"
#include "database/TDM.h"
#include "dialogs/TFrmPesquisa.h"
#include "dialogs/TGrade.h"
#include "fixtures/AplicacaoQt.h"
#include "fixtures/FixtureDb.h"
#include "platform/report/qt/ReportPrinter.h"
#include "platform/ui/UserInterface.h"

namespace {

// Qt needs a QApplication before the first widget is built, so each test reaches this through
// SetUp or calls it itself.
void Aplicacao() { fixtures::App("revisao_window_tests"); }

std::string T(const QString& s) { return s.toStdString(); }

// Types a key into a widget as the keyboard does.
void Tecla(QWidget* w, int tecla, const QString& texto = {}, Qt::KeyboardModifiers mod = Qt::NoModifier) {
    // Only the press is sent, with no release. sendEvent delivers it before returning, so a check
    // on the next line already sees what the field did with the key.
    QKeyEvent e(QEvent::KeyPress, tecla, mod, texto);
    QApplication::sendEvent(w, &e);
}
// Lower-case letters are moved onto Qt's key codes, so 'x' becomes Key_A + 23, which is Key_X.
// Digits and punctuation have a key code equal to their character, so '2' is Key_2 and ',' is
// Key_Comma. Texts passed here keep to those characters.
void Digita(QWidget* w, const QString& texto) {
    for (QChar c : texto)
        Tecla(w, c.unicode() >= 'a' ? Qt::Key_A + (c.unicode() - 'a') : c.unicode(), QString(c));
}

// Runs `passo` inside the next modal dialog's event loop.
template <class D>
void NoProximoModal(std::function<void(D*)> passo) {
    // Must be called before the call that opens the dialog, because that call blocks until the
    // dialog is answered. The zero timer then fires on the first turn of the dialog's own loop.
    // `passo` has to close the dialog, or the blocked call never returns; that is also why a step
    // may capture the test's locals by reference.
    QTimer::singleShot(0, [passo] {
        // With no modal window open, or one of another class, the cast gives null and the
        // assertion reports it instead of running the step.
        auto* d = dynamic_cast<D*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        passo(d);
    });
}

// The amounts are picked so that each view of the cash account 111110101 differs: 100 - 30 + 10 =
// 80 over every entity, 70 for entity 1 and 10 for entity 2. Entity 2's entries use application
// 220/0001 and entity 1's use 110/0000, so a filter on one also tells the entities apart.
const char* kDados = R"(
    INSERT INTO CADCLI (CLNT1, ENDERE, EST, MEXER, EMPRESA) VALUES ('PREFEITURA DE TESTE', 'RUA UM', 'SP', 2011, 1);
    INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP) VALUES (1, 'PREFEITURA', 100);
    INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP) VALUES (2, 'CAMARA', 200);
    INSERT INTO CONPLA_TCE (BALCO, TITCO, D_C, TIPO, GRUPO, ESPECIFIC, USUARIO, FUNCAO)
      VALUES ('111110000', 'CAIXA', NULL, 'S', 'F', NULL, NULL, 'Os caixas da prefeitura');
    INSERT INTO CONPLA_TCE (BALCO, TITCO, D_C, TIPO, GRUPO, ESPECIFIC, USUARIO, FUNCAO)
      VALUES ('111110101', 'CAIXA CENTRAL', 'D', 'A', 'F', NULL, NULL, NULL);
    INSERT INTO CONPLA_TCE (BALCO, TITCO, D_C, TIPO, GRUPO, ESPECIFIC, USUARIO, FUNCAO)
      VALUES ('211110101', 'FORNECEDORES', 'C', 'A', 'P', '(16)', 'ANA', NULL);
    INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE, DISCRI, VINGRUPO, VINCODIGO)
      VALUES (1, 1, '111110101', '2011-01-01', 100, 0, 1, 'ABERTURA', '110', '0000');
    INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE, DISCRI, VINGRUPO, VINCODIGO)
      VALUES (2, 1, '111110101', '2011-02-03', 0, 30, 4, 'PAGAMENTO', '110', '0000');
    INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE, DISCRI, VINGRUPO, VINCODIGO)
      VALUES (3, 2, '111110101', '2011-02-01', 10, 0, 4, 'RECEBIMENTO CAMARA', '220', '0001');
    INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE, DISCRI)
      VALUES (4, 2, '211110101', '2011-02-01', 0, 10, 4, 'FORNECEDOR');
    INSERT INTO VINGRUPO (VINGRUPO, VINGRUPONOME) VALUES ('110', 'GERAL');
    INSERT INTO VINGRUPO (VINGRUPO, VINGRUPONOME) VALUES ('220', 'SAUDE');
    INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME) VALUES ('110', '0000', 'TESOURO');
    INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME) VALUES ('220', '0001', 'FUNDO');
    INSERT INTO GRUPO (CONTA) VALUES ('A');
    INSERT INTO PLANO_TCE (CONTA, ESPECIFIC) VALUES ('A', '(16)');
)";

// The database is built once for the suite and shared, and no test here runs a script on it, so
// the tests may run in any order. Each test gets its own messages and its own TDM. `tela` is
// declared before `dm` so that it outlives the TDM built with it.
class JanelaRazao : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        inst_ = new fixtures::Installation(2011);
        fb::Attachment att = inst_->Connect();
        fixtures::RunScript(att, kDados);
    }
    static void TearDownTestSuite() { delete inst_; }
    void SetUp() override {
        Aplicacao();
        dm = std::make_unique<TDM>(inst_->ExeFolder(), tela);
    }
    // The accounts the search lists, in order.
    static std::string Contas(Tfrmlocalizabalco& p) {
        // Column 0 holds the account code. The codes are joined by one space, so an empty grid
        // gives an empty string and one comparison checks both the content and the order.
        std::string r;
        for (int i = 0; i < p.gridpesquisa->rowCount(); ++i)
            r += (r.empty() ? "" : " ") + T(p.gridpesquisa->item(i, 0)->text());
        return r;
    }
    // Every cell of a report, one band a line.
    static std::string Texto(const report::Report& r) {
        // Each cell is closed by a bar, so a search for "PAGAMENTO|" needs the cell to end there
        // and "70.00|D|" needs the two cells side by side.
        std::string t;
        for (auto& n : r.notes) t += n + "\n";
        for (auto& b : r.bands) {
            for (auto& c : b.cells) t += c + "|";
            t += "\n";
        }
        return t;
    }
    // Searches every message held, not just the last one, and compares the whole text.
    bool Mostrou(const std::string& texto) {
        for (auto& m : tela.shown)
            if (m.text == texto) return true;
        return false;
    }

    static fixtures::Installation* inst_;
    ui::ScriptedUi tela;
    std::unique_ptr<TDM> dm;
};
fixtures::Installation* JanelaRazao::inst_;

TEST_F(JanelaRazao, PesquisaDoPlanoPorCodigoTituloSistemaEEntidade) {
    Tfrmlocalizabalco p(*dm);
    p.show();
    EXPECT_EQ(T(p.windowTitle()), "Pesquisar Conta do Plano");
    EXPECT_EQ(Contas(p), "111110000 111110101 211110101");
    EXPECT_EQ(p.cbsistema->count(), 3);  // the empty choice, F and P
    // Index 0 is the empty choice, so the one detail in use sits at 1. The steps below rely on
    // this when they select index 1 to filter and index 0 to stop filtering.
    EXPECT_EQ(p.dbcorrente->findText("(16)"), 1);
    // The title account in red; the journal balance of every entity; what the account is for.
    EXPECT_EQ(p.gridpesquisa->item(0, 2)->foreground().color(), QColor(Qt::red));
    // 100 - 30 from entity 1 plus 10 from entity 2.
    EXPECT_EQ(T(p.gridpesquisa->item(1, 6)->text()), "80.00");
    // No row has been chosen yet, so the memo shows the text of the first account, the only one
    // with FUNCAO filled.
    EXPECT_EQ(T(p.DBMemo1->toPlainText()), "Os caixas da prefeitura");

    // A code typed: the title is cleared and the accounts beginning with the code remain; letters never
    // reach the field.
    p.Editnome->setText("FORN");
    // The cursor is put at the start so that the typed 2 becomes the first digit of the code. The
    // x before it must be dropped, as the list below is that of the code 2 alone.
    p.editcodigo->setFocus();
    p.editcodigo->setCursorPosition(0);
    Digita(p.editcodigo, "x2");
    EXPECT_EQ(p.Editnome->text(), "");
    EXPECT_EQ(Contas(p), "211110101");
    // The title search clears the code; the system keeps the accounts without one.
    Digita(p.Editnome, "caixa");
    // Only the digits are compared, so any other character the empty field may display does not
    // matter.
    EXPECT_EQ(SO_NUMEROS(T(p.editcodigo->text())), "");
    // The title was typed in lower case and still finds CAIXA and CAIXA CENTRAL.
    EXPECT_EQ(Contas(p), "111110000 111110101");
    p.Editnome->clear();
    // The index is set and then the handler is called by the test, so the result does not rest on
    // which combo signal the window listens to. The title was cleared first, otherwise "caixa"
    // would still narrow the list.
    p.cbsistema->setCurrentIndex(p.cbsistema->findText("P"));
    p.cbsistemaChange();
    EXPECT_EQ(Contas(p), "211110101");
    p.cbsistema->setCurrentIndex(0);
    p.dbcorrente->setCurrentIndex(1);
    p.dbcorrenteChange();
    EXPECT_EQ(Contas(p), "211110101");
    p.dbcorrente->setCurrentIndex(0);
    p.dbcorrenteChange();
    EXPECT_EQ(Contas(p), "111110000 111110101 211110101");
    // Only 211110101 has a USUARIO. The box is cleared again afterwards because the entity check
    // below reads rows 1 and 2 of the full list.
    p.chusuario->setChecked(true);
    p.chusuarioClick();
    EXPECT_EQ(Contas(p), "211110101");
    p.chusuario->setChecked(false);
    p.chusuarioClick();

    // The balances of one entity.
    p.editempresa->setText("2");
    p.editempresaExit();
    EXPECT_EQ(T(p.LABELEMPRESA->text()), "CAMARA");
    // Entity 2 has a debit of 10 on cash and a credit of 10 on suppliers. The balance is debits
    // less credits whatever the nature of the account, hence the minus sign on the next line.
    EXPECT_EQ(T(p.gridpesquisa->item(1, 6)->text()), "10.00");
    EXPECT_EQ(T(p.gridpesquisa->item(2, 6)->text()), "-10.00");

    // Enter in the grid takes the current account.
    p.gridpesquisa->setCurrentCell(1, 0);
    // The dialog was opened with show() and not run modally, so its answer is read from result()
    // after the key.
    Tecla(p.gridpesquisa, Qt::Key_Return);
    EXPECT_EQ(p.result(), QDialog::Accepted);
    EXPECT_EQ(p.balco(), "111110101");
}

TEST_F(JanelaRazao, ContaDoRazaoConferidaEEscolhidaNaPesquisa) {
    TFrmRazao r(*dm);
    r.show();
    EXPECT_EQ(T(r.windowTitle()), "Impressão da Razão Patrimonial");
    // A title account: the user is told and picks an analytic account in the chart search.
    r.PoeConta("111110000");
    NoProximoModal<Tfrmlocalizabalco>([](Tfrmlocalizabalco* p) {
        p->gridpesquisa->setCurrentCell(1, 0);
        p->btnok->click();
    });
    // Blocks inside the search until the step queued above presses its OK button, then puts the
    // chosen account in the field.
    r.dbbalcoExit();
    EXPECT_TRUE(Mostrou("Selecione uma conta, esse código é de um titulo!"));
    EXPECT_EQ(r.Conta(), "111110101");
    EXPECT_EQ(T(r.Titco->text()), "CAIXA CENTRAL");

    // A code not in the chart opens the search; cancelling it leaves the field as typed.
    r.PoeConta("999");
    NoProximoModal<Tfrmlocalizabalco>([](Tfrmlocalizabalco* p) { p->btncancel->click(); });
    r.dbbalcoExit();
    EXPECT_EQ(r.Conta(), "999");
    // No step is queued for this exit: a known analytic account must fill in the title without
    // opening the search. A dialog opened here would wait for an answer that never comes.
    r.PoeConta("211110101");
    r.dbbalcoExit();
    EXPECT_EQ(T(r.Titco->text()), "FORNECEDORES");

    // A chart search already open is the one the button shows, still with the balances of the entity chosen
    // in it; it is freed once answered.
    QPointer<Tfrmlocalizabalco> aberta = new Tfrmlocalizabalco(*dm);
    // The plain address is kept because the QPointer is already null when the two are compared. It
    // is only compared, never followed.
    const Tfrmlocalizabalco* esperada = aberta.data();
    aberta->editempresa->setText("2");
    aberta->editempresaExit();
    const Tfrmlocalizabalco* mostrada = nullptr;
    std::string saldo;
    // Everything to be checked is copied out of the dialog while it is alive, since it no longer
    // exists once btnconsultaClick returns.
    NoProximoModal<Tfrmlocalizabalco>([&](Tfrmlocalizabalco* p) {
        mostrada = p;
        saldo = T(p->gridpesquisa->item(1, 6)->text());
        p->gridpesquisa->setCurrentCell(1, 0);
        p->btnok->click();
    });
    r.btnconsultaClick();
    EXPECT_EQ(mostrada, esperada);
    EXPECT_EQ(saldo, "10.00");  // the cash of entity 2, not the 80.00 of every entity
    EXPECT_EQ(r.Conta(), "111110101");
    EXPECT_TRUE(aberta.isNull());
    // Without one open, a new search is made, with the balances of every entity, and freed in turn.
    NoProximoModal<Tfrmlocalizabalco>([&](Tfrmlocalizabalco* p) {
        saldo = T(p->gridpesquisa->item(1, 6)->text());
        p->btncancel->click();
    });
    r.btnconsultaClick();
    EXPECT_EQ(saldo, "80.00");
    int restantes = 0;
    // allWidgets also returns hidden widgets, so a search that was closed but not freed would
    // still be counted.
    for (QWidget* w : QApplication::allWidgets()) restantes += w->objectName() == "frmlocalizabalco";
    EXPECT_EQ(restantes, 0);
}

TEST_F(JanelaRazao, VinculosEEntidadeConferidos) {
    TFrmRazao r(*dm);
    r.show();
    // The field takes the beginning of a group: 2 finds 220, SAUDE.
    r.edVingrupo->setText("2");
    r.edVingrupoExit();
    EXPECT_EQ(T(r.LGRUPO->text()), "SAUDE");
    // The code is also matched by its beginning, but within the group. Both 0000 and 0001 start
    // with 0, and group 220 has only 0001, FUNDO.
    r.edVinCodigo->setText("0");
    r.edVinCodigoExit();
    EXPECT_EQ(T(r.LCODIGO->text()), "FUNDO");
    // An unknown group: the message and the look-up of application codes, which fills both fields.
    r.edVingrupo->setText("3");
    NoProximoModal<TFrmPesquisaVinculo>([](TFrmPesquisaVinculo* v) {
        // The first row is application 110/0000, so accepting it replaces the 3 that was typed and
        // fills the code as well.
        v->Cds.First();
        v->BtnOk->click();
    });
    r.edVingrupoExit();
    EXPECT_EQ(tela.Last().text, "Não existem vinculos iniciando com 3");
    EXPECT_EQ(T(r.edVingrupo->text()), "110");
    EXPECT_EQ(T(r.edVinCodigo->text()), "0000");
    EXPECT_EQ(T(r.LCODIGO->text()), "TESOURO");
    // The group is now 110, whose only code is 0000, so nothing starts with 9. Cancelling the
    // look-up must also clear the name TESOURO left by the previous answer.
    r.edVinCodigo->setText("9");
    NoProximoModal<TFrmPesquisaVinculo>([](TFrmPesquisaVinculo* v) { v->BtnCancela->click(); });
    r.edVinCodigoExit();
    EXPECT_EQ(tela.Last().text,
              "Não existem vinculos iniciando com grupo \"110\" and subgrupo iniciando com \"9\"");
    EXPECT_EQ(T(r.LCODIGO->text()), "");

    r.editempresa->setText("2");
    r.editempresaExit();
    EXPECT_EQ(T(r.LABELEMPRESA->text()), "CAMARA");
    // There is no entity 7. After the cancel the label must be empty, or CAMARA would stand beside
    // a number that is not its own.
    r.editempresa->setText("7");
    NoProximoModal<TFrmPesquisaEmpresa>([](TFrmPesquisaEmpresa* e) { e->BtnCancela->click(); });
    r.editempresaExit();
    EXPECT_EQ(T(r.LABELEMPRESA->text()), "");
}

TEST_F(JanelaRazao, OkImprimeORazaoEscolhido) {
    TFrmRazao r(*dm);
    std::vector<report::Report> impressos;
    // Takes the place of the printing. The reports are copied, so they can be examined after the
    // button's handler has returned.
    r.IMPRIME = [&](const report::Report& rel) { impressos.push_back(rel); };
    r.PoeConta("111110101");
    r.de->setText("01/02/2011");
    r.ate->setText("28/02/2011");
    r.edVingrupo->setText("110");
    // The exit handlers are called as if the user had left the fields; the names GERAL and TESOURO
    // are expected in the report's heading.
    r.edVingrupoExit();
    r.edVinCodigo->setText("0000");
    r.edVinCodigoExit();
    r.btnokClick();
    ASSERT_EQ(impressos.size(), 1u);
    // The opening debit of 100 comes before 1 February, so it is the previous balance, 100.00 D.
    // The payment of 30 on 3 February then leaves 70.00 D.
    std::string t = Texto(impressos[0]);
    EXPECT_EQ(impressos[0].zoom, 80);
    // Entity 1's entries of application 110/0000 only; the opening of 1 January is the previous balance.
    for (const char* s : {"Vingrupo: GERAL  Vincodigo: TESOURO", "100.00|D|", "PAGAMENTO|", "70.00|D|"})
        EXPECT_NE(t.find(s), std::string::npos) << s << "\n" << t;
    EXPECT_EQ(t.find("CAMARA"), std::string::npos) << t;

    // A date that does not exist prints nothing; a date left blank is no date.
    r.ate->setText("31/02/2011");
    r.btnokClick();
    EXPECT_EQ(tela.Last().text, "Data inválida: 31/02/2011");
    EXPECT_EQ(impressos.size(), 1u);
    r.ate->setText("");
    // This is a date field whose mask was left unfilled, slashes included. It has to count as no
    // date, just like the empty text of the other field.
    r.de->setText("  /  /    ");
    r.btnokClick();
    ASSERT_EQ(impressos.size(), 2u);
    // With no start date the opening is an entry of the period and is listed under its own
    // description, instead of being folded into the previous balance.
    EXPECT_NE(Texto(impressos[1]).find("ABERTURA|"), std::string::npos);
}

TEST(TeclasNumericas, SoDigitosEVirgulaChegamAoCampo) {
    Aplicacao();  // the platform's key bindings say which keys paste
    using revisao_qt::Tecla;
    // `setas` says whether the up and down arrows move between fields, and `colar` whether the
    // field accepts a paste.
    struct Caso {
        int tecla;
        const char* texto;
        Qt::KeyboardModifiers mod;
        bool setas, colar;
        Tecla esperada;
    };
    // A key is judged by what it does as well as by its text. Backspace and Left pass though
    // neither is a digit; the comma passes and the period does not. Down means Proximo with
    // `setas` on and is left to the widget with it off. Ctrl+V carries the control character 0x16
    // and passes only where pasting is allowed, while Ctrl+C is dropped even there.
    const std::vector<Caso> casos = {
        {Qt::Key_5, "5", Qt::NoModifier, true, true, Tecla::Passa},
        {Qt::Key_Comma, ",", Qt::NoModifier, true, true, Tecla::Passa},
        {Qt::Key_A, "a", Qt::NoModifier, true, true, Tecla::Descarta},
        {Qt::Key_Period, ".", Qt::NoModifier, true, true, Tecla::Descarta},
        {Qt::Key_Space, " ", Qt::NoModifier, true, true, Tecla::Descarta},
        {Qt::Key_Backspace, "\b", Qt::NoModifier, true, true, Tecla::Passa},
        {Qt::Key_Left, "", Qt::NoModifier, true, true, Tecla::Passa},
        {Qt::Key_Return, "\r", Qt::NoModifier, true, true, Tecla::Enter},
        {Qt::Key_Down, "", Qt::NoModifier, true, true, Tecla::Proximo},
        {Qt::Key_Up, "", Qt::NoModifier, true, true, Tecla::Anterior},
        {Qt::Key_Down, "", Qt::NoModifier, false, false, Tecla::Passa},
        {Qt::Key_V, "\x16", Qt::ControlModifier, true, true, Tecla::Passa},
        {Qt::Key_V, "\x16", Qt::ControlModifier, false, false, Tecla::Descarta},
        {Qt::Key_C, "\x03", Qt::ControlModifier, true, true, Tecla::Descarta},
    };
    for (const Caso& c : casos) {
        QKeyEvent e(QEvent::KeyPress, c.tecla, c.mod, QString::fromLatin1(c.texto));
        EXPECT_EQ(revisao_qt::ClassificaTecla(e, c.setas, c.colar), c.esperada) << c.tecla << " " << c.texto;
    }
}

TEST_F(JanelaRazao, CampoDeContaDaRevisaoFiltraTeclasEBuscaNoEnter) {
    TfrmBalanceteAUDESP w(*dm);
    w.show();
    // The letter and the period are dropped on the way in, which leaves "11,".
    Digita(w.Edit1, "1a1,.");
    EXPECT_EQ(T(w.Edit1->text()), "11,");
    // Messages shown while the window opened are removed, so the ones checked below come from the
    // Enter key. Last() is read only after the list is known not to be empty.
    tela.shown.clear();
    Tecla(w.Edit1, Qt::Key_Return, "\r");
    ASSERT_FALSE(tela.shown.empty());
    EXPECT_EQ(tela.Last().text, "Conta não localizada!");
}

TEST_F(JanelaRazao, PreviewAbreNoZoomPedido) {
    report::Report r;
    r.title = "TESTE";
    r.zoom = 80;
    r.maximized = true;
    double zoom = 0;
    bool maximizada = false;
    NoProximoModal<QPrintPreviewDialog>([&](QPrintPreviewDialog* d) {
        auto* p = d->findChild<QPrintPreviewWidget*>();
        ASSERT_NE(p, nullptr);
        // The report asks for 80 percent and Qt measures zoom as a factor, so 0.8 is expected.
        // `zoom` starts at 0 and would fail the check if the step had not run.
        zoom = p->zoomFactor();
        maximizada = d->windowState() & Qt::WindowMaximized;
        // Ends the modal loop without printing; Preview returns only after this.
        d->reject();
    });
    report::Preview(r, nullptr);
    EXPECT_DOUBLE_EQ(zoom, 0.8);
    EXPECT_TRUE(maximizada);

    // A report that asks for nothing keeps the preview's own fit.
    report::Report padrao;
    // Starts at the very value the check refuses, so a step that never ran cannot pass for a good
    // result.
    QPrintPreviewWidget::ZoomMode modo = QPrintPreviewWidget::CustomZoom;
    NoProximoModal<QPrintPreviewDialog>([&](QPrintPreviewDialog* d) {
        modo = d->findChild<QPrintPreviewWidget*>()->zoomMode();
        d->reject();
    });
    report::Preview(padrao, nullptr);
    EXPECT_NE(modo, QPrintPreviewWidget::CustomZoom);
}

}  // namespace

namespace {

// The payables flag that the isolated view's check sets drives the per-commitment check of a later joint view
// in the same window (the joint view does not compare the payables totals itself).
TEST(JanelaRevisaoRestos, ConjuntoUsaAConferenciaAnteriorDosRestos) {
    Aplicacao();
    fixtures::Installation inst(2011);
    {
        fb::Attachment att = inst.Connect();
        // The two sides disagree on purpose: DESPES has VADEM 50 and VAPAG 0 for commitment
        // 13/2010, while the accounts and the journal carry 30. Both the totals check and the
        // per-commitment check therefore have something to report.
        fixtures::RunScript(att, R"(
            INSERT INTO CADCLI (CLNT1, EST, MEXER, EMPRESA, ADP_TIPOBALANC) VALUES ('PREFEITURA', 'SP', 2011, 1, 'I');
            INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP, GERA_AUDESP) VALUES (1, 'PREFEITURA', 100, 'S');
            INSERT INTO CONPLA_TCE (BALCO, TITCO, D_C, TIPO, GRUPO) VALUES ('195110000', 'RP PROCESSADOS', 'D', 'A', 'C');
            INSERT INTO CONPLA_TCE (BALCO, TITCO, D_C, TIPO, GRUPO) VALUES ('295110000', 'RP A PAGAR', 'C', 'A', 'C');
            INSERT INTO CONPLA_TCE_MES VALUES (1, 1, '195110000', 30, 0, 0, 30);
            INSERT INTO CONPLA_TCE_MES VALUES (1, 1, '295110000', -30, 0, 0, -30);
            INSERT INTO DESDIS (EMPRESA, FICHA, RPROC, EXTRA) VALUES (1, 5, 'S', 'N');
            INSERT INTO DESPES (PKEMP, NEMPG, ANO_RESTO, FICHA, DATAE, VADEM, VAPAG) VALUES (1, '13', 2010, 5, '2010-06-01', 50, 0);
            INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE, NDOC, ANO_DOC)
              VALUES (1, 1, '195110000', '2011-01-01', 30, 0, 0, '13', 2010);
        )");
    }
    ui::ScriptedUi tela;
    TDM dm(inst.ExeFolder(), tela);
    TfrmBalanceteAUDESP w(dm);
    w.show();
    // The type comes first and its change handler runs at once. The month and the entity are
    // filled in afterwards, so nothing that handler does to those fields can undo them. Type 1 is
    // the joint view and 0 the isolated one.
    auto escolhe = [&](int tipo, const char* entidade) {
        w.COMBOTIPO->setCurrentIndex(tipo);
        w.COMBOTIPOChange();
        w.RzMes->setCurrentIndex(1);
        w.editempresa->setText(entidade);
    };
    auto memo = [&] { return T(w.Memo1->toPlainText()); };
    // The order of the three views is the point of the test. The first and the third have the same
    // inputs, and only the isolated view between them makes the commitment appear in the third.
    escolhe(1, "");
    w.btnvisualizarClick();
    EXPECT_EQ(memo().find("EMPENHO:"), std::string::npos) << memo();  // no comparison of the totals yet
    escolhe(0, "1");
    w.btnvisualizarClick();
    EXPECT_NE(memo().find("RESTOS A PAGAR PROCESSADOS ->ERRO NO SALDO FINAL"), std::string::npos) << memo();
    EXPECT_NE(memo().find("EMPENHO:13/2010"), std::string::npos) << memo();
    escolhe(1, "");
    w.btnvisualizarClick();
    // The totals error belongs to the isolated view. Its absence shows that the memo was refilled
    // and that the commitment found below is not text left from the view before.
    EXPECT_EQ(memo().find("ERRO NO SALDO FINAL"), std::string::npos) << memo();
    EXPECT_NE(memo().find("->RESTOS A PAGAR EMPENHO:13/2010"), std::string::npos) << memo();
}

}  // namespace
