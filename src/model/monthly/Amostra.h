// Sample Contas Correntes documents: records of every kind with values of the form and size the generators
// write, their children in the order each kind's generator sets them (the order of the written file). The
// tests' golden file and the benchmarks build their documents here; the program does not link it.
#pragma once

#include <string_view>

#include "model/monthly/Documentos.h"

namespace mensal::amostra {

// A Contas Correntes document of the month for the sample entity (AUDESP code 12345, municipality 6789),
// its `Descritor` added and filled as the driver does; the result is the one `ContasCorrentes` element,
// ready for records.
TXMLListaContasCorrentes_t CONTAS_CORRENTES(TXMLDocument& doc, std::string_view baseNamespace, int ano, int mes);

// Appends record number `n` of the kind (1 to 12, 14 to 35; std::invalid_argument otherwise). The values
// vary with n: creditors of the four identification kinds, optional children present or absent, balances of
// both natures whose closing balance follows from the opening and the movement.
void REGISTRO(const TXMLListaContasCorrentes_t& contasCorrentes, int tipo, int n);

}  // namespace mensal::amostra
