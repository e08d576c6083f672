/*
 * Builds the municipality the annual tests run on and turns generated files into text that stays
 * the same from run to run. The usual path is a run of the generators, then LeArquivoXml, which
 * reads through LeBytes and normalises, then ComparaComEsperado or Valores on the result. The
 * expected file is read raw, so it must already be stored in the normalised form, placeholders
 * included.
 */
#include "annual/cenario/CenarioAnual.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>

#include "common/Funcoes.h"

namespace fs = std::filesystem;

namespace cenario {

// extra goes last so that the journal rows a test inserts come after the DELETE.
MunicipioAnual::MunicipioAnual(const std::string& extra)
    : Municipio("UPDATE CADCLI SET TRAVADIARIO = NULL;\nDELETE FROM CONDIA_TCE;\n" + extra) {
    EscreveIniAnual(saida);
}

void MunicipioAnual::EscreveIniAnual(const std::string& dir, const std::string& siafi) {
    EscreveIni(dir, siafi);
    // Append mode adds the section after whatever AUDESP.INI already holds.
    std::ofstream(fs::path(inst.ExeFolder()) / "AUDESP.INI", std::ios::binary | std::ios::app)
        << "[INSTALACAO]\r\nNAMESPACE=" << kNamespace << "\r\n";
}

std::string LeBytes(const std::string& caminho) {
    std::ifstream in(caminho, std::ios::binary);
    if (!in) return "";
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string LeArquivoXml(const std::string& caminho) {
    const std::string bytes = LeBytes(caminho);
    std::string texto;
    for (size_t i = 0; i < bytes.size(); ++i) {
        auto c = static_cast<unsigned char>(bytes[i]);
        // Only a CR followed by LF is dropped; a lone CR stays and shows up in the comparison.
        if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') continue;
        if (c < 0x80) {
            texto += static_cast<char>(c);
        } else {
            // A Latin-1 byte from 0x80 up becomes two UTF-8 bytes: 0xE7 gives 0xC3 0xA7.
            texto += static_cast<char>(0xC0 | (c >> 6));
            texto += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    const std::string versao = "VERSAO(" + VERSAO_EXE() + ")";
    // Only the first occurrence is replaced.
    if (size_t p = texto.find(versao); p != std::string::npos)
        texto.replace(p, versao.size(), "VERSAO(@VERSAO@)");
    return std::regex_replace(texto, std::regex("<gen:DataCriacaoXML>[0-9-]*</gen:DataCriacaoXML>"),
                              "<gen:DataCriacaoXML>2012-01-16</gen:DataCriacaoXML>");
}

void ComparaComEsperado(const std::string& texto, const std::string& nome) {
    const char* dados = std::getenv("ZUNT_TEST_DATA");
    // A fatal assertion leaves this function only; the calling test goes on.
    ASSERT_NE(dados, nullptr) << "ZUNT_TEST_DATA names the tests' data folder";
    const std::string esperado = LeBytes(std::string(dados) + "/annual/" + nome);
    // Written only on a mismatch.
    if (texto != esperado) std::ofstream(nome + ".obtido", std::ios::binary) << texto;
    EXPECT_EQ(texto, esperado) << "see " << nome << ".obtido in the test's working folder";
}

std::vector<std::string> Valores(const std::string& texto, const std::string& elemento) {
    std::vector<std::string> r;
    const std::string abre = "<" + elemento + ">", fecha = "</" + elemento + ">";
    // The tag must match exactly, so an element with attributes or a self-closed one is not found.
    for (size_t p = texto.find(abre); p != std::string::npos; p = texto.find(abre, p + 1)) {
        size_t a = p + abre.size(), f = texto.find(fecha, a);
        if (f == std::string::npos) break;
        r.push_back(texto.substr(a, f - a));
    }
    return r;
}

}  // namespace cenario
