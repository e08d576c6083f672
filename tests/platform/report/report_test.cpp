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

TEST(ReportPdf, UnwritablePathRaises) {
    testes::GarantaAplicacao();
    EXPECT_THROW(report::SavePdf(Exemplo(1), "/nonexistent/dir/r.pdf"), std::runtime_error);
}

}  // namespace
