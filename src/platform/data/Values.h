// Conversions between the values of the row boundary and the typed readings of a field. One place says how a
// NULL reads (as "" or 0), how numbers and dates become text and how text becomes a number or a date.
#pragma once

#include <string>

#include "platform/data/DataSet.h"

namespace data {

std::string ToText(const Value& v);         // NULL -> ""; numbers with "."; dates dd/mm/yyyy
int64_t ToInteger(const Value& v);          // NULL -> 0; text must be an integer (ConversionError)
double ToFloat(const Value& v);             // NULL -> 0
fb::Decimal ToDecimal(const Value& v, int scale);
fb::Date ToDate(const Value& v);            // text dd/mm/yyyy or yyyy-mm-dd
fb::Timestamp ToTimestamp(const Value& v);
bool ToBoolean(const Value& v);

// The value a field of this definition keeps when it is given v.
Value Coerce(const FieldDef& def, const Value& v);

// Order of two values for sorting and Locate; NULL first.
int CompareValues(const Value& a, const Value& b, bool caseInsensitive = false);

// UTF-8 text in upper case, accented Latin letters included ("câmara" -> "CÂMARA").
std::string UpperText(const std::string& s);

// Text of a floating-point number as the program writes it: up to 15 significant digits, "." as separator.
std::string FloatText(double v);

}  // namespace data
