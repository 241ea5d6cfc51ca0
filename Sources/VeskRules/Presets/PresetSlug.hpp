#pragma once

#include <set>
#include <string>
#include <string_view>

namespace kestrune {

// The form of every preset's identifier and of an own preset's file name: 1 to 60 lower-case ASCII
// letters, digits and hyphens, the first not a hyphen.
struct PresetSlug {
    static bool isValid(std::string_view text);

    // The slug of a name (accents and case folded away, every other character a hyphen, runs of
    // hyphens joined, cut to 60, "preset" when nothing is left), numbered "-2", "-3", … until it
    // is not among `taken`.
    static std::string make(std::string_view name, const std::set<std::string, std::less<>>& taken);

    // The slug of a name before the taken ones are considered.
    static std::string of(std::string_view name);
};

} // namespace kestrune
