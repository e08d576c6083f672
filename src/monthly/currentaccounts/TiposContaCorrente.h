// The kinds this program generates, one description each (a file of its own in this folder). A kind is added
// by its file and one line in TiposContaCorrente.cpp.
#pragma once

#include "monthly/currentaccounts/TipoContaCorrente.h"

// clang-format off
const TipoContaCorrente& DISPONIBILIDADE_FINANCEIRA();  // 1
const TipoContaCorrente& DOMICILIO_BANCARIO();  // 2
const TipoContaCorrente& CREDOR_FORNECEDOR();  // 3
const TipoContaCorrente& IDENTIFICADOR_RECEITAS();  // 4
const TipoContaCorrente& RECEITA_ARRECADAR();  // 5
const TipoContaCorrente& PREVISAO_RECEITA_ORCAMENTARIA();  // 6
const TipoContaCorrente& DOTACAO_ORCAMENTARIA();  // 7
const TipoContaCorrente& ALTERACAO_DOTACAO_ORCAMENTARIA();  // 8
const TipoContaCorrente& EMISSAO_EMPENHO();  // 9
const TipoContaCorrente& REFORCO_EMPENHO();  // 10
const TipoContaCorrente& ANULACAO_EMPENHO();  // 11
const TipoContaCorrente& CRONOGRAMA_DESEMBOLSO_MENSAL();  // 12
const TipoContaCorrente& VENCIMENTO_EMPENHO();  // 14
const TipoContaCorrente& INSCRICAO_RP_NAO_PROCESSADO();  // 15
const TipoContaCorrente& PAGAMENTO_EMPENHO();  // 16
const TipoContaCorrente& CANCELAMENTO_RP();  // 17
const TipoContaCorrente& ARRECADACAO_DIARIA();  // 18
const TipoContaCorrente& PRE_EMPENHO();  // 26
const TipoContaCorrente& DOTACAO_UTILIZADA();  // 27
const TipoContaCorrente& EMPENHO_EMITIDO();  // 28
const TipoContaCorrente& LIQUIDACAO_EMPENHO();  // 29
const TipoContaCorrente& ANTECIPACAO_RECEITA_ORCAMENTARIA();  // 35
// clang-format on
