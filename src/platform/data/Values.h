// Conversions between the values of the row boundary and the typed readings of a field. One place says how a
// NULL reads (as "" or 0), how numbers and dates become text and how text becomes a number or a date.
//
// Text is read strictly: a number is an optional sign, digits, an optional "." with digits and an optional
// exponent, with blanks (tabs and line breaks too) around it; anything else ("0x1A", "inf", "1,5", "12abc")
// and any value out of range throws ConversionError, whose text is Portuguese (users read it). Decimals never
// go through double.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/data/DataSet.h"

namespace data {

std::string ToText(const Value& v);  // NULL -> ""; numbers with "."; dates dd/mm/yyyy
int64_t ToInteger(const Value& v);   // NULL -> 0; a decimal rounds half away from zero
double ToFloat(const Value& v);      // NULL -> 0
// The value at the given number of decimals, rounded half away from zero.
fb::Decimal ToDecimal(const Value& v, int scale);
// The value at the given number of decimals for storing it: a text with digits other than zeros past them is
// a ConversionError, never rounded; a number is rounded as above.
fb::Decimal ExactDecimal(const Value& v, int scale);
// The value with its own decimals: those of a decimal, 0 for an integer, the digits written in a text, the
// shortest decimal text of a double.
fb::Decimal ToDecimal(const Value& v);
fb::Date ToDate(const Value& v);  // text dd/mm/yyyy or yyyy-mm-dd
fb::Timestamp ToTimestamp(const Value& v);
bool ToBoolean(const Value& v);

// The value a field of this definition keeps when it is given v.
Value Coerce(const FieldDef& def, const Value& v);

// Order of two values for sorting and look-ups; NULL first. Numbers compare exactly whatever their types and
// scales; text compares byte by byte, or with letters folded to upper case (accented ones too) when
// caseInsensitive. Makes no copy of text of the same type.
int CompareValues(const Value& a, const Value& b, bool caseInsensitive = false);
// Whether text begins with prefix, under the same rules.
bool StartsWith(const std::string& text, const std::string& prefix, bool caseInsensitive);

// UTF-8 text in upper case, accented Latin letters included ("câmara" -> "CÂMARA").
std::string UpperText(const std::string& s);
// Without the blanks at both ends / at the end.
std::string Trim(const std::string& s);
std::string TrimRight(std::string s);
// "A;B" or "A,B" -> {"A", "B"} (blanks dropped).
std::vector<std::string> SplitFields(const std::string& list);

// A row held as one compact text while it waits to be read again (each value's kind, then its bytes), and
// the row read back from it exactly as it was.
std::string PackRow(const std::vector<Value>& row);
void UnpackRow(std::string_view packed, std::vector<Value>& row);

// Text of a floating-point number as the program writes it: up to 15 significant digits, "." as separator.
std::string FloatText(double v);

}  // namespace data
