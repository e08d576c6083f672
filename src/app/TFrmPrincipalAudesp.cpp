/*
 * Builds the main window and runs one working window at a time inside its MDI area. A side button
 * passes its command text to COMANDO, and ABRE_FORMULARIO finds the factory registered under that
 * text, closes the current window through FECHA_FORMULARIO and shows the new one maximised. The
 * shared state is ativo_: opening, leaving and ending the program consult it, and a working window
 * that refuses to close stops its replacement and the program's end alike. INICIA_PROGRAMA
 * constructs the window and then shows it, checking after each step whether the program must end.
 */
#include "app/TFrmPrincipalAudesp.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QGuiApplication>
#include <QScreen>
#include <QStatusBar>
#include <QTime>
#include <QTimer>
#include <QToolBox>
#include <QVBoxLayout>

#include "dialogs/TFrmCadLegis.h"
#include "database/TDM.h"
#include "dialogs/TFormBpl.h"
#include "dialogs/Tfrmpath.h"
#include "annual/qt/TFrmAnual.h"
#include "monthly/qt/Tfrmmensais.h"
#include "planning/qt/Tfrminicial.h"
#include "platform/ui/UserInterface.h"
#include "platform/ui/qt/QtUi.h"
#include "xmlview/TFormXmlEdit.h"

namespace {

// The parent given here is only the first one: addWidget moves the button to the widget that
// carries the layout, which is the tool box page made by Grupo.
QPushButton* Botao(QWidget* pai, QVBoxLayout* lay, const char* nome, const char* caption) {
    auto* b = new QPushButton(QString::fromUtf8(caption), pai);
    b->setObjectName(nome);
    b->setFlat(true);
    b->setStyleSheet("text-align: left; padding: 4px;");
    lay->addWidget(b);
    return b;
}

// lay is an output: each call points it at the new page, so the Botao calls that follow fill that
// page until the next Grupo.
QWidget* Grupo(QToolBox* barra, const char* titulo, QVBoxLayout*& lay) {
    auto* w = new QWidget(barra);
    lay = new QVBoxLayout(w);
    lay->setAlignment(Qt::AlignTop);
    barra->addItem(w, QString::fromUtf8(titulo));
    return w;
}

}  // namespace

