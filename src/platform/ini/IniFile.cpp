/*
 * Keeps an INI file in memory as a list of lines, each holding its raw text beside the kind, name
 * and value parsed from it. Reads use the parsed parts, while Save writes the raw text, which is
 * why untouched lines survive as they were. Lookups scan the list afresh and give positions in it,
 * good only until a line is inserted or erased. Edits reach the disk only through Save.
 */
#include "platform/ini/IniFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <charconv>
#include <climits>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <tuple>

#include "platform/ini/CodePage.h"

namespace fs = std::filesystem;

namespace ini {
namespace {

// The old end-of-file mark (0x1A) counts as a blank, so a last line holding nothing else parses as
// empty.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\x1a'; }

std::string Trim(std::string_view s) {
    size_t b = 0, e = s.size();
    while (b < e && IsBlank(s[b])) ++b;
    while (e > b && IsBlank(s[e - 1])) --e;
    return std::string(s.substr(b, e - b));
}

// Only ASCII letters are folded, whatever the locale: the bytes of accented UTF-8 letters must
// match exactly.
char Lower(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (Lower(a[i]) != Lower(b[i])) return false;
    return true;
}

// A line break inside a name or value would turn into extra lines at the next Load: the value
// "1\n[X]" would open a section.
void CheckNoLineBreak(const std::string& s) {
    if (s.find_first_of("\r\n") != std::string::npos)
        throw std::invalid_argument("Texto com quebra de linha não pode ser gravado em arquivo INI: " + s);
}

// Takes the error number as an argument because cleanup done before the call may overwrite errno.
[[noreturn]] void FalhaGravacao(const std::string& path, int err) {
    throw std::runtime_error("Não foi possível gravar o arquivo " + path + ": " + std::strerror(err));
}

}  // namespace

// A header runs to the last "]", and a key ends at the first "=", so "a=b=c" is key "a" with value
// "b=c". A ";" marks a comment only at the start of the line; later on it is part of the value.
// Lines that fit neither form stay Other and keep just their text.
IniFile::Line IniFile::Parse(std::string text) {
    Line line;
    const std::string t = Trim(text);
    if (!t.empty() && t.front() == '[') {
        if (const size_t close = t.rfind(']'); close != std::string::npos) {
            line.kind = Line::Section;
            line.name = Trim(std::string_view(t).substr(1, close - 1));
        }
    } else if (!t.empty() && t.front() != ';') {
        if (const size_t eq = t.find('='); eq != std::string::npos) {
            line.kind = Line::Key;
            line.name = Trim(std::string_view(t).substr(0, eq));
            line.value = Trim(std::string_view(t).substr(eq + 1));
        }
    }
    line.text = std::move(text);
    return line;
}

IniFile IniFile::Load(const std::string& path) {
    IniFile ini;
    std::error_code ec;
    if (!fs::exists(path, ec)) return ini;
    std::ifstream in(path, std::ios::binary);
    // Opening a directory as a stream can succeed on POSIX systems, hence the separate test.
    if (!in || fs::is_directory(path, ec)) throw std::runtime_error("Não foi possível ler o arquivo " + path);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) throw std::runtime_error("Não foi possível ler o arquivo " + path);

    // With the byte order mark left in, a header on the first line would not begin with "[" and
    // its section would be lost. Save does not put the mark back.
    if (bytes.starts_with("\xEF\xBB\xBF")) bytes.erase(0, 3);
    const std::string text = codepage::Utf8OrCp1252ToUtf8(bytes);
    // The first line end decides for the whole file, so a file with mixed ends is saved with one
    // kind.
    if (const size_t nl = text.find('\n'); nl != std::string::npos && nl > 0 && text[nl - 1] == '\r')
        ini.eol_ = "\r\n";
    size_t start = 0;
    // A last line without a line end is still taken, and a final line end adds no empty line after
    // it.
    while (start < text.size()) {
        size_t nl = text.find('\n', start);
        if (nl == std::string::npos) nl = text.size();
        size_t end = nl;
        if (end > start && text[end - 1] == '\r') --end;
        ini.lines_.push_back(Parse(text.substr(start, end - start)));
        start = nl + 1;
    }
    return ini;
}

