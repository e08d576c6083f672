/*
 * Builds the trial-balance window in code and turns its choices of month, balance type and entity
 * into a revisao::Visao for viewing, checking and recomputing. A view passes ChecagensComuns, then
 * DecideGrupo, which sets the two group fields that Visao() copies; VISUALIZAR then fills linhas_
 * and totais_, and MostraLinhas draws them. The account search, the ledger and the printed balance
 * read linhas_ by index, so grid row i must stay linhas_[i]. A recalculation ends by running the
 * view again under PULA_MSG. Reports leave through IMPRIME, which the ledger window is given too.
 */
#include "annual/review/qt/TfrmBalanceteAUDESP.h"

#include <QBrush>
#include <QComboBox>
#include <QFont>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTableWidget>
#include <QVBoxLayout>

#include "annual/review/Razao.h"
#include "annual/review/qt/TFrmRazao.h"
#include "annual/review/qt/Teclas.h"
#include "database/TDM.h"
#include "dialogs/TFrmPesquisa.h"
#include "monthly/BalanceteAUDESP.h"
#include "platform/data/Values.h"
#include "platform/report/qt/ReportPrinter.h"
#include "platform/ui/UserInterface.h"

namespace {

// Both helpers convert as UTF-8, so text from the database and from the literals must be UTF-8 for
// the accents to survive the trip.
QString Q(const std::string& s) { return QString::fromStdString(s); }
std::string S(const QString& s) { return s.toStdString(); }

const char* kAtencao = "Atenção";

}  // namespace

