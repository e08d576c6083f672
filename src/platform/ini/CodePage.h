// The single-byte Windows Latin code page (Windows-1252) beside the program's own UTF-8.
// The accounting suite writes its INI files in that code page, and some text routines work on its bytes.
#pragma once

#include <string>
#include <string_view>

namespace codepage {

// Windows-1252 bytes to UTF-8. The five bytes the code page leaves unassigned (0x81, 0x8D, 0x8F, 0x90,
// 0x9D) become the control characters of the same number, as Windows converts them.
std::string Cp1252ToUtf8(std::string_view bytes);

// UTF-8 to Windows-1252. A character the code page cannot hold, or a byte that is not valid UTF-8,
// becomes "?".
std::string Utf8ToCp1252(std::string_view utf8);

// Text of unknown origin: every valid UTF-8 sequence is kept and every other byte is read as
// Windows-1252. A file written by a Windows program and one written by us both come out as UTF-8.
std::string Utf8OrCp1252ToUtf8(std::string_view bytes);

}  // namespace codepage
