// The application object: every exception that escapes an event handler is handed to one handler (the data
// module's AppException) and the event loop goes on.
#pragma once

#include <QApplication>
#include <exception>
#include <functional>

namespace ui {

// Runs fn; what escapes it goes to trata (and what escapes trata to the console). False when fn threw.
bool Protegido(const std::function<void()>& fn, const std::function<void(std::exception_ptr)>& trata);

class Aplicacao : public QApplication {
public:
    Aplicacao(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;

    std::function<void(std::exception_ptr)> AoErro;

    // Runs fn as an event handler runs: what escapes it goes to AoErro. Returns false when fn threw.
    bool Executa(const std::function<void()>& fn);
};

}  // namespace ui
