#include "platform/data/Values.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace data {

using fb::Date;
using fb::Decimal;
using fb::Timestamp;

namespace {

std::string Two(int n) {
    char b[8];
    std::snprintf(b, sizeof b, "%02d", n);
    return b;
}

std::string Trim(const std::string& s) {
    size_t a = s.find_first_not_of(' ');
    if (a == std::string::npos) return {};
    return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

bool ParseInteger(const std::string& text, int64_t& out) {
    std::string s = Trim(text);
    if (s.empty()) return false;
    char* end = nullptr;
    errno = 0;
    long long v = std::strtoll(s.c_str(), &end, 10);
    if (*end != '\0' || errno == ERANGE) return false;
    out = v;
    return true;
}

bool ParseFloat(const std::string& text, double& out) {
    std::string s = Trim(text);
    if (s.empty()) return false;
    for (char c : s)
        if (c == ',') return false;  // the process's decimal separator is "."
    char* end = nullptr;
    double v = std::strtod(s.c_str(), &end);
    if (*end != '\0') return false;
    out = v;
    return true;
}

bool ParseDate(const std::string& text, Date& d) {
    std::string s = Trim(text);
    int a = 0, b = 0, c = 0;
    char s1 = 0, s2 = 0;
    if (std::sscanf(s.c_str(), "%d%c%d%c%d", &a, &s1, &b, &s2, &c) != 5) return false;
    if (s1 == '-' && s2 == '-') d = {a, b, c};       // yyyy-mm-dd
    else if ((s1 == '/' || s1 == '.') && s1 == s2) d = {c, b, a};  // dd/mm/yyyy, dd.mm.yyyy
    else return false;
    return d.Valid();
}

[[noreturn]] void Invalid(const std::string& text, const char* what) {
    throw ConversionError("'" + text + "' is not a valid " + what);
}

}  // namespace

std::string UpperText(const std::string& s) {
    std::string out = s;
    for (size_t i = 0; i < out.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(out[i]);
        if (c >= 'a' && c <= 'z') {
            out[i] = static_cast<char>(c - 32);
        } else if (c == 0xC3 && i + 1 < out.size()) {
            unsigned char n = static_cast<unsigned char>(out[i + 1]);
            // U+00E0..U+00FE less U+00F7 (division sign) map to U+00C0..U+00DE
            if (n >= 0xA0 && n <= 0xBE && n != 0xB7) out[i + 1] = static_cast<char>(n - 0x20);
            ++i;
        }
    }
    return out;
}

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
            if constexpr (std::is_same_v<T, fb::Null>) return "";
            else if constexpr (std::is_same_v<T, int64_t>) return std::to_string(x);
            else if constexpr (std::is_same_v<T, Decimal>) {
                std::string s = x.ToString();  // as a number: no trailing zeros
                if (s.find('.') != std::string::npos) {
                    while (s.back() == '0') s.pop_back();
                    if (s.back() == '.') s.pop_back();
                }
                return s == "-0" ? "0" : s;
            } else if constexpr (std::is_same_v<T, double>) return FloatText(x);
            else if constexpr (std::is_same_v<T, std::string>) return x;
            else if constexpr (std::is_same_v<T, Date>) return Two(x.day) + "/" + Two(x.month) + "/" + std::to_string(x.year);
            else if constexpr (std::is_same_v<T, Timestamp>) {
                std::string s = Two(x.date.day) + "/" + Two(x.date.month) + "/" + std::to_string(x.date.year);
                if (x.hour || x.minute || x.second) s += " " + Two(x.hour) + ":" + Two(x.minute) + ":" + Two(x.second);
                return s;
            } else if constexpr (std::is_same_v<T, fb::Time>) return Two(x.hour) + ":" + Two(x.minute) + ":" + Two(x.second);
            else if constexpr (std::is_same_v<T, fb::Bytes>) return x.data;
            else if constexpr (std::is_same_v<T, bool>) return x ? "True" : "False";
            else return "";
        },
        v);
}

int64_t ToInteger(const Value& v) {
    if (auto p = std::get_if<int64_t>(&v)) return *p;
    if (fb::IsNull(v)) return 0;
    if (auto p = std::get_if<Decimal>(&v)) return p->Rescaled(0).units;
    if (auto p = std::get_if<double>(&v)) return std::llround(*p);
    if (auto p = std::get_if<bool>(&v)) return *p ? 1 : 0;
    if (auto p = std::get_if<std::string>(&v)) {
        int64_t out;
        if (ParseInteger(*p, out)) return out;
        Invalid(*p, "integer value");
    }
    throw ConversionError("Value cannot be read as an integer");
}

double ToFloat(const Value& v) {
    if (auto p = std::get_if<double>(&v)) return *p;
    if (fb::IsNull(v)) return 0;
    if (auto p = std::get_if<int64_t>(&v)) return static_cast<double>(*p);
    if (auto p = std::get_if<Decimal>(&v)) return p->ToDouble();
    if (auto p = std::get_if<bool>(&v)) return *p ? 1 : 0;
    if (auto p = std::get_if<std::string>(&v)) {
        double out;
        if (ParseFloat(*p, out)) return out;
        Invalid(*p, "floating point value");
    }
    throw ConversionError("Value cannot be read as a number");
}

