// A municipality ready for an annual run: the monthly scenario's municipality (the client row of 2011 with
// its own entity 1, the city hall with AUDESP code 100; 2 the chamber, 200, which generates its own files;
// 3 a foundation, 300), with an empty journal, the court's namespace set and no safety lock. Tests put in
// their own journal, bank accounts and reconciliation rows.
//
// Helpers read the files as the tests compare them.
#pragma once

#include <string>
#include <vector>

#include "monthly/cenario/CenarioMensal.h"

namespace cenario {

inline const char* kNamespace = "http://tribunal.example";

class MunicipioAnual : public Municipio {
  public:
    explicit MunicipioAnual(const std::string& extra = "");
    // AUDESP.INI again, with the output folder and the municipality code given, keeping the namespace.
    void EscreveIniAnual(const std::string& dir,
                         const std::string& siafi = "VAROZA                       6101");
};

// A file as written, made readable: Latin-1 bytes as UTF-8, CR LF as "\n", the program's version as
// @VERSAO@ and the creation date as 2012-01-16.
std::string LeArquivoXml(const std::string& caminho);
// The raw bytes of a file ("" when it does not exist).
std::string LeBytes(const std::string& caminho);
// Compares with tests/data/annual/<nome>; the text obtained is left beside the test program for a diff.
void ComparaComEsperado(const std::string& texto, const std::string& nome);
// The text of each element named `elemento` in the file, in order.
std::vector<std::string> Valores(const std::string& texto, const std::string& elemento);

}  // namespace cenario
