// The registers of the Cadastros Contábeis file in the synthetic exercise: the journal's application codes,
// bank accounts, suppliers and contracts, the commitments' contracts, agreements and histories, and the
// registers themselves (split application codes, agencies and banks, the suppliers' addresses, contracts,
// agreements and the amendments of both), spread over the year so that every month has registers first used
// in it.
#pragma once

#include "ExercicioSintetico.h"

namespace bench {

// Adds the register columns of the journal and of the commitments to their generated tables (a column some
// other feature added already is left as it is). Runs before those tables are generated.
void COLUNAS_CADASTROS();

// The register rows, once the journal and the commitments exist.
void GERA_CADASTROS(fb::Attachment& att, const Escala& escala, int ano, int fornecedores);

}  // namespace bench
