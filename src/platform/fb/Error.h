// A failure reported by the Firebird client or server: the server's codes and text, and what we were doing.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace fb {

class Error : public std::runtime_error {
  public:
    Error(std::string text, std::vector<intptr_t> codes, std::string context = {});

    // The server's error codes in the order of the status vector (isc_arg_gds entries).
    const std::vector<intptr_t>& Codes() const { return codes_; }
    // The first code: the one that names the error (for example 335544665, a key violation).
    intptr_t Code() const { return codes_.empty() ? 0 : codes_.front(); }
    bool Has(intptr_t code) const;
    // The server's own text, lines joined by "\n".
    const std::string& Text() const { return text_; }
    // The operation or statement that failed; never holds bound values or passwords.
    const std::string& Context() const { return context_; }

  private:
    std::string text_;
    std::vector<intptr_t> codes_;
    std::string context_;
};

}  // namespace fb
