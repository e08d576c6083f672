// What the budget-law files change in the accounting suite's budget data before they are written: the
// deductions of revenue 9510 (the share of the transfers that goes to the basic-education fund) and the
// class of the reserve of contingency.
#pragma once

#include <string>

class TDM;
class LogGeracao;

// The deductions of revenue 9510, once per exercise database: only while RECORC_DEDUCOES is empty and a 9510
// forecast exists. Each transfer forecast that the fund takes a share of gets a deduction row (minus its
// TOTOR times the exercise's rate, to the cent) under the first 9510 code, and that 9510 row's TOTOR becomes
// the sum of the deductions. Everything is written in one transaction (joined when one is in progress): a
// refused row shows "Erro ao Verificar as Deduções!!!", adds it to the findings of `log` when one is given
// (the generation goes on, and its closing message must not speak of success) and rolls all of it back; an
// error on the way rolls it back too and reaches the caller. True when deductions were written.
bool DEDUCOES_RECEITA(TDM& dm, const std::string& ano, LogGeracao* log = nullptr);

// The reserve of contingency's budget lines (class 9.9.99.99.99 in DESORC and DESDIS) take the breakdown
// '00' of class 9.9.99.99.00, which the class table is given when it lacks it. Each statement stands by
// itself; running it again changes nothing.
void CORRIGE_RESERVA_CONTINGENCIA(TDM& dm);
