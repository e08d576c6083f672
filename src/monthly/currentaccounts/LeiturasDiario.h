// Readings of a journal group that kinds 6, 12, 19 to 25 and 30 to 34 share, on top of the shared rules
// (RegrasContaCorrente.h): the standard line of a blank value, a code read as a whole number, the creditor's
// type. Each returns the value to store, NULL when it stays empty, and reports while `relata`.
#pragma once

#include <functional>
#include <string>

#include "monthly/currentaccounts/RegrasContaCorrente.h"

// prefixo + "CAMPO \"" + coluna + "\" DO DIÁRIO RAZÃO NÃO PODE SER VAZIO!!!"; prefixo: the kind's front label
// of its row messages ("(22)CONCESSÃOCONVENIOS - ERRO: ").
std::string CAMPO_VAZIO(const std::string& prefixo, const std::string& coluna);

// A code of the journal read as a whole number (a body, a month, a period, a contribution): blank, the
// finding linhaVazio; a text that is not a whole number, the finding prefixo + "CAMPO \"" + coluna + "\" DO
// DIÁRIO RAZÃO (" + the text + ") NÃO É UM NÚMERO INTEIRO" (as for the source of funds) instead of stopping
// the step.
fb::Value CODIGO_INTEIRO_CC(ContextoContasCorrentes& ctx, const LinhaCC& grupo, bool relata,
                            const std::string& coluna, const std::string& linhaVazio,
                            const std::string& prefixo);

// The two comparison messages in their common form (DIFERENCA_PADRAO, NAO_ENCONTRADO_PADRAO), both opening
// with `rotulo` and naming the current account by `chave` of the new row.
void COMPARACAO_PADRAO(TipoContaCorrente& t, const std::string& rotulo,
                       std::function<std::string(const LinhaCC& nova)> chave);

// TIPOCREDOR of a group: FORN_TIPO read as a whole number and written with at least two digits ("1" gives
// "01"); blank or not a whole number, its finding.
fb::Value TIPO_CREDOR_CC(ContextoContasCorrentes& ctx, const LinhaCC& grupo, bool relata,
                         const std::string& prefixo);
