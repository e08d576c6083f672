#include "platform/ui/qt/Aplicacao.h"

#include <cstdio>

namespace ui {

Aplicacao::Aplicacao(int& argc, char** argv) : QApplication(argc, argv) {}

bool Aplicacao::Executa(const std::function<void()>& fn) {
    try {
        fn();
        return true;
    } catch (...) {
        auto e = std::current_exception();
        if (AoErro) {
            try {
                AoErro(e);
            } catch (...) {
                // the handler itself failed: nothing better than the console is left
                std::fputs("Erro no tratamento de uma exceção\n", stderr);
            }
        } else {
            std::fputs("Exceção não tratada\n", stderr);
        }
        return false;
    }
}

bool Aplicacao::notify(QObject* receiver, QEvent* event) {
    bool result = false;
    Executa([&] { result = QApplication::notify(receiver, event); });
    return result;
}

}  // namespace ui
