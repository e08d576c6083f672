// The look-ups of the plan's programs and actions: only the codes the plan uses (TABPROGRAMA joined with
// PPA_PROGRAMA, TABPROJATIV with PPA_ACOES), by code (equal) or by name (containing the text); a blank text
// lists them all. The text is bound, never written into the statement.
#pragma once

#include <string>

#include "dialogs/Pesquisas.h"
#include "platform/data/DataSet.h"

enum class PesquisaPlano { Programas, Acoes };

const DefinicaoPesquisa& PESQUISA_PROGRAMAS();
const DefinicaoPesquisa& PESQUISA_ACOES();

// Closes the dataset, gives it the statement of the search and opens it.
void PESQUISA_PLANO(data::DataSet& ds, PesquisaPlano qual, bool porCodigo, const std::string& texto);
