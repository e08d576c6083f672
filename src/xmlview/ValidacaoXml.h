// Validation of an AUDESP file against the court's schema of its family, as installed with the court's
// collector program. The XML viewer and the entity loader both call it; it needs no widget and talks to the
// user only through ui::UserInterface (locating the collector or a missing schema, the wait window).
//
// The schema always comes from the family table below, chosen by the reference the file names: a location
// the file names is never loaded, so a file cannot bring a permissive schema of its own.
#pragma once

#include <string>
#include <vector>

#include "xmlview/LeituraXml.h"

class TDM;

namespace xmlview {

// One row of the family table: the word the upper-cased schema reference holds, the family folder under
// the collector's schema folder, and the schema base name of the data module.
struct FamiliaXsd {
    const char* palavra;
    const char* pasta;
    std::string TDM::*nome;
};

// The families in the order they are tried (first match wins: "_13"/"_14" before the plain names).
const std::vector<FamiliaXsd>& FAMILIAS_XSD();
// The family whose word the upper-cased reference holds; nullptr when none.
const FamiliaXsd* FAMILIA_XSD(const std::string& referencia);

// "cfg/Parametros/xsd/" below the collector folder.
std::string PASTA_ESQUEMAS(const std::string& coletor);

class ValidacaoXml {
public:
    explicit ValidacaoXml(TDM& dm);

    // A value of AUDESP.INI beside the executable; empty when the file is missing.
    std::string CAMINHO(const std::string& secao, const std::string& chave) const;
    // The folder of the court's collector (with a trailing separator): [PATH] FILEPRODUCAO + year when
    // "Coletor.bat" lies there; otherwise the user is asked for that file and its folder is stored.
    // Empty when AUDESP.INI is missing or the user cancels.
    std::string RETORNA_CAMINHO_AUDESP();
    // The schema file of the reference's family in the collector folder (which need not exist); empty when
    // no family matches.
    std::string ESQUEMA_FAMILIA(const std::string& coletor, const std::string& referencia) const;

    // Finds the collector and the schema of the file's family (asking the user to locate a missing one),
    // then parses and validates the file. A file that names no schema is tested for well-formedness only.
    ResultadoXml VALIDA(const std::string& arquivo);

    // The message of a failed validation: the first error with its line, position and reason, and below them
    // its source line around the fault (a few lines of a box, "…" where the line is cut).
    static std::string MENSAGEM_ERRO(const ErroXml& e);
    // Shows the outcome: "Arquivo inválido! ..." (every further message behind the box's details) or
    // "Arquivo validado!".
    void INFORMA_RESULTADO(const ResultadoXml& r);

private:
    TDM& dm_;
};

}  // namespace xmlview
