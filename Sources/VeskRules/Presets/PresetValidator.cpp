#include "VeskRules/Presets/PresetValidator.hpp"

#include <algorithm>

namespace kestrune {

namespace {

constexpr bool isAsciiAlphanumeric(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

} // namespace

bool PresetValidator::isValidBundleID(std::string_view text) {
    if (text.empty() || text.size() > maxBundleIDLength || !isAsciiAlphanumeric(text.front())) {
        return false;
    }
    const bool allowedRest = std::ranges::all_of(
        text.substr(1), [](char c) { return isAsciiAlphanumeric(c) || c == '.' || c == '-'; });
    return allowedRest && text.contains('.');
}

} // namespace kestrune
