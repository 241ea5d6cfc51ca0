/*
 * Rebuilds the name code point by code point in UTF-8; the fallback is returned as given.
 */
#include "VeskUI/Design/SuggestedFileName.hpp"

#include "Platform/Text/Text.hpp"

namespace kestrune {

std::string suggestedFileName(std::string_view name, std::string_view fallback) {
    std::string cleaned;
    for (const char32_t scalar : text::codePoints(name)) {
        const bool isControl = scalar < 0x20 || (scalar >= 0x7F && scalar <= 0x9F);
        // Empty means still leading: "..a.b" becomes "a.b", but "/.x" becomes "-.x".
        if (cleaned.empty() && (scalar == U'.' || scalar == U' ')) {
            continue;
        }
        text::appendUtf8(cleaned, isControl || scalar == U'/' ? U'-' : scalar);
    }
    return cleaned.empty() ? std::string(fallback) : cleaned;
}

} // namespace kestrune
