#include "app/Encerramento.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <ibase.h>
#include <signal.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <QApplication>
#include <QGuiApplication>
#include <QMainWindow>
#include <QSocketNotifier>
#include <QWidget>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "database/TDM.h"

namespace {

int g_tubo[2] = {-1, -1};  // the signal handler writes one byte; the loop reads it
std::atomic<bool> g_pedido{false};
TDM* g_dm = nullptr;

void AoSinal(int) {
    // Only what a signal handler may do: note it, and wake the loop through the pipe.
    int erro = errno;
    g_pedido = true;
    if (g_tubo[1] >= 0) {
        char c = 1;
        [[maybe_unused]] ssize_t n = write(g_tubo[1], &c, 1);
    }
    errno = erro;
}

// How long the orderly end may take once it has begun. Closing the windows and the connections takes a
// fraction of a second; a close that takes longer is caught inside the client library (seen spinning in the
// detach for minutes while the engine's lock files kept every other copy waiting).
constexpr auto kLimiteFim = std::chrono::seconds(3);
std::atomic<bool> g_vigia{false};

// Writes to a broken pipe (the X server's socket once the server is gone) return an error instead of killing
// the process before it closed its connections. A handler of ours rather than SIG_IGN: the programs the
// program starts get the default back.
void AoSigpipe(int) {}

// Runs when the process ends from inside the loop (exit() called by Qt when the X server is gone).
void FechaBase() {
    Encerramento::INICIA_VIGIA(1);
    if (!g_dm) return;
    TDM* dm = g_dm;
    g_dm = nullptr;
    for (data::Database* db : {&dm->Conexao, &dm->ConexaoAnt}) {
        try {
            db->Close();
        } catch (...) {
        }
    }
    // The rest of the teardown (the windows' and the engine's) would run under a loop that never returned.
    std::_Exit(1);
}

// The client asks before it closes every attachment on a signal: refused, the program ends through its loop.
int RecusaFimPorSinal(const int motivo, const int, void*) { return motivo == fb_shutrsn_signal ? 1 : 0; }

unsigned long Atomo(xcb_connection_t* c, const char* nome) {
    xcb_intern_atom_reply_t* r = xcb_intern_atom_reply(
        c, xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(nome)), nome), nullptr);
    unsigned long a = r ? r->atom : 0;
    std::free(r);
    return a;
}

}  // namespace

void Encerramento::INSTALA_SINAIS() {
    if (g_tubo[0] >= 0) return;
    if (pipe2(g_tubo, O_CLOEXEC | O_NONBLOCK) != 0) return;
    struct sigaction sa {};
    sa.sa_handler = AoSinal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    for (int s : {SIGTERM, SIGHUP, SIGINT}) sigaction(s, &sa, nullptr);
    struct sigaction pipe {};
    pipe.sa_handler = AoSigpipe;
    sigemptyset(&pipe.sa_mask);
    pipe.sa_flags = SA_RESTART;
    sigaction(SIGPIPE, &pipe, nullptr);
}

void Encerramento::INICIA_VIGIA(int codigo) {
    if (g_vigia.exchange(true)) return;
    try {
        std::thread([codigo] {
            std::this_thread::sleep_for(kLimiteFim);
            static const char aviso[] =
                "O encerramento do programa não terminou a tempo: o processo foi finalizado.\n";
            [[maybe_unused]] ssize_t n = write(2, aviso, sizeof aviso - 1);
            // Only the kernel's end of the process: it releases the engine's locks whatever state the client
            // library is in. The database files stay whole, as after any abrupt end.
            _exit(codigo);
        }).detach();
    } catch (...) {
        // No thread to spare: the end goes on unguarded, as it did before.
    }
}

Encerramento::Encerramento() {
    if (g_tubo[0] >= 0) {
        sinal_ = new QSocketNotifier(g_tubo[0], QSocketNotifier::Read, this);
        connect(sinal_, &QSocketNotifier::activated, this, [this] {
            char lixo[16];
            while (read(g_tubo[0], lixo, sizeof lixo) > 0) {
            }
            PEDE_FIM();
        });
        // A signal that came before the loop could hear it.
        if (g_pedido)
            QMetaObject::invokeMethod(
                this, [this] { PEDE_FIM(); }, Qt::QueuedConnection);
    }
    if (auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>()) {
        protocolos_ = Atomo(x11->connection(), "WM_PROTOCOLS");
        fechar_ = Atomo(x11->connection(), "WM_DELETE_WINDOW");
        qApp->installNativeEventFilter(this);
    }
}

Encerramento::~Encerramento() {
    if (qApp) qApp->removeNativeEventFilter(this);
}

bool Encerramento::Pedido() { return g_pedido; }

void Encerramento::PEDE_FIM() {
    g_pedido = true;
    INICIA_VIGIA(0);
    if (principal_) principal_->close();
    // exit, not quit: it also leaves a modal box's loop before the main loop started (a start-up box), and
    // every loop started afterwards returns at once.
    QCoreApplication::exit(0);
}

void Encerramento::FECHA_NA_SAIDA(TDM* dm) {
    static bool registrado = false;
    if (!registrado && dm) {
        registrado = true;
        std::atexit(FechaBase);
        // The client library is loaded with its symbols global: whichever the installation names answers
        // here.
        using Registra = ISC_STATUS (*)(ISC_STATUS*, FB_SHUTDOWN_CALLBACK, const int, void*);
        if (auto registra = reinterpret_cast<Registra>(dlsym(RTLD_DEFAULT, "fb_shutdown_callback"))) {
            ISC_STATUS status[20] = {};
            registra(status, RecusaFimPorSinal, fb_shut_confirmation, nullptr);
        }
    }
    g_dm = dm;
}

bool Encerramento::nativeEventFilter(const QByteArray& tipo, void* mensagem, qintptr*) {
    // Qt drops the window manager's close of a window that a modal box blocks; the program ends all the same.
    if (tipo != "xcb_generic_event_t" || !fechar_) return false;
    auto* ev = static_cast<xcb_generic_event_t*>(mensagem);
    if ((ev->response_type & 0x7f) != XCB_CLIENT_MESSAGE) return false;
    auto* cm = reinterpret_cast<xcb_client_message_event_t*>(ev);
    if (cm->format != 32 || cm->type != protocolos_ || cm->data.data32[0] != fechar_) return false;
    // The main window (also while the start-up shows it with a box over it), blocked by a modal box.
    QWidget* alvo = QWidget::find(static_cast<WId>(cm->window));
    QWidget* modal = QApplication::activeModalWidget();
    if (!alvo || !modal || alvo == modal || !qobject_cast<QMainWindow*>(alvo)) return false;
    if (!principal_) principal_ = alvo;
    PEDE_FIM();
    return true;
}
