/*
 * Searches the chart of accounts by code, title, system or detail and leaves the chosen account in
 * balco(). Each search goes through Lista, which stores the criteria in filtro_, refills Query1
 * and reloads the grid. Query1's current record is the shared state: grid moves reposition it, and
 * the function text and balco() read it. The entity and the user-accounts filter outlast a search,
 * while the other criteria are replaced by it.
 */
#include "annual/review/qt/Tfrmlocalizabalco.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "annual/review/Inconsistencias.h"
#include "annual/review/qt/Teclas.h"
#include "common/Funcoes.h"
#include "database/TDM.h"
#include "dialogs/TFrmPesquisa.h"
#include "dialogs/TGrade.h"

namespace {
QString Q(const std::string& s) { return QString::fromStdString(s); }
std::string S(const QString& s) { return s.toStdString(); }
}  // namespace

// Builds and connects the controls without reading any account; the first search runs in
// showEvent.
Tfrmlocalizabalco::Tfrmlocalizabalco(TDM& dm, QWidget* pai)
    : QDialog(pai), Query1("Query1", &dm.Conexao), dm_(dm) {
    setObjectName("frmlocalizabalco");
    setWindowTitle("Pesquisar Conta do Plano");
    auto* raiz = new QVBoxLayout(this);
    auto* loc = new QGroupBox("LOCALIZAR POR...", this);
    auto* g = new QGridLayout(loc);
    raiz->addWidget(loc);
    editcodigo = new QLineEdit(loc);
    // Each 9 of the program's mask becomes Qt's optional digit 0, so "!9.9.9.99.99.99;0;_" turns
    // into "0.0.0.00.00.00;_". The field's text keeps the dots, which is why editcodigoChange
    // reduces it to digits.
    editcodigo->setInputMask(revisao_qt::MascaraConta(TDM::MASCARA_CONTA));
    Editnome = new QLineEdit(loc);
    cbsistema = new QComboBox(loc);
    dbcorrente = new QComboBox(loc);
    dbcorrente->setMaxVisibleItems(15);
    chusuario = new QCheckBox("Filtrar contas inseridas pelo usuário", loc);
    g->addWidget(new QLabel("Código", loc), 0, 0);
    g->addWidget(editcodigo, 1, 0);
    g->addWidget(new QLabel("OU", loc), 1, 1);
    g->addWidget(new QLabel("Descrição", loc), 0, 2);
    g->addWidget(Editnome, 1, 2);
    g->addWidget(new QLabel("Sistema", loc), 0, 3);
    g->addWidget(cbsistema, 1, 3);
    g->addWidget(new QLabel("Detalhamento (Conta  Corrente)", loc), 0, 4);
    g->addWidget(dbcorrente, 1, 4);
    g->addWidget(chusuario, 2, 0, 1, 3);

    auto* ent = new QGroupBox("Entidade", this);
    auto* le = new QHBoxLayout(ent);
    editempresa = new QLineEdit(ent);
    SpeedButton2 = new QPushButton("...", ent);
    LABELEMPRESA = new QLabel(ent);
    LABELEMPRESA->hide();
    le->addWidget(editempresa);
    le->addWidget(SpeedButton2);
    le->addStretch();
    raiz->addWidget(ent);

    gridpesquisa = new Grade(
        Query1,
        {{"BALCO", "CONTA"},
         {"TIPO", "TIPO"},
         {"TITCO", "DESCRIÇÃO"},
         {"D_C", "D_C"},
         {"GRUPO", "GRUPO"},
         {"ESPECIFIC", "CONTA CORRENTE"},
         {"SALDO", "SALDO", false,
          [](data::DataSet& ds) {
              // A null balance gives an empty cell, which keeps it apart from a balance of zero.
              return ds["SALDO"].IsNull() ? std::string() : revisao::Valor(ds["SALDO"].AsDecimal(2).units);
          }}},
        this, QColor(0, 64, 128), Grade::Ordem::Crescente);
    QPalette p = gridpesquisa->palette();
    p.setColor(QPalette::HighlightedText, Qt::white);
    gridpesquisa->setPalette(p);
    gridpesquisa->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Title accounts stand out in red.
    gridpesquisa->OnDrawRow = [](data::DataSet& ds, EstiloLinha& e) {
        // Trimmed before comparing, so a type padded with spaces still counts as "S".
        if (QString::fromStdString(ds["TIPO"].AsString()).trimmed() == "S") {
            e.texto = Qt::red;
            e.fundo = QColor(0xD9, 0xEB, 0xEC);
        }
    };
    raiz->addWidget(gridpesquisa, 1);
    DBMemo1 = new QPlainTextEdit(this);
    DBMemo1->setReadOnly(true);
    DBMemo1->setMaximumHeight(70);
    raiz->addWidget(DBMemo1);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    btnok = new QPushButton("Ok", this);
    btncancel = new QPushButton("Cancela", this);
    botoes->addWidget(btnok);
    botoes->addWidget(btncancel);
    raiz->addLayout(botoes);
    resize(820, 520);

    // Enter moves from the code to the grid, where another Enter presses Ok, so an account can be
    // picked without the mouse.
    new revisao_qt::FiltroNumerico(editcodigo, true, true, [this] { gridpesquisa->setFocus(); });
    new revisao_qt::FiltroNumerico(editempresa, true, true);
    // textEdited fires only for the user's own changes, not for clear() or setText(). The code and
    // title searches clear each other's field, and with textChanged each would start the other.
    connect(editcodigo, &QLineEdit::textEdited, this, [this] { editcodigoChange(); });
    connect(Editnome, &QLineEdit::textEdited, this, [this] { EditnomeChange(); });
    new revisao_qt::FiltroEnter(Editnome, [this] { focusNextChild(); });
    new revisao_qt::FiltroEnter(gridpesquisa, [this] { btnok->click(); });
    // Enter belongs to the fields and the grid, never to a default button.
    for (QPushButton* b : {btnok, btncancel, SpeedButton2}) b->setAutoDefault(false);
    connect(cbsistema, &QComboBox::activated, this, [this] { cbsistemaChange(); });
    connect(dbcorrente, &QComboBox::activated, this, [this] { dbcorrenteChange(); });
    connect(chusuario, &QCheckBox::clicked, this, [this] { chusuarioClick(); });
    connect(editempresa, &QLineEdit::editingFinished, this, [this] { editempresaExit(); });
    connect(SpeedButton2, &QPushButton::clicked, this, [this] { SpeedButton2Click(); });
    connect(btnok, &QPushButton::clicked, this, &QDialog::accept);
    connect(btncancel, &QPushButton::clicked, this, &QDialog::reject);
    // Query1 is put on the clicked row before Ok closes the dialog, because balco() reads the
    // current record and not the grid.
    connect(gridpesquisa, &QTableWidget::cellDoubleClicked, this, [this](int l, int) {
        gridpesquisa->PosicionaDataSet(l);
        btnok->click();
    });
    // Keeps Query1 in step with the grid for keyboard moves too. The record has to be moved first,
    // as MostraFuncao shows the text of the current one.
    connect(gridpesquisa, &QTableWidget::currentCellChanged, this, [this](int l, int, int, int) {
        gridpesquisa->PosicionaDataSet(l);
        MostraFuncao();
    });
}

