/*
 * Does the exact decimal and calendar arithmetic behind column values. A decimal is an integer
 * count of units plus a scale, and changing or comparing scales goes through one range-checked
 * table of powers of ten. Dates become a serial day number and come back from it, so adding days
 * is plain integer addition. The two date conversions do not check their input; Valid is a
 * separate test for the caller to make.
 */
#include "platform/fb/Value.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/fb/Error.h"

namespace fb {

// The range check guards the array index, and 18 is the limit because 10^19 no longer fits an
// int64.
int64_t Pow10(int n) {
    static constexpr int64_t powers[] = {1,
                                         10,
                                         100,
                                         1000,
                                         10000,
                                         100000,
                                         1000000,
                                         10000000,
                                         100000000,
                                         1000000000,
                                         10000000000,
                                         100000000000,
                                         1000000000000,
                                         10000000000000,
                                         100000000000000,
                                         1000000000000000,
                                         10000000000000000,
                                         100000000000000000,
                                         1000000000000000000};
    if (n < 0 || n > 18) throw Error("Escala decimal fora da faixa: " + std::to_string(n), {});
    return powers[n];
}

double Decimal::ToDouble() const { return static_cast<double>(units) / static_cast<double>(Pow10(scale)); }

std::string Decimal::ToString() const {
    bool negative = units < 0;
    // Negated as unsigned, because the magnitude of the smallest int64 does not fit a signed one.
    uint64_t u = negative ? 0 - static_cast<uint64_t>(units) : static_cast<uint64_t>(units);
    std::string digits = std::to_string(u);
    if (scale > 0) {
        size_t s = static_cast<size_t>(scale);
        // Pads with zeros so that a digit is left before the point: 5 units at scale 2 become
        // "005", then "0.05".
        if (digits.size() <= s) digits = std::string(s + 1 - digits.size(), '0') + digits;
        digits = digits.substr(0, digits.size() - s) + "." + digits.substr(digits.size() - s);
    }
    return negative ? "-" + digits : digits;
}

Decimal Decimal::Rescaled(int newScale) const {
    if (newScale == scale) return *this;
    if (newScale > scale) {
        int64_t out;
        if (__builtin_mul_overflow(units, Pow10(newScale - scale), &out))
            throw Error("Valor fora da faixa de um número decimal: " + ToString(), {});
        return {out, newScale};
    }
    int64_t div = Pow10(scale - newScale);
    int64_t q = units / div, r = units % div;
    // Division truncates toward zero, so the step goes away from zero by the sign of units: -125
    // from scale 2 to 1 gives q = -12, r = -5, and then -13. Doubling r cannot overflow, since it
    // stays below 10^18.
    if (2 * std::llabs(r) >= div) q += units < 0 ? -1 : 1;
    return {q, newScale};
}

Decimal Decimal::FromDouble(double v, int scale) {
    // Through the shortest decimal text that reads back as the same double, so 2.125 stays 2.125 and 0.1
    // stays 0.1; the dropped digits then round half away from zero.
    if (!std::isfinite(v)) throw Error("Valor numérico inválido.", {});
    char buf[64];
    // Tries 1 to 17 significant digits; 17 are enough for any double, so buf is right even when
    // the loop runs out.
    for (int prec = 0; prec <= 16; ++prec) {
        std::snprintf(buf, sizeof buf, "%.*e", prec, v);
        if (std::strtod(buf, nullptr) == v) break;
    }
    // buf: [-]d.ddde[+-]xx
    std::string s(buf);
    bool negative = s[0] == '-';
    if (negative) s.erase(0, 1);
    size_t e = s.find('e');
    int exponent = std::atoi(s.c_str() + e + 1);
    std::string digits;
    for (size_t i = 0; i < e; ++i)
        if (s[i] != '.') digits += s[i];
    // value = 0.digits * 10^(exponent + 1); units = value * 10^scale
    int point = exponent + 1 + scale;  // digits before the decimal point of units
    int64_t units = 0;
    if (point > 18) throw Error("Valor fora da faixa de um número decimal.", {});
    // Digits past the end of the text count as zeros. For 2.125 at scale 2, digits is "2125" and
    // point is 3: units becomes 212, and the next digit, 5, lifts it to 213.
    for (int i = 0; i < point; ++i)
        units = units * 10 + (i < static_cast<int>(digits.size()) ? digits[i] - '0' : 0);
    // With point 0 the first digit alone decides (0.005 at scale 2 gives 1 unit); a negative point
    // means less than a tenth of a unit, which stays 0.
    if (point >= 0 && point < static_cast<int>(digits.size()) && digits[point] >= '5') ++units;
    return {negative ? -units : units, scale};
}

bool Decimal::operator==(const Decimal& o) const { return (*this <=> o) == std::strong_ordering::equal; }

std::strong_ordering Decimal::operator<=>(const Decimal& o) const {
    if (scale == o.scale) return units <=> o.units;
    // Brought to the larger scale in 128 bits: an int64 times 10^18 always fits.
    int s = std::max(scale, o.scale);
    __int128 a = static_cast<__int128>(units) * Pow10(s - scale);
    __int128 b = static_cast<__int128>(o.units) * Pow10(s - o.scale);
    return a <=> b;
}

// Days from civil (Howard Hinnant's algorithm), shifted so that 0001-01-01 is day 0.
int Date::DayNumber() const {
    // Years are counted from March, which puts the leap day last; January and February belong to
    // the year before.
    int y = year - (month <= 2);
    int era = (y >= 0 ? y : y - 399) / 400;
    unsigned yoe = static_cast<unsigned>(y - era * 400);
    unsigned doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // For 0001-01-01, y is 0 and doe is 306, and 306 - 719468 + 719162 gives 0.
    return era * 146097 + static_cast<int>(doe) - 719468 + 719162;
}

// Undoes DayNumber step by step, so the constants of both must change together. Day 0 gives z =
// 306, mp = 10, and from there day 1, month 1, year 1.
Date Date::FromDayNumber(int n) {
    int z = n - 719162 + 719468;
    int era = (z >= 0 ? z : z - 146096) / 146097;
    unsigned doe = static_cast<unsigned>(z - era * 146097);
    unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    int y = static_cast<int>(yoe) + era * 400;
    unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    unsigned mp = (5 * doy + 2) / 153;
    unsigned d = doy - (153 * mp + 2) / 5 + 1;
    unsigned m = mp < 10 ? mp + 3 : mp - 9;
    return {y + (m <= 2), static_cast<int>(m), static_cast<int>(d)};
}

bool Date::Valid() const {
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1) return false;
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    // The month was checked above, before it serves as index here. 29 February passes in 2000 but
    // not in 1900.
    return day <= days[month - 1] + (month == 2 && leap);
}

}  // namespace fb
