// Starting other programs: the program launcher of the main window (Abre_Arq), EXECUTA_PROGRAMA, which
// brings a sibling program forward or starts it, and ABRE_ENDERECO, which opens a web page. Programs get an
// argument list. The browser alone is started through "/bin/sh -c" with a fixed script, so that the wait can end
// the shell and leave the browser running: the browser's path and the address reach that script as its
// arguments ($0 and $1), never as part of its text, so the shell reads neither.
#pragma once

#include <chrono>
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

// Opens a web address in the system's browser: the desktop's opener (xdg-open), else the browser named in
// $BROWSER (a program's name or path; several apart by ":"), x-www-browser or sensible-browser, looked for in
// the PATH. It waits for the one started at most `espera`, letting window events run: one that ends with an
// error by then found no browser to open the address with. Without any, or when it failed, the user is told,
// and reads the address so as to type it in a browser. One still running when the wait is over (the browser
// itself) goes on running.
void ABRE_ENDERECO(UserInterface& tela, const std::string& endereco,
                   std::chrono::milliseconds espera = std::chrono::seconds(5));

}  // namespace ui
