// Test helpers for printed reports: a GUI application for the painter (offscreen), the text of a PDF as
// pdftotext reads it, page by page, and the pictures drawn on its pages.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <QBuffer>
#include <QGuiApplication>
#include <QImage>

namespace testes {

inline void GarantaAplicacao() {
    if (QCoreApplication::instance()) return;
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static int argc = 1;
    static char nome[] = "testes";
    static char* argv[] = {nome, nullptr};
    new QGuiApplication(argc, argv);
}

// The output of a command line.
inline std::string SaidaDe(const std::string& comando) {
    std::unique_ptr<FILE, int (*)(FILE*)> p(popen(comando.c_str(), "r"), pclose);
    if (!p) throw std::runtime_error(comando + " não pôde ser executado");
    std::string texto;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p.get())) > 0) texto.append(buf, n);
    return texto;
}

// The pages of the PDF as text, in reading order with the layout kept (pdftotext -layout).
inline std::vector<std::string> PaginasPdf(const std::string& pdf) {
    std::string texto = SaidaDe("pdftotext -layout -enc UTF-8 '" + pdf + "' -");
    std::vector<std::string> paginas(1);
    for (char c : texto) {
        if (c == '\f') paginas.emplace_back();
        else paginas.back() += c;
    }
    if (paginas.back().empty()) paginas.pop_back();
    return paginas;
}

// The page (from 1) of every picture drawn in the PDF, in order, as pdfimages lists them.
inline std::vector<int> PaginasDasImagens(const std::string& pdf) {
    std::istringstream linhas(SaidaDe("pdfimages -list '" + pdf + "'"));
    std::vector<int> paginas;
    std::string linha;
    for (int i = 0; std::getline(linhas, linha); ++i) {
        if (i < 2) continue;  // the column heads and their rule
        std::istringstream campos(linha);
        int pagina = 0;
        if (campos >> pagina) paginas.push_back(pagina);
    }
    return paginas;
}

// The left edge (in points) of the first word of page 1 that is exactly `palavra`; -1 when there is none.
inline double EsquerdaDaPalavra(const std::string& pdf, const std::string& palavra) {
    std::string html = SaidaDe("pdftotext -bbox -f 1 -l 1 -enc UTF-8 '" + pdf + "' -");
    size_t fim = html.find(">" + palavra + "</word>");
    if (fim == std::string::npos) return -1;
    size_t x = html.rfind("xMin=\"", fim);
    return x == std::string::npos ? -1 : std::stod(html.substr(x + 6));
}

// The size of the first page as pdfinfo gives it: "612 x 792 pts (letter)", "595 x 842 pts (A4)".
inline std::string TamanhoDaPagina(const std::string& pdf) {
    std::istringstream linhas(SaidaDe("pdfinfo '" + pdf + "'"));
    for (std::string linha; std::getline(linhas, linha);)
        if (linha.rfind("Page size:", 0) == 0) return linha.substr(linha.find_first_not_of(' ', 10));
    return "";
}

// The pieces of text printed in a bold font, in order, as pdftohtml -xml reads them: a piece is a run of text
// in one font on one line, and pdftohtml marks those of a bold font with <b>.
inline std::vector<std::string> TextosEmNegrito(const std::string& pdf) {
    std::string xml = SaidaDe("pdftohtml -xml -i -q -stdout -enc UTF-8 '" + pdf + "'");
    std::vector<std::string> textos;
    for (size_t pos = 0; (pos = xml.find("<text ", pos)) != std::string::npos; ++pos) {
        size_t abre = xml.find('>', pos) + 1, fecha = xml.find("</text>", pos);
        if (xml.compare(abre, 3, "<b>") != 0) continue;
        std::string texto;  // without the <b> and <i> marks
        for (size_t i = abre; i < fecha; ++i) {
            if (xml[i] == '<')
                i = xml.find('>', i);
            else
                texto += xml[i];
        }
        textos.push_back(texto);
    }
    return textos;
}

// A small picture as PNG bytes, as the suite stores a logo.
inline std::string LogoPng(int largura = 60, int altura = 30) {
    QImage imagem(largura, altura, QImage::Format_RGB32);
    imagem.fill(QColor(20, 90, 160));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    imagem.save(&buffer, "PNG");
    return bytes.toStdString();
}

}  // namespace testes
