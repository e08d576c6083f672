// INI files read and written with the rules the Windows profile functions follow, which the accounting
// suite's zunt.ini and our AUDESP.INI were always written against:
// - section and key names are matched without regard to case (ASCII letters);
// - names and values are trimmed of blanks and tabs, and a value enclosed in a pair of equal quotes
//   (' or ") is read without them;
// - a missing file reads as an empty one; a missing section or key gives the caller's default, while a
//   key present with an empty value gives the empty text;
// - when a section or key appears twice, the first one counts.
// Files written by Windows programs are in Windows-1252: bytes that are not valid UTF-8 are read as
// that code page, so the text handed out is always UTF-8, and it is written back as UTF-8.
// Saving rewrites only the lines that changed; the other sections, keys, comments and blank lines stay
// as they were, in their order, and the file is replaced in one step (temporary file, then rename).
#pragma once

#include <string>
#include <vector>

namespace ini {

class IniFile {
  public:
    // The contents of the file at path; an empty file when there is none. Raises std::runtime_error
    // when the file exists but cannot be read.
    static IniFile Load(const std::string& path);

    std::string ReadString(const std::string& section, const std::string& key, const std::string& def) const;
    // The value as a whole number (decimal, or hexadecimal after "0x" or "$", with an optional sign);
    // def when the key is missing or its value is not such a number.
    int ReadInteger(const std::string& section, const std::string& key, int def) const;
    // Sets the value, adding the key at the end of the section's keys or the section at the end of the
    // file. Names and values must hold no line break (std::invalid_argument).
    void WriteString(const std::string& section, const std::string& key, const std::string& value);

    bool SectionExists(const std::string& section) const;
    bool ValueExists(const std::string& section, const std::string& key) const;
    std::vector<std::string> ReadSections() const;
    // The key names of the section, in file order.
    std::vector<std::string> ReadSection(const std::string& section) const;
    // Removes the section with its keys and the comments inside it.
    void EraseSection(const std::string& section);
    void DeleteKey(const std::string& section, const std::string& key);

    // Writes the file: a temporary file beside path renamed over it, so a failure never leaves a
    // half-written file. Raises std::runtime_error on failure.
    void Save(const std::string& path) const;

  private:
    struct Line {
        enum Kind { Other, Section, Key } kind = Other;
        std::string text;   // the line as it stands in the file, without its line end
        std::string name;   // section or key name, trimmed
        std::string value;  // key value, trimmed, quotes kept
    };
    static Line Parse(std::string text);
    // [begin, end) of the lines of the first section with that name, header included; begin == end
    // when there is none.
    std::pair<size_t, size_t> SectionLines(const std::string& section) const;
    size_t FindKey(const std::string& section, const std::string& key) const;

    std::vector<Line> lines_;
    std::string eol_ = "\n";  // kept as the file had it
};

// The path of the file called name in folder, its name matched without regard to case ("zunt.ini"
// finds "ZUNT.INI"); folder joined with name as asked when no such file exists.
std::string FindFileNoCase(const std::string& folder, const std::string& name);

}  // namespace ini
