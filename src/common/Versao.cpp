#include "common/Funcoes.h"

// The program's file version: four numbers, major.minor.release.build, set by the build.
std::string VERSAO_EXE() { return ZUNT_VERSION; }
