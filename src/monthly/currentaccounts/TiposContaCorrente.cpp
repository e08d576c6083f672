#include "monthly/currentaccounts/TiposContaCorrente.h"

#include <map>

const TipoContaCorrente* TIPO_CONTA_CORRENTE(int numero) {
    static const std::map<int, const TipoContaCorrente& (*)()> tipos = {
        {1, &DISPONIBILIDADE_FINANCEIRA},
        {2, &DOMICILIO_BANCARIO},
        {3, &CREDOR_FORNECEDOR},
    };
    auto it = tipos.find(numero);
    return it == tipos.end() ? nullptr : &it->second();
}
