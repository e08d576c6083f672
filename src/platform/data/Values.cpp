/*
 * Converts field values between types, orders them and packs whole rows into bytes, keeping no
 * state between calls. Coerce picks a conversion by the field's type, and the conversions share
 * one path for numeric text: ParseNumber checks the grammar and splits off digits, then NumberAt
 * turns them into units at a scale, while ToFloat uses only the check. Text that cannot be read
 * raises ConversionError, with the text quoted in the message. CompareValues compares values of
 * like kind directly and brings mixed kinds to a common form first. PackRow and UnpackRow are two
 * halves of one format and must change together.
 */
#include "platform/data/Values.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <type_traits>

#include "platform/fb/Error.h"

namespace data {

using fb::Date;
using fb::Decimal;
using fb::Timestamp;

namespace {

// Pads to at least two digits: 5 gives "05", and 12 stays "12".
std::string Two(int n) {
    char b[8];
    std::snprintf(b, sizeof b, "%02d", n);
    return b;
}

// Being noreturn, it lets a caller end a branch with it and return nothing afterwards. Callers
// pass the text as they received it, so the message shows the blanks that were trimmed for
// parsing.
[[noreturn]] void Invalid(const std::string& text, const char* what) {
    throw ConversionError("'" + text + "' não é " + what);
}

// Without the blanks at both ends, tabs and line breaks included: a number or a date typed in a cell or read
// from a file arrives with any of them, and " 12 " and "\t12\n" are the same number.
std::string TrimBlanks(const std::string& s) {
    const char* blanks = " \t\n\r\v\f";
    size_t a = s.find_first_not_of(blanks);
    if (a == std::string::npos) return {};
    return s.substr(a, s.find_last_not_of(blanks) - a + 1);
}

// Endings of the sentence that Invalid builds, so each must read on after "não é".
const char* kInteger = "um valor inteiro válido";
const char* kNumber = "um valor numérico válido";
const char* kDecimal = "um valor decimal válido";

// A number written as text: its digits without sign and point (no leading zeros) and how many of them are
// decimals (negative when an exponent adds zeros). Only [+-]digits[.digits][(e|E)[+-]digits] is a number.
struct NumberText {
    // The value is digits times ten to the power of -decimals. "-12.50" gives negative, "1250" and
    // 2; "1.5e3" gives "15" and -2, which is 15 x 100. Zero has empty digits, whatever its
    // decimals.
    bool negative = false;
    std::string digits;
    int decimals = 0;
};

// Expects a fresh NumberText, because negative is written only when the text has a sign. On false,
// digits and decimals are untouched but negative may already be set, so the result must not be
// used.
bool ParseNumber(const std::string& text, NumberText& n) {
    std::string s = TrimBlanks(text);
    size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) n.negative = s[i++] == '-';
    size_t intStart = i;
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i;
    std::string digits = s.substr(intStart, i - intStart);
    int decimals = 0;
    if (i < s.size() && s[i] == '.') {
        size_t fracStart = ++i;
        while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i;
        digits += s.substr(fracStart, i - fracStart);
        decimals = static_cast<int>(i - fracStart);
    }
    // One digit on either side of the point is enough: "5." and ".5" pass, while "", "+" and "."
    // fail.
    if (digits.empty()) return false;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        bool negExp = false;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) negExp = s[i++] == '-';
        size_t expStart = i;
        int exponent = 0;
        while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) {
            // Stops growing once it reaches 10000, so it stays below 100000 and cannot overflow an
            // int. The remaining digits are still consumed, since the whole text has to match the
            // grammar.
            if (exponent < 10000) exponent = exponent * 10 + (s[i] - '0');
            ++i;
        }
        if (i == expStart) return false;
        // A positive exponent moves the point right and so takes decimals away: "1.25e1" goes from
        // 2 decimals to 1, which is 12.5.
        decimals -= negExp ? -exponent : exponent;
    }
    if (i != s.size()) return false;
    // Dropping leading zeros leaves decimals as it was, because that counts from the right: "0.05"
    // becomes "5" with 2 decimals.
    size_t nz = digits.find_first_not_of('0');
    n.digits = nz == std::string::npos ? "" : digits.substr(nz);
    n.decimals = decimals;
    return true;
}

