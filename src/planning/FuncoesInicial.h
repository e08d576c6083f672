// The fill procedures of the planning generators: they load the programs, the program indicators and the
// actions that a planning file needs into the data module's in-memory sets (TDM::CdsPrograma, CdsMetasPPA,
// CdsAcao, Sumario), and the generators then walk those sets. Each procedure empties its set first and
// leaves it on its first row; texts longer than a field are cut to the field's length.
//
// Terms:
// - kind ("tipo"): "CADASTRO" (the planning register), "PPA" or "LDO"; for "PPA" and "LDO" only the rows
// whose
//   flag column of that name is 'S' count.
// - mode: 'I' initial (as at the exercise start, 1 January of CADCLI.MEXER), 'A' the update of a quadrimester
//   (period 01.01-30.04, 01.05-31.08 or 01.09-31.12 of the year, for months "04", "08", "12"), 'R' the
//   registers marked for resending.
// - excluded at D: an item with a change row SITUACAO 'EX' under a law whose DTINIALT is on or before D.
//
// Every value that enters a statement is a bound parameter; the flag column is one of the two fixed names.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/fb/Value.h"

class TDM;

namespace data {
class DataSet;
class Field;
}

// The quadrimester that month code mes ("04", "08", "12") ends, in year ano: its first and last day. An empty
// month or year gives no period (false); any other month, or a year that is not a number,
// std::invalid_argument.
bool PERIODO_QUADRIMESTRE(const std::string& mes, const std::string& ano, fb::Date& inicio, fb::Date& fim);

// Programs into CdsPrograma; Sumario's QTDPROGRAMAS and TOTALPROGRAMA (Sumario must be in edit or insert).
void CARREGA_PROGRAMAS_PPA(TDM& dm, const std::string& tipo, char modo, const std::string& mes,
                           const std::string& ano);

// The indicators of one program (PPA_PROGRAMA.CODPROG) into CdsMetasPPA, as of the exercise start (mode 'I')
// or of the period's end (mode 'A'; without a period, the exercise start too). Indicators whose six values
// add up to nothing are left out.
void CARREGA_METAS_PPA(TDM& dm, const std::string& tipo, int64_t codprog, char modo, const std::string& mes,
                       const std::string& ano);

// The actions of the register into CdsAcao, one per project/activity (PROJATIV); Sumario's QTDACAO in modes
// 'I' and 'R'. In those modes cancela runs before the first row and before each row (it throws to stop).
void CARREGA_ACOES_CADASTRO(TDM& dm, const std::string& tipo, char modo, const std::string& mes,
                            const std::string& ano, const std::function<void()>& cancela);

// --- text helpers of the planning files ------------------------------------------------------------------

// The first n characters of a UTF-8 text.
std::string PRIMEIROS(const std::string& texto, size_t n);
// Stores v in a field of the set in edit or insert; a text longer than the field is cut to its length.
void GRAVA_CAMPO(data::DataSet& ds, const std::string& campo, const fb::Value& v);
// A date as the files write it, "YYYY-MM-DD"; an empty text for a NULL.
std::string DATA_XML(const fb::Value& data);
std::string DATA_XML(const fb::Date& data);
// A number in plain decimal notation, never an exponent: `digitos` significant digits but every integer
// digit, no trailing zeros, "-0" as "0" ("12.5", "-3", "0.00001", "12345678901").
std::string DECIMAL_PLANO(double v, int digitos);
// An amount as the planning files write it: two decimals, rounded half away from zero, and no sign when it
// rounds to zero ("1234.50", "-20.00", "0.00").
std::string VALOR_PLANO(double v);
// An index as the planning files write it: its digits and its decimal point only, the DECIMAL_PLANO of its
// magnitude with `digitos` significant digits ("12.5", "1500", "0.00001"); NULL is "0".
std::string INDICE_PLANO(const data::Field& f, int digitos);
