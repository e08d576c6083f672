/*
 * Builds the planning window in code and passes the user's choices to a PecasPlanejamento object,
 * which decides what each package type allows and carries out the run. Changing the type asks that
 * object for the texts, the enabled items and the visibility of the quadrimester, and the answer
 * is painted into the widgets. The generate button collects the widgets' state into one structure,
 * starts the run and moves the focus to whatever the result names. During a run the object calls
 * back into the window, which locks the inputs and swaps the generate button for the cancel one;
 * closing is refused until the run ends.
 */
#include "planning/qt/Tfrminicial.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

#include "common/ExecucaoGeracao.h"
#include "common/qt/PainelLogGeracao.h"
#include "dialogs/TFrmCadPlanej.h"

namespace {

// The literals with accents are UTF-8 bytes, so they are decoded explicitly before they become
// window text.
QString Q(const char* s) { return QString::fromUtf8(s); }

AparenciaLog AparenciaPlanejamento() {
    AparenciaLog a;
    a.legenda = {"Problemas ao Criar o Arquivo XML", "Arquivo Gerado com Sucesso", "Arquivo sendo Preenchido",
                 "Problemas ao Recuperar os Dados"};
    a.larguraDescricao = 400;
    a.progressoTotal = false;
    a.imagemNova = IMAGEM_PROBLEMA;
    return a;
}

}  // namespace

// The order matters: the log exists before the run object that writes to it, and the signals are
// connected last, so filling the widgets triggers none of the handlers, which use motor_.
Tfrminicial::Tfrminicial(TDM& dm, QWidget* pai, GeradoresPlanejamento geradores) : QWidget(pai), dm_(dm) {
    setObjectName("frminicial");
    setWindowTitle(Q("Peças do Planejamento"));
    auto* janela = new QVBoxLayout(this);
    auto* geral = new QHBoxLayout();
    janela->addLayout(geral, 1);

    // choices
    auto* escolhas = new QWidget(this);
    escolhas->setFixedWidth(330);
    auto* lay = new QVBoxLayout(escolhas);
    lay->setAlignment(Qt::AlignTop);
    lay->addWidget(new QLabel("Tipo de Pacote a ser gerado", escolhas));
    COMBOTIPO = new QComboBox(escolhas);
    COMBOTIPO->setObjectName("COMBOTIPO");
    for (const char* t : TIPOS_PACOTE_PLANEJAMENTO) COMBOTIPO->addItem(Q(t));
    // Qt selects the first entry added to an empty combo box; going back to -1 makes the user
    // choose a type.
    COMBOTIPO->setCurrentIndex(-1);
    lay->addWidget(COMBOTIPO);

    panel_mes = new QWidget(escolhas);
    panel_mes->setObjectName("panel_mes");
    auto* layMes = new QVBoxLayout(panel_mes);
    layMes->setContentsMargins(0, 0, 0, 0);
    layMes->addWidget(new QLabel(Q("Referência"), panel_mes));
    RzMes = new QComboBox(panel_mes);
    RzMes->setObjectName("RzMes");
    for (const char* q : QUADRIMESTRES_PLANEJAMENTO) RzMes->addItem(Q(q));
    RzMes->setCurrentIndex(-1);
    layMes->addWidget(RzMes);
    panel_mes->hide();
    lay->addWidget(panel_mes);

    auto* grupo = new QGroupBox("Planejamento", escolhas);
    auto* layGrupo = new QVBoxLayout(grupo);
    RzCheckList1 = new QListWidget(grupo);
    RzCheckList1->setObjectName("RzCheckList1");
    for (const char* item : ITENS_PLANEJAMENTO) {
        auto* i = new QListWidgetItem(Q(item), RzCheckList1);
        // Without ItemIsSelectable a click can tick an item but not select it.
        i->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
        i->setCheckState(Qt::Unchecked);
    }
    layGrupo->addWidget(RzCheckList1);
    lay->addWidget(grupo);

    PREENVIO = new QWidget(escolhas);
    PREENVIO->setObjectName("PREENVIO");
    auto* layReenvio = new QHBoxLayout(PREENVIO);
    layReenvio->setContentsMargins(0, 0, 0, 0);
    RzBitBtn3 = new QPushButton("Envio de Cadastros", PREENVIO);
    RzBitBtn3->setObjectName("RzBitBtn3");
    layReenvio->addWidget(RzBitBtn3);
    PREENVIO->hide();
    lay->addWidget(PREENVIO);

    btngerar = new QPushButton("&Gerar Arquivos", escolhas);
    btngerar->setObjectName("btngerar");
    BtnCancelar = new QPushButton("Cancela&r", escolhas);
    BtnCancelar->setObjectName("BtnCancelar");
    BtnCancelar->hide();
    lay->addWidget(btngerar);
    lay->addWidget(BtnCancelar);
    geral->addWidget(escolhas);

    // the log
    Log = new PainelLogGeracao(dm, AparenciaPlanejamento(), this);
    geral->addWidget(Log, 1);
    DIR = new QStatusBar(this);
    DIR->setObjectName("DIR");
    DIR->setSizeGripEnabled(false);
    janela->addWidget(DIR);

    // The run object works with the log widget by reference. As a member, motor_ is destroyed
    // before the base class deletes the child widgets, so the log outlives it.
    motor_ = std::make_unique<PecasPlanejamento>(dm, *Log, std::move(geradores));
    motor_->AoExecutar = [this](bool sim) { EmAndamento(sim); };

    connect(COMBOTIPO, &QComboBox::currentIndexChanged, this, [this] { COMBOTIPOChange(); });
    connect(RzCheckList1, &QListWidget::itemChanged, this,
            [this](QListWidgetItem* i) { RzCheckList1Change(i); });
    connect(RzBitBtn3, &QPushButton::clicked, this, [this] { RzBitBtn3Click(); });
    connect(btngerar, &QPushButton::clicked, this, [this] { btngerarClick(); });
    connect(BtnCancelar, &QPushButton::clicked, this, [this] { BtnCancelarClick(); });
}

