// The fill procedures of the updated PPA file: the action amounts of the plan and its revenue estimate, into
// the data module's in-memory sets. Both write their totals into the current TDM::Sumario row, which the
// caller has in edit or insert.
#pragma once

#include <string>

class TDM;

// CdsDadosAcao: one row per functional key (entity . first six digits of power, organ and unit . program .
// action code) of the actions of the programs whose flag column `tipo` ("PPA" or "LDO") is 'S', as valid at
// the end of the quadrimester of `mes` ("04", "08", "12") of `ano`: the plan's own entries, the entries of
// laws in force by then, without the actions excluded by then, with the amounts that the alterations in
// force by then add. Sumario's QTDDADOSACAO and TOTALACAO (the four years of every row). Rows in key order;
// the set is left on its first row.
void CARREGA_EXECUCAO_ACOES_PPA(TDM& dm, const std::string& tipo, char modo, const std::string& mes,
                                const std::string& ano);

// CdsReceita: the revenue estimate of the fourteen revenue categories (rows of kind 'C'), with their AUDESP
// codes; category 59, the deduction from current transfers, is the deduction row of code 17000000. In order
// of category. Sumario's TOTALRECEITA: the four years of the revenue rows (the deduction is not subtracted).
void CARREGA_RECEITAS_PPA(TDM& dm);

// The programs of the initial LDO into CdsPrograma: those marked for the LDO, entered with the plan or by a
// law in force on 1 January of the exercise and not excluded by then, the executive ones first, then by
// code. TOTALPROG is the program's amount for the plan year of the LDO (0 when the LDO's year is not one of
// the plan's four). Sumario's QTDPROGRAMAS and TOTALPROGRAMA. The set is left on its first row.
void CARREGA_PROGRAMAS_LDO(TDM& dm);
