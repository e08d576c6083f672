// The connection parameters of the installation and the test of a database file.
#pragma once

#include <string>

#include "platform/fb/Connection.h"

// The fixed parameters of the data module's connection (dialect 3, role "RoleName", the database's own
// character set, the program's text in UTF-8) with the installation's settings: the client library (zunt.ini
// [ZUNT] DLL), the user name and the password. The user and password are read beside the DLL key ([ZUNT]
// Usuario, Senha); Firebird's own ISC_USER and ISC_PASSWORD stand in for them when the keys are empty; the
// user name defaults to KVXZUNT8. The password is never written, logged or shown by the program.
fb::ConnectParams PARAMETROS_CONEXAO(const std::string& exeFolder);

// The exercise database: the folder of kind "B" followed by "ZUNT" + the year of zunt.ini + ".FDB".
std::string BASE_EXERCICIO(const std::string& exeFolder);

// True when the database file (in the folder of the kind, its first "D" read as "B") opens and closes.
// Never raises: every failure is false, and motivo (when given) receives the engine's reason.
bool TESTA_BASE_DADOS(const std::string& exeFolder, const std::string& arquivo, const std::string& tipo,
                      std::string* motivo = nullptr);
