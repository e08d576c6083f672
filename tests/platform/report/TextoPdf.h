// Test helpers for printed reports: a GUI application for the painter (offscreen) and the text of a PDF
// as pdftotext reads it, page by page.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <QGuiApplication>

namespace testes {

inline void GarantaAplicacao() {
    if (QCoreApplication::instance()) return;
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static int argc = 1;
    static char nome[] = "testes";
    static char* argv[] = {nome, nullptr};
    new QGuiApplication(argc, argv);
}

// The pages of the PDF as text, in reading order with the layout kept (pdftotext -layout).
inline std::vector<std::string> PaginasPdf(const std::string& pdf) {
    std::string comando = "pdftotext -layout -enc UTF-8 '" + pdf + "' -";
    std::unique_ptr<FILE, int (*)(FILE*)> p(popen(comando.c_str(), "r"), pclose);
    if (!p) throw std::runtime_error("pdftotext não pôde ser executado");
    std::string texto;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p.get())) > 0) texto.append(buf, n);
    std::vector<std::string> paginas(1);
    for (char c : texto) {
        if (c == '\f') paginas.emplace_back();
        else paginas.back() += c;
    }
    if (paginas.back().empty()) paginas.pop_back();
    return paginas;
}

}  // namespace testes
