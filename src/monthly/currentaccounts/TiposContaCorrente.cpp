#include "monthly/currentaccounts/TiposContaCorrente.h"

#include <map>

const TipoContaCorrente* TIPO_CONTA_CORRENTE(int numero) {
    static const std::map<int, const TipoContaCorrente& (*)()> tipos = {
        {1, &DISPONIBILIDADE_FINANCEIRA},
        {2, &DOMICILIO_BANCARIO},
        {3, &CREDOR_FORNECEDOR},
        {22, &CONCESSAO_CONVENIOS},
        {23, &RECEBIMENTO_CONVENIOS},
        {24, &QUITACAO_CONVENIOS},
        {25, &CONTRATOS},
        {30, &ORGAO_RECEBEDOR},
        {32, &ORGAO_CONCESSOR},
    };
    auto it = tipos.find(numero);
    return it == tipos.end() ? nullptr : &it->second();
}
