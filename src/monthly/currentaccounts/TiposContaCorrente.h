// The kinds this program generates, one description each (a file of its own in this folder). A kind is added
// by its file and one line in TiposContaCorrente.cpp.
#pragma once

#include "monthly/currentaccounts/TipoContaCorrente.h"

const TipoContaCorrente& DISPONIBILIDADE_FINANCEIRA();  // 1
const TipoContaCorrente& DOMICILIO_BANCARIO();          // 2
const TipoContaCorrente& CREDOR_FORNECEDOR();           // 3
// clang-format off
const TipoContaCorrente& IDENTIFICADOR_RECEITAS();  // 4
const TipoContaCorrente& RECEITA_ARRECADAR();  // 5
const TipoContaCorrente& PREVISAO_RECEITA_ORCAMENTARIA();  // 6
const TipoContaCorrente& EMISSAO_EMPENHO();  // 9
const TipoContaCorrente& REFORCO_EMPENHO();  // 10
const TipoContaCorrente& ANULACAO_EMPENHO();  // 11
const TipoContaCorrente& VENCIMENTO_EMPENHO();  // 14
const TipoContaCorrente& INSCRICAO_RP_NAO_PROCESSADO();  // 15
const TipoContaCorrente& PAGAMENTO_EMPENHO();  // 16
const TipoContaCorrente& CANCELAMENTO_RP();  // 17
const TipoContaCorrente& EMPENHO_EMITIDO();  // 28
const TipoContaCorrente& LIQUIDACAO_EMPENHO();  // 29
// clang-format on
