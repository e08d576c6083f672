// The fill procedures of the budget-law (LOA) files: the budget programs with their totals, the budget
// actions with the physical goal the plan sets for the LDO's year, and the indicators of a program as the
// plan and its change laws stand at a cut-off date. They fill the data module's planning sets (CdsPrograma,
// CdsDadosAcao, CdsMetasPPA) and the current Sumario row, which the caller keeps in edit.
//
// A row of the plan counts by a date when its law (CODLEI) is in force (PPA_CADASTRO.DTINIALT) on or before
// it. Every value that enters a statement is a bound parameter.
#pragma once

#include <functional>
#include <string>

#include "platform/fb/Value.h"

class TDM;

// The budget programs that have a register row (TABPROGRAMA), by type descending and then code, each with the
// AUDESP codes of its first budget line (by FICHA) and the sum of its appropriations. Sumario: QTDPROGRAMAS
// and TOTALPROGRAMA. cancela runs before the first row and before each row (it throws to stop).
void CARREGA_PROGRAMAS_LOA(TDM& dm, const std::function<void()>& cancela);

// The budget actions, one per entity, budget unit, executing unit, function, subfunction, program and
// project/activity, with their appropriation (VALOR1) and, in META1, the plan's goal for the LDO's year as of
// 1 January of the year before the exercise (empty when the LDO's year lies outside the plan). Lines whose
// entity or units have no code row are left out. Sumario: TOTALACAO grows by the appropriations,
// QTDDADOSACAO.
void CARREGA_ACOES_LOA(TDM& dm);

// The indicators of the program with code `programa` as of `corte`, summed with their changes in force by
// then; indicators whose six values are all zero are left out.
void CARREGA_METAS_PROGRAMA(TDM& dm, const std::string& programa, const fb::Date& corte);

// The budget programs (DESORC.PROGRAMA) without a register row (TABPROGRAMA): their amounts count in the
// summary of the LOA files though they get no program element.
std::string PROGRAMAS_SEM_CADASTRO_SQL();
