#include "monthly/Construtores.h"
#include "monthly/GeraCadastros.h"
#include "monthly/GeraContasContabeis.h"

// One line per builder of the program; a builder not listed here is logged as not available.
GeradoresMensais GERADORES_MENSAIS() {
    GeradoresMensais g;
    g.cadastros = std::make_unique<GeraCadastros>();
    g.contasContabeis = std::make_unique<GeraContasContabeis>();
    return g;
}
