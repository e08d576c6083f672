// The working tables of the 34 current-account kinds (the ADP_CCR_* family), in kind order. Every table has
// the common columns CODIGO, ENTIDADE_ZUNT, ENTIDADE_AUDESP, MES ("01" to "14"), EXERC, CONTACONTABIL,
// SALDOINICIAL, NATINICIAL, MOVIMENTOCREDITO, MOVIMENTODEBITO, SALDOFINAL, NATFINAL, and the columns of its
// kind's detail key.
#pragma once

#include <array>
#include <string_view>

struct TabelaContaCorrente {
    int tipo;  // 1 to 12 and 14 to 35 (there is no kind 13)
    std::string_view tabela;
};

inline constexpr std::array<TabelaContaCorrente, 34> TABELAS_CONTA_CORRENTE = {{
    {1, "ADP_CCR_DISPONIBILIDADE"},    {2, "ADP_CCR_BANCARIO"},           {3, "ADP_CCR_FORNECEDOR"},
    {4, "ADP_CCR_IDENTRECEITA"},       {5, "ADP_CCR_ARRECRECEITA"},       {6, "ADP_CCR_PREVRECORC"},
    {7, "ADP_CCR_DOTACAOORC"},         {8, "ADP_CCR_ALTERACAODOTACAO"},   {9, "ADP_CCR_EMISSAOEMPENHO"},
    {10, "ADP_CCR_REFORCOEMPENHO"},    {11, "ADP_CCR_ANULACAOEMPENHO"},   {12, "ADP_CCR_CRODES"},
    {14, "ADP_CCR_VENCIMENTOEMPENHO"}, {15, "ADP_CCR_RPNPROCESSADO"},     {16, "ADP_CCR_PAGEMPENHO"},
    {17, "ADP_CCR_CANCELRP"},          {18, "ADP_CCR_ARRECADACAODIARIA"}, {19, "ADP_CCR_CONCADIANTAMENTO"},
    {20, "ADP_CCR_UTILADIANTAMENTO"},  {21, "ADP_CCR_DEVOLADIANTAMENTO"}, {22, "ADP_CCR_CONCESSAOCONVENIO"},
    {23, "ADP_CCR_RECEBCONVENIO"},     {24, "ADP_CCR_QUITACAOCONVENIO"},  {25, "ADP_CCR_CONTRATOS"},
    {26, "ADP_CCR_PREEMPENHO"},        {27, "ADP_CCR_DOTACAOUTILIZADA"},  {28, "ADP_CCR_EMPENHOEMITIDO"},
    {29, "ADP_CCR_LIQUIDACAOEMPENHO"}, {30, "ADP_CCR_ORGAORECEBEDOR"},    {31, "ADP_CCR_TRANSFPREVIDENC"},
    {32, "ADP_CCR_ORGAOCONCESSOR"},    {33, "ADP_CCR_CROTRANFIN"},        {34, "ADP_CCR_CROTRANPREV"},
    {35, "ADP_CCR_ANTECRECEITA"},
}};
