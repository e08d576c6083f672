// Every error a user can meet is shown in Portuguese: the application-wide handler, the mapping of the
// server's error codes and the translation of database error texts.
#pragma once

#include <exception>
#include <string>

#include "platform/fb/Connection.h"

class TDM;

// Shows the mapped message of a server error code; shows nothing for a code not in the table.
// Returns whether a message was shown.
bool TRATA_ERRO_INTERBASE(TDM& dm, const fb::Error& e);

// Shows one or more messages for a database error text; a deadlock ends the program. Always true.
bool TRATA_ERRO(TDM& dm, const std::string& texto);

// A line feed, then the text from position pos (0-based) up to and including the next double quote.
std::string EXTRAI_DETALHE_ERRO(size_t pos, const std::string& texto);

// The handler of every exception that escapes an event handler: one message, and the program goes on.
void TRATA_EXCECAO(TDM& dm, std::exception_ptr e);

// The error a generator caught, shown to the user: a database error through the translation above (a missing
// table or column named in Portuguese), any other in a warning box ("Atenção") with its own text.
void MOSTRA_ERRO_GERACAO(TDM& dm, std::exception_ptr e);

// True when the error text names a server code that TRATA_ERRO_INTERBASE maps.
bool CODIGO_MAPEADO(intptr_t code);
