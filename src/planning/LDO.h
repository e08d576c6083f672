// The LDO files: the initial one of the exercise and the one updated for a quadrimester.
#pragma once

#include "planning/Geradores.h"

class LDO : public GeradorLDO {
  public:
    bool LDO_INICIAL(PecasPlanejamento& p) override;
    bool LDO_ATUAL(PecasPlanejamento& p, const std::string& MES) override;
};
