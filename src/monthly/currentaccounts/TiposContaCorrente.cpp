#include "monthly/currentaccounts/TiposContaCorrente.h"

#include <map>

const TipoContaCorrente* TIPO_CONTA_CORRENTE(int numero) {
    // clang-format off
    static const std::map<int, const TipoContaCorrente& (*)()> tipos = {
        {1, &DISPONIBILIDADE_FINANCEIRA},
        {2, &DOMICILIO_BANCARIO},
        {3, &CREDOR_FORNECEDOR},
        {4, &IDENTIFICADOR_RECEITAS},
        {5, &RECEITA_ARRECADAR},
        {6, &PREVISAO_RECEITA_ORCAMENTARIA},
        {7, &DOTACAO_ORCAMENTARIA},
        {8, &ALTERACAO_DOTACAO_ORCAMENTARIA},
        {12, &CRONOGRAMA_DESEMBOLSO_MENSAL},
        {18, &ARRECADACAO_DIARIA},
        {26, &PRE_EMPENHO},
        {27, &DOTACAO_UTILIZADA},
        {35, &ANTECIPACAO_RECEITA_ORCAMENTARIA},
    };
    // clang-format on
    auto it = tipos.find(numero);
    return it == tipos.end() ? nullptr : &it->second();
}
