#include "TelaX.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xproto.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <stdexcept>
#include <thread>

namespace telax {

bool Espera(const std::function<bool()>& condicao, std::chrono::milliseconds prazo) {
    auto fim = std::chrono::steady_clock::now() + prazo;
    while (!condicao()) {
        if (std::chrono::steady_clock::now() >= fim) return false;
        // The condition is another process's (a window, a file, an exit): it can only be polled.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return true;
}

namespace {
// In a child just forked: it goes with the test. A test program killed from outside would otherwise leave its X
// server and its copy of the program running, holding the test runner's output pipe open: the runner then waits
// for them forever.
void MorreComOPai(pid_t pai) {
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != pai) _exit(127);
}
}  // namespace

Xvfb::Xvfb() {
    int tubo[2];
    if (pipe(tubo) != 0) throw std::runtime_error("pipe");
    const pid_t pai = getpid();
    pid_ = fork();
    if (pid_ == 0) {
        MorreComOPai(pai);
        close(tubo[0]);
        int nulo = open("/dev/null", O_RDWR);
        dup2(nulo, 1);
        dup2(nulo, 2);
        std::string fd = std::to_string(tubo[1]);
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x800x24", "-nolisten", "tcp",
               static_cast<char*>(nullptr));
        _exit(127);
    }
    close(tubo[1]);
    std::string lido;
    pollfd p{tubo[0], POLLIN, 0};
    auto fim = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (lido.find('\n') == std::string::npos && std::chrono::steady_clock::now() < fim) {
        if (poll(&p, 1, 100) > 0) {
            char buf[32];
            ssize_t n = read(tubo[0], buf, sizeof buf);
            if (n <= 0) break;
            lido.append(buf, static_cast<size_t>(n));
        }
    }
    close(tubo[0]);
    if (lido.find('\n') == std::string::npos) throw std::runtime_error("Xvfb did not start");
    numero_ = std::stoi(lido);
}

Xvfb::~Xvfb() { Derruba(); }

void Xvfb::Derruba() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    int status;
    waitpid(pid_, &status, 0);
    pid_ = -1;
}

namespace {
// The first error of the client's requests that is not about a window gone (empty when none).
std::string g_erroX;

// Around the client's requests. The program creates and destroys windows of its own while the client looks
// at them: a window listed a moment ago may be gone when it is asked about (or, ending, unmapped when its
// picture is taken). Xlib's own handler would then end the test process; here that error only means the
// window is not there, as the request's failed answer already tells. Any other error is a fault of the
// client's requests: the request that made it fails the test saying which error it was.
class Armadilha {
  public:
    explicit Armadilha(Display* d) : d_(d) {
        XSync(d_, False);  // errors of earlier requests are not caught here
        g_erroX.clear();
        anterior_ = XSetErrorHandler(Anota);
    }
    ~Armadilha() {
        // the errors of the requests made meanwhile (those that wait for no answer too) arrive before the
        // handler goes back
        XSync(d_, False);
        XSetErrorHandler(anterior_);
    }
    Armadilha(const Armadilha&) = delete;
    Armadilha& operator=(const Armadilha&) = delete;

    // Throws the error of the requests so far, unless it was about a window gone.
    void Confere() {
        XSync(d_, False);
        if (!g_erroX.empty()) throw std::runtime_error("X error: " + g_erroX);
    }

  private:
    static int Anota(Display* d, XErrorEvent* e) {
        const bool sumiu = e->error_code == BadWindow || e->error_code == BadDrawable ||
                           (e->error_code == BadMatch && e->request_code == X_GetImage);
        if (!sumiu && g_erroX.empty()) {
            char texto[256] = {};
            XGetErrorText(d, e->error_code, texto, sizeof texto);
            g_erroX = std::string(texto) + " (request " + std::to_string(e->request_code) + ")";
        }
        return 0;
    }

    Display* d_;
    XErrorHandler anterior_ = nullptr;
};
}  // namespace

Cliente::Cliente(const std::string& display) {
    dpy_ = XOpenDisplay(display.c_str());
    if (!dpy_) throw std::runtime_error("cannot open display " + display);
}

Cliente::~Cliente() {
    if (dpy_) XCloseDisplay(dpy_);
}

