/*
 * Lists the bank accounts of motor_.cdsDescon, one grid row per record, and shows each account's
 * XML_CONCILIA state as an icon. Clicks, menu commands and legend buttons call the engine and then
 * Mostra, which reloads the grid and paints the icons again. The engine's single-account commands
 * take no row, so the handlers move the dataset to the grid row first. The caller sets the
 * engine's entity before the first show, which loads the list.
 */
#include "annual/qt/TFrmConfConcilia.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include "database/TDM.h"
#include "dialogs/TFrmPesquisa.h"
#include "dialogs/TGrade.h"

namespace {

// Any number other than 0 and 1 yields the save icon, -1 included, so Mostra tests for a negative
// state before calling this.
QIcon Figura(int imagem) {
    QStyle* s = QApplication::style();
    switch (imagem) {
        case 0:
            return s->standardIcon(QStyle::SP_DialogCancelButton);
        case 1:
            return s->standardIcon(QStyle::SP_DialogApplyButton);
        default:
            return s->standardIcon(QStyle::SP_DialogSaveButton);
    }
}

// Strips spaces and tabs at both ends: "  S " gives a = 2 and a length of 1, so "S". The npos test
// comes first because substr throws on a start past the end.
std::string Trim(const std::string& s) {
    size_t a = s.find_first_not_of(" \t");
    if (a == std::string::npos) return {};
    return s.substr(a, s.find_last_not_of(" \t") - a + 1);
}

}  // namespace

// Blanks around the letter are ignored and an all-blank field counts as unselected. Case matters:
// "s" gives -1, which means no icon.
int TFrmConfConcilia::IMAGEM_ESTADO(const std::string& XML_CONCILIA) {
    const std::string e = Trim(XML_CONCILIA);
    if (e.empty()) return 0;
    if (e == "S") return 1;
    if (e == "G") return 2;
    return -1;
}

TFrmConfConcilia::TFrmConfConcilia(TDM& dm, QWidget* pai) : QDialog(pai), dm_(dm), motor_(dm) {
    setObjectName("FrmConfConcilia");
    setWindowTitle(QString::fromUtf8("Conciliação Bancária"));
    resize(760, 480);
    auto* lay = new QVBoxLayout(this);

    auto* topo = new QHBoxLayout();
    Label1 = new QLabel(QString::fromUtf8("Listagem de Contas Bancárias"), this);
    Label1->setObjectName("Label1");
    QFont f = Label1->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 2);
    Label1->setFont(f);
    topo->addWidget(Label1);
    topo->addStretch();
    Image1 = new QToolButton(this);
    Image1->setObjectName("Image1");
    Image1->setIcon(QApplication::style()->standardIcon(QStyle::SP_FileDialogContentsView));
    Image1->setToolTip("Localizar conta");
    topo->addWidget(Image1);
    lay->addLayout(topo);

    // The state column's function returns an empty text, so the raw letter never appears beside
    // the icon that Mostra puts there.
    DBGrid1 = new Grade(motor_.cdsDescon,
                        {{"BANCO", "Banco"},
                         {"AGENCIA", "Agência"},
                         {"CONTA", "Conta"},
                         {"BALCO", "Plano ZUNT"},
                         {"BALCO_TCE", "Plano Audesp"},
                         {"RECUR", "Descrição"},
                         {"EMPRESA", "Entidade"},
                         {"FUNDO", "Fundo"},
                         {"XML_CONCILIA", "", false, [](data::DataSet&) { return std::string(); }}},
                        this, QColor(247, 222, 156));
    DBGrid1->setObjectName("DBGrid1");
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // One width per grid column, in the order of the list above. A new column needs a width here
    // and a higher loop bound.
    const int larguras[] = {40, 50, 90, 67, 86, 134, 49, 41, 23};
    for (int c = 0; c < 9; ++c) DBGrid1->setColumnWidth(c, larguras[c]);
    DBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    lay->addWidget(DBGrid1, 1);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName("PopupMenu1");
    PopupMenu1->addAction("1 - Selecionar todas", this, [this] { SelecionarTodas(); });
    PopupMenu1->addAction("2 - Desmarcar todas", this, [this] { DesmarcarTodas(); });
    PopupMenu1->addSeparator();
    PopupMenu1->addAction(QString::fromUtf8("3 - Desbloquear Conta para Geração do XML"), this,
                          [this] { DesbloquearConta(); });
    PopupMenu1->addAction(QString::fromUtf8("4 - Desbloquear Todas para Geração do XML"), this,
                          [this] { DesbloquearTodas(); });

    // The legend: the first two icons act as the first two commands.
    auto* legenda = new QHBoxLayout();
    auto item = [&](int imagem, const char* texto, const char* nome) {
        auto* b = new QToolButton(this);
        b->setObjectName(nome);
        b->setIcon(Figura(imagem));
        b->setText(QString::fromUtf8(texto));
        b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        b->setAutoRaise(true);
        legenda->addWidget(b);
        return b;
    };
    Desmarcado = item(0, "Desmarcado", "Desmarcado");
    Selecionado = item(1, "Selecionado para Geração do XML", "Selecionado");
    // This button stays unconnected: it only explains the icon, so its pointer is not kept.
    item(2, "Já Gerado em Arquivo XML", "JaGerado");
    legenda->addStretch();
    lay->addLayout(legenda);

    connect(DBGrid1, &QTableWidget::cellClicked, this, [this](int l, int c) { DBGrid1CellClick(l, c); });
    connect(DBGrid1, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        // The point is in viewport coordinates, which rowAt expects and the popup position is
        // mapped from. Below the last row rowAt gives -1, and the dataset stays where it was.
        int linha = DBGrid1->rowAt(p.y());
        if (linha >= 0) DBGrid1->PosicionaDataSet(linha);
        PopupMenu1->popup(DBGrid1->viewport()->mapToGlobal(p));
    });
    connect(Desmarcado, &QToolButton::clicked, this, [this] { DesmarcarTodas(); });
    connect(Selecionado, &QToolButton::clicked, this, [this] { SelecionarTodas(); });
    connect(Image1, &QToolButton::clicked, this, [this] { Image1Click(); });
}

