// The Cadastro Planejamento file (the planning register) in its three modes: 'I' the register of the plan as
// at the exercise start, 'A' what one quadrimester changed, 'R' what the user marked for resending.
#pragma once

#include "planning/Geradores.h"

class CadastroPlanejamento : public GeradorCadastroPlanejamento {
  public:
    bool CADASTRO_PLANEJAMENTO(PecasPlanejamento& p, char TIPO, const std::string& MES) override;
};