std::pair<size_t, size_t> IniFile::SectionLines(const std::string& section) const {
    size_t begin = 0;
    while (begin < lines_.size() &&
           !(lines_[begin].kind == Line::Section && EqualsNoCase(lines_[begin].name, section)))
        ++begin;
    if (begin == lines_.size()) return {begin, begin};
    size_t end = begin + 1;
    while (end < lines_.size() && lines_[end].kind != Line::Section) ++end;
    return {begin, end};
}

// Looks only in the first section of that name; a key present just in a later duplicate section is
// not found.
size_t IniFile::FindKey(const std::string& section, const std::string& key) const {
    const auto [begin, end] = SectionLines(section);
    for (size_t i = begin; i < end; ++i)
        if (lines_[i].kind == Line::Key && EqualsNoCase(lines_[i].name, key)) return i;
    return std::string::npos;
}

std::string IniFile::ReadString(const std::string& section, const std::string& key,
                                const std::string& def) const {
    const size_t i = FindKey(section, key);
    if (i == std::string::npos) return def;
    const std::string& v = lines_[i].value;
    // The length test keeps a value that is a single quote character from being taken as a pair.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        return v.substr(1, v.size() - 2);
    return v;
}

int IniFile::ReadInteger(const std::string& section, const std::string& key, int def) const {
    // The empty default sends a missing key down the same path as an empty value: both end up
    // returning def.
    const std::string s = ReadString(section, key, "");
    std::string_view v = s;
    bool negative = false;
    if (!v.empty() && (v.front() == '-' || v.front() == '+')) {
        negative = v.front() == '-';
        v.remove_prefix(1);
    }
    int base = 10;
    if (v.size() > 2 && v[0] == '0' && (v[1] == 'x' || v[1] == 'X')) {
        base = 16;
        v.remove_prefix(2);
    } else if (v.size() > 1 && v[0] == '$') {
        base = 16;
        v.remove_prefix(1);
    }
    // from_chars accepts a minus sign itself, so without this test "--5" or "0x-5" would pass as
    // numbers.
    if (v.empty() || v.front() == '-' || v.front() == '+') return def;
    long long n = 0;
    const auto [end, err] = std::from_chars(v.data(), v.data() + v.size(), n, base);
    // The whole text must be consumed: "12abc" gives def, not 12.
    if (err != std::errc() || end != v.data() + v.size()) return def;
    if (negative) n = -n;
    // The sign is applied in the wider type first, so that -2147483648 is accepted although its
    // magnitude exceeds INT_MAX.
    if (n < INT_MIN || n > INT_MAX) return def;
    return int(n);
}

void IniFile::WriteString(const std::string& section, const std::string& key, const std::string& value) {
    CheckNoLineBreak(section);
    CheckNoLineBreak(key);
    CheckNoLineBreak(value);
    if (const size_t i = FindKey(section, key); i != std::string::npos) {
        // The name keeps the spelling found in the file, but blanks around "=" are not kept: "Key
        // = 1" becomes "Key=2".
        lines_[i] = Parse(lines_[i].name + "=" + value);
        return;
    }
    const auto [begin, end] = SectionLines(section);
    if (begin == end) {
        // A blank line sets the new section apart, unless the file is empty or already ends with
        // one.
        if (!lines_.empty() && !Trim(lines_.back().text).empty()) lines_.push_back(Parse(""));
        lines_.push_back(Parse("[" + section + "]"));
        lines_.push_back(Parse(key + "=" + value));
        return;
    }
    // After the section's last key, so that blank lines and comments ahead of the next section stay there.
    size_t at = begin + 1;
    // In a section without keys, at stays just below the header.
    for (size_t i = begin + 1; i < end; ++i)
        if (lines_[i].kind == Line::Key) at = i + 1;
    lines_.insert(lines_.begin() + at, Parse(key + "=" + value));
}

