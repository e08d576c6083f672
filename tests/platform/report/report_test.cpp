/*
 * Prints sample reports to PDF files and checks what a reader would see: text, page numbers,
 * pictures, bold pieces and paper size. Each test first makes sure a GUI application exists,
 * because the painter needs one, and then saves into its own temporary folder. The helpers read
 * the PDF back by running pdftotext, pdfimages, pdfinfo and pdftohtml, so these must be installed
 * for the checks to work.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <regex>

#include "fixtures/FixtureDb.h"
#include "platform/report/TextoPdf.h"
#include "platform/report/qt/ReportPrinter.h"

namespace {

// Row i carries its own number in each cell, such as "conta 7", "7.00" and "-7.00", so a test can
// recognise a row and tell whether its cells stayed together. Callers choose the number of rows;
// 120 are enough to run past one page.
report::Report Exemplo(int linhas) {
    report::Report r;
    r.header = {"PREFEITURA MUNICIPAL DE VAROZA", "12.345.678/0001-90", "PRAÇA CENTRAL, 1"};
    r.title = "CONTAS CONTÁBEIS";
    r.notes = {"Obs: nota do título"};
    r.footer = "/dados/arquivo.xml";
    r.columns = {{3}, {1, report::Align::Right}, {1, report::Align::Right}};
    r.Group("Grupo A");
    r.Titles({"Conta", "SALDO INICIAL", "SALDO FINAL"});
    for (int i = 1; i <= linhas; ++i)
        r.Detail({"conta " + std::to_string(i), std::to_string(i) + ".00", "-" + std::to_string(i) + ".00"}, i % 2);
    r.Total({"", "99.00", "-99.00"});
    return r;
}

TEST(ReportPdf, BandsFlowOverPagesWithHeaderAndFooterOnEach) {
    testes::GarantaAplicacao();
    fixtures::TempDir dir;
    std::string pdf = (dir.Path() / "r.pdf").string();
    report::SavePdf(Exemplo(120), pdf);
    auto paginas = testes::PaginasPdf(pdf);
    ASSERT_GE(paginas.size(), 2u);
    for (size_t i = 0; i < paginas.size(); ++i) {
        SCOPED_TRACE(i);
        const auto& p = paginas[i];
        EXPECT_NE(p.find("PREFEITURA MUNICIPAL DE VAROZA"), std::string::npos);
        EXPECT_NE(p.find("Página " + std::to_string(i + 1)), std::string::npos);
        EXPECT_NE(p.find("CONTAS CONTÁBEIS"), std::string::npos);
        EXPECT_NE(p.find("/dados/arquivo.xml"), std::string::npos);
        // Only the form of the printed date and time is checked, since the value changes with each
        // run.
        EXPECT_TRUE(std::regex_search(p, std::regex(R"(\d\d/\d\d/\d{4} \d\d:\d\d:\d\d)")));
    }
    // Every row printed once, in order, with its cells on one line.
    std::string tudo;
    for (const auto& p : paginas) tudo += p;
    // Marks the end of the last row found. Each search starts there, so rows out of order fail.
    size_t pos = 0;
    for (int i = 1; i <= 120; ++i) {
        std::smatch m;
        std::string resto = tudo.substr(pos);
        // The blanks required after the number keep "conta 1" from matching "conta 10".
        ASSERT_TRUE(std::regex_search(resto, m, std::regex("conta " + std::to_string(i) + " +" + std::to_string(i) +
                                                           R"(\.00 +-)" + std::to_string(i) + R"(\.00)")))
            << i;
        // The match position counts from the start of the remaining text, so it is added to the
        // running offset.
        pos += m.position(0) + m.length(0);
    }
    // Row 99 also contains "99.00"; searching after the last row makes sure the total is the one
    // found.
    EXPECT_NE(tudo.find("99.00", pos), std::string::npos);
}

TEST(ReportPdf, PageCountBesideThePageNumberWhenAsked) {
    testes::GarantaAplicacao();
    fixtures::TempDir dir;
    for (bool contagem : {false, true}) {
        SCOPED_TRACE(contagem);
        report::Report r = Exemplo(120);
        r.pageCount = contagem;
        std::string pdf = (dir.Path() / "r.pdf").string();
        report::SavePdf(r, pdf);
        auto paginas = testes::PaginasPdf(pdf);
        ASSERT_GE(paginas.size(), 2u);
        std::string total = std::to_string(paginas.size());
        for (size_t i = 0; i < paginas.size(); ++i) {
            SCOPED_TRACE(i);
            std::string com = "Página " + std::to_string(i + 1) + " de " + total;
            // One comparison covers both rounds: the "de" part with the total must be there when
            // asked for and absent otherwise.
            EXPECT_EQ(paginas[i].find(com) != std::string::npos, contagem) << paginas[i];
            EXPECT_NE(paginas[i].find("Página " + std::to_string(i + 1)), std::string::npos);
        }
        EXPECT_NE(paginas.back().find("conta 120"), std::string::npos);
    }
}

// The logo is drawn at the top left of every page with the header beside it; a picture that cannot be read
// leaves the page as it is without one.
TEST(ReportPdf, LogoOnEveryPageOnlyWhenItsPictureReads) {
    testes::GarantaAplicacao();
    fixtures::TempDir dir;
    const std::string png = testes::LogoPng();
    struct Caso {
        const char* nome;
        std::string logo;
        bool desenha;
    };
    // The first 40 bytes of a PNG hold its signature and header (8 + 25 = 33) but no complete
    // picture data, so the cut one looks like a PNG and still cannot be drawn.
    const Caso casos[] = {
        {"png", png, true},
        {"vazio", "", false},
        {"não é imagem", "isto não é uma imagem", false},
        {"png cortado", png.substr(0, 40), false},
    };
    std::string semLogo = (dir.Path() / "sem.pdf").string();
    report::SavePdf(Exemplo(120), semLogo);
    // The left edge without a logo is the reference for the cases below. The helper answers -1
    // when the word is missing, hence the check that follows.
    const double esquerdaSemLogo = testes::EsquerdaDaPalavra(semLogo, "PREFEITURA");
    ASSERT_GE(esquerdaSemLogo, 0);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        report::Report r = Exemplo(120);
        r.logo = c.logo;
        std::string pdf = (dir.Path() / "r.pdf").string();
        report::SavePdf(r, pdf);
        auto paginas = testes::PaginasPdf(pdf);
        ASSERT_GE(paginas.size(), 2u);
        std::vector<int> esperadas;
        if (c.desenha)
            for (size_t i = 1; i <= paginas.size(); ++i) esperadas.push_back(static_cast<int>(i));
        // The list has one entry per picture, so equality means exactly one on each page, or none
        // at all.
        EXPECT_EQ(testes::PaginasDasImagens(pdf), esperadas);
        // The text prints whatever the picture: header, page number and the last row.
        for (size_t i = 0; i < paginas.size(); ++i) {
            EXPECT_NE(paginas[i].find("PREFEITURA MUNICIPAL DE VAROZA"), std::string::npos) << i;
            EXPECT_NE(paginas[i].find("Página " + std::to_string(i + 1)), std::string::npos) << i;
        }
        EXPECT_NE(paginas.back().find("conta 120"), std::string::npos);
        // Beside the logo, not under it.
        double esquerda = testes::EsquerdaDaPalavra(pdf, "PREFEITURA");
        // A drawn logo pushes the header more than 20 points to the right. One that cannot be read
        // must not reserve room, so the edge equals the reference exactly.
        if (c.desenha)
            EXPECT_GT(esquerda, esquerdaSemLogo + 20);
        else
            EXPECT_DOUBLE_EQ(esquerda, esquerdaSemLogo);
    }
}

// The paper and its margins, cells in bold and bands that start a page, as the PDF prints them.
TEST(ReportPdf, PaperMarginsBoldCellsAndPageBreaks) {
    testes::GarantaAplicacao();
    struct Caso {
        const char* nome;
        bool omissao;  // the report leaves paper, margins and orientation as they come
        report::Paper papel;
        double margem;  // millimetres
        bool deitada;
        const char* tamanho;  // as pdfinfo gives it, in whole points
        double largura;       // of the page, in points
    };
    // In the first case the report is left untouched, so its values state the expected defaults.
    // The widths keep their decimals because the margin sum below needs them, while pdfinfo's text
    // is in whole points.
    const Caso casos[] = {
        {"A4 deitada, 10 mm, por omissão", true, report::Paper::A4, 10, true, "842 x 595 pts (A4)", 841.89},
        {"A4 em pé, 6,35 mm", false, report::Paper::A4, 6.35, false, "595 x 842 pts (A4)", 595.276},
        {"Carta em pé, 6,35 mm", false, report::Paper::Letter, 6.35, false, "612 x 792 pts (letter)", 612},
        {"Carta deitada, 20 mm", false, report::Paper::Letter, 20, true, "792 x 612 pts (letter)", 792},
    };
    fixtures::TempDir dir;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        report::Report r;
        if (!c.omissao) {
            r.paper = c.papel;
            r.margin = c.margem;
            r.landscape = c.deitada;
        }
        r.header = {"PREFEITURA"};
        r.title = "CONTAS";
        r.columns = {{3}, {1, report::Align::Right}};
        // The first account starts the first page: no blank page before it.
        r.Group("CONTA-UM");
        // Group and Detail append a band, so a flag is set on the last band right after the call
        // that made it.
        r.bands.back().newPage = true;
        r.Detail({"SINTETICA", "2.00"});
        // Bold is given cell by cell, and cells past the end of the list stay regular: here
        // "SINTETICA" is bold and "2.00" is not.
        r.bands.back().bold = {true};
        r.Detail({"ANALITICA", "3.00"});
        r.Detail({"DIREITA", "VALOR-NEGRITO"});
        r.bands.back().bold = {false, true};
        r.Group("CONTA-DOIS");
        r.bands.back().newPage = true;
        r.Detail({"QUATRO", "4.00"});
        r.Group("CONTA-TRES");  // follows on the same page
        r.Detail({"CINCO", "5.00"});
        std::string pdf = (dir.Path() / "r.pdf").string();
        report::SavePdf(r, pdf);

        EXPECT_EQ(testes::TamanhoDaPagina(pdf), c.tamanho);
        // The header starts at the margin plus the inner margin of a fortieth of the printable width.
        const double mm = 72 / 25.4;
        // For upright Letter paper, 6.35 mm is 18 points, so the header starts at 18 + (612 - 36)
        // / 40 = 32.4 points.
        EXPECT_NEAR(testes::EsquerdaDaPalavra(pdf, "PREFEITURA"),
                    c.margem * mm + (c.largura - 2 * c.margem * mm) / 40, 1.0);

        auto paginas = testes::PaginasPdf(pdf);
        // Only CONTA-DOIS adds a page: the break asked for by the first band has nothing before
        // it, and CONTA-TRES asks for none.
        ASSERT_EQ(paginas.size(), 2u);
        EXPECT_NE(paginas[0].find("CONTA-UM"), std::string::npos);
        EXPECT_NE(paginas[0].find("VALOR-NEGRITO"), std::string::npos);
        EXPECT_EQ(paginas[0].find("CONTA-DOIS"), std::string::npos);
        for (const char* t : {"CONTA-DOIS", "QUATRO", "CONTA-TRES", "CINCO"})
            EXPECT_NE(paginas[1].find(t), std::string::npos) << t << "\n" << paginas[1];

        auto negritos = testes::TextosEmNegrito(pdf);
        // Compares whole pieces, so a bold cell must come out as a run of its own to be found.
        auto emNegrito = [&](const std::string& t) {
            return std::find(negritos.begin(), negritos.end(), t) != negritos.end();
        };
        // "CONTA-UM" is bold without any flag, because group headings print that way.
        for (const char* t : {"SINTETICA", "VALOR-NEGRITO", "CONTA-UM"}) EXPECT_TRUE(emNegrito(t)) << t;
        for (const char* t : {"2.00", "ANALITICA", "3.00", "DIREITA", "QUATRO"})
            EXPECT_FALSE(emNegrito(t)) << t;
    }
}

TEST(ReportPdf, UnwritablePathRaises) {
    testes::GarantaAplicacao();
    // The folder does not exist, so the save fails whatever rights the user running the test has.
    EXPECT_THROW(report::SavePdf(Exemplo(1), "/nonexistent/dir/r.pdf"), std::runtime_error);
}

}  // namespace
