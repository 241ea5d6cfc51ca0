#include "VeskRules/Catalog/SelectionTemplate.hpp"

#include "Platform/Text.hpp"

namespace kestrune::SelectionTemplate {

namespace {

constexpr std::string_view sampleWord = "selection";

constexpr bool isUnreserved(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~';
}

// Replaces every occurrence of the placeholder, left to right, never re-reading inserted text.
std::string replacingPlaceholder(std::string_view address, std::string_view replacement) {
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

} // namespace

bool isTemplate(std::string_view address) {
    return address.find(placeholder) != std::string_view::npos;
}

std::string validationSample(std::string_view address) {
    return replacingPlaceholder(address, sampleWord);
}

std::string expanded(std::string_view address, std::string_view selection) {
    return replacingPlaceholder(address, percentEncoded(selection));
}

std::string percentEncoded(std::string_view text) {
    if (!text::isValidUtf8(text)) {
        return {};
    }
    constexpr std::string_view hexDigits = "0123456789ABCDEF";
    std::string encoded;
    encoded.reserve(text.size());
    for (char c : text) {
        if (isUnreserved(c)) {
            encoded.push_back(c);
            continue;
        }
        const auto byte = static_cast<unsigned char>(c);
        encoded.push_back('%');
        encoded.push_back(hexDigits[byte >> 4]);
        encoded.push_back(hexDigits[byte & 0x0F]);
    }
    return encoded;
}

} // namespace kestrune::SelectionTemplate
