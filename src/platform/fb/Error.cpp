/*
 * Keeps the failure's text, codes and context together; Has searches every code, not only the
 * first one.
 */
#include "platform/fb/Error.h"

namespace fb {

Error::Error(std::string text, std::vector<intptr_t> codes, std::string context)
    : std::runtime_error(text),
      text_(std::move(text)),
      codes_(std::move(codes)),
      context_(std::move(context)) {}

bool Error::Has(intptr_t code) const {
    for (auto c : codes_)
        if (c == code) return true;
    return false;
}

}  // namespace fb