TFrmPrincipalAudesp::TFrmPrincipalAudesp(TDM& dm, const std::string& executavel)
    : dm_(dm), motor_(dm, executavel) {
    setObjectName("FrmPrincipalAudesp");
    setWindowTitle(PrincipalAudesp::CAPTION_PADRAO);
    auto* centro = new QWidget(this);
    auto* geral = new QVBoxLayout(centro);
    geral->setContentsMargins(0, 0, 0, 0);

    // top bar
    auto* topo = new QWidget(centro);
    topo->setStyleSheet("background: rgb(51,98,115); color: white;");
    auto* layTopo = new QHBoxLayout(topo);
    auto* layout2011 = new QLabel("Layout 2011", topo);
    QFont f = layout2011->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 4);
    layout2011->setFont(f);
    layTopo->addWidget(layout2011);
    layTopo->addStretch();
    BTNSAIR = new QPushButton("Sair", topo);
    BTNSAIR->setObjectName("BTNSAIR");
    layTopo->addWidget(BTNSAIR);
    geral->addWidget(topo);

    // side bar and frame
    auto* corpo = new QHBoxLayout();
    auto* lateral = new QWidget(centro);
    lateral->setFixedWidth(190);
    auto* layLateral = new QVBoxLayout(lateral);
    layLateral->setContentsMargins(2, 2, 2, 2);
    auto* barra = new QToolBox(lateral);
    barra->setObjectName("RzGroupBar1");
    QVBoxLayout* lay = nullptr;
    Grupo(barra, "Configurações", lay);
    BTNCONFIG = Botao(barra, lay, "BTNCONFIG", "Config. Iniciais  ");
    Grupo(barra, "Gerar arquivos XML", lay);
    BTNPLANEJAMENTO = Botao(barra, lay, "BTNPLANEJAMENTO", "Planejamento   ");
    BTNMOVIMENTOS = Botao(barra, lay, "BTNMOVIMENTOS", "Mov. Contabeis   ");
    // The member lets HABILITA_BOTOES reach the button later; the local name serves the connection
    // below.
    auto* anuais = SpeedButton4 = Botao(barra, lay, "SpeedButton4", "Contas Anuais   ");
    Grupo(barra, "Visualizar XML", lay);
    auto* abrirXml = SpeedButton1 = Botao(barra, lay, "SpeedButton1", "Abrir Arq. XML   ");
    Grupo(barra, "Coletor AUDESP", lay);
    auto* coletor = Botao(barra, lay, "SpeedButton2", "Coletor Audesp");
    Grupo(barra, "Situação do Envio", lay);
    auto* site = Botao(barra, lay, "SpeedButton3", "Site Audesp     ");
    layLateral->addWidget(barra, 1);
    auto* instrucoes = new QPushButton(QString::fromUtf8("Instruções p/ 2011"), lateral);
    instrucoes->setObjectName("SpeedButton5");
    instrucoes->setToolTip("Abrir Arquivo de Ajuda");
    layLateral->addWidget(instrucoes);
    corpo->addWidget(lateral);
    frame_ = new QMdiArea(centro);
    frame_->setObjectName("frame");
    corpo->addWidget(frame_, 1);
    geral->addLayout(corpo, 1);
    setCentralWidget(centro);

    // pop-up menus of the collector and the court's site
    auto* POP_COLETOR = new QMenu(this);
    POP_COLETOR->setObjectName("POP_COLETOR");
    // The test entry exists but is hidden, so the menu offers only production.
    POP_COLETOR->addAction("Ambiente de Teste", [this] { ABRE_COLETOR(false); })->setVisible(false);
    POP_COLETOR->addAction(QString::fromUtf8("Ambiente de Produção"), [this] { ABRE_COLETOR(true); });
    auto* pop_site = new QMenu(this);
    pop_site->setObjectName("pop_site");
    pop_site->addAction("Ambiente de Teste", [this] { ABRE_SITE("SITE_AUDESP_TESTE"); })->setVisible(false);
    pop_site->addAction(QString::fromUtf8("Ambiente de Produção"), [this] { ABRE_SITE("SITE_AUDESP_PRODUCAO"); });
    // popup returns at once and the chosen action runs later from the event loop. The point is the
    // button's lower left corner: a button 30 pixels high gives (0, 30), turned into screen
    // coordinates.
    connect(coletor, &QPushButton::clicked, this,
            [coletor, POP_COLETOR] { POP_COLETOR->popup(coletor->mapToGlobal(QPoint(0, coletor->height()))); });
    connect(site, &QPushButton::clicked, this,
            [site, pop_site] { pop_site->popup(site->mapToGlobal(QPoint(0, site->height()))); });

    // These texts are the keys of fabricas_ and must equal those given to REGISTRA_FORMULARIO
    // letter by letter. The captions above end in padding spaces and cannot serve as keys.
    connect(BTNCONFIG, &QPushButton::clicked, this, [this] { COMANDO("Config. Iniciais"); });
    connect(BTNPLANEJAMENTO, &QPushButton::clicked, this, [this] { COMANDO("Planejamento"); });
    connect(BTNMOVIMENTOS, &QPushButton::clicked, this, [this] { COMANDO("Mov. Contabeis"); });
    connect(anuais, &QPushButton::clicked, this, [this] { COMANDO("Contas Anuais"); });
    // The viewer opens only after the working window has closed; a refusal leaves everything as it
    // was. With no viewer set, COMANDO finds no factory under this text and tells the user so.
    connect(abrirXml, &QPushButton::clicked, this, [this] {
        if (!FECHA_FORMULARIO()) return;
        if (visualizador_) visualizador_(this);
        else COMANDO("Abrir Arq. XML");
    });
    connect(instrucoes, &QPushButton::clicked, this, [this] { ABRE_SITE("FAQ_INSTRUCOES"); });
    connect(BTNSAIR, &QPushButton::clicked, this, [this] { BTNSAIRClick(); });

    // status bar
    StatusAno = new QLabel(this);
    StatusAno->setObjectName("StatusAno");
    Relogio = new QLabel(this);
    Relogio->setObjectName("Relogio");
    StatusCliente = new QLabel(this);
    StatusCliente->setObjectName("StatusCliente");
    StatusVersao = new QLabel(this);
    StatusVersao->setObjectName("StatusVersao");
    statusBar()->addWidget(StatusAno);
    statusBar()->addWidget(Relogio);
    statusBar()->addWidget(StatusCliente, 1);
    statusBar()->addPermanentWidget(StatusVersao);
    auto* relogio = new QTimer(this);
    connect(relogio, &QTimer::timeout, this, [this] { AtualizaRelogio(); });
    relogio->start(1000);
    // The first tick comes a second after the start, so this call fills the clock in the meantime.
    AtualizaRelogio();

    // The factories run later, when a button is pressed, and hold dm by reference: the data module
    // must outlive this window.
    REGISTRA_FORMULARIO("Config. Iniciais", [&dm](QWidget* frame) { return new Tfrmpath(dm, frame); });
    // The working window reports the start and end of its work through HABILITA_PRINCIPAL. The
    // callback captures this window, which as owner of the frame outlives the working windows in
    // it.
    REGISTRA_FORMULARIO("Mov. Contabeis", [this, &dm](QWidget* frame) {
        auto* mensais = new Tfrmmensais(dm, frame);
        mensais->HABILITA_PRINCIPAL = [this](bool habilitados) { HABILITA_BOTOES(habilitados); };
        return mensais;
    });
    REGISTRA_FORMULARIO("Contas Anuais", [this, &dm](QWidget* frame) {
        auto* anual = new TFrmAnual(dm, frame);
        anual->HABILITA_PRINCIPAL = [this](bool habilitados) { HABILITA_BOTOES(habilitados); };
        return anual;
    });
    REGISTRA_FORMULARIO("Planejamento", [this, &dm](QWidget* frame) {
        auto* w = new Tfrminicial(dm, frame);
        w->HABILITA_PRINCIPAL = [this](bool habilitados) { HABILITA_BOTOES(habilitados); };
        return w;
    });
    // The viewer lives on the stack and exec blocks until it is closed, so it never becomes
    // ativo_.
    REGISTRA_VISUALIZADOR([&dm](QWidget* principal) {
        TFormXmlEdit visualizador(dm, principal);
        visualizador.exec();
    });

    // Runs last because its texts go into the labels created above. An exception from it leaves
    // the constructor and is caught in INICIA_PROGRAMA.
    PrincipalAudesp::Abertura a = motor_.FormCreate();
    setWindowTitle(QString::fromStdString(a.Caption));
    StatusCliente->setText(QString::fromStdString(a.StatusCliente));
    StatusAno->setText(QString::fromStdString(a.StatusAno));
    StatusVersao->setText(QString::fromStdString(a.StatusVersao));
}