// Widgets are created with a parent, which deletes them. dm is kept by reference and must outlive
// the window.
TfrmBalanceteAUDESP::TfrmBalanceteAUDESP(TDM& dm, QWidget* pai)
    : QWidget(pai), dm_(dm), revisao_(dm), checagem_(dm) {
    // Only a default: it is looked up at the moment of printing, so whoever creates the window can
    // put another destination here afterwards.
    IMPRIME = [this](const report::Report& r) { report::Preview(r, this); };
    auto* raiz = new QVBoxLayout(this);
    raiz->addWidget(new QLabel("Balancete das contas ", this));

    auto* topo = new QGridLayout;
    raiz->addLayout(topo);
    topo->addWidget(new QLabel("Mês de Referência", this), 0, 0);
    RzMes = new QComboBox(this);
    // The position in this list is the month number used by the view, the check and the
    // calculation: "Saldo Abertura" is 0, "Março" 3, the two closing entries 13 and 14. Reordering
    // or inserting items changes which month is read and computed.
    RzMes->addItems({"Saldo Abertura", "Janeiro", "Fevereiro", "Março", "Abril", "Maio", "Junho", "Julho",
                     "Agosto", "Setembro", "Outubro", "Novembro", "Dezembro",
                     "13º Mês - Encerramento Parcial", "14º Mês - Encerramento Final"});
    RzMes->setMaxVisibleItems(15);
    // An index of -1 stands for nothing chosen yet; ChecagensComuns tests for it before any view
    // or calculation.
    RzMes->setCurrentIndex(-1);
    topo->addWidget(RzMes, 1, 0);
    topo->addWidget(new QLabel("Tipo de Balancete Contábil", this), 0, 1);
    COMBOTIPO = new QComboBox(this);
    // The position is the balance type: 0 isolated, 1 joint, 2 consolidated. Only 0 works with the
    // entity field, and the code compares these numbers directly.
    COMBOTIPO->addItems({"BALANCETE-ISOLADO", "BALANCETE-CONJUNTO", "BALANCETE-CONSOLIDADO"});
    COMBOTIPO->setCurrentIndex(-1);
    topo->addWidget(COMBOTIPO, 1, 1);

    PAINELEMPRESA = new QFrame(this);
    auto* pe = new QHBoxLayout(PAINELEMPRESA);
    pe->addWidget(new QLabel(" Entidade ", PAINELEMPRESA));
    editempresa = new QLineEdit(PAINELEMPRESA);
    // The key filter installed further down also lets commas through, so this validator is what
    // keeps them out of the entity code, which is later converted to an integer.
    editempresa->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), editempresa));
    btnconsultaPre = new QPushButton("...", PAINELEMPRESA);
    btnconsultaPre->setToolTip("Consulta tabela de Vinculos");
    LABELEMPRESA = new QLabel("???", PAINELEMPRESA);
    pe->addWidget(editempresa);
    pe->addWidget(btnconsultaPre);
    pe->addWidget(LABELEMPRESA, 1);
    topo->addWidget(PAINELEMPRESA, 1, 2);

    btnvisualizar = new QPushButton("Visualizar", this);
    btnrecalcular = new QPushButton("Recalcular", this);
    btnerros = new QPushButton("Inconsistências", this);
    topo->addWidget(btnvisualizar, 1, 3);
    topo->addWidget(btnrecalcular, 1, 4);
    topo->addWidget(btnerros, 1, 5);

    auto* loc = new QHBoxLayout;
    raiz->addLayout(loc);
    loc->addWidget(new QLabel("Localizar Conta", this));
    Edit1 = new QLineEdit(this);
    // Commas are accepted here, unlike in the entity field. btnloccontaClick compares the text as
    // typed, apart from outer spaces, with the account codes.
    Edit1->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9,]*"), Edit1));
    btnlocconta = new QPushButton("...", this);
    btnlocconta->setToolTip("Consulta tabela de Vinculos");
    loc->addWidget(Edit1);
    loc->addWidget(btnlocconta);
    loc->addStretch();

    // The eleven columns must keep the order of the cell list in MostraLinhas, which also
    // right-aligns columns 5 to 8 by number.
    DBGrid1 = new QTableWidget(0, 11, this);
    DBGrid1->setHorizontalHeaderLabels(
        {"CONTA", "UG", "TP", "TITCO", "GR", "SALDO_INICIAL", "DEBIT", "CREDI", "SALDO_FINAL", "D_C", "CC"});
    // The grid is a picture of linhas_: nothing typed into a cell would get back to it, so editing
    // is off.
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    {
        // The selected row in light orange with black text.
        QPalette p = DBGrid1->palette();
        p.setColor(QPalette::Highlight, QColor(247, 222, 156));
        p.setColor(QPalette::HighlightedText, Qt::black);
        DBGrid1->setPalette(p);
    }
    DBGrid1->setToolTip("Clique 2 vezes sobre a conta para visualizar os lançamentos do periodo !");
    raiz->addWidget(DBGrid1, 1);

    auto* tot = new QHBoxLayout;
    raiz->addLayout(tot);
    DBText4 = new QLabel(this);
    DBText2 = new QLabel(this);
    DBText1 = new QLabel(this);
    DBText3 = new QLabel(this);
    tot->addStretch();
    // The order on screen is initial balance, debits, credits, final balance, the same as the
    // amount columns above; the numbers in the label names do not follow it.
    for (QLabel* l : {DBText4, DBText2, DBText1, DBText3}) {
        l->setAlignment(Qt::AlignRight);
        tot->addWidget(l);
    }

    auto* leg = new QHBoxLayout;
    raiz->addLayout(leg);
    auto* quadrado = new QFrame(this);
    quadrado->setFixedSize(14, 14);
    quadrado->setStyleSheet("background: red");
    leg->addWidget(quadrado);
    leg->addWidget(new QLabel(
        "(Contas em vermelho)->Saldos finais invertidos em relação a sua natureza.\n"
        " Merecem uma análise mais detalhada. Pois podem conter erros na abertura ou nos lançamentos "
        "mensais.\n"
        "Clique 2 vezes na linha em vermelho para visualizar os lançamentos do periodo e analise-os!",
        this));
    BitBtn3 = new QPushButton("Imprimir", this);
    btncancel = new QPushButton("Fechar", this);
    leg->addWidget(BitBtn3);
    leg->addWidget(btncancel);

    Perros = new QFrame(this);
    Perros->setFrameShape(QFrame::Box);
    auto* pp = new QVBoxLayout(Perros);
    pp->addWidget(new QLabel("Inconsistências entre as contas", Perros));
    Memo1 = new QPlainTextEdit(Perros);
    Memo1->setReadOnly(true);
    // Without wrapping, each message keeps to one line and long ones scroll sideways.
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    pp->addWidget(Memo1, 1);
    auto* pb = new QHBoxLayout;
    pp->addLayout(pb);
    BitBtn1 = new QPushButton("Imprimir", Perros);
    BitBtn2 = new QPushButton("Fechar", Perros);
    pb->addWidget(BitBtn1);
    pb->addWidget(BitBtn2);
    raiz->addWidget(Perros, 1);
    Perros->hide();

    // activated fires only when the user picks an item, not on setCurrentIndex. Code that sets a
    // combo itself has to call the handler, as RzMesChange does.
    connect(RzMes, &QComboBox::activated, this, [this] { RzMesChange(); });
    connect(COMBOTIPO, &QComboBox::activated, this, [this] { COMBOTIPOChange(); });
    // The key filter consumes Enter before the field sees it and moves the focus on; it is the
    // loss of focus that then sets off the entity lookup.
    connect(editempresa, &QLineEdit::editingFinished, this, [this] { editempresaExit2(); });
    connect(btnconsultaPre, &QPushButton::clicked, this, [this] { btnconsultaPreClick2(); });
    connect(btnvisualizar, &QPushButton::clicked, this, [this] { btnvisualizarClick(); });
    connect(btnrecalcular, &QPushButton::clicked, this, [this] { btnrecalcularClick(); });
    connect(btnerros, &QPushButton::clicked, this, [this] { btnerrosClick(); });
    connect(btnlocconta, &QPushButton::clicked, this, [this] { btnloccontaClick(); });
    // Only digits and commas reach the account field; Enter searches, the arrows move between the controls.
    new revisao_qt::FiltroNumerico(Edit1, true, true, [this] { btnloccontaClick(); });
    // Enter and the arrows move through the entity field as through the other controls.
    new revisao_qt::FiltroNumerico(editempresa, true, true);
    // The clicked cell is not passed on: the first click of the pair has already made its row the
    // current one, and the handler reads that.
    connect(DBGrid1, &QTableWidget::cellDoubleClicked, this, [this] { DBGrid1DblClick(); });
    connect(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
    // Closing a widget hides it without deleting it unless it is told otherwise. The panel is
    // hidden first so that it is not still open when the window is shown again.
    connect(btncancel, &QPushButton::clicked, this, [this] {
        Perros->hide();
        close();
    });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { Perros->hide(); });
}