void Tfrmlocalizabalco::showEvent(QShowEvent* e) {
    // Every account, and the systems the chart has.
    Lista({});
    // Emptied first because the lists are filled again at each showing. The blank first item means
    // no restriction, and filling a combo does not emit activated, so no search starts from here.
    cbsistema->clear();
    cbsistema->addItem("");
    for (const std::string& s : revisao::SISTEMAS_PLANO(dm_)) cbsistema->addItem(Q(s));
    dbcorrente->clear();
    dbcorrente->addItem("");
    for (const std::string& d : revisao::DETALHES_PLANO(dm_)) dbcorrente->addItem(Q(d));
    QDialog::showEvent(e);
}

// Runs a search with the criteria in f, except that its empresa and usuario are ignored in favour
// of those in filtro_. Typing "11" while entity 2 is set therefore searches code 11 still within
// entity 2. Whoever wants to change one of these two must write it to filtro_ before calling.
void Tfrmlocalizabalco::Lista(const revisao::FiltroPlano& f) {
    std::string empresa = filtro_.empresa;
    bool usuario = filtro_.usuario;
    filtro_ = f;
    filtro_.empresa = empresa;
    filtro_.usuario = usuario;
    revisao::PESQUISA_PLANO(Query1, filtro_);
    gridpesquisa->Recarrega();
    // Record numbers start at 1 and grid rows at 0, so record 1 selects row 0.
    if (!Query1.IsEmpty()) gridpesquisa->selectRow(Query1.RecNo() - 1);
    // Called directly as well, so that an empty result, which selects no row, clears the text of
    // the previous account.
    MostraFuncao();
}

