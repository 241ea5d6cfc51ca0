/*
 * Checks a template address by filling it with a harmless word and judging the result as an
 * ordinary address, then fills the real one with encoded text. Validation and expansion share one
 * replacement routine, so what is checked has the same shape as what is opened. Expansion does not
 * call the check itself: a caller must have had no refusal from it first.
 */
#include "VeskRules/Catalog/SelectionTemplate.hpp"

#include "Platform/Text/Text.hpp"
#include "Platform/Text/Url.hpp"
#include "VeskRules/Safety/URLSafety.hpp"

namespace kestrune::SelectionTemplate {

namespace {

constexpr std::string_view sampleWord = "selection";

constexpr bool isUnreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~';
}

// Replaces every occurrence of the placeholder, left to right, never re-reading inserted text.
std::string replacingPlaceholder(std::string_view address, std::string_view replacement) {
    // The search resumes in the address, not in the result, so a replacement that itself holds the
    // placeholder is not expanded again.
    std::string result;
    result.reserve(address.size());
    std::size_t start = 0;
    for (std::size_t found = address.find(placeholder); found != std::string_view::npos;
         found = address.find(placeholder, start)) {
        result.append(address.substr(start, found - start));
        result.append(replacement);
        start = found + placeholder.size();
    }
    result.append(address.substr(start));
    return result;
}

// What follows the first "://" (the whole address without one), up to the path, query or fragment.
std::string_view authority(std::string_view address) {
    std::string_view rest = address;
    if (const std::size_t separator = rest.find("://"); separator != std::string_view::npos) {
        rest.remove_prefix(separator + 3);
    }
    // With no "/", "?" or "#", find_first_of gives npos and the whole rest is returned.
    return rest.substr(0, rest.find_first_of("/?#"));
}

} // namespace

bool isTemplate(std::string_view address) {
    return address.find(placeholder) != std::string_view::npos;
}

std::string validationSample(std::string_view address) {
    return replacingPlaceholder(address, sampleWord);
}

std::optional<AddressRefusal> refusal(std::string_view address) {
    if (!isTemplate(address)) {
        return AddressRefusal::invalid();
    }
    const auto sample = URLSafety::resolve(validationSample(address));
    if (!sample) {
        return sample.error();
    }
    if (std::string scheme = text::asciiLowerCased(sample->scheme()); scheme != "https") {
        return AddressRefusal::forbiddenScheme(std::move(scheme));
    }
    if (authority(address).find(placeholder) != std::string_view::npos) {
        return AddressRefusal::invalid();
    }
    return std::nullopt;
}

std::string expanded(std::string_view address, std::string_view selection) {
    return replacingPlaceholder(address, percentEncoded(selection));
}

std::string percentEncoded(std::string_view text) {
    if (!text::isValidUtf8(text)) {
        return {};
    }
    // Works byte by byte: "a b&é" becomes "a%20b%26%C3%A9". The qualified name is needed to reach
    // the general encoder instead of this function's own namespace.
    return kestrune::percentEncoded(text, isUnreserved);
}

} // namespace kestrune::SelectionTemplate
