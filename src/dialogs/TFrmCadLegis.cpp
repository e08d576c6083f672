/*
 * Edits the legislation register through plain widgets that are not bound to the data: Mostra
 * copies the current row of Cad.cdslegis into the fields and Campos copies them back. The edit
 * state lives in Cad and is what the handlers ask before they act. The first typed change puts the
 * row in edit through Edicao, and Estado then locks the grid and the moves. Gravar and accept send
 * the fields on through Cad, while reject and closing discard them. After a change to the rows the
 * grid is reloaded before Mostra runs, because Mostra selects a grid row by record number.
 */
#include "dialogs/TFrmCadLegis.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include "common/Funcoes.h"
#include "database/TDM.h"
#include "dialogs/TGrade.h"
#include "platform/data/Values.h"
#include "platform/ui/UserInterface.h"

namespace {

// In this mask text() of an untouched field still returns the slashes, so Campos looks for digits
// and not for an empty text.
const char* MASCARA_DATA = "99/99/9999;_";

// Null gives an empty text. Zeros pad the parts to fill the mask: day 5, month 3, year 2010
// becomes "05/03/2010".
QString Data(const data::Field& f) {
    if (f.IsNull()) return {};
    const fb::Date d = f.AsDate();
    return QString::asprintf("%02d/%02d/%04d", d.day, d.month, d.year);
}

}  // namespace

TFrmCadLegis::TFrmCadLegis(TDM& dm, QWidget* pai) : QDialog(pai), Cad(dm) {
    setObjectName("FrmCadLegis");
    setWindowTitle(QString::fromUtf8("Acerto de Legislação"));
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(new QLabel(QString::fromUtf8("Pesquisa Legislação"), this));
    dBGrid1 = new Grade(Cad.cdslegis,
                        {{"TIPO", "Tipo"},
                         {"NUMERO", "Núm.Legis."},
                         {"ANO", "Ano"},
                         {"DTPUBL", "Dt.Publ."},
                         {"DTVIGE", "Dt.Vigência"},
                         {"DESCRICAO", "Descrição"}},
                        this);
    dBGrid1->setObjectName("dBGrid1");
    dBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    lay->addWidget(dBGrid1, 1);

    auto* campos = new QGridLayout();
    auto rotulo = [&](const char* texto, int linha, int coluna) {
        campos->addWidget(new QLabel(QString::fromUtf8(texto), this), linha, coluna);
    };
    CbTipo = new QComboBox(this);
    // The blank entry must stay at index 0: Mostra falls back on it for a type the list lacks, and
    // Campos stores it as null.
    CbTipo->addItem("");
    for (const char* t : TIPOS_LEGISLACAO) CbTipo->addItem(t);
    auto edit = [&](int maximo, const char* nome) {
        auto* e = new QLineEdit(this);
        e->setObjectName(nome);
        e->setMaxLength(maximo);
        return e;
    };
    EdNumero = edit(15, "EdNumero");
    EdAno = edit(4, "EdAno");
    EdDtPubl = edit(10, "EdDtPubl");
    EdDtVige = edit(10, "EdDtVige");
    EdDescricao = edit(255, "EdDescricao");
    EdDtPubl->setInputMask(MASCARA_DATA);
    EdDtVige->setInputMask(MASCARA_DATA);
    rotulo("Tipo", 0, 0);
    campos->addWidget(CbTipo, 0, 1);
    rotulo("Núm.Legis.", 0, 2);
    campos->addWidget(EdNumero, 0, 3);
    rotulo("Ano", 0, 4);
    campos->addWidget(EdAno, 0, 5);
    rotulo("Dt.Publ.", 1, 0);
    campos->addWidget(EdDtPubl, 1, 1);
    rotulo("Dt.Vigência", 1, 2);
    campos->addWidget(EdDtVige, 1, 3);
    rotulo("Descrição", 2, 0);
    campos->addWidget(EdDescricao, 2, 1, 1, 5);
    lay->addLayout(campos);

    auto* botoes = new QHBoxLayout();
    auto botao = [&](QStyle::StandardPixmap figura, const char* dica) {
        auto* b = new QToolButton(this);
        b->setIcon(style()->standardIcon(figura));
        b->setToolTip(QString::fromUtf8(dica));
        botoes->addWidget(b);
        return b;
    };
    BtnPrimeiro = botao(QStyle::SP_MediaSkipBackward, "Primeiro");
    BtnAnterior = botao(QStyle::SP_MediaSeekBackward, "Anterior");
    BtnProximo = botao(QStyle::SP_MediaSeekForward, "Próximo");
    BtnUltimo = botao(QStyle::SP_MediaSkipForward, "Último");
    BtnInserir = botao(QStyle::SP_FileDialogNewFolder, "Inserir");
    BtnExcluir = botao(QStyle::SP_TrashIcon, "Excluir");
    BtnGravar = botao(QStyle::SP_DialogSaveButton, "Gravar");
    botoes->addStretch();
    BtnOk = new QPushButton("&Confirmar", this);
    BtnCancelar = new QPushButton("Cancela&r", this);
    botoes->addWidget(BtnOk);
    botoes->addWidget(BtnCancelar);
    lay->addLayout(botoes);

    data::DataSet& ds = Cad.cdslegis;
    // Here ds refers to the member Cad.cdslegis, so the copies of this lambda held by the buttons
    // stay valid after the constructor returns.
    auto move = [this, &ds](void (data::DataSet::*passo)()) {
        if (!ds.Active() || ds.IsEmpty() || Cad.EmEdicao()) return;
        (ds.*passo)();
        // RecNo counts from 1 and grid rows from 0: record 1 is row 0.
        dBGrid1->selectRow(ds.RecNo() - 1);
        Mostra();
    };
    connect(BtnPrimeiro, &QToolButton::clicked, this, [move] { move(&data::DataSet::First); });
    connect(BtnAnterior, &QToolButton::clicked, this, [move] { move(&data::DataSet::Prior); });
    connect(BtnProximo, &QToolButton::clicked, this, [move] { move(&data::DataSet::Next); });
    connect(BtnUltimo, &QToolButton::clicked, this, [move] { move(&data::DataSet::Last); });
    connect(BtnInserir, &QToolButton::clicked, this, [this] { Inserir(); });
    connect(BtnExcluir, &QToolButton::clicked, this, [this] { Excluir(); });
    connect(BtnGravar, &QToolButton::clicked, this, [this] { Gravar(); });
    connect(BtnOk, &QPushButton::clicked, this, &TFrmCadLegis::accept);
    connect(BtnCancelar, &QPushButton::clicked, this, &TFrmCadLegis::reject);
    connect(dBGrid1, &QTableWidget::currentCellChanged, this, [this](int l, int, int, int) {
        // A negative row means the grid has no current cell. The mostrando_ test keeps the
        // selectRow call inside Mostra from calling Mostra again.
        if (l < 0 || Cad.EmEdicao() || mostrando_) return;
        dBGrid1->PosicionaDataSet(l);
        Mostra();
    });
    // textEdited is emitted for the user's typing and not for setText, so filling the fields in
    // Mostra does not start an edit. The activated signal of the combo box behaves the same way.
    for (QLineEdit* e : {EdNumero, EdAno, EdDtPubl, EdDtVige, EdDescricao})
        connect(e, &QLineEdit::textEdited, this, [this] { Edicao(); });
    connect(CbTipo, &QComboBox::activated, this, [this] { Edicao(); });
    BtnOk->setDefault(true);
    resize(720, 460);
}

