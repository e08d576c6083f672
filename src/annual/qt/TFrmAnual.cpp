/*
 * Builds the annual-files window and hands its choices to the Anuais engine, which does the work.
 * Constroi creates the controls before connecting them; picking a package then sets which entity
 * and which file rows are available, and the entity chooser reports its code into ENTIDADE.
 * btngerarClick copies package, entity and ticked rows into one EscolhasAnuais and passes it to
 * the engine. The engine calls back through AoExecutar, and EmExecucao uses that to lock the
 * choices and swap the two buttons. Code that changes file rows raises mudandoItens_ when
 * CkAnualChange must not react.
 */
#include "annual/qt/TFrmAnual.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStatusBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "annual/qt/TFrmConfConcilia.h"
#include "common/qt/EscolhaEntidade.h"
#include "common/qt/PainelLogGeracao.h"
#include "common/qt/PartesJanelaGeracao.h"
#include "database/TDM.h"
#include "dialogs/TFrmPesquisa.h"
#include "platform/ui/UserInterface.h"

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

AparenciaLog Aparencia() {
    AparenciaLog a;
    a.larguraDescricao = 400;
    return a;
}

}  // namespace

TFrmAnual::TFrmAnual(TDM& dm, QWidget* pai) : QWidget(pai), dm_(dm) {
    setObjectName("FrmAnual");
    setWindowTitle("Contas Anuais");
    // The log comes first because the engine is built on a reference to it. On destruction the
    // order is the reverse: motor_ goes with the members, while the log, a child widget, is
    // deleted later by QWidget.
    log_ = new PainelLogGeracao(dm, Aparencia(), this);
    motor_ = std::make_unique<Anuais>(dm, *log_);
    motor_->AoExecutar = [this](bool emAndamento) { EmExecucao(emAndamento); };
    Constroi();
}

TFrmAnual::~TFrmAnual() = default;

