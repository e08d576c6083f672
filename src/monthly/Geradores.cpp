#include "monthly/Construtores.h"
#include "monthly/GeraContasContabeis.h"
#include "monthly/GeraCadastros.h"

// One line per builder of the program; a builder not listed here is logged as not available.
GeradoresMensais GERADORES_MENSAIS() {
    GeradoresMensais g;
    g.contasContabeis = std::make_unique<GeraContasContabeis>();
    g.cadastros = std::make_unique<GeraCadastros>();
    return g;
}
