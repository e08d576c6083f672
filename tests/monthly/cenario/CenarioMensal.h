// A municipality ready for a monthly run: the client row of 2011 (own entity 1), three entities with their
// AUDESP codes (1 the city hall, type 1; 2 the chamber, which generates its own package here; 3 a
// foundation whose files are loaded), a budget unit and its executing units, AUDESP.INI with the output
// folder and the municipality code, and a journal with opening, routine and closing entries. The safety lock
// of the journal stands at 28 February 2011.
//
// Each scenario gets a fresh copy of one database built once per test program.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/LogGeracao.h"
#include "database/TDM.h"
#include "fixtures/FixtureDb.h"
#include "monthly/Mensais.h"
#include "platform/ui/UserInterface.h"

namespace cenario {

inline const char* kCnpj = "46.523.015/0001-35";

class Municipio {
  public:
    explicit Municipio(const std::string& extra = "");

    fixtures::Installation inst{2011, false};
    std::string saida;  // the output folder AUDESP.INI names (it exists)
    ui::ScriptedUi tela;
    std::unique_ptr<TDM> dm;

    // Runs statements on the database (each committed).
    void Executa(const std::string& script);
    // The first column of every row of a query, as text ("<NULL>" for NULL), joined by ",".
    std::string Valores(const std::string& sql);
    // The AUDESP.INI of the installation, with these lines in the client's section.
    void EscreveIni(const std::string& dir, const std::string& siafi = "VAROZA                       6101");

    // The texts of the message boxes shown so far.
    std::vector<std::string> Mensagens() const;
};

// A builder of the tests: counts its calls, remembers what the run gave it and does what the test says.
struct Acao {
    bool escreve = true;               // writes its file (a few bytes in the output folder) and answers true
    std::vector<std::string> achados;  // findings it writes into the log
    bool cancela = false;              // the user presses "Cancela&r" while it runs
    bool lanca = false;                // throws
    std::function<void(Mensais&)> durante;  // runs while the builder works (a test looks at the window then)
};

class GeradoresTeste {
  public:
    Acao cadastros, reenvio, contabeis, correntes;
    std::vector<std::string> chamadas;  // "cadastros", "reenvio", "contabeis", "correntes", in order
    std::vector<std::string> arquivos;  // the files written
    // What the run's values were when each builder ran ("<builder> <Mes> <EMPRESA_SELECIONADA> <Ano>").
    std::vector<std::string> valores;

    // The builders to hand to a run (they refer back to this object).
    GeradoresMensais Geradores(bool comCadastros = true, bool comContabeis = true, bool comCorrentes = true);
    bool Executa(const std::string& nome, Acao& a, Mensais& m);
};

}  // namespace cenario
