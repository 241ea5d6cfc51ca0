/*
 * Turns typed text into an address to store, or into nothing when it cannot be accepted. After the
 * encoding and white space checks, normalized takes one of four paths: a selection template is
 * judged through its sample, text without "://" is tried behind the https prefix, http and https
 * are held to the host rules, and other schemes to parsing and the refused list. Accepted text
 * comes back as typed apart from the trimming and the prefix; the parsed Url serves the checks
 * alone.
 */
#include "VeskUI/Design/WebAddress.hpp"

#include "Platform/Text/Text.hpp"
#include "Platform/Text/Url.hpp"
#include "VeskRules/Catalog/SelectionTemplate.hpp"
#include "VeskRules/Safety/URLSafety.hpp"

#include <algorithm>
#include <charconv>

namespace kestrune::WebAddress {

namespace {

constexpr std::string_view separator = "://";
constexpr std::string_view webPrefix = "https://";

bool isLetter(char32_t codePoint) {
    using enum text::GeneralCategory;
    const auto category = text::generalCategory(codePoint);
    return category == uppercaseLetter || category == lowercaseLetter || category == titlecaseLetter ||
           category == modifierLetter || category == otherLetter;
}

bool isLetterOrNumber(char32_t codePoint) {
    using enum text::GeneralCategory;
    const auto category = text::generalCategory(codePoint);
    return isLetter(codePoint) || category == decimalNumber || category == letterNumber ||
           category == otherNumber;
}

bool isSchemeCharacter(char32_t codePoint) {
    return isLetterOrNumber(codePoint) || codePoint == U'+' || codePoint == U'-' || codePoint == U'.';
}

bool isHostCharacter(char32_t codePoint) {
    return isLetterOrNumber(codePoint) || codePoint == U'-' || codePoint == U'.' || codePoint == U':' ||
           codePoint == U'[' || codePoint == U']';
}

// The parser percent-encodes a host typed in any script; its characters are judged as typed.
std::string percentDecoded(std::string_view text) {
    std::string decoded;
    for (std::size_t index = 0; index < text.size(); ++index) {
        unsigned byte = 0;
        const char* digits = text.data() + index + 1;
        // Both digits must be hexadecimal: from_chars stops at the first that is not, so "%4G" is
        // copied as it stands, and a "%" left in the text then fails isHostCharacter.
        if (text[index] == '%' && index + 2 < text.size() &&
            std::from_chars(digits, digits + 2, byte, 16).ptr == digits + 2) {
            decoded.push_back(static_cast<char>(byte));
            index += 2;
            continue;
        }
        decoded.push_back(text[index]);
    }
    return decoded;
}

bool isPlausibleHost(std::string_view host) {
    if (host == "localhost") {
        return true;
    }
    std::size_t parts = 1;
    std::size_t partStart = 0;
    for (std::size_t index = 0; index <= host.size(); ++index) {
        // The index runs one past the end so that the last part is closed like the others. "a..b",
        // ".com", "example." and an empty host each hold an empty part and are refused.
        if (index == host.size() || host[index] == '.') {
            if (index == partStart) {
                return false;
            }
            parts += index < host.size() ? 1 : 0;
            partStart = index + 1;
        }
    }
    // At least one dot is needed: "example.com" counts two parts, "intranet" only one.
    if (parts < 2) {
        return false;
    }
    // Decoding can yield bytes that are not UTF-8, as "%FF" does, so validity is tested before the
    // code points are read.
    const std::string decoded = percentDecoded(host);
    return text::isValidUtf8(decoded) && std::ranges::all_of(text::codePoints(decoded), isHostCharacter);
}

std::optional<std::string> validatedWebAddress(std::string candidate, bool refusesUserPart) {
    const auto url = Url::parse(candidate);
    if (!url) {
        return std::nullopt;
    }
    // Text typed without a scheme whose first part reads as a user ("mailto:ana@example.com")
    // names another scheme, not a login at a web host.
    if (refusesUserPart && url->userInfo()) {
        return std::nullopt;
    }
    const auto host = url->host();
    if (!host || !isPlausibleHost(*host)) {
        return std::nullopt;
    }
    return candidate;
}

bool isWellFormedScheme(std::string_view scheme) {
    // The emptiness test has to come first, as it guards the read of the first code point;
    // "://host" arrives here with an empty scheme.
    if (scheme.empty() || !isLetter(*text::codePoints(scheme).begin())) {
        return false;
    }
    return std::ranges::all_of(text::codePoints(scheme), isSchemeCharacter);
}

} // namespace

std::optional<std::string> normalized(std::string_view typed) {
    if (!text::isValidUtf8(typed)) {
        return std::nullopt;
    }
    std::string trimmed = text::trimmed(typed);
    if (trimmed.empty() || std::ranges::any_of(text::codePoints(trimmed), text::isWhiteSpace)) {
        return std::nullopt;
    }
    const bool hasScheme = trimmed.find(separator) != std::string::npos;
    if (SelectionTemplate::isTemplate(trimmed)) {
        // The sample goes through the same checks as typed text, and its result is dropped: what
        // is stored keeps the placeholder.
        if (!normalized(SelectionTemplate::validationSample(trimmed))) {
            return std::nullopt;
        }
        return hasScheme ? trimmed : std::string(webPrefix) + trimmed;
    }
    if (!hasScheme) {
        return validatedWebAddress(std::string(webPrefix) + trimmed, true);
    }
    const std::size_t schemeEnd = trimmed.find(separator);
    const std::string_view written = std::string_view(trimmed).substr(0, schemeEnd);
    if (!isWellFormedScheme(written)) {
        return std::nullopt;
    }
    const std::string scheme = text::asciiLowerCased(written);
    if (scheme == "http" || scheme == "https") {
        return validatedWebAddress(trimmed, false);
    }
    const auto url = Url::parse(trimmed);
    const auto refused = URLSafety::refusedSchemes();
    if (!url || schemeEnd + separator.size() == trimmed.size() ||
        std::ranges::find(refused, text::asciiLowerCased(url->scheme())) != refused.end()) {
        return std::nullopt;
    }
    return trimmed;
}

} // namespace kestrune::WebAddress
