/*
 * Shows the window where the user picks a package, an entity, a month and documents, and hands
 * these choices to the Mensais engine that generates the files. The engine answers through
 * callbacks: AoExecutar switches the window between idle and running, and CarregaXmlAnoAnterior
 * opens the loading dialog. Picking a package sets flags in the engine at once, while
 * btngerarClick gathers the month, the documents and the entity code. The package and month
 * handlers also decide which documents and side buttons can be used.
 */
#include "monthly/qt/Tfrmmensais.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStatusBar>
#include <QTimeEdit>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "common/qt/EscolhaEntidade.h"
#include "common/qt/PainelLogGeracao.h"
#include "common/qt/PartesJanelaGeracao.h"
#include "database/TDM.h"
#include "dialogs/TFrmPesquisa.h"
#include "incorporation/qt/TFrmCarregaXML.h"
#include "incorporation/reenvio/qt/TFrmReenvioEntidade.h"
#include "incorporation/reenvio/qt/TfrmReenvio.h"
#include "platform/ui/UserInterface.h"

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

Tfrmmensais::Tfrmmensais(TDM& dm, QWidget* pai) : Tfrmmensais(dm, pai, GERADORES_MENSAIS()) {}

// The order matters: the engine takes the log panel by reference, and Constroi passes the engine
// to the entity chooser, so the panel comes first and the widgets last. EmExecucao uses widgets
// that exist only after Constroi, so no run may start before that.
Tfrmmensais::Tfrmmensais(TDM& dm, QWidget* pai, GeradoresMensais geradores) : QWidget(pai), dm_(dm) {
    setObjectName("frmmensais");
    setWindowTitle(QString::fromUtf8("Movimentos Contábeis"));
    log_ = new PainelLogGeracao(dm, AparenciaLog{}, this);
    motor_ = std::make_unique<Mensais>(dm, *log_, std::move(geradores));
    motor_->AoExecutar = [this](bool emAndamento) { EmExecucao(emAndamento); };
    motor_->CarregaXmlAnoAnterior = [this] {
        TFrmCarregaXML carga(dm_, this);
        // Both settings go in before exec(), which does not return until the dialog is closed.
        carga.Carga().Tag = 2;
        carga.Carga().XMLANTERIOR = true;
        carga.exec();
    };
    Constroi();
}

Tfrmmensais::~Tfrmmensais() = default;