bool IniFile::SectionExists(const std::string& section) const {
    const auto [begin, end] = SectionLines(section);
    return begin != end;
}

bool IniFile::ValueExists(const std::string& section, const std::string& key) const {
    return FindKey(section, key) != std::string::npos;
}

std::vector<std::string> IniFile::ReadSections() const {
    std::vector<std::string> names;
    for (const Line& l : lines_)
        if (l.kind == Line::Section) names.push_back(l.name);
    return names;
}

std::vector<std::string> IniFile::ReadSection(const std::string& section) const {
    std::vector<std::string> names;
    const auto [begin, end] = SectionLines(section);
    for (size_t i = begin; i < end; ++i)
        if (lines_[i].kind == Line::Key) names.push_back(lines_[i].name);
    return names;
}

// Removes every section of that name: if only the first went, a later duplicate would take its
// place and its keys would show up. The range is looked up again each time because erasing shifts
// the lines.
void IniFile::EraseSection(const std::string& section) {
    for (auto [begin, end] = SectionLines(section); begin != end;
         std::tie(begin, end) = SectionLines(section))
        lines_.erase(lines_.begin() + begin, lines_.begin() + end);
}

// Repeats for the same reason: a second copy of the key in the section would otherwise come into
// force.
void IniFile::DeleteKey(const std::string& section, const std::string& key) {
    for (size_t i = FindKey(section, key); i != std::string::npos; i = FindKey(section, key))
        lines_.erase(lines_.begin() + i);
}

void IniFile::Save(const std::string& path) const {
    std::string text;
    for (const Line& l : lines_) text += l.text + eol_;

    // Made in the same folder, since rename replaces a file in one step only within one file
    // system. mkstemp fills in the six X's and needs them at the end.
    std::string temp = path + ".XXXXXX";
    const int fd = mkstemp(temp.data());
    if (fd < 0) FalhaGravacao(path, errno);
    // The new file gets the permissions of the one it replaces, or the usual ones of a new file.
    struct stat st {};
    mode_t mode;
    if (stat(path.c_str(), &st) == 0) {
        mode = st.st_mode & 07777;
    } else {
        // The mask can be read only by setting it, so the second call puts it back.
        const mode_t mask = umask(0);
        umask(mask);
        mode = 0666 & ~mask;
    }
    // From here on err holds the first failure and the later steps are skipped, except close,
    // which must run in any case.
    int err = fchmod(fd, mode) == 0 ? 0 : errno;
    // write may take only part of the text, so the loop goes on from done; an interrupted call is
    // simply tried again.
    for (size_t done = 0; err == 0 && done < text.size();) {
        const ssize_t n = write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno != EINTR) err = errno;
        if (n > 0) done += size_t(n);
    }
    // The data must be on the disk before the rename, or a crash could leave the final name on an
    // incomplete file.
    if (err == 0 && fsync(fd) != 0) err = errno;
    if (close(fd) != 0 && err == 0) err = errno;
    if (err == 0 && rename(temp.c_str(), path.c_str()) != 0) err = errno;
    if (err != 0) {
        unlink(temp.c_str());
        FalhaGravacao(path, err);
    }
}

// An exact match wins at once, without reading the folder.
std::string FindFileNoCase(const std::string& folder, const std::string& name) {
    const fs::path asked = fs::path(folder) / name;
    std::error_code ec;
    if (fs::exists(asked, ec)) return asked.string();
    // Of several spellings the smallest name wins, so the choice does not depend on the directory order.
    std::string found;
    // The error-code forms do not throw on a folder that cannot be listed: the loop ends, and with
    // nothing found the path comes back as asked.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string candidate = it->path().filename().string();
        if (EqualsNoCase(candidate, name) && (found.empty() || candidate < found)) found = candidate;
    }
    return found.empty() ? asked.string() : (fs::path(folder) / found).string();
}

}  // namespace ini
