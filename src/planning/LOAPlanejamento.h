// The budget-law (LOA) files: the initial LOA of the exercise.
#pragma once

#include "planning/Geradores.h"

class TDM;

class LOAPlanejamento : public GeradorLOA {
  public:
    bool LOA_INICIAL(PecasPlanejamento& p) override;
    // Not produced by this version: the item is logged as not generated.
    bool LOA_ATUAL(PecasPlanejamento& p, const std::string& MES) override;
};

// The LDO's year when it lies outside the plan's four years: the finding that names both (empty when the
// year lies inside, or when the plan or the LDO is not registered). Continued programs then read their
// indices from the plan's recent and final index.
std::string ANO_LDO_FORA_DO_PPA(TDM& dm);