void Tfrmmensais::Constroi() {
    auto* geral = new QVBoxLayout(this);

    // the banner
    Label3 = Faixa(this, geral, "Gerar Arquivos XML - Movimentos Contabeis");

    auto* corpo = new QHBoxLayout();
    // the choices
    QVBoxLayout* lay = nullptr;
    escolhas_ = ColunaEscolhas(this, &lay);
    Label2 = new QLabel("Balancetes Mensais", escolhas_);
    Label2->setObjectName("Label2");
    lay->addWidget(Label2);

    lay->addWidget(new QLabel("Tipo de Pacote a ser gerado", escolhas_));
    COMBOTIPO = new QComboBox(escolhas_);
    COMBOTIPO->setObjectName("COMBOTIPO");
    for (const char* p : PACOTES_MENSAIS) COMBOTIPO->addItem(p);
    // Nothing is chosen at first, and a run started like this sends package -1 to the engine.
    COMBOTIPO->setCurrentIndex(-1);
    lay->addWidget(COMBOTIPO);

    entidade_ = new EscolhaEntidade(dm_, *motor_, escolhas_);
    // Keeps the code that btngerarClick sends, so the run uses the last entity the chooser
    // reported.
    entidade_->AoMudar = [this](const std::string& codigo) { EMPRESA_SELECIONADA = codigo; };
    PnEntidade = entidade_->PnEntidade;
    editempresa = entidade_->editempresa;
    btnconsultaPre = entidade_->btnconsultaPre;
    labelempresa = entidade_->labelempresa;
    pnlNENTIDADE = entidade_->pnlNENTIDADE;
    NENTIDADE = entidade_->NENTIDADE;
    lay->addWidget(entidade_);

    lay->addWidget(new QLabel(QString::fromUtf8("Mês de Referência"), escolhas_));
    RzMes = new QComboBox(escolhas_);
    RzMes->setObjectName("RzMes");
    for (const char* m : MESES_MENSAIS) RzMes->addItem(QString::fromUtf8(m));
    RzMes->setMaxVisibleItems(14);
    RzMes->setCurrentIndex(-1);
    lay->addWidget(RzMes);

    RzCheckList1 = new QListWidget(escolhas_);
    RzCheckList1->setObjectName("RzCheckList1");
    for (const char* d : DOCUMENTOS_MENSAIS) {
        auto* item = new QListWidgetItem(d, RzCheckList1);
        item->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        item->setCheckState(Qt::Unchecked);
    }
    // The long name of the current accounts wraps inside the column instead of scrolling out of it.
    RzCheckList1->setWordWrap(true);
    RzCheckList1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    RzCheckList1->setFixedHeight(80);
    lay->addWidget(RzCheckList1);

    pbtnxml = Painel(escolhas_, "pbtnxml");
    RzBitBtn2 = new QPushButton("Carrega XML Entidades", pbtnxml);
    RzBitBtn2->setObjectName("RzBitBtn2");
    pbtnxml->layout()->addWidget(RzBitBtn2);
    // Starts hidden and disabled; only the joint package (index 1) brings it out, in
    // COMBOTIPOChange.
    pbtnxml->hide();
    pbtnxml->setEnabled(false);
    lay->addWidget(pbtnxml);

    pbtnreenvio = Painel(escolhas_, "pbtnreenvio");
    RzBitBtn3 = new QPushButton("Reenvio de Cadastros", pbtnreenvio);
    RzBitBtn3->setObjectName("RzBitBtn3");
    pbtnreenvio->layout()->addWidget(RzBitBtn3);
    pbtnreenvio->hide();
    pbtnreenvio->setEnabled(false);
    lay->addWidget(pbtnreenvio);
    lay->addStretch();
    corpo->addWidget(escolhas_);

    // the logs
    corpo->addWidget(log_, 1);
    geral->addLayout(corpo, 1);

    // elapsed time and the two buttons
    auto* baixo = new QHBoxLayout();
    baixo->addWidget(new QLabel("Tempo decorrido", this));
    auto tempo = [this](const char* nome) {
        auto* t = new QTimeEdit(QTime(0, 0, 0), this);
        t->setObjectName(nome);
        t->setDisplayFormat("HH:mm:ss");
        t->setReadOnly(true);
        t->setButtonSymbols(QAbstractSpinBox::NoButtons);
        return t;
    };
    evfim = tempo("evfim");
    evinicio = tempo("evinicio");
    evinicio->hide();
    evtime = tempo("evtime");
    evtime->hide();
    baixo->addWidget(evfim);
    baixo->addStretch();
    BtnCancelar = new QPushButton("Cancela&r", this);
    BtnCancelar->setObjectName("BtnCancelar");
    BtnCancelar->setEnabled(false);  // only a run in progress can be cancelled
    btngerar = new QPushButton("&Gerar Arquivos", this);
    btngerar->setObjectName("btngerar");
    baixo->addWidget(BtnCancelar);
    baixo->addWidget(btngerar);
    geral->addLayout(baixo);

    DIR = new QStatusBar(this);
    DIR->setObjectName("DIR");
    DIR->setSizeGripEnabled(false);
    geral->addWidget(DIR);

    Timer1 = new QTimer(this);
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });

    // activated fires only for a choice made by the user, so setCurrentIndex in code does not run
    // these handlers. Choosing the same entry again does run them, and the package handler then
    // clears the documents once more.
    connect(COMBOTIPO, &QComboBox::activated, this, [this] { COMBOTIPOChange(); });
    connect(RzMes, &QComboBox::activated, this, [this] { RzMesChange(); });
    // itemChanged also fires when code changes a check mark or a flag, so mudandoDocumentos_ keeps
    // the handler from calling itself while it sets the paired documents.
    connect(RzCheckList1, &QListWidget::itemChanged, this, [this] {
        if (!mudandoDocumentos_) RzCheckList1Change();
    });
    connect(RzBitBtn2, &QPushButton::clicked, this, [this] { RzBitBtn2Click(); });
    connect(RzBitBtn3, &QPushButton::clicked, this, [this] { RzBitBtn3Click(); });
    connect(BtnCancelar, &QPushButton::clicked, this, [this] { BtnCancelarClick(); });
    connect(btngerar, &QPushButton::clicked, this, [this] { btngerarClick(); });
}

// Qt calls this at each showing: FormShow runs only the first time, while FormActivate runs again
// and renews the year and the status message.
void Tfrmmensais::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    if (!mostrado_) {
        mostrado_ = true;
        FormShow();
    }
    FormActivate();
}

