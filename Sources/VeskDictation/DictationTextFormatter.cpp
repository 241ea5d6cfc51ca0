/*
 * A transcript first has its line breaks unified and its invisible characters removed; if trimming
 * then leaves nothing, the result is empty, which the session takes as no speech. Without cleanup
 * the sanitised text goes out as it is, outer spaces included. With cleanup, tidy() runs its
 * passes in a fixed order, because some rely on what earlier ones left behind. Each pass builds a
 * new string and leaves its input alone.
 */
#include "VeskDictation/DictationTextFormatter.hpp"

#include "Platform/Text/Text.hpp"

namespace kestrune {
namespace {

// Testing single bytes works for UTF-8, since the bytes of a longer character are all 0x80 or
// above and cannot pass for a space or tab.
bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

// Line breaks as line feeds; control and format characters other than tab and line feed removed.
std::string sanitize(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (auto it = text::codePoints(text).begin(); it != std::default_sentinel; ++it) {
        const char32_t scalar = *it;
        if (scalar == U'\r') {
            out += '\n';
            // The extra step skips the line feed of a CR LF pair, and the loop then moves on as
            // usual: "a\r\nb" gives "a\nb", while "a\r\rb" gives "a\n\nb".
            if (it.endOffset() < text.size() && text[it.endOffset()] == '\n') {
                ++it;
            }
            continue;
        }
        const text::GeneralCategory category = text::generalCategory(scalar);
        const bool invisible =
            category == text::GeneralCategory::control || category == text::GeneralCategory::format;
        // Tab and line feed are control characters themselves and need the exception. The format
        // category takes in characters such as the zero-width space and the soft hyphen.
        if (!invisible || scalar == U'\t' || scalar == U'\n') {
            out.append(text.substr(it.offset(), it.endOffset() - it.offset()));
        }
    }
    return out;
}

// Strips blanks from both ends of each line but keeps every line feed. A line of blanks becomes
// empty, which lets limitBlankLines see "a\n \n\nb" as three feeds in a row.
std::string trimLines(std::string_view text) {
    std::string out;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find('\n', start);
        std::string_view line =
            text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        while (!line.empty() && isBlank(line.front())) {
            line.remove_prefix(1);
        }
        while (!line.empty() && isBlank(line.back())) {
            line.remove_suffix(1);
        }
        out += line;
        if (end == std::string_view::npos) {
            return out;
        }
        out += '\n';
        start = end + 1;
    }
}

// Two or more spaces or tabs become one space.
std::string collapseSpaceRuns(std::string_view text) {
    std::string out;
    for (std::size_t index = 0; index < text.size();) {
        std::size_t end = index;
        while (end < text.size() && isBlank(text[end])) {
            ++end;
        }
        // A run may mix both characters, so "a \t b" becomes "a b"; a lone tab is copied as it is.
        if (end - index >= 2) {
            out += ' ';
            index = end;
        } else {
            out += text[index++];
        }
    }
    return out;
}

constexpr std::string_view ellipsis = "…";

bool startsWithPunctuation(std::string_view text) {
    // The ellipsis takes several bytes in UTF-8, so it is compared as a string and cannot join the
    // single-byte set below.
    if (text.starts_with(ellipsis)) {
        return true;
    }
    return !text.empty() && std::string_view(",.;:!?").find(text.front()) != std::string_view::npos;
}

// Spaces and tabs directly before , . ; : ! ? … are dropped.
std::string dropSpaceBeforePunctuation(std::string_view text) {
    std::string out;
    for (std::size_t index = 0; index < text.size();) {
        std::size_t end = index;
        while (end < text.size() && isBlank(text[end])) {
            ++end;
        }
        if (end > index) {
            // The whole run is measured first, because what follows it decides: "well , yes"
            // becomes "well, yes". A run at the very end is kept, as nothing follows it.
            if (!startsWithPunctuation(text.substr(end))) {
                out.append(text.substr(index, end - index));
            }
            index = end;
        } else {
            out += text[index++];
        }
    }
    return out;
}

// Three or more line feeds become two.
std::string limitBlankLines(std::string_view text) {
    std::string out;
    for (std::size_t index = 0; index < text.size();) {
        std::size_t end = index;
        while (end < text.size() && text[end] == '\n') {
            ++end;
        }
        // One or two feeds pass unchanged, so at most one empty line remains between paragraphs.
        if (end - index >= 3) {
            out += "\n\n";
            index = end;
        } else {
            out += text[index++];
        }
    }
    return out;
}

bool isLetter(text::GeneralCategory category) {
    using enum text::GeneralCategory;
    return category == uppercaseLetter || category == lowercaseLetter || category == titlecaseLetter ||
           category == modifierLetter || category == otherLetter;
}

bool isPunctuation(text::GeneralCategory category) {
    using enum text::GeneralCategory;
    return category == connectorPunctuation || category == dashPunctuation || category == openPunctuation ||
           category == closePunctuation || category == initialPunctuation || category == finalPunctuation ||
           category == otherPunctuation;
}

std::string capitalizingFirstLetter(const std::string& text) {
    std::size_t offset = 0;
    // Going by graphemes keeps a letter and its combining marks together. Leading punctuation and
    // white space are passed over, so "(hello" becomes "(Hello"; a digit ends the search, so "3
    // apples" stays as it is.
    for (const std::string_view character : text::graphemes(text)) {
        const char32_t first = text::decodeCodePoint(character, 0).codePoint;
        const text::GeneralCategory category = text::generalCategory(first);
        if (isLetter(category)) {
            // Both cuts use the size of the original character, so the capital may take a
            // different number of bytes.
            return text.substr(0, offset) + text::upperCased(character) +
                   text.substr(offset + character.size());
        }
        if (!isPunctuation(category) && !text::isWhiteSpace(first)) {
            return text;
        }
        offset += character.size();
    }
    return text;
}

std::string tidy(std::string_view text) {
    std::string tidied = trimLines(text);
    tidied = collapseSpaceRuns(tidied);
    tidied = dropSpaceBeforePunctuation(tidied);
    tidied = limitBlankLines(tidied);
    // trimLines leaves line feeds at the start and end of the text, so the whole is trimmed once
    // more.
    return capitalizingFirstLetter(text::trimmed(tidied));
}

} // namespace

std::string DictationTextFormatter::format(std::string_view transcript, bool cleanup) {
    std::string sanitized = sanitize(transcript);
    if (text::trimmed(sanitized).empty()) {
        return {};
    }
    return cleanup ? tidy(sanitized) : sanitized;
}

} // namespace kestrune