void TFrmAnual::Constroi() {
    auto* geral = new QVBoxLayout(this);

    Label3 = Faixa(this, geral, "Gerar Arquivos XML - Contas Anuais");

    auto* corpo = new QHBoxLayout();
    QVBoxLayout* lay = nullptr;
    escolhas_ = ColunaEscolhas(this, &lay);

    lay->addWidget(new QLabel("Tipo de Pacote a ser gerado", escolhas_));
    ComboTipo = new QComboBox(escolhas_);
    ComboTipo->setObjectName("ComboTipo");
    for (const char* p : PACOTES_ANUAIS) ComboTipo->addItem(p);
    // Qt selects the first entry as soon as an empty combo receives it. Going back to -1 makes the
    // user choose, and neither branch of ComboTipoChange runs for -1.
    ComboTipo->setCurrentIndex(-1);
    lay->addWidget(ComboTipo);

    entidade_ = new EscolhaEntidade(dm_, *motor_, escolhas_);
    entidade_->AoMudar = [this](const std::string& codigo) { ENTIDADE = codigo; };
    // These members point at the chooser's own controls, so the handlers here and the header's
    // users reach them without going through entidade_.
    PnEntidade = entidade_->PnEntidade;
    editempresa = entidade_->editempresa;
    btnconsultaPre = entidade_->btnconsultaPre;
    labelempresa = entidade_->labelempresa;
    pnlNENTIDADE = entidade_->pnlNENTIDADE;
    NENTIDADE = entidade_->NENTIDADE;
    QFont negrito = NENTIDADE->font();
    lay->addWidget(entidade_);

    auto* titulo = new QLabel("Arquivos Anuais", escolhas_);
    titulo->setFont(negrito);
    lay->addWidget(titulo);
    CkAnual = new QListWidget(escolhas_);
    CkAnual->setObjectName("CkAnual");
    CkAnual->setWordWrap(true);
    // Rows follow the order of ARQUIVOS_ANUAIS, and the row number is what ITEM_BALANCOS,
    // ITEM_CONCILIACAO and EscolhasAnuais::itens index by. Reordering the texts means changing
    // those too.
    for (const char* d : ARQUIVOS_ANUAIS) {
        auto* item = new QListWidgetItem(QString::fromUtf8(d), CkAnual);
        item->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        item->setCheckState(Qt::Unchecked);
    }
    CkAnual->setFixedHeight(150);
    lay->addWidget(CkAnual);

    pbtnConcilia = Painel(escolhas_, "pbtnConcilia");
    RzBitBtn2 = new QPushButton(QString::fromUtf8("Conciliação Bancária"), pbtnConcilia);
    RzBitBtn2->setObjectName("RzBitBtn2");
    pbtnConcilia->layout()->addWidget(RzBitBtn2);
    pbtnConcilia->hide();
    lay->addWidget(pbtnConcilia);
    lay->addStretch();
    corpo->addWidget(escolhas_);

    corpo->addWidget(log_, 1);
    geral->addLayout(corpo, 1);

    // "Cancela&r" stands where "&Gerar Arquivos" was while a run hides it.
    auto* baixo = new QHBoxLayout();
    baixo->addStretch();
    btngerar = new QPushButton("&Gerar Arquivos", this);
    btngerar->setObjectName("btngerar");
    RzBitbtn1 = new QPushButton("Cancela&r", this);
    RzBitbtn1->setObjectName("RzBitbtn1");
    RzBitbtn1->hide();
    baixo->addWidget(btngerar);
    baixo->addWidget(RzBitbtn1);
    geral->addLayout(baixo);

    DIR = new QStatusBar(this);
    DIR->setObjectName("DIR");
    DIR->setSizeGripEnabled(false);
    geral->addWidget(DIR);

    // activated fires only when the user picks an entry, not on setCurrentIndex. Code that changes
    // the package must call ComboTipoChange itself.
    connect(ComboTipo, &QComboBox::activated, this, [this] { ComboTipoChange(); });
    // Connected only after the rows and pbtnConcilia exist, since filling the list would otherwise
    // run the handler on a half-built window.
    connect(CkAnual, &QListWidget::itemChanged, this, [this] {
        if (!mudandoItens_) CkAnualChange();
    });
    connect(RzBitBtn2, &QPushButton::clicked, this, [this] { RzBitBtn2Click(); });
    connect(RzBitbtn1, &QPushButton::clicked, this, [this] { RzBitBtn1Click(); });
    connect(btngerar, &QPushButton::clicked, this, [this] { btngerarClick(); });
}

// The engine's FormShow runs on the first show only, so hiding and showing the window again keeps
// the choices made.
void TFrmAnual::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    if (!mostrado_) {
        mostrado_ = true;
        FormShow();
    }
    // Where the files go, as the monthly window shows it: read again each time, the settings may have changed.
    DIR->showMessage(QString::fromStdString(SALVAR_XML_EM(dm_)));
}

void TFrmAnual::FormShow() { motor_->FormShow(); }

// ----------------------------------------------------------------------------------------------------------
// The choices

bool TFrmAnual::Marcado(int i) const { return CkAnual->item(i)->checkState() == Qt::Checked; }

bool TFrmAnual::Habilitado(int i) const { return CkAnual->item(i)->flags() & Qt::ItemIsEnabled; }

void TFrmAnual::Marca(int i, bool m) { CkAnual->item(i)->setCheckState(m ? Qt::Checked : Qt::Unchecked); }

// Qt emits itemChanged for a flag change as well as for a tick, so this also runs CkAnualChange
// unless mudandoItens_ is set.
void TFrmAnual::Habilita(int i, bool h) {
    QListWidgetItem* item = CkAnual->item(i);
    item->setFlags(h ? item->flags() | Qt::ItemIsEnabled : item->flags() & ~Qt::ItemIsEnabled);
}

void TFrmAnual::LimpaEntidade() { entidade_->Limpa(); }

void TFrmAnual::MostraEntidade(const EntidadeAnual& e) { entidade_->Mostra(e); }

