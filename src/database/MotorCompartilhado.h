// The embedded database engine in the mode where several processes work on one database file at once (a
// second copy of the program, the suite's own programs, isql). The machine's configuration runs it in Super
// mode, which holds the file for one process; the program uses a configuration folder of its own instead.
#pragma once

#include <string>

// Makes `pasta` the engine's configuration folder: copies of the machine's .conf files, firebird.conf with
// "ServerMode = SuperClassic", and links to the rest of the machine's Firebird folder (engine, character
// sets, messages); then names it in the FIREBIRD environment variable. It must run before the client library
// is first loaded, and every process working on a database file must run the engine the same way: the
// program, the sample builder and the tests all call it first. The first call of the process decides the
// folder; later calls return it. Several processes may prepare the same folder at once.
// std::runtime_error when the machine's Firebird configuration is not found or the folder cannot be written.
std::string PREPARA_MOTOR_COMPARTILHADO(const std::string& pasta);

// The folder of the machine's Firebird configuration (where firebird.conf lies); empty when none is found.
std::string PASTA_FIREBIRD_DA_MAQUINA();