void TFrmCadLegis::showEvent(QShowEvent* e) {
    // Centred on the window that owns it.
    if (QWidget* p = parentWidget()) {
        QRect r = frameGeometry();
        r.moveCenter(p->frameGeometry().center());
        move(r.topLeft());
    }
    // The order matters: FormShow prepares the data, the grid is then rebuilt from it, and Mostra
    // can select the current row in the new grid.
    Cad.FormShow();
    dBGrid1->Recarrega();
    Mostra();
    QDialog::showEvent(e);
}

// Without an open data set or a row, every field is blanked and the type goes to index 0. It ends
// in Estado, so callers need not refresh the buttons themselves.
void TFrmCadLegis::Mostra() {
    mostrando_ = true;
    data::DataSet& ds = Cad.cdslegis;
    const bool linha = ds.Active() && !ds.IsEmpty();
    // findText returns -1 for an unknown type; max turns that into 0, the blank entry.
    CbTipo->setCurrentIndex(
        linha ? std::max(0, CbTipo->findText(QString::fromStdString(ds["TIPO"].AsString()))) : 0);
    EdNumero->setText(linha ? QString::fromStdString(ds["NUMERO"].AsString()) : QString());
    EdAno->setText(linha ? QString::fromStdString(ds["ANO"].AsString()) : QString());
    EdDtPubl->setText(linha ? Data(ds["DTPUBL"]) : QString());
    EdDtVige->setText(linha ? Data(ds["DTVIGE"]) : QString());
    EdDescricao->setText(linha ? QString::fromStdString(ds["DESCRICAO"].AsString()) : QString());
    if (linha) dBGrid1->selectRow(ds.RecNo() - 1);
    mostrando_ = false;
    Estado();
}