void TFrmAnual::ComboTipoChange() {
    Anuais& m = *motor_;
    std::optional<EntidadeAnual> principal = m.ENTIDADE_PRINCIPAL();
    if (ComboTipo->currentIndex() == 0) {
        // With three entities varias is true: the editor panel shows and pnlNENTIDADE hides. With
        // a single one it is the other way round, as there is nothing to choose.
        const bool varias = m.QUANTAS_ENTIDADES() > 1;
        PnEntidade->setVisible(varias);
        if (!principal) {
            editempresa->clear();
            LimpaEntidade();
        } else {
            editempresa->setText(Q(principal->codigo));
            MostraEntidade(*principal);
            labelempresa->setText(Q(principal->nome));
            // With a choice to make, the editor shows the entity.
            pnlNENTIDADE->setVisible(!varias);
        }
        Habilita(ITEM_BALANCOS, true);
        Habilita(ITEM_CONCILIACAO, true);
    } else if (ComboTipo->currentIndex() == 1) {
        PnEntidade->hide();
        editempresa->clear();
        // The joint package carries an entity only when GERA_CODIGO_AUDESP is on and a principal
        // entity exists; in the other cases the chooser is cleared.
        if (m.GERA_CODIGO_AUDESP && principal)
            MostraEntidade(*principal);
        else
            LimpaEntidade();
        Habilita(ITEM_BALANCOS, true);
        // The joint package has no reconciliation file.
        mudandoItens_ = true;
        Marca(ITEM_CONCILIACAO, false);
        mudandoItens_ = false;
        // Disabling does not remove a tick, hence the untick above. Returning to package 0 enables
        // the row again but leaves it unticked.
        Habilita(ITEM_CONCILIACAO, false);
        pbtnConcilia->hide();
    }
}

void TFrmAnual::CkAnualChange() {
    pbtnConcilia->setVisible(Marcado(ITEM_CONCILIACAO));
    // Rows 2 to 4 cannot stay ticked: ticking row 3 clears all three and then shows the message.
    // The flag keeps those unticks from calling this handler again.
    if (Marcado(2) || Marcado(3) || Marcado(4)) {
        mudandoItens_ = true;
        for (int i = 2; i < 5; ++i) Marca(i, false);
        mudandoItens_ = false;
        dm_.UI().Plain(
            "Esta opção deve ser efetuada via Interação Direta efetuando Login no site do Audesp!");
    }
}

void TFrmAnual::editempresaExit() { entidade_->editempresaExit(); }

void TFrmAnual::btnconsultaPreClick() { entidade_->btnconsultaPreClick(); }

void TFrmAnual::RzBitBtn2Click() {
    if (ComboTipo->currentText().isEmpty() || ENTIDADE.empty()) {
        dm_.UI().Box("Atenção", "Informe o Tipo de Pacote a ser gerado!", ui::Icon::Warning);
        ComboTipo->setFocus();
        return;
    }
    TFrmConfConcilia escolha(dm_, this);
    // The entity has to be set before exec, because the dialog's first show already runs its
    // engine's FormShow.
    escolha.Motor().ent = ENTIDADE;
    escolha.exec();
}

// ----------------------------------------------------------------------------------------------------------
// The run

void TFrmAnual::RzBitBtn1Click() { log_->PedeCancelamento(); }

// Called by the engine with true and later false. The log lies outside escolhas_, so it stays
// enabled during a run.
void TFrmAnual::EmExecucao(bool emAndamento) {
    btngerar->setVisible(!emAndamento);
    RzBitbtn1->setVisible(emAndamento);
    // While a run is in progress its choices stay as they were read, and nothing closes this window.
    escolhas_->setEnabled(!emAndamento);
    // The main window may not have set this callback, and calling an empty std::function throws.
    if (HABILITA_PRINCIPAL) HABILITA_PRINCIPAL(!emAndamento);
}

FimAnual TFrmAnual::btngerarClick() {
    EscolhasAnuais e;
    e.pacote = ComboTipo->currentIndex();
    e.entidade = ENTIDADE;
    // A row counts only if it is both ticked and enabled; a ticked but disabled row goes to the
    // engine as false. With no package picked, pacote is -1.
    for (int i = 0; i < 5; ++i) e.itens[i] = Marcado(i) && Habilitado(i);
    return motor_->btngerarClick(e);
}
