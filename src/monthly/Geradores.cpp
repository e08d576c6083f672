#include "monthly/Construtores.h"
#include "monthly/GeraCadastros.h"

// One line per builder of the program; a builder not listed here is logged as not available.
GeradoresMensais GERADORES_MENSAIS() {
    GeradoresMensais g;
    g.cadastros = std::make_unique<GeraCadastros>();
    return g;
}
