/*
 * Shows and edits the parameters held in motor_.Cds. The form has two modes, viewing and editing,
 * and Estado switches every control between them. MostraValores copies the row into the controls
 * and CopiaParaDataSet copies them back, which must happen before motor_ is asked to confirm. The
 * buttons drive motor_ first and then set the mode from its outcome. A second dialog lists the
 * help topics and shares no state with the form.
 */
#include "dialogs/TFrmParametrosAudesp.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "database/TDM.h"
#include "dialogs/AjudaParametros.h"

namespace {
// A two-answer choice: a titled box with two radio buttons side by side.
void Escolha(QWidget* pai, QVBoxLayout* lay, const char* titulo, const char* a, const char* b, QRadioButton*& ra,
             QRadioButton*& rb, const char* nome) {
    auto* box = new QGroupBox(QString::fromUtf8(titulo), pai);
    // The box, not its buttons, carries the object name, which is the name of the field the choice
    // stands for.
    box->setObjectName(nome);
    auto* l = new QHBoxLayout(box);
    // The buttons are returned through the reference parameters, so the members passed by the
    // constructor are set only once this function has run.
    ra = new QRadioButton(QString::fromUtf8(a), box);
    rb = new QRadioButton(QString::fromUtf8(b), box);
    auto* g = new QButtonGroup(box);
    g->addButton(ra);
    g->addButton(rb);
    l->addWidget(ra);
    l->addWidget(rb);
    lay->addWidget(box);
}
}  // namespace

