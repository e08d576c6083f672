// The PPA updated for a quadrimester: laws, summary, programs with their indicators and actions, revenues.
#pragma once

#include "planning/Geradores.h"

class PPAAtualizado : public GeradorPPA {
  public:
    bool PPA_ATUAL(PecasPlanejamento& p, const std::string& MES) override;
};
