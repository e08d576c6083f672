// The journal lines a run leaves out without a word otherwise: those whose entry kind (CONDIA_TCE.IE) meets
// no comparison. The monthly run, the annual run and the review's checks read the journal through the
// comparisons of ColunasAbertas, so such a line is in none of their files or totals; each of them names it.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/fb/Value.h"

class TDM;
class LogGeracao;

// The journal lines that a run reads (those of `entidade`, a condition on the journal's own columns with its
// parameters, dated up to `fim` inclusive, whatever time of day the journal keeps) and whose entry kind is
// empty (NULL, or a text of blanks) or a text that is not a whole number. Each comes as one Portuguese line
// naming the column, the value and the line's entry number (CONTROLE), in the order of the entry numbers.
std::vector<std::string> TIPOS_ILEGIVEIS(TDM& dm, const std::string& entidade,
                                         std::map<std::string, fb::Value> parametros, const fb::Date& fim);

// Lists the run's lines of TIPOS_ILEGIVEIS in its error log, under their heading; answers whether there was
// any (the run then ends with findings).
bool REGISTRA_TIPOS_ILEGIVEIS(LogGeracao& log, TDM& dm, const std::string& entidade,
                              std::map<std::string, fb::Value> parametros, const fb::Date& fim);