TFrmParametrosAudesp::TFrmParametrosAudesp(TDM& dm, QWidget* pai) : QDialog(pai), dm_(dm), motor_(dm) {
    setObjectName("FrmParametrosAudesp");
    setWindowTitle(QString::fromStdString(ParametrosAudesp::CAPTION()));
    auto* lay = new QVBoxLayout(this);
    auto* cab = new QLabel(QString::fromUtf8("Parâmetros"), this);
    QFont f = cab->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 3);
    cab->setFont(f);
    lay->addWidget(cab);

    // Everything that can be edited sits in this one widget, so Estado can enable or disable it
    // with a single call. The buttons stay outside it and remain usable in viewing mode.
    controles_ = new QWidget(this);
    auto* lc = new QVBoxLayout(controles_);
    lc->addWidget(new QLabel(QString::fromUtf8("Cód. \"Audesp\" da Entidade \"Prefeitura\" de \nacordo com a estrutura "
                                               "orçamentária do Municipio:"),
                             controles_));
    PREF_AUDESP = new QLineEdit(controles_);
    PREF_AUDESP->setObjectName("PREF_AUDESP");
    PREF_AUDESP->setMaxLength(2);
    PREF_AUDESP->setFixedWidth(40);
    lc->addWidget(PREF_AUDESP);
    // The order of the two answers matters: the first caption goes with the first button member,
    // here "SIM" with VINC_AUDESP_S, which is later stored as "S".
    Escolha(controles_, lc, "Utiliza Código de Aplicação na Dotação Orçamentária", "SIM", "NÃO", VINC_AUDESP_S,
            VINC_AUDESP_N, "VINC_AUDESP");
    Escolha(controles_, lc, "Gerar Balancetes da Entidade Principal...", "Isoladamente",
            "Agrupados pelo Código da UG do Audesp", ADP_TIPOBALANC_I, ADP_TIPOBALANC_G, "ADP_TIPOBALANC");
    Escolha(controles_, lc, "Utiliza Código de Aplicação no Cronog.de Desembolso", "SIM", "NÃO", VINC_CRODES_AUDESP_S,
            VINC_CRODES_AUDESP_N, "VINC_CRODES_AUDESP");
    Escolha(controles_, lc, "Utiliza Código de Aplicação na Previsão de Arrecad.", "SIM", "NÃO",
            VINC_PREVRECORC_AUDESP_S, VINC_PREVRECORC_AUDESP_N, "VINC_PREVRECORC_AUDESP");
    lay->addWidget(controles_);

    auto* botoes = new QHBoxLayout();
    BtnAjuda = new QPushButton("?", this);
    BtnAjuda->setObjectName("ImgAjuda");
    BtnAjuda->setFixedWidth(28);
    BtnAlterar = new QPushButton("&Alterar", this);
    BtnConfirmar = new QPushButton("&Confirmar", this);
    BtnFechar = new QPushButton("Fecha&r", this);
    // Enter confirms an edit ("&Confirmar" is the default button); no other button takes it, the help least.
    for (QPushButton* b : {BtnAjuda, BtnAlterar, BtnConfirmar, BtnFechar}) b->setAutoDefault(false);
    BtnConfirmar->setDefault(true);
    botoes->addWidget(BtnAjuda);
    botoes->addWidget(BtnAlterar);
    botoes->addWidget(BtnConfirmar);
    botoes->addWidget(BtnFechar);
    lay->addLayout(botoes);

    // Estado leaves this button alone, so the help can be opened in both modes. The dialog is
    // modal and is destroyed when exec returns.
    connect(BtnAjuda, &QPushButton::clicked, this, [this] {
        TFrmAjudaParametros ajuda(this);
        ajuda.exec();
    });
    connect(BtnAlterar, &QPushButton::clicked, this, [this] {
        motor_.Alterar();
        Estado(true);
    });
    connect(BtnConfirmar, &QPushButton::clicked, this, [this] {
        // The controls are copied first, since Confirmar works on the data set and would otherwise
        // miss what was typed.
        CopiaParaDataSet();
        // The result is inverted: true from Confirmar gives Estado(false), back to viewing, and
        // false keeps the form in edit with the entered values still in place.
        Estado(!motor_.Confirmar());
    });
    connect(BtnFechar, &QPushButton::clicked, this, [this] {
        // One button does two jobs. While viewing it closes the dialog; during an edit it only
        // cancels the edit and leaves the dialog open.
        if (!motor_.Editando()) {
            reject();
            return;
        }
        // Cancelar must precede MostraValores, which reads the data set and would otherwise show
        // the values being given up.
        motor_.Cancelar();
        MostraValores();
        Estado(false);
    });

    // The data set has to be prepared before its values are shown, and the form starts in viewing
    // mode.
    motor_.FormShow();
    MostraValores();
    Estado(false);
}

void TFrmParametrosAudesp::MostraValores() {
    data::DataSet& ds = motor_.Cds;
    bool vazio = ds.IsEmpty();
    // With no row each value reads as an empty text and the fields of the data set are not
    // touched.
    auto valor = [&](const char* c) { return vazio ? std::string() : ds[c].AsString(); };
    PREF_AUDESP->setText(QString::fromStdString(valor("PREF_AUDESP")));
    auto marca = [](QRadioButton* a, QRadioButton* b, bool primeiro, bool segundo) {
        a->setAutoExclusive(false);
        b->setAutoExclusive(false);
        a->setChecked(primeiro);
        b->setChecked(segundo);
        a->setAutoExclusive(true);
        b->setAutoExclusive(true);
    };
    // Each comparison drives one button: a stored "N" passes false and true, which selects the
    // second button.
    marca(VINC_AUDESP_S, VINC_AUDESP_N, valor("VINC_AUDESP") == "S", valor("VINC_AUDESP") == "N");
    marca(ADP_TIPOBALANC_I, ADP_TIPOBALANC_G, valor("ADP_TIPOBALANC") == "I", valor("ADP_TIPOBALANC") == "G");
    marca(VINC_CRODES_AUDESP_S, VINC_CRODES_AUDESP_N, valor("VINC_CRODES_AUDESP") == "S",
          valor("VINC_CRODES_AUDESP") == "N");
    marca(VINC_PREVRECORC_AUDESP_S, VINC_PREVRECORC_AUDESP_N, valor("VINC_PREVRECORC_AUDESP") == "S",
          valor("VINC_PREVRECORC_AUDESP") == "N");
}