// Runs at each showing, not just the first. With a joint or consolidated balance and a month from
// 1 up, the view is reloaded at once; an isolated balance or the opening month waits for the
// button. So "Março" with type 1 reloads, and "Março" with type 0 does not.
void TfrmBalanceteAUDESP::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    PULA_MSG = false;
    COMBOTIPOChange();
    if (RzMes->currentIndex() >= 1 && (COMBOTIPO->currentIndex() == 1 || COMBOTIPO->currentIndex() == 2))
        btnvisualizarClick();
}

// A snapshot of the current choices plus the group answer. DecideGrupo has to run before it when
// the entity may have changed, since the last two values come from fields and not from the screen.
// An unchosen combo goes through as -1.
revisao::Visao TfrmBalanceteAUDESP::Visao() const {
    return {RzMes->currentIndex(), COMBOTIPO->currentIndex(), S(editempresa->text().trimmed()),
            CALCULA_MESMO_CODAUDESP, CODAUDESP};
}

// Applies the balance type to the window. The entity belongs to type 0 only, so for the others its
// panel is hidden and its code cleared, and later steps then receive an empty entity. The
// recalculation button is touched only when ESTADO_SP() holds and a type is chosen.
void TfrmBalanceteAUDESP::COMBOTIPOChange() {
    int t = COMBOTIPO->currentIndex();
    PAINELEMPRESA->setVisible(t == 0);
    if (t != 0) editempresa->clear();
    if (t < 0 || !dm_.ESTADO_SP()) return;
    if (t == 0) {
        // Provisional: editempresaExit2 decides again, and may disable the button, once the entity
        // is known.
        btnrecalcular->setEnabled(true);
    } else {
        btnrecalcular->setEnabled(false);
        dm_.UI().Box(
            kAtencao,
            "O botão recalcular será desabilitado, pois, os valores serão calculados sobre a importação do "
            "balancete individual de cada entidade!!!",
            ui::Icon::Warning);
    }
}

