/*
 * Catches exceptions at the edge of Qt's event delivery, since Qt does not support them passing
 * through its event loop: notify runs each delivery through Executa, which hands failures to
 * AoErro by way of Protegido.
 */
#include "platform/ui/qt/Aplicacao.h"

#include <cstdio>

namespace ui {

Aplicacao::Aplicacao(int& argc, char** argv) : QApplication(argc, argv) {}

bool Protegido(const std::function<void()>& fn, const std::function<void(std::exception_ptr)>& trata) {
    try {
        fn();
        return true;
    } catch (...) {
        auto e = std::current_exception();
        if (!trata) {
            std::fputs("Exceção não tratada\n", stderr);
            return false;
        }
        try {
            trata(e);
        } catch (...) {
            // the handler itself failed: nothing better than the console is left
            std::fputs("Erro no tratamento de uma exceção\n", stderr);
        }
        return false;
    }
}

bool Aplicacao::Executa(const std::function<void()>& fn) { return Protegido(fn, AoErro); }

bool Aplicacao::notify(QObject* receiver, QEvent* event) {
    // Stays false when the handler threw, so the event counts as not handled.
    bool result = false;
    Executa([&] { result = QApplication::notify(receiver, event); });
    return result;
}

}  // namespace ui
