#include "monthly/Construtores.h"
#include "monthly/currentaccounts/ContasCorrentes.h"

// One line per builder of the program; a builder not listed here is logged as not available.
GeradoresMensais GERADORES_MENSAIS() {
    GeradoresMensais g;
    g.contasCorrentes = std::make_unique<ContasCorrentes>();
    return g;
}