void TFrmCadLegis::Estado() {
    const bool edicao = Cad.EmEdicao();
    dBGrid1->setEnabled(!edicao);
    for (QToolButton* b : {BtnPrimeiro, BtnAnterior, BtnProximo, BtnUltimo}) b->setEnabled(!edicao);
}

// Runs at each keystroke, but only the first finds the row out of edit. Typing into an empty
// register starts a new row. Mostra must not be called here: it would overwrite what was just
// typed with the stored values.
void TFrmCadLegis::Edicao() {
    data::DataSet& ds = Cad.cdslegis;
    if (Cad.EmEdicao() || !ds.Active()) return;
    if (ds.IsEmpty())
        ds.Append();
    else
        ds.Edit();
    Estado();
}

void TFrmCadLegis::Inserir() {
    data::DataSet& ds = Cad.cdslegis;
    if (!ds.Active()) return;
    // A row still in edit is dropped without a question before the new one starts.
    Cad.Cancela();
    ds.Append();
    Mostra();
    CbTipo->setFocus();
}

// The plain fields are set before the dates are checked, so after a refused date the row already
// holds the new number, year, type and description and is still in edit.
bool TFrmCadLegis::Campos() {
    data::DataSet& ds = Cad.cdslegis;
    // The lambda has the name of the namespace data; a name before :: is looked up only among
    // namespaces and types, so data::ToDate below still finds the namespace.
    auto data = [this, &ds](QLineEdit* e, const char* campo, const char* nome) {
        const std::string texto = e->text().toStdString();
        // The mask leaves only its separators when nothing was typed.
        if (texto.find_first_of("0123456789") == std::string::npos) {
            ds[campo].Clear();
            return true;
        }
        // The whole date, day, month and four-digit year, as the mask asks.
        if (SO_NUMEROS(texto).size() == 8) {
            // Eight digits can still be no date, as in 31/02/2010. A conversion error is swallowed
            // here so that control reaches the message below.
            try {
                ds[campo] = fb::Value(data::ToDate(fb::Value(texto)));
                return true;
            } catch (const data::ConversionError&) {
            }
        }
        Cad.DM().UI().Plain(std::string(nome) + " inválida!!!");
        e->setFocus();
        return false;
    };
    const std::string tipo = CbTipo->currentText().toStdString();
    if (tipo.empty())
        ds["TIPO"].Clear();
    else
        ds["TIPO"] = tipo;
    ds["NUMERO"] = EdNumero->text().toStdString();
    ds["ANO"] = EdAno->text().toStdString();
    ds["DESCRICAO"] = EdDescricao->text().toStdString();
    // The && stops at the first bad date, so one message at most is shown and the focus stays on
    // that field.
    return data(EdDtPubl, "DTPUBL", "Data de Publicação") && data(EdDtVige, "DTVIGE", "Data de Vigência");
}

// Returns true when nothing is in edit. A refusal leaves before the reload, so the typed text
// stays in the fields to be corrected.
bool TFrmCadLegis::Gravar() {
    if (!Cad.EmEdicao()) return true;
    if (!Campos() || !Cad.Grava()) return false;
    dBGrid1->Recarrega();
    Mostra();
    return true;
}

void TFrmCadLegis::Excluir() {
    data::DataSet& ds = Cad.cdslegis;
    if (!ds.Active()) return;
    if (Cad.EmEdicao()) {
        // Deleting a row being typed drops it.
        Cad.Cancela();
        Mostra();
        return;
    }
    if (ds.IsEmpty()) return;
    // "No" is the default answer, so pressing Enter at once keeps the row.
    if (Cad.DM().UI().Dialog("Excluir o registro?", ui::Icon::Question, ui::Yes | ui::No, ui::No) != ui::Yes)
        return;
    Cad.Exclui();
    dBGrid1->Recarrega();
    Mostra();
}

// Confirma is called even when no row is in edit. The dialog closes as accepted only if it agrees;
// otherwise it stays open with the fields as typed.
void TFrmCadLegis::accept() {
    if (Cad.EmEdicao() && !Campos()) return;
    if (!Cad.Confirma()) return;
    dBGrid1->Recarrega();
    QDialog::accept();
}

// The grid and fields are refreshed although the dialog is closing, so an instance that is kept
// and only hidden does not hold the discarded text.
void TFrmCadLegis::reject() {
    Cad.Descarta();
    dBGrid1->Recarrega();
    Mostra();
    QDialog::reject();
}

// For a visible dialog the base handler calls reject, so one close can run Descarta twice; it has
// to accept a call with nothing left to discard.
void TFrmCadLegis::closeEvent(QCloseEvent* e) {
    Cad.Descarta();
    QDialog::closeEvent(e);
}
