// Serialisation of a TXMLDocument: lines, escaping and the bytes of the declared encoding.
#include <algorithm>
#include <cctype>
#include <charconv>
#include <stdexcept>

#include "platform/xml/DocumentImpl.h"

using namespace xmltree;

namespace {

// Turns the element tree into output lines for the caller's sink. Save settles the encoding first,
// writes the XML declaration and then walks the tree depth first, along each element's chain of
// children. Tags and escaped values collect in one shared line buffer, and a flush delivers and
// empties it, so the order of appends is the order in the file. Stored text is taken as UTF-8,
// decoded to code points and encoded again for the chosen byte form.
enum class Bytes { Latin1, Utf8 };

// Ignores case, so "utf-8" matches "UTF-8". The casts matter because toupper is undefined for the
// negative values a plain char above 0x7F can have.
bool SameText(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::toupper(static_cast<unsigned char>(x)) ==
                      std::toupper(static_cast<unsigned char>(y));
           });
}

// An empty name counts as UTF-8, which is also what an XML reader assumes when the declaration
// names no encoding.
Bytes BytesOf(const std::string& encoding) {
    if (encoding.empty() || SameText(encoding, "UTF-8")) return Bytes::Utf8;
    if (SameText(encoding, "ISO-8859-1")) return Bytes::Latin1;
    throw std::invalid_argument("codificação não suportada na gravação do XML: " + encoding);
}

// Decodes one UTF-8 sequence at s[i]; advances i. An invalid sequence yields U+FFFD and one byte.
char32_t NextCodePoint(std::string_view s, size_t& i) {
    auto b0 = static_cast<unsigned char>(s[i]);
    // The lead byte tells how many continuation bytes follow. Bytes 0x80 to 0xC1 give -1: they are
    // continuation bytes, or leads that could only start an overlong form.
    int extra = b0 >= 0xF0 && b0 <= 0xF4 ? 3 : b0 >= 0xE0 ? 2 : b0 >= 0xC2 && b0 < 0xE0 ? 1 : -1;
    if (extra < 0 || i + extra >= s.size()) {
        ++i;
        return 0xFFFD;
    }
    // The mask keeps the lead byte's payload: 5, 4 or 3 bits for one, two or three continuation
    // bytes. For "é" (C3 A9), 0xC3 & 0x1F gives 3, and the loop makes it (3 << 6) | 0x29 = 0xE9.
    char32_t cp = b0 & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
        auto b = static_cast<unsigned char>(s[i + k]);
        if ((b & 0xC0) != 0x80) {
            // Only the lead byte is skipped, so the byte that broke the sequence is read again on
            // its own; a "<" after a stray 0xC3 is still escaped.
            ++i;
            return 0xFFFD;
        }
        cp = (cp << 6) | (b & 0x3F);
    }
    // Overlong forms, surrogates and values above U+10FFFF are not characters.
    if ((extra == 2 && cp < 0x800) || (extra == 3 && (cp < 0x10000 || cp > 0x10FFFF)) ||
        (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++i;
        return 0xFFFD;
    }
    i += extra + 1;
    return cp;
}

void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

void AppendReference(std::string& out, char32_t cp) {
    char buf[16];
    // to_chars writes no terminating zero, so r.ptr marks the end of the digits. The largest code
    // point, 1114111, has seven digits and fits. "€" (U+20AC) is written as decimal 8364.
    auto r = std::to_chars(buf, buf + sizeof buf, static_cast<uint32_t>(cp));
    out += "&#";
    out.append(buf, r.ptr);
    out += ';';
}

}  // namespace