// Gives defaults to a user who picks the month first: isolated balance and the client's own
// entity. Once a type is chosen, a change of month does nothing here and the grid keeps its rows
// until the next view.
void TfrmBalanceteAUDESP::RzMesChange() {
    if (COMBOTIPO->currentIndex() >= 0) return;
    COMBOTIPO->setCurrentIndex(0);
    dm_.CdsCliente.Close();
    dm_.CdsCliente.Open();
    COMBOTIPOChange();
    editempresa->setText(Q(dm_.CdsCliente["EMPRESA"].AsString()));
    // setText does not emit editingFinished, so the lookup is called by hand to fill in the name
    // and settle the recalculation button.
    editempresaExit2();
}

// Looks up the typed entity. A blank code just clears the name, and an unknown one opens the
// search dialog and returns to the field. A known one shows its name and then decides whether it
// may be recalculated here.
void TfrmBalanceteAUDESP::editempresaExit2() {
    std::string e = S(editempresa->text().trimmed());
    if (e.empty()) {
        LABELEMPRESA->clear();
        return;
    }
    data::DataSet q("qrAtualiza", &dm_.Conexao);
    q.SetCommandText("SELECT NOME, GERA_AUDESP, CODAUDESP FROM TABEMPRESA WHERE EMPRESA = :E");
    q.SetParam("E", data::ToInteger(data::Value(e)));
    q.Open();
    if (q.Eof()) {
        LABELEMPRESA->clear();
        btnconsultaPreClick2();
        editempresa->setFocus();
        return;
    }
    LABELEMPRESA->setText(Q(q["NOME"].AsString()));
    dm_.QrCliente.Close();
    dm_.QrCliente.Open();
    if (dm_.ESTADO_SP()) {
        std::string propria = dm_.QrCliente["EMPRESA"].AsString();
        bool habilita = true;
        // The client's own entity, and entities whose GERA_AUDESP is not "S", keep the button. For
        // the rest, ADP_TIPOBALANC "G" disables it; otherwise both entities must share the same
        // CODAUDESP. If the client's entity has code 50, another one with 50 may be recalculated
        // and one with 51 may not.
        if (e != propria && q["GERA_AUDESP"].AsString() == "S") {
            if (dm_.QrCliente["ADP_TIPOBALANC"].AsString() == "G") {
                habilita = false;
            } else {
                data::DataSet p("qrAtualiza", &dm_.Conexao);
                p.SetCommandText("SELECT CODAUDESP FROM TABEMPRESA WHERE EMPRESA = :E");
                // A client without an entity code is searched for as 0, which keeps the parameter
                // numeric. If no row comes back, the Eof test below disables the button before any
                // field is read.
                p.SetParam("E", data::ToInteger(data::Value(propria.empty() ? std::string("0") : propria)));
                p.Open();
                habilita = !p.Eof() && p["CODAUDESP"].AsInteger() == q["CODAUDESP"].AsInteger();
            }
        }
        btnrecalcular->setEnabled(habilita);
        if (!habilita)
            dm_.UI().Box(
                kAtencao,
                "O botão recalcular será desabilitado, pois, os valores serão calculados sobre a importação "
                "do balancete individual de cada entidade!!!",
                ui::Icon::Warning);
    }
    // The early returns above come before this dataset is opened, so it is closed here for both
    // outcomes of the ESTADO_SP() test.
    dm_.QrCliente.Close();
}

// Copies the chosen entity only when the dialog was accepted with a record in its list; otherwise
// code and name stay as they were. The focus goes back to the field in both cases.
void TfrmBalanceteAUDESP::btnconsultaPreClick2() {
    TFrmPesquisaEmpresa pesquisa(dm_, this);
    if (pesquisa.exec() == QDialog::Accepted && pesquisa.Cds.Active() && !pesquisa.Cds.IsEmpty()) {
        editempresa->setText(Q(pesquisa.Cds["EMPRESA"].AsString()));
        LABELEMPRESA->setText(Q(pesquisa.Cds["NOME"].AsString()));
    }
    if (editempresa->isEnabled()) editempresa->setFocus();
}

