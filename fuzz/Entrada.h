// What a fuzzing input asks of the loader: its first byte chooses the kind, the month, the mode and the path;
// the rest is the file.
#pragma once

#include <cstdint>
#include <string>

namespace fuzz_carga {

struct Entrada {
    int tipo = 2;              // 0 Cadastros Contábeis, 1 Contas Contábeis, 2 Contas Correntes
    int mes = 3;               // 1 to 14
    bool anoAnterior = false;  // previous-exercise mode (Contas Correntes only, as the window allows)
    bool semValidar = false;   // the walk over the text itself, without the validation before it
    std::string arquivo;
};

inline Entrada LE_ENTRADA(const uint8_t* dados, size_t tamanho) {
    Entrada e;
    if (tamanho == 0) return e;
    uint8_t b = dados[0];
    e.tipo = (b & 3) == 3 ? 2 : b & 3;
    e.mes = ((b >> 2) & 15) % 14 + 1;
    e.anoAnterior = e.tipo == 2 && (b & 64) != 0;
    e.semValidar = (b & 128) != 0;
    e.arquivo.assign(reinterpret_cast<const char*>(dados + 1), tamanho - 1);
    return e;
}

inline uint8_t PRIMEIRO_BYTE(int tipo, int mes, bool anoAnterior, bool semValidar) {
    return static_cast<uint8_t>(tipo | ((mes - 1) << 2) | (anoAnterior ? 64 : 0) | (semValidar ? 128 : 0));
}

}  // namespace fuzz_carga
