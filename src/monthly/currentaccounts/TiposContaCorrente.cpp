/*
 * Finds the description of a current-account kind from its number, through a table of functions
 * that is built on the first call and then shared; only the function of the kind asked for is
 * called.
 */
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
        {9, &EMISSAO_EMPENHO},
        {10, &REFORCO_EMPENHO},
        {11, &ANULACAO_EMPENHO},
        {12, &CRONOGRAMA_DESEMBOLSO_MENSAL},
        {14, &VENCIMENTO_EMPENHO},
        {15, &INSCRICAO_RP_NAO_PROCESSADO},
        {16, &PAGAMENTO_EMPENHO},
        {17, &CANCELAMENTO_RP},
        {18, &ARRECADACAO_DIARIA},
        {26, &PRE_EMPENHO},
        {27, &DOTACAO_UTILIZADA},
        {28, &EMPENHO_EMITIDO},
        {29, &LIQUIDACAO_EMPENHO},
        {35, &ANTECIPACAO_RECEITA_ORCAMENTARIA},
    };
    // clang-format on
    auto it = tipos.find(numero);
    // An unlisted number, such as 13, gives a null pointer, so a caller has to test the result
    // before using it.
    return it == tipos.end() ? nullptr : &it->second();
}