// Stops at the first missing choice, in the order month, type, entity, and puts the focus on it.
// Callers must leave on false, or an index of -1 would reach the queries. The entity is required
// for type 0 only.
bool TfrmBalanceteAUDESP::ChecagensComuns() {
    if (RzMes->currentIndex() < 0) {
        dm_.UI().Box(kAtencao, "Especifique o Mês de Referência!", ui::Icon::Warning);
        RzMes->setFocus();
        return false;
    }
    if (COMBOTIPO->currentIndex() < 0) {
        dm_.UI().Box(kAtencao, "Especifique o tipo de balancete!", ui::Icon::Warning);
        COMBOTIPO->setFocus();
        return false;
    }
    if (COMBOTIPO->currentIndex() == 0 && editempresa->text().trimmed().isEmpty()) {
        dm_.UI().Box(kAtencao, "Especifique a Entidade Contabil!", ui::Icon::Warning);
        editempresa->setFocus();
        return false;
    }
    return true;
}

// Whether the view and the computation cover every entity with the chosen entity's AUDESP code.
bool TfrmBalanceteAUDESP::DecideGrupo(bool /*visualizar*/) {
    revisao::GrupoEntidade g =
        revisao_.GRUPO_ENTIDADE(COMBOTIPO->currentIndex(), S(editempresa->text().trimmed()));
    // Stored even when no question follows, because Visao() and the calculation carry the code
    // along with the flag.
    CODAUDESP = g.codaudesp;
    // With no group to offer, the flag is cleared without asking, so an answer given for an
    // earlier entity is not carried over to this one.
    if (!g.codigosIguais) {
        CALCULA_MESMO_CODAUDESP = false;
        return true;
    }
    // Yes and No are only carriers for the two relabelled buttons: Yes means the selected entity
    // alone, No means every entity with the same code. No is therefore not a refusal, and any
    // answer other than No leaves the group flag off.
    ui::Message m{
        ui::Kind::Box,
        "DIARIO TCE",
        "Desela Calcular os Balancetes..." + std::string(87, ' '),
        ui::Icon::Information,
        ui::Yes | ui::No,
        ui::Yes,
        {},
        {{ui::Yes, "&Apenas da Entidade Selecionada"}, {ui::No, "&Para as Entidades do Mesmo Cód.Audesp"}}};
    CALCULA_MESMO_CODAUDESP = dm_.UI().Show(m) == ui::No;
    return true;
}

// Loads and shows the chosen balance, then checks it. PULA_MSG is set while btnrecalcularClick
// calls this, since that method has already asked the group question and its answer must hold for
// both steps.
void TfrmBalanceteAUDESP::btnvisualizarClick() {
    if (!ChecagensComuns()) return;
    if (!PULA_MSG) DecideGrupo(true);
    // Taken after DecideGrupo, which sets the group fields copied into it.
    revisao::Visao v = Visao();
    // Passed to VISUALIZAR beside v and different from v.mes in one case only: an isolated balance
    // at the opening, where -1 selects the loaded XML instead of the current opening. "Março"
    // stays 3 whatever the type.
    int mes = v.mes;
    if (v.tipo == 0 && v.mes == 0) {
        switch (revisao_.MES_ABERTURA(v)) {
            case revisao::Abertura::Atual:
                mes = 0;
                break;
            case revisao::Abertura::XmlCarregado:
                mes = -1;
                break;
            case revisao::Abertura::Perguntar: {
                ui::Message m{ui::Kind::Box,
                              "BALANCETE",
                              "Visualizar a <Abertura atual> ou <XML carregado contendo o encerramento> ",
                              ui::Icon::Question,
                              ui::Yes | ui::No | ui::Cancel,
                              ui::Yes,
                              {},
                              {{ui::Yes, "&Abertura"}, {ui::No, "&XML"}, {ui::Cancel, "&Cancelar"}}};
                // Cancelling returns before linhas_ is replaced, so the balance already on screen
                // stays.
                ui::Button b = dm_.UI().Show(m);
                if (b == ui::Yes)
                    mes = 0;
                else if (b == ui::No)
                    mes = -1;
                else
                    return;
                break;
            }
        }
    }
    // carregado_ is set only after VISUALIZAR has returned, but also when it found no rows. The
    // grid is redrawn in that case too, so no rows of an earlier view remain.
    linhas_ = revisao_.VISUALIZAR(v, mes, totais_);
    mesVisto_ = mes;
    carregado_ = true;
    MostraLinhas();
    if (linhas_.empty()) {
        dm_.UI().Box(kAtencao, "Clique em recalcular! Pois nada foi encontrado para o mês escolhido!",
                     ui::Icon::Warning);
        return;
    }
    if (Inconsistencias()) {
        dm_.UI().Box(kAtencao, "Algumas inconsistências precisam ser corrigidas!", ui::Icon::Warning);
        Perros->show();
    }
}

