#include "planning/CadastroPlanejamento.h"
#include "planning/Geradores.h"
#include "planning/LDO.h"
#include "planning/LOAPlanejamento.h"
#include "planning/PPAAtualizado.h"

// One line per generator of the program; a generator not listed here is logged as not available.
GeradoresPlanejamento GERADORES_PLANEJAMENTO() {
    GeradoresPlanejamento g;
    g.cadastro = std::make_unique<CadastroPlanejamento>();
    g.ppa = std::make_unique<PPAAtualizado>();
    g.ldo = std::make_unique<LDO>();
    g.loa = std::make_unique<LOAPlanejamento>();
    return g;
}
