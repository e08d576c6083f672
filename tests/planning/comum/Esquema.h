// A planning file validated against its schema of the test data (tests/data/xsd/pecasplanejamento, with the
// generic and auxiliary schemas it imports), through the program's own validator.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "xmlview/LeituraXml.h"

namespace cenario_planejamento {

// esquema: the file name in pecasplanejamento. The failure lists every error with its line.
inline ::testing::AssertionResult ValidoNoEsquema(const std::string& arquivo, const std::string& esquema) {
    const char* dados = std::getenv("ZUNT_TEST_DATA");
    if (dados == nullptr)
        return ::testing::AssertionFailure() << "ZUNT_TEST_DATA names the tests' data folder";
    const std::string xsd = std::string(dados) + "/xsd";
    const xmlview::ResultadoXml r = xmlview::VALIDA_XML(arquivo, xsd + "/pecasplanejamento/" + esquema, xsd);
    if (r.ok) return ::testing::AssertionSuccess();
    ::testing::AssertionResult falha = ::testing::AssertionFailure();
    falha << arquivo << " is not valid against " << esquema << ":";
    for (const xmlview::ErroXml& e : r.erros) falha << "\n  " << e.linha << ": " << e.causa;
    if (r.erros.empty()) falha << " (no message)";
    return falha;
}

}  // namespace cenario_planejamento