// Runs the check for the current choices and replaces the panel's text with what it found. It does
// not open the panel: each caller decides that from the result.
bool TfrmBalanceteAUDESP::Inconsistencias() {
    std::vector<std::string> memo;
    // Captures memo by reference, so it shows the lines gathered up to the moment it is called,
    // whether the check returned or threw.
    auto mostra = [&] {
        QString texto;
        for (auto& l : memo) texto += Q(l) + "\n";
        Memo1->setPlainText(texto);
    };
    try {
        bool r = checagem_.INCONSISTENCIAS(Visao(), memo);
        mostra();
        return r;
    } catch (...) {
        mostra();  // what was found before the failure stays in the list
        throw;
    }
}

// Redraws the whole grid and the totals from linhas_ and totais_. Rows are added in list order and
// must not be sorted on their own, because btnloccontaClick and DBGrid1DblClick use the row number
// as an index into linhas_.
void TfrmBalanceteAUDESP::MostraLinhas() {
    // Going through zero rows deletes the old items before the new rows are made.
    DBGrid1->setRowCount(0);
    DBGrid1->setRowCount(static_cast<int>(linhas_.size()));
    for (int i = 0; i < static_cast<int>(linhas_.size()); ++i) {
        const auto& l = linhas_[size_t(i)];
        QStringList c = {Q(l.balco),
                         QString::number(l.ug),
                         Q(l.tipo),
                         Q(l.titco),
                         Q(l.grupo),
                         Q(revisao::Valor(l.saldoInicial)),
                         Q(revisao::Valor(l.debito)),
                         Q(revisao::Valor(l.credito)),
                         Q(revisao::Valor(l.saldoFinal)),
                         Q(l.dc),
                         Q(l.CC())};
        // Odd records (the first is 1) on grey-beige, even ones lighter; analytic rows in blue, synthetic
        // ones in bold; a balance against the nature on red.
        QBrush fundo(QColor::fromRgb(i % 2 == 0 ? 0xEFEFE6 : 0xF7F7EF));
        // An empty dc marks a synthetic account, here, in the bold test below and in
        // DBGrid1DblClick.
        QBrush texto(l.dc.empty() ? Qt::black : Qt::blue);
        // Comes after the normal colours on purpose of order: an inverted balance replaces both of
        // them, while a synthetic row still gets its bold type.
        if (l.Invertido()) {
            fundo = QBrush(Qt::red);
            texto = QBrush(Qt::white);
        }
        for (int j = 0; j < c.size(); ++j) {
            // setItem below hands the item over to the table, which deletes it.
            auto* it = new QTableWidgetItem(c[j]);
            it->setBackground(fundo);
            it->setForeground(texto);
            if (l.dc.empty()) {
                QFont f = it->font();
                f.setBold(true);
                it->setFont(f);
            }
            if (j >= 5 && j <= 8) it->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            DBGrid1->setItem(i, j, it);
        }
    }
    DBText1->setText(Q(revisao::Valor(totais_.credito)));
    DBText2->setText(Q(revisao::Valor(totais_.debito)));
    DBText3->setText(Q(revisao::Valor(totais_.saldoFinal)));
    DBText4->setText(Q(revisao::Valor(totais_.saldoInicial)));
}

