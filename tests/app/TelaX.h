// A virtual X server of a test's own and a small X client to look at the program's windows and use them as a
// user would: find a window by its title, ask the window manager's close, click a light text on the top bar.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <functional>
#include <string>
#include <utility>
#include <vector>

struct _XDisplay;

namespace telax {

// Polls the condition until it holds or the deadline passes; true when it held.
bool Espera(const std::function<bool()>& condicao, std::chrono::milliseconds prazo);

// Xvfb on a free display (it picks the number and tells it back).
class Xvfb {
  public:
    Xvfb();
    ~Xvfb();
    Xvfb(const Xvfb&) = delete;
    Xvfb& operator=(const Xvfb&) = delete;
    std::string Display() const { return ":" + std::to_string(numero_); }
    // The server goes away, as when the user's X session ends.
    void Derruba();

  private:
    pid_t pid_ = -1;
    int numero_ = -1;
};

// An X client on the display. Close it before the server goes away.
class Cliente {
  public:
    explicit Cliente(const std::string& display);
    ~Cliente();
    Cliente(const Cliente&) = delete;
    Cliente& operator=(const Cliente&) = delete;

    // The top-level windows whose title holds the text: only those on the screen, or also those created and
    // not shown yet.
    std::vector<unsigned long> Janelas(const std::string& titulo, bool soVisiveis = true);
    // The window manager's "close" (WM_DELETE_WINDOW), as the title bar's button sends it.
    void PedeFechar(unsigned long janela);
    // Clicks the middle of the light text at the right end of the window's top bar (the "Sair" button, white
    // on the dark bar). False when there is none.
    bool ClicaTextoClaroDoTopo(unsigned long janela);

  private:
    ::_XDisplay* dpy_ = nullptr;
};

// The program as a process started on a display.
class Programa {
  public:
    // ambiente: variables set for the program besides DISPLAY.
    Programa(const std::string& executavel, const std::string& display,
             const std::vector<std::pair<std::string, std::string>>& ambiente = {});
    ~Programa();  // kills it when still running
    Programa(const Programa&) = delete;
    Programa& operator=(const Programa&) = delete;
    pid_t Pid() const { return pid_; }
    // Whether it ended (reaped); then Status() holds what waitpid gave.
    bool Terminou();
    int Status() const { return status_; }

  private:
    pid_t pid_ = -1;
    int status_ = 0;
    bool terminou_ = false;
};

}  // namespace telax