void TXMLDocument::Save(const TXMLSaveOptions& options,
                        const std::function<void(std::string_view line)>& sink) const {
    const std::string& encoding = options.encoding.empty() ? d_->encoding : options.encoding;
    // Resolved before the first line goes out: an unsupported encoding throws while the sink has
    // still received nothing.
    const Bytes bytes = BytesOf(encoding);

    struct Out {
        const TXMLDocument& doc;
        const Impl& d;
        const TXMLSaveOptions& options;
        const std::function<void(std::string_view)>& sink;
        Bytes bytes;
        std::string line;

        void Flush() {
            // The sink gets a view into the buffer that the next line overwrites, so it must use
            // or copy the text before it returns.
            sink(line);
            line.clear();
        }

        // Text of an element (attribute false) or of an attribute value. A line break inside an element's
        // text ends the output line (the file's own line end replaces it); inside an attribute value it is
        // kept as a character reference, since a parser would turn a raw one into a blank.
        void Escaped(std::string_view s, bool attribute) {
            for (size_t i = 0; i < s.size();) {
                auto c = static_cast<unsigned char>(s[i]);
                if (c < 0x80) {
                    ++i;
                    switch (c) {
                        case '&':
                            line += "&amp;";
                            break;
                        case '<':
                            line += "&lt;";
                            break;
                        case '>':
                            line += "&gt;";
                            break;
                        case '"':
                            if (attribute)
                                line += "&quot;";
                            else
                                line += '"';
                            break;
                        case '\r':
                        case '\n':
                            if (attribute) {
                                line += c == '\r' ? "&#13;" : "&#10;";
                            } else {
                                // i already stands past the "\r", so a following "\n" is swallowed
                                // and CR LF ends one line, not two.
                                if (c == '\r' && i < s.size() && s[i] == '\n') ++i;
                                Flush();
                            }
                            break;
                        case '\t':
                            if (attribute)
                                line += "&#9;";
                            else
                                line += '\t';
                            break;
                        default:
                            // XML 1.0 cannot carry other control characters, not even as references: a
                            // stray one from the database becomes a blank so the file stays valid.
                            line += c < 0x20 ? ' ' : static_cast<char>(c);
                    }
                    continue;
                }
                char32_t cp = NextCodePoint(s, i);
                // U+FFFE and U+FFFF are no XML characters either, not even as references.
                if (cp == 0xFFFE || cp == 0xFFFF)
                    line += ' ';
                else if (bytes == Bytes::Utf8)
                    AppendUtf8(line, cp);
                else if (cp <= 0xFF)
                    line += static_cast<char>(cp);
                else
                    AppendReference(line, cp);
            }
        }

        std::string_view TagName(uint32_t id, size_t depth) {
            std::string_view name = d.NameOf(d.nodes[id].name);
            if (!options.tagName) return name;
            return options.tagName(TXMLNode(const_cast<TXMLDocument*>(&doc), id), name, depth);
        }

        void Element(uint32_t id, size_t depth) {
            const Node& n = d.nodes[id];
            // Asked once and used for both tags, so they cannot differ. The view is held while all
            // descendants are written, and the callback runs for each of them meanwhile.
            std::string_view name = TagName(id, depth);
            line.append(depth * 2, ' ');
            line += '<';
            line += name;
            if (id == d.root)
                for (auto& [prefix, uri] : d.namespaces) {
                    line += prefix.empty() ? " xmlns" : " xmlns:";
                    line += prefix;
                    line += "=\"";
                    Escaped(uri, true);
                    line += '"';
                }
            for (uint32_t a = n.attr; a != kNone; a = d.attrs[a].next) {
                line += ' ';
                line += d.NameOf(d.attrs[a].name);
                line += "=\"";
                Escaped(d.TextOf(d.attrs[a].value), true);
                line += '"';
            }
            std::string_view text = d.TextOf(n.text);
            if (n.first == kNone && text.empty()) {
                line += "/>";
                Flush();
                return;
            }
            line += '>';
            // The element's own text goes before its children, on the line of the start tag. If it
            // holds line breaks, the earlier parts are flushed and the rest continues on a line
            // without indentation.
            Escaped(text, false);
            if (n.first != kNone) {
                Flush();
                for (uint32_t c = n.first; c != kNone; c = d.nodes[c].next) Element(c, depth + 1);
                // The last child ended with a flush, so the buffer is empty here and the end tag
                // gets the start tag's indentation.
                line.append(depth * 2, ' ');
            }
            line += "</";
            line += name;
            line += '>';
            Flush();
        }
    } out{*this, *d_, options, sink, bytes, {}};

    out.line = "<?xml version=\"" + d_->version + "\"";
    if (!encoding.empty()) out.line += " encoding=\"" + encoding + "\"";
    out.line += "?>";
    out.Flush();
    if (d_->root != kNone) out.Element(d_->root, 0);
}
