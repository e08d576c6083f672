// Values at the row boundary: what a column holds, what a parameter binds.
#pragma once

#include <compare>
#include <cstdint>
#include <string>
#include <variant>

namespace fb {

// 10^n for n in 0..18 (the powers an int64 holds).
int64_t Pow10(int n);

// Exact decimal: units / 10^scale (NUMERIC/DECIMAL are read this way, never through double).
struct Decimal {
    int64_t units = 0;
    int scale = 0;  // number of decimals, 0..18

    double ToDouble() const;
    std::string ToString() const;  // "-12.50": point, all decimals of the scale
    // Rounds half away from zero when decimals are dropped; a value that no longer fits throws fb::Error.
    Decimal Rescaled(int newScale) const;
    static Decimal FromDouble(double v, int scale);  // rounds half away from zero
    bool operator==(const Decimal& o) const;         // equal values, whatever the scales (exact)
    std::strong_ordering operator<=>(const Decimal& o) const;
};

struct Date {
    int year = 0, month = 0, day = 0;
    auto operator<=>(const Date&) const = default;
    bool operator==(const Date&) const = default;
    int DayNumber() const;  // days since 0001-01-01 (proleptic Gregorian), for arithmetic
    static Date FromDayNumber(int n);
    Date AddDays(int n) const { return FromDayNumber(DayNumber() + n); }
    bool Valid() const;
};

struct Timestamp {
    Date date;
    int hour = 0, minute = 0, second = 0;
    int fraction = 0;  // 1/10000 of a second, as the server keeps it
    auto operator<=>(const Timestamp&) const = default;
    bool operator==(const Timestamp&) const = default;
};

struct Time {
    int hour = 0, minute = 0, second = 0, fraction = 0;
    auto operator<=>(const Time&) const = default;
    bool operator==(const Time&) const = default;
};

// Binary BLOB content (a text BLOB arrives as std::string).
struct Bytes {
    std::string data;
    bool operator==(const Bytes&) const = default;
};

using Null = std::monostate;

// One column value. Text is always UTF-8 (the connection's character set).
using Value = std::variant<Null, int64_t, Decimal, double, std::string, Date, Timestamp, Time, Bytes, bool>;

inline bool IsNull(const Value& v) { return std::holds_alternative<Null>(v); }

}  // namespace fb