Decimal ToDecimal(const Value& v, int scale) {
    if (auto p = std::get_if<Decimal>(&v)) return p->Rescaled(scale);
    if (fb::IsNull(v)) return {0, scale};
    if (auto p = std::get_if<int64_t>(&v)) return Decimal{*p, 0}.Rescaled(scale);
    if (auto p = std::get_if<double>(&v)) return Decimal::FromDouble(*p, scale);
    if (auto p = std::get_if<std::string>(&v)) {
        std::string s = Trim(*p);
        double check;
        if (!ParseFloat(s, check)) Invalid(*p, "floating point value");
        bool neg = !s.empty() && s[0] == '-';
        if (!s.empty() && (s[0] == '-' || s[0] == '+')) s.erase(0, 1);
        size_t dot = s.find('.');
        std::string intPart = s.substr(0, dot), frac = dot == std::string::npos ? "" : s.substr(dot + 1);
        if (s.find_first_of("eE") != std::string::npos || intPart.size() > 18) return Decimal::FromDouble(check, scale);
        Decimal d{0, static_cast<int>(frac.size())};
        for (char c : intPart + frac) d.units = d.units * 10 + (c - '0');
        if (neg) d.units = -d.units;
        return d.Rescaled(scale);
    }
    throw ConversionError("Value cannot be read as a number");
}

Date ToDate(const Value& v) {
    if (auto p = std::get_if<Date>(&v)) return *p;
    if (auto p = std::get_if<Timestamp>(&v)) return p->date;
    if (fb::IsNull(v)) return {};
    if (auto p = std::get_if<std::string>(&v)) {
        Date d;
        if (ParseDate(*p, d)) return d;
        Invalid(*p, "date");
    }
    throw ConversionError("Value cannot be read as a date");
}

Timestamp ToTimestamp(const Value& v) {
    if (auto p = std::get_if<Timestamp>(&v)) return *p;
    if (auto p = std::get_if<Date>(&v)) return Timestamp{*p};
    if (fb::IsNull(v)) return {};
    if (auto p = std::get_if<std::string>(&v)) {
        Timestamp t;
        std::string s = Trim(*p);
        size_t blank = s.find(' ');
        if (!ParseDate(s.substr(0, blank), t.date)) Invalid(*p, "date and time");
        if (blank != std::string::npos &&
            std::sscanf(s.c_str() + blank + 1, "%d:%d:%d", &t.hour, &t.minute, &t.second) < 2)
            Invalid(*p, "date and time");
        return t;
    }
    throw ConversionError("Value cannot be read as a date");
}

bool ToBoolean(const Value& v) {
    if (auto p = std::get_if<bool>(&v)) return *p;
    if (fb::IsNull(v)) return false;
    if (auto p = std::get_if<std::string>(&v)) {
        std::string s = Trim(*p);
        if (s == "True" || s == "TRUE" || s == "true" || s == "1" || s == "S" || s == "T") return true;
        if (s == "False" || s == "FALSE" || s == "false" || s == "0" || s == "N" || s == "F" || s.empty()) return false;
        Invalid(*p, "boolean value");
    }
    return ToInteger(v) != 0;
}

Value Coerce(const FieldDef& def, const Value& v) {
    if (fb::IsNull(v)) return v;
    switch (def.type) {
        case FieldType::Integer: return ToInteger(v);
        case FieldType::Decimal: return ToDecimal(v, def.scale);
        case FieldType::Float: return ToFloat(v);
        case FieldType::String:
        case FieldType::Memo: return ToText(v);
        case FieldType::Date: return ToDate(v);
        case FieldType::DateTime: return ToTimestamp(v);
        case FieldType::Boolean: return ToBoolean(v);
        default: return v;
    }
}

int CompareValues(const Value& a, const Value& b, bool caseInsensitive) {
    bool na = fb::IsNull(a), nb = fb::IsNull(b);
    if (na || nb) return na == nb ? 0 : (na ? -1 : 1);
    auto numeric = [](const Value& x) {
        return std::holds_alternative<int64_t>(x) || std::holds_alternative<Decimal>(x) ||
               std::holds_alternative<double>(x) || std::holds_alternative<bool>(x);
    };
    if (numeric(a) && numeric(b)) {
        if (std::holds_alternative<double>(a) || std::holds_alternative<double>(b)) {
            double x = ToFloat(a), y = ToFloat(b);
            return x < y ? -1 : (x > y ? 1 : 0);
        }
        Decimal x = ToDecimal(a, 0), y = ToDecimal(b, 0);
        int s = std::max(std::holds_alternative<Decimal>(a) ? std::get<Decimal>(a).scale : 0,
                         std::holds_alternative<Decimal>(b) ? std::get<Decimal>(b).scale : 0);
        x = ToDecimal(a, s);
        y = ToDecimal(b, s);
        return x.units < y.units ? -1 : (x.units > y.units ? 1 : 0);
    }
    if ((std::holds_alternative<Date>(a) || std::holds_alternative<Timestamp>(a)) &&
        (std::holds_alternative<Date>(b) || std::holds_alternative<Timestamp>(b))) {
        Timestamp x = ToTimestamp(a), y = ToTimestamp(b);
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    std::string x = ToText(a), y = ToText(b);
    if (caseInsensitive) {
        for (auto& c : x) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        for (auto& c : y) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    int r = x.compare(y);
    return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

}  // namespace data
