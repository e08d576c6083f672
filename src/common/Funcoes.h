// Plain procedures that windows of every part of the program share.
#pragma once

#include <string>

// The executable's file version as four numbers joined by ".".
std::string VERSAO_EXE();