// Does nothing unless the data set is in edit, so calling it while viewing cannot change the row.
void TFrmParametrosAudesp::CopiaParaDataSet() {
    data::DataSet& ds = motor_.Cds;
    if (ds.GetState() != data::State::Edit) return;
    // Surrounding blanks are cut off, and a code that is then empty is stored as null, not as an
    // empty text: " 1 " is stored as "1".
    std::string cod = PREF_AUDESP->text().trimmed().toStdString();
    if (cod.empty()) ds["PREF_AUDESP"].Clear();
    else ds["PREF_AUDESP"] = cod;
    // When neither button is checked the field is not assigned and keeps its value, so an
    // unanswered choice is not turned into a "no".
    auto escolha = [&](const char* campo, QRadioButton* a, QRadioButton* b, const char* va, const char* vb) {
        if (a->isChecked()) ds[campo] = std::string(va);
        else if (b->isChecked()) ds[campo] = std::string(vb);
    };
    escolha("VINC_AUDESP", VINC_AUDESP_S, VINC_AUDESP_N, "S", "N");
    escolha("ADP_TIPOBALANC", ADP_TIPOBALANC_I, ADP_TIPOBALANC_G, "I", "G");
    escolha("VINC_CRODES_AUDESP", VINC_CRODES_AUDESP_S, VINC_CRODES_AUDESP_N, "S", "N");
    escolha("VINC_PREVRECORC_AUDESP", VINC_PREVRECORC_AUDESP_S, VINC_PREVRECORC_AUDESP_N, "S", "N");
}

void TFrmParametrosAudesp::Estado(bool editando) {
    controles_->setEnabled(editando);
    // The palette is copied from the field and only its background changed, so the other colours
    // stay. While viewing the field takes the button colour, to look like part of the form.
    QPalette p = PREF_AUDESP->palette();
    p.setColor(QPalette::Base, palette().color(editando ? QPalette::Base : QPalette::Button));
    PREF_AUDESP->setPalette(p);
    // "Alterar" and "Confirmar" are enabled in turn, so an edit cannot be started twice or
    // confirmed before it starts.
    BtnAlterar->setEnabled(!editando);
    BtnConfirmar->setEnabled(editando);
    // The caption follows the job the button does in this mode; the shortcut letter is the same in
    // both.
    BtnFechar->setText(editando ? "Cancela&r" : "Fecha&r");
}

TFrmAjudaParametros::TFrmAjudaParametros(QWidget* pai) : QDialog(pai) {
    setObjectName("FrmAjudaParametros");
    setWindowTitle("Ajuda");
    auto* lay = new QVBoxLayout(this);
    auto* area = new QScrollArea(this);
    auto* conteudo = new QWidget(area);
    auto* lc = new QVBoxLayout(conteudo);
    // Each topic becomes a bold heading followed by one label for each of its texts, in the order
    // of the list.
    for (const TopicoAjuda& t : TOPICOS_AJUDA_PARAMETROS()) {
        auto* titulo = new QLabel(QString::fromUtf8(t.titulo), conteudo);
        QFont f = titulo->font();
        f.setBold(true);
        titulo->setFont(f);
        lc->addWidget(titulo);
        for (const char* texto : t.textos) lc->addWidget(new QLabel(QString::fromUtf8(texto), conteudo));
    }
    // Set only after the layout is in place and filled, as the scroll area requires in order to
    // show its content. The area also takes ownership of the widget.
    area->setWidget(conteudo);
    lay->addWidget(area);
    auto* fechar = new QPushButton("Fechar", this);
    connect(fechar, &QPushButton::clicked, this, &QDialog::accept);
    lay->addWidget(fechar, 0, Qt::AlignRight);
    resize(460, 520);
}
