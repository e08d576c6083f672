// The budget-law (LOA) files: the initial LOA of the exercise.
#pragma once

#include <string>
#include <utility>

#include "planning/Geradores.h"

class TDM;
namespace data {
class Field;
}

class LOAPlanejamento : public GeradorLOA {
  public:
    bool LOA_INICIAL(PecasPlanejamento& p) override;
    // The updated LOA of the quadrimester that ends in month MES (LOAAtualizado.cpp).
    bool LOA_ATUAL(PecasPlanejamento& p, const std::string& MES) override;
};

// The finding of the LOA files when the LDO's year cannot be placed within the plan's four years: the LDO or
// the plan not registered (or registered without its first year), naming what is missing, or the LDO's year
// outside the plan's years, naming both. Empty when the year lies inside. The laws are those of LEI_BASE, as
// CAMPO_ANO_PPA takes them. Continued programs then read their indices from the plan's recent and final
// index, and the actions get no goal.
std::string ANO_LDO_FORA_DO_PPA(TDM& dm);

// The columns (recent, future) of a program's indicators in the LOA files by the LDO's year within the plan
// (CAMPO_ANO_PPA "CAMPO"): a continued program reads the year before the LDO's and the LDO's year ("ANO1":
// INDICER and ANO1, "ANO2": ANO1 and ANO2, ...), a non-continued one the plan's recent and final index
// (INDICER, INDICEF). Outside the plan's years there is no year pair: every program then reads INDICER and
// INDICEF, and ANO_LDO_FORA_DO_PPA is the finding that says so.
std::pair<const char*, const char*> COLUNAS_INDICADOR(const std::string& campo, bool continuado);