void Tfrmlocalizabalco::MostraFuncao() {
    DBMemo1->setPlainText(Query1.Active() && !Query1.IsEmpty() ? Q(Query1["FUNCAO"].AsString()) : QString());
}

// The account of the current record, or an empty string when the search found none. Ok can be
// pressed on an empty list, so the caller has to allow for that.
std::string Tfrmlocalizabalco::balco() {
    return Query1.Active() && !Query1.IsEmpty() ? Query1["BALCO"].AsString() : "";
}

// The entity is written to filtro_ first because Lista takes it from there. Passing filtro_ itself
// keeps the code, title or system of the current search; an empty ug removes the entity.
void Tfrmlocalizabalco::CALCULA_SALDOS(const std::string& ug) {
    filtro_.empresa = ug;
    Lista(filtro_);
}

// A field with no digits leaves the list as it is. Otherwise the filter starts afresh, so a title,
// system or detail from an earlier search does not narrow the search by code.
void Tfrmlocalizabalco::editcodigoChange() {
    std::string codigo = SO_NUMEROS(S(editcodigo->text()));
    if (codigo.empty()) return;
    Editnome->clear();
    revisao::FiltroPlano f;
    f.codigo = codigo;
    Lista(f);
}

// The title search: the words typed, with the system and the detail chosen; every account when there is
// nothing to search by.
void Tfrmlocalizabalco::TitulosOuTodas(bool comTexto) {
    revisao::FiltroPlano f;
    f.sistema = S(cbsistema->currentText());
    f.detalhe = S(dbcorrente->currentText());
    std::string titulo = S(Editnome->text().trimmed());
    // One criterion is enough: a title alone, or a system with a blank title. The code is then
    // cleared, since it takes no part in this search. With all three blank, f is reset and the
    // whole chart is listed.
    if ((comTexto && !titulo.empty()) || !f.sistema.empty() || !f.detalhe.empty()) {
        editcodigo->clear();
        if (comTexto) f.titulo = titulo;
    } else {
        f = {};
    }
    Lista(f);
}

void Tfrmlocalizabalco::EditnomeChange() { TitulosOuTodas(true); }

// Searches by the system alone: the title and the detail are left out of this filter. Choosing the
// blank item keeps the current list.
void Tfrmlocalizabalco::cbsistemaChange() {
    std::string s = S(cbsistema->currentText());
    if (s.empty()) return;
    revisao::FiltroPlano f;
    f.sistema = s;
    Lista(f);
}

void Tfrmlocalizabalco::dbcorrenteChange() {
    // The title text counts here too; only the key that was pressed does not.
    TitulosOuTodas(true);
}

// The other criteria stay, so ticking the box narrows the current search instead of starting a new
// one.
void Tfrmlocalizabalco::chusuarioClick() {
    filtro_.usuario = chusuario->isChecked();
    Lista(filtro_);
}

// Resolves the entity's name, offers the search dialog for an unknown code, and then reruns the
// current search for that entity. A blank field reruns it with no entity.
void Tfrmlocalizabalco::editempresaExit() {
    std::string e = S(editempresa->text().trimmed());
    if (e.empty()) {
        LABELEMPRESA->clear();
    } else {
        revisao::NomeVinculo n = revisao::NOME_EMPRESA(dm_, e);
        LABELEMPRESA->setText(Q(n.nome));
        if (!n.achou) SpeedButton2Click();
    }
    // The field is read again instead of using e, because the dialog may have put another code in
    // it.
    CALCULA_SALDOS(S(editempresa->text().trimmed()));
}

// Fills in only the code and the name; the account list is rerun by editempresaExit. Without an
// accepted record both stay unchanged.
void Tfrmlocalizabalco::SpeedButton2Click() {
    TFrmPesquisaEmpresa pesquisa(dm_, this);
    if (pesquisa.exec() == QDialog::Accepted && pesquisa.Cds.Active() && !pesquisa.Cds.IsEmpty()) {
        editempresa->setText(Q(pesquisa.Cds["EMPRESA"].AsString()));
        LABELEMPRESA->setText(Q(pesquisa.Cds["NOME"].AsString()));
    }
    if (editempresa->isEnabled()) editempresa->setFocus();
}
