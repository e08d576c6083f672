// Where the accounting suite keeps its databases and work folders, as its zunt.ini (beside our
// executable) describes them.
#pragma once

#include <string>

// Section ZUNT of zunt.ini, read once, with the defaults the suite itself applies to missing or empty keys.
struct ConfigZunt {
    std::string ano;             // exercise year, four digits
    std::string Servidor;        // database server; not empty means server mode
    std::string ServidorVORLIS;  // server of the table definitions (default: Servidor)
    std::string SO_Servidor;     // "LINUX" gives "/" in server paths, anything else "\" (default "WINDOWS")
    std::string Caminho_Base_Dados;         // database root, ends with a separator
    std::string Diretorio_Servidor;         // the server's data folder as this machine sees it
    std::string Caminho_Base_Dados_VORLIS;  // table-definition root (default: root of Caminho_Base_Dados)
    std::string DLL;                        // database client library (default "fbclient.dll")
};

// Reads zunt.ini (its name matched without regard to case) in exeFolder; a missing file gives the defaults.
ConfigZunt LE_ZUNT_INI(const std::string& exeFolder);

// The path of the database or work folder of the kind code tipo (compared in upper case), ending with a
// separator; the empty text for an unknown kind. Work folders of some kinds are created (one level) when
// missing: std::runtime_error "Não é possível criar o diretório: " + folder when that fails. A kind that
// counts years back (BA.., DA.., B2A..) on a year or suffix that is not a number raises
// std::invalid_argument.
std::string CAMINHO_ARQUIVOS(const std::string& exeFolder, const std::string& tipo);
std::string CAMINHO_ARQUIVOS(const ConfigZunt& config, const std::string& tipo);

// Where the court's programs (the collector) are looked for when the settings name no folder: the Linux
// counterpart of the Windows installation's "C:\Audesp\".
inline constexpr const char* PASTA_AUDESP = "/opt/Audesp/";

// A folder of this machine as the program keeps it (AUDESP.INI, the configuration window): ending with the
// host's separator. A closing "\" (as the Windows installation wrote its folders) reads as the separator;
// an empty folder stays empty.
std::string PASTA_LOCAL(const std::string& pasta);
// The path of a file in a folder of this machine: the folder with its closing separator, then the name (the
// name alone when the folder is empty).
std::string JUNTA_CAMINHO(const std::string& pasta, const std::string& arquivo);
