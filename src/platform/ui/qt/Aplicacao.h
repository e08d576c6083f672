// The application object: every exception that escapes an event handler is handed to one handler (the data
// module's AppException) and the event loop goes on.
#pragma once

#include <QApplication>
#include <exception>
#include <functional>

namespace ui {

class Aplicacao : public QApplication {
public:
    Aplicacao(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;

    std::function<void(std::exception_ptr)> AoErro;

    // Runs fn as an event handler runs: what escapes it goes to AoErro. Returns false when fn threw.
    bool Executa(const std::function<void()>& fn);
};

}  // namespace ui
