// A suite of planning tests over one installation of the scenario: built before the suite's first test and
// removed after its last. A suite that adds to the installation calls SuitePlanejamento::SetUpTestSuite
// first.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "planning/comum/Cenario.h"

namespace cenario_planejamento {

class SuitePlanejamento : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { inst_ = new Instalacao(); }
    static void TearDownTestSuite() {
        delete inst_;
        inst_ = nullptr;
    }
    // The files of the output folder, sorted.
    static std::vector<std::string> Arquivos() { return ArquivosSaida(*inst_); }
    static inline Instalacao* inst_ = nullptr;
};

// The same, each test starting with an empty output folder.
class SuitePlanejamentoSaidaLimpa : public SuitePlanejamento {
  protected:
    void SetUp() override { LimpaSaida(*inst_); }
};

}  // namespace cenario_planejamento