// Recomputes the balance in a fixed order: choices checked, user asked, group decided, accounts
// verified, balance computed, view reloaded. Each of the first steps can end the run before
// anything is computed.
void TfrmBalanceteAUDESP::btnrecalcularClick() {
    if (!ChecagensComuns()) return;
    // No is the default button, so a stray Enter does not start a recalculation.
    if (dm_.UI().Box(
            kAtencao,
            "Recalcular " + S(COMBOTIPO->currentText()) + " Referente a " + S(RzMes->currentText()) + "?",
            ui::Icon::Question, ui::Yes | ui::No, ui::No) != ui::Yes)
        return;
    DecideGrupo(false);
    Memo1->clear();
    // Any line returned here ends the run: the lines go to the panel and the calculation is not
    // started.
    std::vector<std::string> semPlano = revisao_.CONTAS_SEM_PLANO(Visao());
    if (!semPlano.empty()) {
        QString texto;
        for (auto& l : semPlano) texto += Q(l) + "\n";
        Memo1->setPlainText(texto);
        Perros->show();
        return;
    }
    // The calculation object has its own copies of the group fields. They must be filled before
    // CALCULA_BALANCETE is called, or the user's answer would not reach it.
    BalanceteAUDESP calculo(dm_);
    calculo.CALCULA_MESMO_CODAUDESP = CALCULA_MESMO_CODAUDESP;
    calculo.CODAUDESP = CODAUDESP;
    // A refused computation has already told the user why: no success follows it.
    if (!calculo.CALCULA_BALANCETE(RzMes->currentIndex(), COMBOTIPO->currentIndex(),
                                   S(editempresa->text().trimmed())))
        return;
    // Holds only during the reload, so that the group question is not asked a second time. The
    // next view started by the user asks it again.
    PULA_MSG = true;
    btnvisualizarClick();
    PULA_MSG = false;
    dm_.UI().Box(kAtencao, "Calculo efetuado!", ui::Icon::Warning);
    // n receives the number of entries found in title accounts; the report is printed, and the
    // warning shown, only when it is above zero. The balance has already been computed by then.
    int n = 0;
    report::Report titulos = revisao::LANCAMENTOS_EM_TITULOS(dm_, &n);
    if (n > 0) {
        IMPRIME(titulos);
        dm_.UI().Box("ERRO NA CHECAGEM",
                     "Os lançamentos mostrados anteriormente em contas títulos podem prejudicar o balancete!",
                     ui::Icon::Warning);
    }
}

// With nothing loaded yet, the view is run instead; it makes the check itself when it finds rows,
// so a second one is not needed. Unlike the view, this button also tells the user when nothing was
// found.
void TfrmBalanceteAUDESP::btnerrosClick() {
    if (!carregado_) {
        btnvisualizarClick();
        return;
    }
    if (Inconsistencias())
        Perros->show();
    else
        dm_.UI().Box(kAtencao, "Nenhuma inconsistencia foi encontrada!", ui::Icon::Warning);
}

// Finds the first row whose code begins with the typed text: rfind with position 0 can match only
// at the start, so "521" stops at "5211" but not at "1521". A blank text, an unloaded view and a
// code without a match all end in the same message.
void TfrmBalanceteAUDESP::btnloccontaClick() {
    std::string conta = S(Edit1->text().trimmed());
    if (carregado_ && !conta.empty())
        for (size_t i = 0; i < linhas_.size(); ++i)
            if (linhas_[i].balco.rfind(conta, 0) == 0) {
                DBGrid1->setCurrentCell(static_cast<int>(i), 0);
                return;
            }
    dm_.UI().Box(kAtencao, "Conta não localizada!", ui::Icon::Warning);
}

// Prints the ledger of the current row's account for the chosen month. Only analytic accounts have
// one; a synthetic row gets a message instead.
void TfrmBalanceteAUDESP::DBGrid1DblClick() {
    int i = DBGrid1->currentRow();
    // currentRow is -1 while no cell is current, so the index is checked at both ends before
    // linhas_ is read.
    if (!carregado_ || i < 0 || i >= static_cast<int>(linhas_.size())) return;
    const auto& l = linhas_[size_t(i)];
    if (l.dc.empty()) {
        dm_.UI().Box(
            kAtencao,
            "PARA EMITIR O RAZÃO DA CONTA! CLIQUE DUAS VEZES SOBRE UMA CONTA ANALITICA! ESSA CONTA É "
            "SINTÉTICA!",
            ui::Icon::Warning);
        return;
    }
    // The result may hold no period for the chosen month; the double-click then ends without a
    // message.
    auto periodo = revisao_.PERIODO_RAZAO(RzMes->currentIndex());
    if (!periodo) return;
    // The ledger window, filled and printed without being shown.
    auto data = [](const fb::Date& d) { return QString::asprintf("%02d/%02d/%04d", d.day, d.month, d.year); };
    // Lives only for this call. Its fields have to be filled before btnokClick, which stands in
    // for the user pressing Ok. Dates go in as text: day 5 of month 3 in 2024 becomes
    // "05/03/2024".
    TFrmRazao razao(dm_, this);
    // Sends the ledger to the same destination as this window's own reports, including one set
    // from outside.
    razao.IMPRIME = IMPRIME;
    razao.editempresa->setText(editempresa->text().trimmed());
    razao.PoeConta(l.balco);
    razao.de->setText(data(periodo->first));
    razao.ate->setText(data(periodo->second));
    razao.btnokClick();
}

