// Starting other programs: the program launcher of the main window (Abre_Arq) and EXECUTA_PROGRAMA, which
// brings a sibling program forward or starts it. Programs get an argument list, never a shell command line.
#pragma once

#include <string>
#include <vector>

namespace ui {

class UserInterface;

class Lancador {
public:
    // Starts the file with the arguments, in the folder (its own when empty), and does not wait for it. A name
    // without a folder is looked for in the system's PATH. std::runtime_error, saying why in Portuguese, when it
    // cannot be started.
    void Inicia(const std::string& arquivo, const std::vector<std::string>& argumentos = {},
                const std::string& pasta = {}) const;
};

// Brings forward the top-level window of class `classe` (a window whose object name is the class name, with or
// without its leading "T"), maximised when it was hidden; otherwise starts `programa` from the executable's
// folder with the argument "ok" through the launcher; otherwise tells the user the file is missing. A Windows
// program ("quental.exe") is started through a native one of the same name without ".exe" beside it, or the
// user is told it is not available on this system.
void EXECUTA_PROGRAMA(UserInterface& tela, const Lancador& abreArq, const std::string& pastaExe,
                      const std::string& programa, const std::string& classe);

}  // namespace ui
