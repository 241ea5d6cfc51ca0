/*
 * Turns a preset's name into an identifier that can also name a file, and checks identifiers that
 * come from elsewhere. make takes the slug from of and adds a number while the result is taken;
 * isValid tests a text without changing it.
 */
#include "VeskRules/Presets/PresetSlug.hpp"

#include "Platform/Text/Text.hpp"
#include "VeskRules/Presets/PresetLimits.hpp"

#include <algorithm>
#include <cctype>

namespace kestrune {

namespace {

// Plain range tests do not depend on the locale, as the functions of <cctype> do.
constexpr bool isSlugLetterOrDigit(char c) {
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

constexpr bool isAsciiLetterOrDigit(char c) {
    return isSlugLetterOrDigit(c) || (c >= 'A' && c <= 'Z');
}

// The result is a view into the argument: "-a-b-" gives "a-b", and hyphens alone give an empty
// view.
std::string_view trimmedHyphens(std::string_view text) {
    const std::size_t first = text.find_first_not_of('-');
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of('-') - first + 1);
}

} // namespace

// Hyphens after the first character are free, so "a--b-" is valid and "-a" is not.
bool PresetSlug::isValid(std::string_view text) {
    return !text.empty() && text.size() <= PresetLimits::maxSlugLength && isSlugLetterOrDigit(text.front()) &&
           std::ranges::all_of(text, [](char c) { return isSlugLetterOrDigit(c) || c == '-'; });
}

std::string PresetSlug::of(std::string_view name) {
    const std::string folded = text::folded(name);
    std::string joined;
    for (const std::string_view character : text::graphemes(folded)) {
        const bool keeps = character.size() == 1 && isAsciiLetterOrDigit(character.front());
        const char mapped =
            keeps ? static_cast<char>(std::tolower(static_cast<unsigned char>(character.front()))) : '-';
        // A hyphen is added only after something else, so "Olá, Mundo!" becomes "ola-mundo-" here
        // and loses its last hyphen below.
        if (mapped != '-' || !joined.ends_with('-')) {
            joined += mapped;
        }
    }
    std::string slug(trimmedHyphens(joined));
    // The cut may fall just after a hyphen, hence the second trim.
    slug = std::string(trimmedHyphens(std::string_view(slug).substr(0, PresetLimits::maxSlugLength)));
    return slug.empty() ? "preset" : slug;
}

std::string PresetSlug::make(std::string_view name, const std::set<std::string, std::less<>>& taken) {
    std::string slug = of(name);
    if (!taken.contains(slug)) {
        return slug;
    }
    for (std::size_t number = 2;; ++number) {
        const std::string suffix = "-" + std::to_string(number);
        // The slug gives up room for the suffix: of 60 characters, 58 stay before "-2" and 57
        // before "-10".
        std::string candidate = slug.substr(0, PresetLimits::maxSlugLength - suffix.size()) + suffix;
        if (!taken.contains(candidate)) {
            return candidate;
        }
    }
}

} // namespace kestrune