// The number at the given number of decimals, rounded half away from zero; false when it does not fit.
bool NumberAt(const NumberText& n, int scale, int64_t& units) {
    // Works on the decimal digits and never through a double, so no binary rounding creeps in.
    // "2.345" at scale 2 has one digit to drop; that digit is 5, so 234 becomes 235 units. The
    // sign is applied last, which makes -2.345 round to -235.
    std::string digits = n.digits;
    int drop = n.decimals - scale;  // digits to drop (> 0) or zeros to add (< 0)
    bool roundUp = false;
    if (drop > 0) {
        // More places to drop than digits means that the first dropped place is an implied zero,
        // so the result is zero without rounding up: "0.004" at scale 1 drops two places from "4".
        if (static_cast<size_t>(drop) > digits.size()) {
            digits.clear();
        } else {
            // The first dropped digit alone decides the rounding. When drop equals the number of
            // digits nothing is kept, yet the value may still round up to one unit: "0.005" at
            // scale 2 gives 1.
            roundUp = digits[digits.size() - drop] >= '5';
            digits.resize(digits.size() - drop);
        }
    } else if (drop < 0) {
        // Zero has no digits and needs no padding, so "0e50" is still zero instead of being
        // refused as too large.
        if (!digits.empty()) {
            // The digits start with a non-zero one, so twenty or more added zeros can never fit 64
            // bits. Refusing here also avoids appending thousands of zeros for a large exponent.
            if (-drop > 19) return false;
            digits.append(static_cast<size_t>(-drop), '0');
        }
    }
    uint64_t u = 0;
    for (char c : digits) {
        // The product and the sum are checked separately, as either may pass the end of 64 bits; a
        // wrapped result would look like a valid smaller number.
        if (__builtin_mul_overflow(u, 10u, &u) ||
            __builtin_add_overflow(u, static_cast<unsigned>(c - '0'), &u))
            return false;
    }
    if (roundUp && __builtin_add_overflow(u, 1u, &u)) return false;
    // The same limit holds for both signs, so the cast and the negation below cannot overflow.
    if (u > static_cast<uint64_t>(INT64_MAX)) return false;
    units = n.negative ? -static_cast<int64_t>(u) : static_cast<int64_t>(u);
    return true;
}

// Turns the database layer's error into a ConversionError that names the value, so callers of the
// decimal conversions have one kind of failure to handle.
fb::Decimal Rescale(const Decimal& d, int scale) {
    try {
        return d.Rescaled(scale);
    } catch (const fb::Error&) {
        throw ConversionError("o valor " + d.ToString() + " está fora da faixa permitida");
    }
}

// An upper-case letter for the byte at i: ASCII letters, and the second byte of the accented Latin letters
// (U+00E0..U+00FE but the division sign) after their lead byte 0xC3. Folding byte by byte keeps UTF-8 intact.
inline unsigned char FoldAt(const std::string& s, size_t i) {
    // Unsigned, because bytes above 0x7F would be negative in a signed char and fail the range
    // tests. "é" is C3 A9 and becomes C3 89, which is "É". The byte before is checked because A9
    // may also end a character with another lead byte, where subtracting 0x20 would give a
    // different character.
    unsigned char c = static_cast<unsigned char>(s[i]);
    if (c >= 'a' && c <= 'z') return static_cast<unsigned char>(c - 32);
    if (c >= 0xA0 && c <= 0xBE && c != 0xB7 && i > 0 && static_cast<unsigned char>(s[i - 1]) == 0xC3)
        return static_cast<unsigned char>(c - 0x20);
    return c;
}

// Gives exactly -1, 0 or 1. The order is that of the bytes, not of a language's alphabet, and a
// text that begins another one comes before it.
int CompareText(const std::string& a, const std::string& b, bool caseInsensitive) {
    if (!caseInsensitive) {
        int r = a.compare(b);
        return r < 0 ? -1 : (r > 0 ? 1 : 0);
    }
    size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        unsigned char x = FoldAt(a, i), y = FoldAt(b, i);
        if (x != y) return x < y ? -1 : 1;
    }
    return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
}

// The separator decides the order of the parts: "2024-03-05" and "05/03/2024" are the same day.
// Both separators must match, and the year is taken as written, with no century added. d may be
// overwritten even when the result is false.
bool ParseDate(const std::string& text, Date& d) {
    std::string s = TrimBlanks(text);
    int a = 0, b = 0, c = 0;
    char s1 = 0, s2 = 0;
    if (std::sscanf(s.c_str(), "%d%c%d%c%d", &a, &s1, &b, &s2, &c) != 5) return false;
    if (s1 == '-' && s2 == '-')
        d = {a, b, c};  // yyyy-mm-dd
    else if ((s1 == '/' || s1 == '.') && s1 == s2)
        d = {c, b, a};  // dd/mm/yyyy, dd.mm.yyyy
    else
        return false;
    return d.Valid();
}

}  // namespace

