// The export of the entity, budget-unit and executing-unit names into the court's workbook: which names go
// to which sheet, in which order, and the steps around it (the file, the confirmation, the closing message).
// The spreadsheet program itself is behind Planilha, so the export is run and checked without a screen.
#pragma once

#include <string>
#include <vector>

class TDM;

// The names written down one column of one sheet, one per row.
struct FolhaPlanilha {
    std::string nome;    // the sheet: "ORG", "UO" or "UE"
    std::string coluna;  // "B"
    int linha = 0;       // the first row written (11)
    std::vector<std::string> valores;
};

// The spreadsheet program as the export uses it.
class Planilha {
public:
    virtual ~Planilha() = default;
    // Opens the workbook in the spreadsheet program, writes the names of each sheet that has any (no other cell
    // is touched) and leaves the workbook open and unsaved to the user. Raises std::runtime_error when the
    // program is missing, the file is not a workbook or a sheet that gets names is missing.
    virtual void PREENCHE(const std::string& arquivo, const std::vector<FolhaPlanilha>& folhas) = 0;
};

class ExportaEntidade {
public:
    ExportaEntidade(TDM& dm, Planilha& planilha);

    static constexpr const char* COLUNA = "B";
    static constexpr int LINHA_INICIAL = 11;

    // The three sheets and their names, read from the database:
    // "ORG": the entities that have rows in DESDIS, in the order of their type;
    // "UO": the organs that have rows in DESORC, by power and organ;
    // "UE": the units other than "00" that have rows in DESORC, by power, organ and unit, leaving out a unit
    //       named as one of the organs of "UO" (it is already there as a budget unit).
    // Each name once.
    std::vector<FolhaPlanilha> FOLHAS();

    // "Exportar para Planilha": nothing for an empty name; a missing file or a "No" stops with nothing
    // written. Returns true when the names went to the workbook.
    bool EXPORTA(const std::string& arquivo);

private:
    TDM& dm_;
    Planilha& planilha_;
};
