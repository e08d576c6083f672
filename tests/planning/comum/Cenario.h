// The planning scenario of the tests: Varoza's exercise 2011 with its plan (PPA 2010-2013), the LDO and the
// budget law, change laws before the exercise and in each quadrimester, programs, indicators and actions
// that enter the register at different dates, decrees, and registers marked for resending.
//
//   laws (PPA_CADASTRO)   1 PPA 1234/2009 (plan 2010)   2 LDO 1500/2010   budget law 15/2010 (PARAMORC)
//                         9 change 1480/2010 in force 2010-07-01 (excludes program 0030 and action 6,
//                           includes program 0060 and action 7 of 2003)
//                         10 change "12/2011" in force 2011-03-15 (program 0040, action 1002)
//                         11 change 45/2011 in force 2011-06-05 (program 0050, action 1003; excludes
//                           indicator 103)
//                         12 change 77/2011 in force 2011-10-05
//   decrees               101, 102 (under the budget law) in Jan-Apr; 103 (law typed "20/2011"), 104 (under
//                         a plan law), 105 (no law) in May-Aug; 106 in Sep-Dec
//   resend marks          program 0010, action 2001, laws 15/2010 and decree 7/2011
#pragma once

#include <string>
#include <vector>

#include "fixtures/FixtureDb.h"

namespace cenario_planejamento {

inline const char* kCnpj = "46.523.015/0001-35";
inline const char* kNamespace = "http://tribunal.example";

// The programs of the plan (PPA_PROGRAMA), for a test that removes them and puts them back.
extern const char* kProgramasPPA;

// The revenue 9510 forecast with the transfers the fund takes its share of (and one source that is no
// transfer), replacing the forecast of the scenario; and what undoes it.
extern const char* kReceita9510;
extern const char* kSemReceita9510;

// Statements run on the scenario's database now, and others that undo them when the object leaves.
class Instalacao;
class Alteracao {
  public:
    Alteracao(const Instalacao& inst, const std::string& faz, std::string desfaz);
    ~Alteracao();
    Alteracao(const Alteracao&) = delete;
    Alteracao& operator=(const Alteracao&) = delete;

  private:
    const Instalacao& inst_;
    std::string desfaz_;
};

// The installation: the database with the scenario, AUDESP.INI with the output folder, the municipality and
// the namespace setting. The output folder is <root>/saida/.
class Instalacao {
  public:
    Instalacao();
    const fixtures::Installation& Inst() const { return inst_; }
    std::string ExeFolder() const { return inst_.ExeFolder(); }
    std::string Saida() const { return inst_.Dir().Str() + "/saida/"; }
    // Runs statements on the scenario's database (each committed).
    void Executa(const std::string& script) const;
    // The first value of a query, as text ("<NULL>" for NULL).
    std::string Valor(const std::string& sql) const;
    // Rewrites AUDESP.INI (the lines of the client's section, then the rest).
    void GravaAudespIni(
        const std::string& secaoCliente,
        const std::string& resto = "[INSTALACAO]\r\nNAMESPACE=http://tribunal.example\r\n") const;

  private:
    fixtures::Installation inst_;
};

// The sample exercise in <dir>, with the planning module beside the program <exe> and the documents in the
// namespace of the test data's schemas, so that they are validated against them. Gives the database file.
std::string InstalaAmostra(const fixtures::TempDir& dir, const std::string& exe);

// The deductions of revenue 9510 as "CODRE_REF>CODRE:VINGRUPO/VINCODIGO=VALOR", by CODRE, joined by ";".
std::string Deducoes9510(const Instalacao& inst);
// The 9510 forecast's total (TOTOR).
std::string Total9510(const Instalacao& inst);

// The client's section as the configuration window writes it.
std::string SecaoPadrao(const std::string& saida);

// The names of the files in the output folder, sorted.
std::vector<std::string> ArquivosSaida(const Instalacao& inst);
// Empties the output folder.
void LimpaSaida(const Instalacao& inst);
// Whether the text is one of the lines.
bool Contem(const std::vector<std::string>& linhas, const std::string& texto);

// The file as it was written, made readable: Latin-1 bytes as UTF-8, CR LF as "\n", the program's version as
// @VERSAO@.
std::string LeArquivo(const std::string& caminho);

// Compares with tests/data/planning/<nome>; the text obtained is left beside the test program for a diff.
void ComparaComEsperado(const std::string& texto, const std::string& nome);

}  // namespace cenario_planejamento