Tfrminicial::~Tfrminicial() = default;

void Tfrminicial::RzBitBtn3Click() {
    // The dialog lives on the stack, so whatever is put in ExibeReenvio must not return before it
    // is done with it. The default, exec, blocks until the dialog closes.
    TFrmCadPlanej d(dm_, this);
    ExibeReenvio(d);
}

void Tfrminicial::COMBOTIPOChange() {
    EstadoItens e = PecasPlanejamento::COMBOTIPOChange(COMBOTIPO->currentIndex());
    {
        // Unticking or renaming an item emits itemChanged. Blocked here, the reset does not run
        // RzCheckList1Change once per change, which could open the type list while the user is
        // still choosing from it.
        QSignalBlocker bloqueio(RzCheckList1);
        for (int k = 0; k < RzCheckList1->count(); ++k) {
            QListWidgetItem* i = RzCheckList1->item(k);
            i->setCheckState(Qt::Unchecked);
            i->setText(QString::fromStdString(e.textos[static_cast<size_t>(k)]));
            // setFlags replaces the whole set, so the flags are built afresh: an item that is not
            // enabled keeps its box but cannot be ticked.
            Qt::ItemFlags f = Qt::ItemIsUserCheckable;
            if (e.habilitados[static_cast<size_t>(k)]) f |= Qt::ItemIsEnabled;
            i->setFlags(f);
        }
    }
    panel_mes->setVisible(e.mostraMes);
    // The signals were blocked, so the resend panel has to be brought in line with the unticked
    // items by hand.
    MostraReenvio();
}

void Tfrminicial::RzCheckList1Change(QListWidgetItem*) {
    // On a false answer the user is sent to the type list. Picking another type there unticks the
    // items again, through COMBOTIPOChange.
    if (!motor_->RzCheckList1Change(COMBOTIPO->currentIndex())) {
        COMBOTIPO->setFocus();
        if (COMBOTIPO->isVisible()) COMBOTIPO->showPopup();
    }
    MostraReenvio();
}

void Tfrminicial::MostraReenvio() {
    PREENVIO->setVisible(RzCheckList1->item(ITEM_REENVIO)->checkState() == Qt::Checked);
}

ResultadoPlanejamento Tfrminicial::btngerarClick() {
    EscolhasPlanejamento e;
    e.tipo = COMBOTIPO->currentIndex();
    // A quadrimester chosen earlier stays in RzMes after its panel is hidden, so -1 is passed
    // instead. isHidden looks at the panel's own state; isVisible would also be false when the
    // window itself is not on screen.
    e.quadrimestre = panel_mes->isHidden() ? -1 : RzMes->currentIndex();
    for (int k = 0; k < RzCheckList1->count(); ++k) {
        QListWidgetItem* i = RzCheckList1->item(k);
        // A ticked item counts only if it is enabled too.
        e.itens[static_cast<size_t>(k)] = (i->flags() & Qt::ItemIsEnabled) && i->checkState() == Qt::Checked;
    }
    ResultadoPlanejamento r = motor_->btngerarClick(e);
    switch (r.foco) {
        case FocoPlanejamento::Itens:
            RzCheckList1->setFocus();
            break;
        case FocoPlanejamento::Tipo:
            COMBOTIPO->setFocus();
            break;
        case FocoPlanejamento::Mes:
            RzMes->setFocus();
            break;
        case FocoPlanejamento::Nenhum:
            break;
    }
    return r;
}

void Tfrminicial::BtnCancelarClick() { Log->PedeCancelamento(); }

// Called through AoExecutar with true or false. The cancel button is not among the disabled
// widgets, since it has to work during the run.
void Tfrminicial::EmAndamento(bool sim) {
    btngerar->setVisible(!sim);
    BtnCancelar->setVisible(sim);
    for (QWidget* w : {static_cast<QWidget*>(COMBOTIPO), static_cast<QWidget*>(RzMes),
                       static_cast<QWidget*>(RzCheckList1), static_cast<QWidget*>(RzBitBtn3)})
        w->setEnabled(!sim);
    // The main window may not have set this function, and calling an empty std::function throws.
    if (HABILITA_PRINCIPAL) HABILITA_PRINCIPAL(!sim);
}

void Tfrminicial::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    // Where the files go, as the monthly window shows it: read again each time, the settings may have changed.
    DIR->showMessage(QString::fromStdString(SALVAR_XML_EM(dm_)));
}

void Tfrminicial::closeEvent(QCloseEvent* e) {
    // The run object is asked, not the buttons. Ignoring the event makes Qt keep the window open.
    if (motor_->EmAndamento()) {
        e->ignore();
        return;
    }
    QWidget::closeEvent(e);
}
