#include "planning/CadastroPlanejamento.h"
#include "planning/Geradores.h"
#include "planning/LOAPlanejamento.h"

// One line per generator of the program; a generator not listed here is logged as not available.
GeradoresPlanejamento GERADORES_PLANEJAMENTO() {
    GeradoresPlanejamento g;
    g.cadastro = std::make_unique<CadastroPlanejamento>();
    g.loa = std::make_unique<LOAPlanejamento>();
    return g;
}
