#include "monthly/Construtores.h"

// One line per builder of the program; a builder not listed here is logged as not available.
GeradoresMensais GERADORES_MENSAIS() {
    GeradoresMensais g;
    return g;
}