void Tfrmmensais::FormShow() { motor_->GERA_CODIGO_AUDESP = false; }

void Tfrmmensais::FormActivate() {
    dm_.QrCliente.Close();
    dm_.QrCliente.Open();
    std::string mexer = dm_.QrCliente.IsEmpty() ? "" : dm_.QrCliente["MEXER"].AsString();
    // The year is the first four characters of MEXER, so "202503" would give "2025". Without a
    // client row the text is empty and so is the year; substr at position 0 is valid on an empty
    // string.
    motor_->Ano = mexer.substr(0, 4);
    DIR->showMessage(Q(SALVAR_XML_EM(dm_)));
}

// ----------------------------------------------------------------------------------------------------------
// The choices

bool Tfrmmensais::Marcado(int i) const { return RzCheckList1->item(i)->checkState() == Qt::Checked; }

bool Tfrmmensais::Habilitado(int i) const { return RzCheckList1->item(i)->flags() & Qt::ItemIsEnabled; }

void Tfrmmensais::Marca(int i, bool m) {
    RzCheckList1->item(i)->setCheckState(m ? Qt::Checked : Qt::Unchecked);
}

// Changes only the enabled flag and leaves the check mark, so a document can be checked and
// disabled at once; btngerarClick therefore asks for both.
void Tfrmmensais::Habilita(int i, bool h) {
    QListWidgetItem* item = RzCheckList1->item(i);
    item->setFlags(h ? item->flags() | Qt::ItemIsEnabled : item->flags() & ~Qt::ItemIsEnabled);
}

void Tfrmmensais::LimpaEntidade() { entidade_->Limpa(); }

void Tfrmmensais::MostraEntidade(const EntidadeMensal& e) { entidade_->Mostra(e); }

void Tfrmmensais::COMBOTIPOChange() {
    Mensais& m = *motor_;
    m.BALANCETE_CONJUNTO = m.CALCULA_ENTIDADE = m.BALANCETE_CONSOLIDADO = false;
    m.gravatabela = true;
    {
        // Blocked so that RzCheckList1Change does not run in the middle of the reset; the inner
        // braces end the block before Habilita is called below.
        QSignalBlocker b(RzCheckList1);
        for (int i = 0; i < 3; ++i) Marca(i, false);
    }
    LimpaEntidade();
    pbtnreenvio->hide();

    std::optional<EntidadeMensal> principal = m.ENTIDADE_PRINCIPAL();
    if (COMBOTIPO->currentIndex() == 0) {
        m.CALCULA_ENTIDADE = true;
        Habilita(0, true);
        pbtnxml->hide();
        pbtnxml->setEnabled(false);
        pbtnreenvio->setEnabled(false);
        if (!principal) {
            PnEntidade->hide();
        } else if (m.QUANTAS_ENTIDADES() >= 2) {
            // With two or more entities the panel is shown with the main one filled in, so the
            // user can change it; with one, the panel stays hidden but is filled the same way.
            PnEntidade->show();
            editempresa->setText(Q(principal->codigo));
            MostraEntidade(*principal);
            pnlNENTIDADE->hide();
        } else {
            PnEntidade->hide();
            editempresa->setText(Q(principal->codigo));
            MostraEntidade(*principal);
        }
    } else if (COMBOTIPO->currentIndex() == 1) {
        editempresa->clear();
        labelempresa->clear();
        PnEntidade->hide();
        Habilita(0, false);
        // RzBitBtn3Click tests this only against zero, and any other value opens the entity resend
        // dialog.
        pbtnreenvioTag = 3;
        pbtnreenvio->show();
        pbtnreenvio->setEnabled(true);
        pbtnxml->show();
        pbtnxml->setEnabled(true);
        if (principal) MostraEntidade(*principal);
        m.BALANCETE_CONJUNTO = m.CALCULA_ENTIDADE = m.gravatabela = true;
    }
    // Comes after the branches because the first one has just enabled document 0; from index 12
    // on, the document is disabled again whatever the package.
    if (RzMes->currentIndex() >= 12) {
        Habilita(0, false);
        RzBitBtn3->hide();
    }
}

void Tfrmmensais::RzMesChange() {
    // RzCheckList1Change stays silent during these changes, so marcado has to be cleared by hand
    // below along with the marks.
    QSignalBlocker b(RzCheckList1);
    if (RzMes->currentIndex() == 13) {
        Habilita(0, false);
        for (int i = 0; i < 3; ++i) Marca(i, false);
        marcado = false;
    } else {
        Habilita(0, true);
        // The resend button hidden by a closing month comes back with any other month.
        if (RzMes->currentIndex() < 12) RzBitBtn3->show();
    }
}