TFrmPrincipalAudesp::~TFrmPrincipalAudesp() = default;

void TFrmPrincipalAudesp::AtualizaRelogio() { Relogio->setText(QTime::currentTime().toString("HH:mm:ss")); }

// Show events come again when the window is hidden and shown or restored, but FormShow must run
// once. The flag is set before the call, so a show event arriving while FormShow is still running
// does not start it again.
void TFrmPrincipalAudesp::showEvent(QShowEvent* e) {
    QMainWindow::showEvent(e);
    if (mostrado_) return;
    mostrado_ = true;
    if (!motor_.FormShow()) close();
}

// The working window is asked first. Ignoring the event keeps the main window open; when the
// working window agrees, it is merely hidden here and is destroyed later with the frame.
void TFrmPrincipalAudesp::closeEvent(QCloseEvent* e) {
    if (ativo_ && !ativo_->close()) {
        e->ignore();
        return;
    }
    QMainWindow::closeEvent(e);
}

void TFrmPrincipalAudesp::REGISTRA_FORMULARIO(const std::string& comando, Fabrica fabrica) {
    fabricas_[comando] = std::move(fabrica);
}

QWidget* TFrmPrincipalAudesp::FormularioAtivo() const { return ativo_ ? ativo_->widget() : nullptr; }

bool TFrmPrincipalAudesp::FECHA_FORMULARIO() {
    if (ativo_) {
        // A working window may refuse to close (a generation in progress): it then stays.
        if (!ativo_->close()) return false;
        // ativo_ is cleared before the deletion, so nothing that runs meanwhile can reach a dying
        // window through it. removeSubWindow ends the area's ownership, hence the explicit delete,
        // which takes the inner window along.
        QMdiSubWindow* w = ativo_;
        ativo_ = nullptr;
        frame_->removeSubWindow(w);
        delete w;
    }
    BTNSAIR->setText("Sair");
    return true;
}

