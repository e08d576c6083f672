#include <gtest/gtest.h>

#include <filesystem>
#include <regex>

#include "fixtures/FixtureDb.h"
#include "platform/report/TextoPdf.h"
#include "platform/report/qt/ReportPrinter.h"

namespace {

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
        EXPECT_TRUE(std::regex_search(p, std::regex(R"(\d\d/\d\d/\d{4} \d\d:\d\d:\d\d)")));
    }
    // Every row printed once, in order, with its cells on one line.
    std::string tudo;
    for (const auto& p : paginas) tudo += p;
    size_t pos = 0;
    for (int i = 1; i <= 120; ++i) {
        std::smatch m;
        std::string resto = tudo.substr(pos);
        ASSERT_TRUE(std::regex_search(resto, m, std::regex("conta " + std::to_string(i) + " +" + std::to_string(i) +
                                                           R"(\.00 +-)" + std::to_string(i) + R"(\.00)")))
            << i;
        pos += m.position(0) + m.length(0);
    }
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
    const Caso casos[] = {
        {"png", png, true},
        {"vazio", "", false},
        {"não é imagem", "isto não é uma imagem", false},
        {"png cortado", png.substr(0, 40), false},
    };
    std::string semLogo = (dir.Path() / "sem.pdf").string();
    report::SavePdf(Exemplo(120), semLogo);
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
        EXPECT_EQ(testes::PaginasDasImagens(pdf), esperadas);
        // The text prints whatever the picture: header, page number and the last row.
        for (size_t i = 0; i < paginas.size(); ++i) {
            EXPECT_NE(paginas[i].find("PREFEITURA MUNICIPAL DE VAROZA"), std::string::npos) << i;
            EXPECT_NE(paginas[i].find("Página " + std::to_string(i + 1)), std::string::npos) << i;
        }
        EXPECT_NE(paginas.back().find("conta 120"), std::string::npos);
        // Beside the logo, not under it.
        double esquerda = testes::EsquerdaDaPalavra(pdf, "PREFEITURA");
        if (c.desenha)
            EXPECT_GT(esquerda, esquerdaSemLogo + 20);
        else
            EXPECT_DOUBLE_EQ(esquerda, esquerdaSemLogo);
    }
}

TEST(ReportPdf, UnwritablePathRaises) {
    testes::GarantaAplicacao();
    EXPECT_THROW(report::SavePdf(Exemplo(1), "/nonexistent/dir/r.pdf"), std::runtime_error);
}

}  // namespace
