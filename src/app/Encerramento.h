// How the program ends when it is asked to from outside its buttons: a signal of the system (SIGTERM, SIGHUP,
// SIGINT), the window manager closing the main window while a modal box blocks it, or the loss of the X
// server. Each way leaves through the program's own loop (the same path as "Sair"), with any modal box
// closed, and the database connections are closed by the program before the process ends, never left to the
// engine's exit-time shutdown. No end waits without a bound: a close that hangs inside the database client
// would keep the engine's machine-wide locks, and with them every other copy of the program, waiting too.
#pragma once

#include <QAbstractNativeEventFilter>
#include <QObject>

class QSocketNotifier;
class QWidget;
class TDM;

class Encerramento : public QObject, public QAbstractNativeEventFilter {
  public:
    // Installs the signal handlers. Called first in main, before the database client is loaded: the client
    // then keeps them beside its own.
    static void INSTALA_SINAIS();

    // Needs the application object. Ends the program when a signal arrives, or when the window manager asks
    // to close `principal` (given later) while a modal box blocks it.
    Encerramento();
    ~Encerramento() override;

    void SetPrincipal(QWidget* principal) { principal_ = principal; }
    // Whether the end was asked for: the message loop must not start (or start again).
    static bool Pedido();
    // Closes the main window as the user would and leaves every event loop, modal boxes' included; later
    // modal boxes return at once.
    void PEDE_FIM();

    // Called once the database client is loaded (the database test has run), with the data module; null when
    // it is gone. From then on:
    // - a signal no longer lets the client close the attachments on a thread of its own while the program
    //   still uses them: the program closes them on its way out;
    // - a process ending without returning from main (the X server lost: Qt ends the process from inside the
    //   loop) first closes dm's connections and then ends at once, leaving nothing to the engine's exit-time
    //   shutdown (this runs before the client's own exit handlers).
    static void FECHA_NA_SAIDA(TDM* dm);

    // Once the end has begun, it ends within a bounded time: when the orderly close (windows, connections,
    // the client library's own end) has not finished after a few seconds, the process ends at once with
    // `codigo`. The first call arms it; later calls change nothing.
    static void INICIA_VIGIA(int codigo);

    bool nativeEventFilter(const QByteArray& tipo, void* mensagem, qintptr* resultado) override;

  private:
    QSocketNotifier* sinal_ = nullptr;
    QWidget* principal_ = nullptr;
    unsigned long protocolos_ = 0, fechar_ = 0;  // the atoms WM_PROTOCOLS and WM_DELETE_WINDOW
};