TFrmConfConcilia::~TFrmConfConcilia() = default;

void TFrmConfConcilia::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (!mostrado_) {
        mostrado_ = true;
        FormShow();
    }
}

void TFrmConfConcilia::FormShow() {
    motor_.FormShow();
    Mostra();
}

// Walks the dataset and the grid rows in step, so record order and row order must agree. An
// inactive or empty dataset ends it after the reload.
void TFrmConfConcilia::Mostra() {
    DBGrid1->Recarrega();
    data::DataSet& ds = motor_.cdsDescon;
    if (!ds.Active() || ds.IsEmpty()) return;
    // The walk moves the cursor, so the position is kept and restored, leaving the user on the
    // same account. RecNo counts from 1 and rows from 0: record 3 is row 2.
    const int atual = ds.RecNo();
    int linha = 0;
    for (ds.First(); !ds.Eof(); ds.Next(), ++linha) {
        int imagem = IMAGEM_ESTADO(ds["XML_CONCILIA"].AsString());
        QTableWidgetItem* celula = DBGrid1->item(linha, COLUNA_ESTADO);
        if (celula && imagem >= 0) celula->setIcon(Figura(imagem));
        // The state number is stored even when it is -1 and no icon was set.
        if (celula) celula->setData(Qt::UserRole, imagem);
    }
    ds.SetRecNo(atual);
    DBGrid1->selectRow(atual - 1);
}

// A click on any cell makes that account the current record, but only the state column toggles it.
void TFrmConfConcilia::DBGrid1CellClick(int linha, int coluna) {
    DBGrid1->PosicionaDataSet(linha);
    if (coluna != COLUNA_ESTADO) return;
    motor_.ALTERNA_CONTA();
    Mostra();
}

void TFrmConfConcilia::SelecionarTodas() {
    motor_.SELECIONA_TODAS();
    Mostra();
}

void TFrmConfConcilia::DesmarcarTodas() {
    motor_.DESMARCA_TODAS();
    Mostra();
}

void TFrmConfConcilia::DesbloquearConta() {
    // currentRow is -1 when no cell is current; the command then goes ahead with the dataset's
    // position unchanged.
    int linha = DBGrid1->currentRow();
    if (linha >= 0) DBGrid1->PosicionaDataSet(linha);
    motor_.DESBLOQUEIA_CONTA();
    Mostra();
}

void TFrmConfConcilia::DesbloquearTodas() {
    motor_.DESBLOQUEIA_TODAS();
    Mostra();
}

void TFrmConfConcilia::Image1Click() {
    TFrmpesqconta pesquisa(dm_, this);
    // A cancelled search, or one without a record, leaves the grid's selection alone.
    if (pesquisa.exec() != QDialog::Accepted || !pesquisa.Cds.Active() || pesquisa.Cds.IsEmpty()) return;
    // The account is looked up by its CONTA value only, and the row is selected only when LOCALIZA
    // reports a match.
    if (motor_.LOCALIZA(pesquisa.Cds["CONTA"].AsString())) DBGrid1->selectRow(motor_.cdsDescon.RecNo() - 1);
}
