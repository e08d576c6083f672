// The court's workbook filled in LibreOffice Calc through its UNO automation bridge. A small Python script
// shipped with the program (preenche_planilha.py) does the UNO calls: it is started with an argument list,
// never through a shell, and gets the names as JSON on its standard input. The script starts the office
// when none listens on the program's pipe yet; the office outlives it, holding the workbook open and unsaved.
#pragma once

#include <string>

#include "dialogs/ExportaEntidade.h"

struct OpcoesCalc {
    std::string office = "soffice";          // the office program
    std::string canal = "varoza_planilha";   // the pipe the office listens on for UNO connections
    std::string perfil;                      // the office's user profile (a file URL); empty: the user's own
    bool oculto = false;                     // no window (the tests' headless office)
    int espera = 60;                         // seconds the office may take to answer
    std::string python;                      // an interpreter with the uno module; empty: the system's python3
    std::string script;                      // empty: preenche_planilha.py beside the program, else the shipped one
};

class PlanilhaCalc : public Planilha {
public:
    explicit PlanilhaCalc(OpcoesCalc opcoes = {});
    void PREENCHE(const std::string& arquivo, const std::vector<FolhaPlanilha>& folhas) override;

    // Where the interpreter and the script are looked for when the options name none.
    static std::string PYTHON_PADRAO();
    static std::string SCRIPT_PADRAO();

private:
    OpcoesCalc opcoes_;
};