// Null means only that the command has no factory. When the current window refuses to close, that
// window is returned instead, so COMANDO shows no message. The factory is looked up before
// anything closes: an unknown command leaves the current window open.
QWidget* TFrmPrincipalAudesp::ABRE_FORMULARIO(const std::string& comando) {
    auto it = fabricas_.find(comando);
    if (it == fabricas_.end() || !it->second) return nullptr;
    if (!FECHA_FORMULARIO()) return FormularioAtivo();
    // Painting is held back until the new window is in place. Both the normal path and the catch
    // must turn it on again, or the main window would stay frozen after a failed factory.
    setUpdatesEnabled(false);
    QWidget* janela = nullptr;
    try {
        janela = it->second(frame_);
        ativo_ = frame_->addSubWindow(janela, Qt::FramelessWindowHint);
        // addSubWindow sets this attribute on the subwindow it creates. Left on, close() would
        // also destroy it, while FECHA_FORMULARIO still uses and deletes it afterwards.
        ativo_->setAttribute(Qt::WA_DeleteOnClose, false);
        ativo_->showMaximized();
    } catch (...) {
        setUpdatesEnabled(true);
        throw;
    }
    setUpdatesEnabled(true);
    BTNSAIR->setText("Fechar");
    return janela;
}

void TFrmPrincipalAudesp::COMANDO(const std::string& comando) {
    if (ABRE_FORMULARIO(comando)) return;
    dm_.UI().Box("Atenção", "A janela \"" + comando + "\" ainda não está disponível nesta versão do sistema.",
                 ui::Icon::Information);
}

// A closed subwindow is hidden but not deleted, so ativo_ may point to one that is no longer on
// screen. Visibility decides: a visible window is closed and the program stays, otherwise the
// program itself closes.
void TFrmPrincipalAudesp::BTNSAIRClick() {
    if (ativo_ && ativo_->isVisible()) {
        FECHA_FORMULARIO();
        return;
    }
    close();
}

// The buttons of the collector, the site and the instructions are not in the list and stay usable
// during a run.
void TFrmPrincipalAudesp::HABILITA_BOTOES(bool habilitados) {
    // Besides the three working windows, the commands that would close the running window wait too.
    for (QPushButton* b : {BTNCONFIG, BTNPLANEJAMENTO, BTNMOVIMENTOS, SpeedButton4, SpeedButton1, BTNSAIR})
        b->setEnabled(habilitados);
}

void TFrmPrincipalAudesp::ABRE_COLETOR(bool producao) {
    PrincipalAudesp::InicioColetor inicio = motor_.INICIO_COLETOR(producao);
    // A text in recusa means the engine declined: it is shown and no process starts.
    if (!inicio.recusa.empty()) {
        dm_.UI().Box("ATENÇÃO", inicio.recusa, ui::Icon::Information);
        return;
    }
    // Started with its own folder as the current one, as the collector expects; no shell command line.
    try {
        // A failed start that throws a runtime_error becomes a warning box and the program goes
        // on; other exceptions pass to the caller.
        Abre_Arq.Inicia(inicio.programa, inicio.argumentos, inicio.pasta);
    } catch (const std::runtime_error& e) {
        dm_.UI().Box("ATENÇÃO", e.what(), ui::Icon::Warning);
    }
}

void TFrmPrincipalAudesp::ABRE_SITE(const std::string& chave) {
    std::string endereco = motor_.ENDERECO(chave);
    // An empty address counts as not configured, and the message is built from the key that was
    // looked up.
    if (endereco.empty()) {
        dm_.UI().Box("Atenção", motor_.ENDERECO_NAO_CONFIGURADO(chave), ui::Icon::Information);
        return;
    }
    ui::ABRE_ENDERECO(dm_.UI(), endereco);
}

// The caller owns the window. Null covers three cases: the constructor threw, which is reported
// through AppException, or termination was requested during construction or during the first show.
std::unique_ptr<TFrmPrincipalAudesp> INICIA_PROGRAMA(TDM& dm, const std::string& executavel, bool design) {
    std::unique_ptr<TFrmPrincipalAudesp> principal;
    try {
        principal = std::make_unique<TFrmPrincipalAudesp>(dm, executavel);
    } catch (...) {
        dm.AppException(std::current_exception());
        return nullptr;
    }
    if (dm.UI().Terminating()) return nullptr;
    // the legislation window of the planning documents waits hidden, owned by the main window
    new TFrmCadLegis(dm, principal.get());
    if (design) {
        // exec blocks, so the package information is read and closed before the main window
        // appears.
        TFormBpl bpl(principal.get());
        bpl.exec();
    }
    // Without a window manager a maximised window keeps its size: give it the screen first.
    if (QScreen* tela = QGuiApplication::primaryScreen()) principal->setGeometry(tela->availableGeometry());
    // The first show triggers showEvent and with it FormShow, which can bring the program to its
    // end; hence the second test. Returning null there destroys the window.
    principal->showMaximized();
    if (dm.UI().Terminating()) return nullptr;
    return principal;
}