void Tfrmmensais::RzCheckList1Change() {
    if (COMBOTIPO->currentIndex() == 0) {
        pbtnreenvioTag = 0;
        pbtnreenvio->setVisible(Marcado(0));
        pbtnreenvio->setEnabled(Marcado(0));
    }
    if (RzMes->currentIndex() == 13) {
        // In the final closing the trial balance and the current accounts go together.
        mudandoDocumentos_ = true;
        // Example: a click on document 1 with marcado false checks 2 as well and sets marcado;
        // unchecking 2 then clears 1 too, and the test at the end puts marcado back to false.
        if (!marcado && (Marcado(1) || Marcado(2))) {
            Marca(1, true);
            Marca(2, true);
            marcado = true;
        } else if (marcado && !(Marcado(1) && Marcado(2))) {
            Marca(1, false);
            Marca(2, false);
        }
        mudandoDocumentos_ = false;
    }
    // What a click on the list decides.
    if (!Marcado(1) && !Marcado(2))
        marcado = false;
    else if (Marcado(1) && Marcado(2))
        marcado = true;
}

void Tfrmmensais::editempresaExit() { entidade_->editempresaExit(); }

void Tfrmmensais::btnconsultaPreClick() { entidade_->btnconsultaPreClick(); }

void Tfrmmensais::RzBitBtn2Click() {
    TFrmCarregaXML carga(dm_, this);
    carga.exec();
}

void Tfrmmensais::RzBitBtn3Click() {
    // The joint package resends the other entities' loaded registers; the isolated one the own registers.
    if (pbtnreenvioTag != 0) {
        TFrmReenvioEntidade reenvio(dm_, this);
        reenvio.exec();
    } else {
        TfrmReenvio reenvio(dm_, this);
        reenvio.exec();
    }
}

// ----------------------------------------------------------------------------------------------------------
// The run

void Tfrmmensais::BtnCancelarClick() { log_->PedeCancelamento(); }

void Tfrmmensais::Timer1Timer() {
    QTime agora = QTime::currentTime();
    evtime->setTime(agora);
    // Counted from full date and time, so a run that passes midnight keeps counting upward. The
    // field starts again after a day: 90061 seconds leave 3661, shown as 01:01:01.
    qint64 s = inicio_.secsTo(QDateTime::currentDateTime());
    evfim->setTime(QTime(0, 0, 0).addSecs(static_cast<int>(s % 86400)));
}

// Expects true at the start of a run and false at its end. It is the only place that stops the
// timer and brings back the generate button, so without the false call the choices stay locked.
void Tfrmmensais::EmExecucao(bool emAndamento) {
    if (emAndamento) {
        inicio_ = QDateTime::currentDateTime();
        evinicio->setTime(inicio_.time());
        evfim->setTime(QTime(0, 0, 0));
        Timer1->start();
        btngerar->hide();
    } else {
        Timer1->stop();
        btngerar->show();
    }
    BtnCancelar->setEnabled(emAndamento);
    // While a run is in progress its choices stay as they were read, and nothing closes this window.
    escolhas_->setEnabled(!emAndamento);
    if (HABILITA_PRINCIPAL) HABILITA_PRINCIPAL(!emAndamento);
}

ResultadoMensal Tfrmmensais::btngerarClick() {
    EscolhasMensais e;
    e.empresa = EMPRESA_SELECIONADA;
    // The month goes out counted from 1: list index 0 is 1, index 13 is 14, and no choice is 0.
    e.mes = RzMes->currentIndex() + 1;
    e.pacote = COMBOTIPO->currentIndex();
    for (int i = 0; i < 3; ++i) e.documentos[i] = Marcado(i) && Habilitado(i);
    ResultadoMensal r = motor_->btngerarClick(e);
    // When the result names a field, the focus goes there, and the two combo boxes also open their
    // lists.
    switch (r.foco) {
        case FocoMensal::Pacote:
            COMBOTIPO->setFocus();
            COMBOTIPO->showPopup();
            break;
        case FocoMensal::Mes:
            RzMes->setFocus();
            RzMes->showPopup();
            break;
        case FocoMensal::Documentos:
            RzCheckList1->setFocus();
            break;
        case FocoMensal::Nenhum:
            break;
    }
    return r;
}