// Gives the part common to both printouts; the caller still has to add the columns and the lines.
// The title is the balance type selected at the time of printing.
report::Report TfrmBalanceteAUDESP::Relatorio(std::vector<std::string> notas) {
    report::Report r;
    r.landscape = false;
    r.margin = 6.35;
    r.zoom = 80;
    r.maximized = true;
    dm_.CdsCliente.Close();
    dm_.CdsCliente.Open();
    r.header = {dm_.CdsCliente["CLNT1"].AsString(), dm_.CdsCliente["ENDERE"].AsString(),
                dm_.CdsCliente["CGC"].AsString(), "Exercício: " + dm_.CdsCliente["MEXER"].AsString()};
    r.logo = dm_.LOGO_RELATORIO(false);
    r.pageCount = true;
    r.title = S(COMBOTIPO->currentText());
    r.notes = std::move(notas);
    return r;
}

// Prints the rows already loaded in linhas_, without querying again. Month and type in the heading
// come from the combos as they stand now.
void TfrmBalanceteAUDESP::BitBtn3Click() {
    Perros->hide();
    report::Report r = Relatorio({S(RzMes->currentText())});
    // Ten columns, and Titles, Detail and Total below must each supply ten values in this order.
    // It is not the grid's order: the account type has no column and shows as bold or indented
    // titles, and the entity comes near the end.
    r.columns = {{1.1, report::Align::Left},   {3.2, report::Align::Left},   {1.2, report::Align::Right},
                 {1.2, report::Align::Right},  {1.2, report::Align::Right},  {1.2, report::Align::Right},
                 {0.4, report::Align::Center}, {0.4, report::Align::Center}, {0.5, report::Align::Right},
                 {0.5, report::Align::Left}};
    r.Titles({"C O N T A", "T I T U L O S", "SALDO ANTERIOR", "DÉBITO", "CRÉDITO", "SALDO ATUAL", "D_C", "GR",
              "E N T.", ""});
    // Negative amounts in parentheses.
    auto val = [](int64_t v) { return v < 0 ? "(" + revisao::Valor(-v) + ")" : revisao::Valor(v); };
    bool sombra = false;
    for (const auto& l : linhas_) {
        std::string ug = std::to_string(l.ug);
        // Pads the entity to two digits: 3 prints as "03", 12 stays "12".
        if (ug.size() < 2) ug = "0" + ug;
        // Titles of synthetic accounts in bold, those of analytic ones indented a little.
        r.Detail({l.balco, (l.tipo == "A" ? "  " : "") + l.titco, val(l.saldoInicial), val(l.debito),
                  val(l.credito), val(l.saldoFinal), l.dc, l.grupo, ug, l.CC()},
                 sombra);
        // Applies to the line just added, so it must follow Detail directly. The second flag is
        // the title column; the account code stays in normal type.
        if (l.tipo != "A") r.bands.back().bold = {false, true};
        sombra = !sombra;
    }
    r.Total({"", "", revisao::Valor(totais_.saldoInicial), revisao::Valor(totais_.debito),
             revisao::Valor(totais_.credito), revisao::Valor(totais_.saldoFinal), "", "", "", ""});
    IMPRIME(r);
}

// Prints the panel's text as it stands, without a new check, so it also serves for the account
// list left by a stopped recalculation.
void TfrmBalanceteAUDESP::BitBtn1Click() {
    report::Report r = Relatorio({S(RzMes->currentText()), "Relação de inconsistências"});
    r.columns = {{1, report::Align::Left}};
    // The text is built with a line break after each message, so the split can end in an empty
    // piece: "a", "b" and then a blank line.
    for (const QString& l : Memo1->toPlainText().split('\n')) r.Text(S(l));
    IMPRIME(r);
}
