// The fiscal goals of the LDO files. The planning module keeps them outside the database, in two data
// packets of the exercise's data folder: "LDOMETAS.XML" (rows COD / VCRRA: 1 revenue goal, 3 expenditure
// goal, 5 primary result, 6 nominal result) and "LDOAUDESP.XML" (rows codigo / valor: 2 floating debt, 1
// funded debt). They are only read, never written back.
//
// MetasFiscais always receives its six children in their order; a figure that is missing, or whose packet
// is missing, is written 0.00 and is a finding (error image on its log row, lines in the findings that tell
// where the planning module keeps it). The file is still written.
#pragma once

#include "planning/model/LDO.h"

class PecasPlanejamento;

// `partes`: the "Regs." of the section's first log row (4 in the initial file, 6 in the updated one).
// A packet that cannot be read or an amount that is not a number: an exception (the file is then not
// written).
void METAS_FISCAIS(PecasPlanejamento& p, planejamento::TXMLMetasFiscais_t metas, int partes);
