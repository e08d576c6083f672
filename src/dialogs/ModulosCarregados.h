// The modules loaded in the process (the executable and each shared library) with what each one says of
// itself: the libraries it requires. Shared libraries carry no unit lists or package descriptions, so those
// parts stay empty.
#pragma once

#include <string>
#include <vector>

struct ModuloCarregado {
    std::string arquivo;                // full path of the module
    std::vector<std::string> contem;    // units of the module, with their flags text
    std::vector<std::string> requer;    // libraries it requires
    std::string descricao;              // empty: no "Description:" line
    bool soProjeto = false, soExecucao = false;
};

std::vector<ModuloCarregado> MODULOS_CARREGADOS();