namespace {
std::string Titulo(Display* d, Window w) {
    Atom nome = XInternAtom(d, "_NET_WM_NAME", False), utf8 = XInternAtom(d, "UTF8_STRING", False);
    Atom tipo;
    int formato;
    unsigned long n, resto;
    unsigned char* dados = nullptr;
    std::string t;
    if (XGetWindowProperty(d, w, nome, 0, 1024, False, utf8, &tipo, &formato, &n, &resto, &dados) ==
            Success &&
        dados) {
        t.assign(reinterpret_cast<char*>(dados), n);
        XFree(dados);
    }
    return t;
}
}  // namespace

std::vector<unsigned long> Cliente::Janelas(const std::string& titulo, bool soVisiveis) {
    Armadilha armadilha(dpy_);
    std::vector<unsigned long> achadas;
    Window raiz, pai, *filhas = nullptr;
    unsigned int n = 0;
    if (!XQueryTree(dpy_, DefaultRootWindow(dpy_), &raiz, &pai, &filhas, &n)) return achadas;
    for (unsigned int i = 0; i < n; ++i) {
        XWindowAttributes a;
        if (!XGetWindowAttributes(dpy_, filhas[i], &a) || (soVisiveis && a.map_state != IsViewable)) continue;
        if (Titulo(dpy_, filhas[i]).find(titulo) != std::string::npos) achadas.push_back(filhas[i]);
    }
    if (filhas) XFree(filhas);
    armadilha.Confere();
    return achadas;
}

void Cliente::PedeFechar(unsigned long janela) {
    Armadilha armadilha(dpy_);
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = janela;
    e.xclient.message_type = XInternAtom(dpy_, "WM_PROTOCOLS", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = static_cast<long>(XInternAtom(dpy_, "WM_DELETE_WINDOW", False));
    e.xclient.data.l[1] = CurrentTime;
    XSendEvent(dpy_, janela, False, NoEventMask, &e);
    armadilha.Confere();
}

bool Cliente::ClicaTextoClaroDoTopo(unsigned long janela) {
    Armadilha armadilha(dpy_);
    XWindowAttributes a;
    if (!XGetWindowAttributes(dpy_, janela, &a)) return false;
    int altura = std::min(a.height, 120);
    XImage* img = XGetImage(dpy_, janela, 0, 0, static_cast<unsigned>(a.width), static_cast<unsigned>(altura),
                            AllPlanes, ZPixmap);
    if (!img) return false;
    auto cor = [&](int x, int y) {
        unsigned long p = XGetPixel(img, x, y);
        return std::array<int, 3>{static_cast<int>((p >> 16) & 0xff), static_cast<int>((p >> 8) & 0xff),
                                  static_cast<int>(p & 0xff)};
    };
    // The bar: the rows whose left end has the colour of the first row. Then its light pixels in the right
    // half.
    const auto barra = cor(2, 0);
    int x0 = a.width, x1 = -1, y0 = altura, y1 = -1;
    for (int y = 0; y < altura && cor(2, y) == barra; ++y)
        for (int x = a.width / 2; x < a.width; ++x) {
            auto [r, g, b] = cor(x, y);
            if (r > 200 && g > 200 && b > 200) {
                x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
            }
        }
    XDestroyImage(img);
    if (x1 < 0) return false;
    int rx, ry;
    Window filha;
    if (!XTranslateCoordinates(dpy_, janela, DefaultRootWindow(dpy_), (x0 + x1) / 2, (y0 + y1) / 2, &rx, &ry,
                               &filha))
        return false;
    XTestFakeMotionEvent(dpy_, -1, rx, ry, CurrentTime);
    XTestFakeButtonEvent(dpy_, 1, True, CurrentTime);
    XTestFakeButtonEvent(dpy_, 1, False, CurrentTime);
    armadilha.Confere();
    return true;
}

Programa::Programa(const std::string& executavel, const std::string& display,
                   const std::vector<std::pair<std::string, std::string>>& ambiente) {
    const pid_t pai = getpid();
    pid_ = fork();
    if (pid_ == 0) {
        MorreComOPai(pai);
        for (const auto& [nome, valor] : ambiente) setenv(nome.c_str(), valor.c_str(), 1);
        setenv("DISPLAY", display.c_str(), 1);
        setenv("QT_QPA_PLATFORM", "xcb", 1);
        execl(executavel.c_str(), executavel.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
}

Programa::~Programa() {
    if (pid_ > 0 && !Terminou()) {
        kill(pid_, SIGKILL);
        waitpid(pid_, &status_, 0);
    }
}

bool Programa::Terminou() {
    if (terminou_) return true;
    if (pid_ <= 0) return true;
    terminou_ = waitpid(pid_, &status_, WNOHANG) == pid_;
    return terminou_;
}

}  // namespace telax
