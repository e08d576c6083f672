// Starting a program installed beside this one (the comparison tools of the XML viewer).
#pragma once

#include <string>

class TDM;

namespace xmlview {

// Starts the program file P of the executable's folder with the parameter "ok", through an argument list
// (never a shell line), detached: it lives on after the window that started it closes. When the file is
// missing, says "O arquivo <folder><P> não foi encontrado!" and starts nothing. Raises std::runtime_error when
// the file exists but could not be started.
void EXECUTA_PROGRAMA(TDM& dm, const std::string& programa);

}  // namespace xmlview
