/*
 * Converts between Windows-1252 and UTF-8 one character at a time, passing through the Unicode
 * code point. The UTF-8 decoder is strict and answers 0 for a malformed sequence; each caller then
 * chooses its own fallback and moves on one byte, so bad input can neither stop a loop nor swallow
 * the valid text after it.
 */
#include "platform/ini/CodePage.h"

#include <cstdint>

namespace codepage {
namespace {

// Code points of the bytes 0x80 to 0x9F; from 0xA0 on the code page equals Latin-1.
constexpr char32_t kAlto[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

char32_t CodePointOf(unsigned char b) { return b >= 0x80 && b < 0xA0 ? kAlto[b - 0x80] : char32_t(b); }

// The lead byte tells the length and each later byte carries six bits: 0x20AC becomes E2 82 AC.
void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += char(cp);
    } else if (cp < 0x800) {
        out += char(0xC0 | (cp >> 6));
        out += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += char(0xE0 | (cp >> 12));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    } else {
        out += char(0xF0 | (cp >> 18));
        out += char(0x80 | ((cp >> 12) & 0x3F));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    }
}

// Decodes one well-formed UTF-8 sequence at s[i] (no overlong forms, no surrogates, nothing above
// U+10FFFF). Returns its length, or 0 when the bytes there are not such a sequence.
size_t DecodeUtf8(std::string_view s, size_t i, char32_t& cp) {
    const auto b0 = static_cast<unsigned char>(s[i]);
    if (b0 < 0x80) {
        cp = b0;
        return 1;
    }
    size_t len;
    // The smallest code point that needs this length; anything below it is an overlong form, such
    // as C0 80 for 0.
    char32_t min;
    if ((b0 & 0xE0) == 0xC0) {
        len = 2, cp = b0 & 0x1F, min = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        len = 3, cp = b0 & 0x0F, min = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        len = 4, cp = b0 & 0x07, min = 0x10000;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the text is refused here, before the loop reads past it.
    if (i + len > s.size()) return 0;
    for (size_t k = 1; k < len; ++k) {
        const auto b = static_cast<unsigned char>(s[i + k]);
        if ((b & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (b & 0x3F);
    }
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return len;
}

// Code points 0x80 to 0x9F must go through the table: U+0081 is in it, U+0080 is not and gives -1.
int Cp1252ByteOf(char32_t cp) {
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return int(cp);
    for (int k = 0; k < 32; ++k)
        if (kAlto[k] == cp) return 0x80 + k;
    return -1;
}

}  // namespace

std::string Cp1252ToUtf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (unsigned char b : bytes) AppendUtf8(out, CodePointOf(b));
    return out;
}

std::string Utf8ToCp1252(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (size_t i = 0; i < utf8.size();) {
        char32_t cp = 0;
        const size_t len = DecodeUtf8(utf8, i, cp);
        const int byte = len ? Cp1252ByteOf(cp) : -1;
        // A valid character outside the code page gives one "?" whatever its length; malformed
        // input gives one per byte.
        out += byte < 0 ? '?' : char(byte);
        i += len ? len : 1;
    }
    return out;
}

std::string Utf8OrCp1252ToUtf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (size_t i = 0; i < bytes.size();) {
        char32_t cp = 0;
        // Validity alone decides: the pair C3 A9 is kept as "é", while a lone E9 before a space is
        // converted to "é".
        if (const size_t len = DecodeUtf8(bytes, i, cp)) {
            out.append(bytes.substr(i, len));
            i += len;
        } else {
            AppendUtf8(out, CodePointOf(static_cast<unsigned char>(bytes[i])));
            ++i;
        }
    }
    return out;
}

}  // namespace codepage