// Removes spaces only; tabs and line breaks stay, unlike in TrimBlanks, which serves the parsing
// of typed values.
std::string Trim(const std::string& s) {
    size_t a = s.find_first_not_of(' ');
    if (a == std::string::npos) return {};
    return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

std::string TrimRight(std::string s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

// Empty items are skipped, so doubled or trailing separators do no harm. Spaces are dropped
// wherever they stand, inside a name too: "ID; NAME,,CODE" gives ID, NAME and CODE.
std::vector<std::string> SplitFields(const std::string& list) {
    std::vector<std::string> out;
    std::string cur;
    for (char c : list) {
        if (c == ';' || c == ',') {
            if (!cur.empty()) out.push_back(cur);
            cur.clear();
        } else if (c != ' ') {
            cur += c;
        }
    }
    if (!cur.empty()) out.push_back(cur);
    return out;
}

// Replaces byte for byte, so the length and every position in the text stay the same. Letters that
// FoldAt does not know are kept as they are.
std::string UpperText(const std::string& s) {
    std::string out = s;
    for (size_t i = 0; i < out.size(); ++i) out[i] = static_cast<char>(FoldAt(s, i));
    return out;
}

// An empty prefix matches every text. The sizes can be compared before folding because folding
// never changes a length.
bool StartsWith(const std::string& text, const std::string& prefix, bool caseInsensitive) {
    if (prefix.size() > text.size()) return false;
    if (!caseInsensitive) return text.compare(0, prefix.size(), prefix) == 0;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (FoldAt(text, i) != FoldAt(prefix, i)) return false;
    return true;
}

// Fifteen significant digits hide the noise of binary fractions: 0.1 + 0.2 gives "0.3". Values
// that differ only beyond them therefore get the same text.
std::string FloatText(double v) {
    char b[64];
    std::snprintf(b, sizeof b, "%.15g", v);
    std::string s(b);
    if (s == "-0") s = "0";
    return s;
}

std::string ToText(const Value& v) {
    return std::visit(
        [](const auto& x) -> std::string {
            using T = std::decay_t<decltype(x)>;
            // A null and an empty string both give "", so the text alone cannot tell them apart.
            if constexpr (std::is_same_v<T, fb::Null>)
                return "";
            else if constexpr (std::is_same_v<T, int64_t>)
                return std::to_string(x);
            else if constexpr (std::is_same_v<T, Decimal>) {
                std::string s = x.ToString();  // as a number: no trailing zeros
                // Only zeros after a point may go: "12.50" becomes "12.5" and "12.00" becomes
                // "12", but "100" has no point and must keep its zeros.
                if (s.find('.') != std::string::npos) {
                    while (s.back() == '0') s.pop_back();
                    if (s.back() == '.') s.pop_back();
                }
                return s == "-0" ? "0" : s;
            } else if constexpr (std::is_same_v<T, double>)
                return FloatText(x);
            else if constexpr (std::is_same_v<T, std::string>)
                return x;
            else if constexpr (std::is_same_v<T, Date>)
                return Two(x.day) + "/" + Two(x.month) + "/" + std::to_string(x.year);
            else if constexpr (std::is_same_v<T, Timestamp>) {
                std::string s = Two(x.date.day) + "/" + Two(x.date.month) + "/" + std::to_string(x.date.year);
                // The time is left out at midnight, so such a value reads like a plain date.
                if (x.hour || x.minute || x.second)
                    s += " " + Two(x.hour) + ":" + Two(x.minute) + ":" + Two(x.second);
                return s;
            } else if constexpr (std::is_same_v<T, fb::Time>)
                return Two(x.hour) + ":" + Two(x.minute) + ":" + Two(x.second);
            else if constexpr (std::is_same_v<T, fb::Bytes>)
                return x.data;
            else if constexpr (std::is_same_v<T, bool>)
                return x ? "True" : "False";
            else
                return "";
        },
        v);
}

// Null reads as 0, but empty text is an error. Text must be a whole number, so "12.0" is refused,
// while a double is rounded, halves away from zero: 2.5 gives 3.
int64_t ToInteger(const Value& v) {
    if (auto p = std::get_if<int64_t>(&v)) return *p;
    if (fb::IsNull(v)) return 0;
    if (auto p = std::get_if<Decimal>(&v)) return p->Rescaled(0).units;
    if (auto p = std::get_if<double>(&v)) {
        // Out of range (or not a number) cannot become an integer.
        if (!(*p > -9.2233720368547758e18 && *p < 9.2233720368547758e18))
            throw ConversionError("o valor " + FloatText(*p) + " está fora da faixa permitida");
        return std::llround(*p);
    }
    if (auto p = std::get_if<bool>(&v)) return *p ? 1 : 0;
    if (auto p = std::get_if<std::string>(&v)) {
        std::string s = TrimBlanks(*p);
        if (!s.empty() && s[0] == '+') s.erase(0, 1);
        int64_t out = 0;
        // from_chars stops at the first character it cannot use and still reports success, so the
        // end pointer has to be compared too; otherwise "12abc" would pass as 12.
        auto r = std::from_chars(s.data(), s.data() + s.size(), out);
        if (s.empty() || r.ec != std::errc() || r.ptr != s.data() + s.size()) Invalid(*p, kInteger);
        return out;
    }
    throw ConversionError("o valor não pode ser lido como número inteiro");
}

double ToFloat(const Value& v) {
    if (auto p = std::get_if<double>(&v)) return *p;
    if (fb::IsNull(v)) return 0;
    if (auto p = std::get_if<int64_t>(&v)) return static_cast<double>(*p);
    if (auto p = std::get_if<Decimal>(&v)) return p->ToDouble();
    if (auto p = std::get_if<bool>(&v)) return *p ? 1 : 0;
    if (auto p = std::get_if<std::string>(&v)) {
        NumberText n;
        // Checks the grammar first, since from_chars would also take "inf" and "nan". Passing it
        // also proves that the trimmed text is not empty, which the look at s[0] below relies on.
        if (!ParseNumber(*p, n)) Invalid(*p, kNumber);
        std::string s = TrimBlanks(*p);
        // from_chars accepts a leading minus but no plus.
        if (s[0] == '+') s.erase(0, 1);
        double out = 0;
        // from_chars reads "." whatever the process's locale says.
        auto r = std::from_chars(s.data(), s.data() + s.size(), out);
        if (r.ec != std::errc() || r.ptr != s.data() + s.size() || !std::isfinite(out)) Invalid(*p, kNumber);
        return out;
    }
    throw ConversionError("o valor não pode ser lido como número");
}

// Rounds to the scale where the value has more decimals, text included: "2.345" at scale 2 gives
// 2.35. ExactDecimal is the strict counterpart for text. Null gives zero at the scale asked for.
Decimal ToDecimal(const Value& v, int scale) {
    if (auto p = std::get_if<Decimal>(&v)) return Rescale(*p, scale);
    if (fb::IsNull(v)) return {0, scale};
    if (auto p = std::get_if<int64_t>(&v)) return Rescale(Decimal{*p, 0}, scale);
    if (auto p = std::get_if<bool>(&v)) return Rescale(Decimal{*p ? 1 : 0, 0}, scale);
    if (auto p = std::get_if<double>(&v)) {
        try {
            return Decimal::FromDouble(*p, scale);
        } catch (const fb::Error&) {
            throw ConversionError("o valor " + FloatText(*p) + " está fora da faixa permitida");
        }
    }
    if (auto p = std::get_if<std::string>(&v)) {
        NumberText n;
        Decimal d{0, scale};
        if (!ParseNumber(*p, n) || !NumberAt(n, scale, d.units)) Invalid(*p, kDecimal);
        return d;
    }
    throw ConversionError("o valor não pode ser lido como número");
}

// Strict only for text, which is refused when rounding would change it. Other kinds go to
// ToDecimal and may be rounded, so a double with binary noise is still accepted.
Decimal ExactDecimal(const Value& v, int scale) {
    if (auto p = std::get_if<std::string>(&v)) {
        NumberText n;
        Decimal d{0, scale};
        // NumberAt has already rounded here, so d may differ from the text until the dropped
        // digits are checked below.
        if (!ParseNumber(*p, n) || !NumberAt(n, scale, d.units)) Invalid(*p, kDecimal);
        // The digits past the scale must all be zeros: "12.340" is 12.34, "12.345" is no value of the field.
        int drop = n.decimals - scale;
        if (drop > 0) {
            // When more places are dropped than there are digits, every digit is checked: "0.001"
            // at scale 1 drops two places from "1", and that 1 makes it an error.
            size_t from = n.digits.size() > static_cast<size_t>(drop) ? n.digits.size() - drop : 0;
            if (n.digits.find_first_not_of('0', from) != std::string::npos)
                throw ConversionError("'" + *p + "' tem mais de " + std::to_string(scale) +
                                      (scale == 1 ? " casa decimal" : " casas decimais"));
        }
        return d;
    }
    return ToDecimal(v, scale);
}

// Picks the scale from the value itself: "1.25" gets scale 2 and 125 units. A negative count of
// decimals, as in "1e3", becomes scale 0 with the zeros written out, giving 1000; beyond 18
// decimals the value is rounded.
Decimal ToDecimal(const Value& v) {
    if (auto p = std::get_if<Decimal>(&v)) return *p;
    if (auto p = std::get_if<std::string>(&v)) {
        NumberText n;
        if (!ParseNumber(*p, n)) Invalid(*p, kDecimal);
        return ToDecimal(v, std::clamp(n.decimals, 0, 18));
    }
    if (auto p = std::get_if<double>(&v)) {
        // Infinity and NaN have no digits to take a scale from, so they are refused before the
        // conversion to text.
        if (!std::isfinite(*p))
            throw ConversionError("o valor " + FloatText(*p) + " está fora da faixa permitida");
        char b[64];
        auto r = std::to_chars(b, b + sizeof b, *p);  // the shortest text that reads back as the same double
        NumberText n;
        ParseNumber(std::string(b, r.ptr), n);
        // The scale comes from the shortest text, not from the binary value: 0.1 gives scale 1 and
        // one unit, not the long fraction that the double really holds.
        return ToDecimal(v, std::clamp(n.decimals, 0, 18));
    }
    return ToDecimal(v, 0);
}

// A timestamp loses its time of day. Null gives a default Date, so a caller that must tell them
// apart has to test for null first.
Date ToDate(const Value& v) {
    if (auto p = std::get_if<Date>(&v)) return *p;
    if (auto p = std::get_if<Timestamp>(&v)) return p->date;
    if (fb::IsNull(v)) return {};
    if (auto p = std::get_if<std::string>(&v)) {
        Date d;
        if (ParseDate(*p, d)) return d;
        Invalid(*p, "uma data válida");
    }
    throw ConversionError("o valor não pode ser lido como data");
}

Timestamp ToTimestamp(const Value& v) {
    if (auto p = std::get_if<Timestamp>(&v)) return *p;
    if (auto p = std::get_if<Date>(&v)) return Timestamp{*p};
    if (fb::IsNull(v)) return {};
    if (auto p = std::get_if<std::string>(&v)) {
        Timestamp t;
        std::string s = TrimBlanks(*p);
        // Without a blank, find returns npos and substr takes the whole text as the date, leaving
        // the time at its initial value.
        size_t blank = s.find(' ');
        if (!ParseDate(s.substr(0, blank), t.date)) Invalid(*p, "uma data e hora válidas");
        // Two fields read are enough, so the seconds may be left out: "05/03/2024 14:30" is
        // accepted.
        if (blank != std::string::npos &&
            std::sscanf(s.c_str() + blank + 1, "%d:%d:%d", &t.hour, &t.minute, &t.second) < 2)
            Invalid(*p, "uma data e hora válidas");
        return t;
    }
    throw ConversionError("o valor não pode ser lido como data");
}

// Blank text counts as false, and words outside the two lists are an error. Numbers go through
// ToInteger, which rounds first, so a double of 0.4 reads as false.
bool ToBoolean(const Value& v) {
    if (auto p = std::get_if<bool>(&v)) return *p;
    if (fb::IsNull(v)) return false;
    if (auto p = std::get_if<std::string>(&v)) {
        std::string s = TrimBlanks(*p);
        if (s == "True" || s == "TRUE" || s == "true" || s == "1" || s == "S" || s == "T") return true;
        if (s == "False" || s == "FALSE" || s == "false" || s == "0" || s == "N" || s == "F" || s.empty())
            return false;
        Invalid(*p, "um valor lógico válido");
    }
    return ToInteger(v) != 0;
}

Value Coerce(const FieldDef& def, const Value& v) {
    // Has to come before the conversions, which would turn a null into 0, false or an empty text
    // and lose the fact that the field has no value.
    if (fb::IsNull(v)) return v;
    switch (def.type) {
        case FieldType::Integer:
            return ToInteger(v);
        case FieldType::Decimal:
            // The strict form, so text with too many decimals is reported instead of being stored
            // rounded.
            return ExactDecimal(v, def.scale);
        case FieldType::Float:
            return ToFloat(v);
        case FieldType::String:
        case FieldType::Memo:
            return ToText(v);
        case FieldType::Date:
            return ToDate(v);
        case FieldType::DateTime:
            return ToTimestamp(v);
        case FieldType::Boolean:
            return ToBoolean(v);
        default:
            return v;
    }
}

// Gives -1, 0 or 1. Kinds without a branch of their own in the first block, such as two doubles or
// two dates, go on to the general steps below.
int CompareValues(const Value& a, const Value& b, bool caseInsensitive) {
    // The common cases first: two values of one type (the look-ups compare millions of them).
    if (a.index() == b.index()) {
        if (auto x = std::get_if<int64_t>(&a)) {
            int64_t y = *std::get_if<int64_t>(&b);
            return *x < y ? -1 : (*x > y ? 1 : 0);
        }
        if (auto x = std::get_if<std::string>(&a))
            return CompareText(*x, *std::get_if<std::string>(&b), caseInsensitive);
        if (auto x = std::get_if<Decimal>(&a)) {
            const Decimal& y = *std::get_if<Decimal>(&b);
            // With equal scales the units alone give the order; only different scales need the
            // full decimal comparison.
            auto r = x->scale == y.scale ? x->units <=> y.units : *x <=> y;
            return r < 0 ? -1 : (r > 0 ? 1 : 0);
        }
    }
    bool na = fb::IsNull(a), nb = fb::IsNull(b);
    // Null sorts before every value, and two nulls are equal.
    if (na || nb) return na == nb ? 0 : (na ? -1 : 1);
    auto sa = std::get_if<std::string>(&a);
    auto sb = std::get_if<std::string>(&b);
    if (sa && sb) return CompareText(*sa, *sb, caseInsensitive);
    // Exact numbers as units and scale; a double makes the comparison one of doubles.
    auto exact = [](const Value& x, int64_t& units, int& scale) {
        // The comma expressions set both outputs and then return true. On false the outputs stay
        // unset, so ua, ka, ub and kb may be read only when the matching flag is true.
        if (auto p = std::get_if<int64_t>(&x)) return units = *p, scale = 0, true;
        if (auto p = std::get_if<Decimal>(&x)) return units = p->units, scale = p->scale, true;
        if (auto p = std::get_if<bool>(&x)) return units = *p ? 1 : 0, scale = 0, true;
        return false;
    };
    int64_t ua, ub;
    int ka, kb;
    bool ea = exact(a, ua, ka), eb = exact(b, ub, kb);
    if (ea && eb) {
        // Compared without going through double, so large integers keep all their digits and 1
        // equals 1.00.
        auto r = Decimal{ua, ka} <=> Decimal{ub, kb};
        return r < 0 ? -1 : (r > 0 ? 1 : 0);
    }
    bool da = std::holds_alternative<double>(a), db = std::holds_alternative<double>(b);
    if ((ea || da) && (eb || db)) {
        double x = ToFloat(a), y = ToFloat(b);
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    if ((std::holds_alternative<Date>(a) || std::holds_alternative<Timestamp>(a)) &&
        (std::holds_alternative<Date>(b) || std::holds_alternative<Timestamp>(b))) {
        // A date is widened to a timestamp, so it can be compared with one that carries a time.
        Timestamp x = ToTimestamp(a), y = ToTimestamp(b);
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    // The last resort compares what the user would read, so an integer 10 against the text "9" is
    // a comparison of texts and gives -1.
    return CompareText(ToText(a), ToText(b), caseInsensitive);
}

namespace {

// The kinds in the order of their index, as the packed row names them.
static_assert(std::variant_size_v<Value> == 10 && std::is_same_v<std::variant_alternative_t<0, Value>, fb::Null> &&
              std::is_same_v<std::variant_alternative_t<1, Value>, int64_t> &&
              std::is_same_v<std::variant_alternative_t<2, Value>, fb::Decimal> &&
              std::is_same_v<std::variant_alternative_t<3, Value>, double> &&
              std::is_same_v<std::variant_alternative_t<4, Value>, std::string> &&
              std::is_same_v<std::variant_alternative_t<5, Value>, fb::Date> &&
              std::is_same_v<std::variant_alternative_t<6, Value>, fb::Timestamp> &&
              std::is_same_v<std::variant_alternative_t<7, Value>, fb::Time> &&
              std::is_same_v<std::variant_alternative_t<8, Value>, fb::Bytes> &&
              std::is_same_v<std::variant_alternative_t<9, Value>, bool>);

// A text's length, then its bytes.
void PackText(std::string& out, const std::string& t) {
    // A length in front, not an end mark, lets a text hold any byte, zeros included. It is always
    // 64 bits wide, and Unpacker::Text reads the same width.
    const uint64_t n = t.size();
    out.append(reinterpret_cast<const char*>(&n), sizeof n);
    out += t;
}

template <class T>
void PackPlain(std::string& out, const T& v) {
    // Copies the object's memory as it is, padding and native byte order included, so the bytes
    // can be read back only by a program with the same layout. The assertion keeps out types that
    // own memory, whose pointers would be copied.
    static_assert(std::is_trivially_copyable_v<T>);
    out.append(reinterpret_cast<const char*>(&v), sizeof v);
}

// Reads the packed bytes from front to back. It holds only a view, so the bytes must outlive it;
// Text returns a copy that does not depend on them.
class Unpacker {
  public:
    explicit Unpacker(std::string_view s) : s_(s) {}
    bool End() const { return at_ == s_.size(); }
    std::string_view Take(size_t n) {
        // at_ never passes the size, so the subtraction cannot wrap. Testing at_ + n instead could
        // overflow when a damaged length is huge.
        if (n > s_.size() - at_) throw std::logic_error("linha compacta truncada");
        std::string_view r = s_.substr(at_, n);
        at_ += n;
        return r;
    }
    template <class T>
    T Plain() {
        T v;
        // A value may start at any offset after a text, so it is copied out; reading it through a
        // cast pointer could be misaligned.
        std::memcpy(&v, Take(sizeof v).data(), sizeof v);
        return v;
    }
    std::string Text() { return std::string(Take(static_cast<size_t>(Plain<uint64_t>()))); }

  private:
    std::string_view s_;
    size_t at_ = 0;
};

}  // namespace

std::string PackRow(const std::vector<Value>& row) {
    std::string out;
    for (const Value& v : row) {
        // One byte for the kind, then the value; a null is that byte alone. An integer takes 1 + 8
        // bytes and the text "ab" takes 1 + 8 + 2. The number of values is not stored, since the
        // end of the bytes ends the row.
        out += static_cast<char>(v.index());
        std::visit(
            [&](const auto& x) {
                using T = std::decay_t<decltype(x)>;
                if constexpr (std::is_same_v<T, std::string>)
                    PackText(out, x);
                else if constexpr (std::is_same_v<T, fb::Bytes>)
                    PackText(out, x.data);
                else if constexpr (!std::is_same_v<T, fb::Null>)
                    PackPlain(out, x);
            },
            v);
    }
    return out;
}

void UnpackRow(std::string_view packed, std::vector<Value>& row) {
    // Replaces what row held, so packed must not point into one of its strings. If the bytes turn
    // out to be damaged, row is left with the values read before the error.
    row.clear();
    Unpacker in(packed);
    while (!in.End()) {
        // The cases are the indexes that PackRow writes, and each must read exactly as many bytes
        // as were written for its kind; one wrong size would shift every value after it.
        switch (static_cast<unsigned char>(in.Take(1)[0])) {
            case 0: row.emplace_back(fb::Null{}); break;
            case 1: row.emplace_back(in.Plain<int64_t>()); break;
            case 2: row.emplace_back(in.Plain<fb::Decimal>()); break;
            case 3: row.emplace_back(in.Plain<double>()); break;
            case 4: row.emplace_back(in.Text()); break;
            case 5: row.emplace_back(in.Plain<fb::Date>()); break;
            case 6: row.emplace_back(in.Plain<fb::Timestamp>()); break;
            case 7: row.emplace_back(in.Plain<fb::Time>()); break;
            case 8: row.emplace_back(fb::Bytes{in.Text()}); break;
            case 9: row.emplace_back(in.Plain<bool>()); break;
            default: throw std::logic_error("linha compacta com um tipo desconhecido");
        }
    }
}

}  // namespace data
