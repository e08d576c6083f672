// A suite of planning window tests: the Qt application, the scenario's installation of SuitePlanejamento, and
// for each test a scripted screen (of type Tela) and a data module on the installation that answers to it.
// A suite that adds to the installation calls SuitePlanejamentoJanela::SetUpTestSuite first.
#pragma once

#include "app/Cenario.h"
#include "database/TDM.h"
#include "planning/comum/Suite.h"
#include "platform/ui/UserInterface.h"

namespace cenario_planejamento {

template <class Tela = ui::ScriptedUi>
class SuitePlanejamentoJanela : public SuitePlanejamento {
  protected:
    static void SetUpTestSuite() {
        cenario::App();
        SuitePlanejamento::SetUpTestSuite();
    }
    Tela tela_;
    TDM dm_{inst_->ExeFolder(), tela_};
};

}  // namespace cenario_planejamento
