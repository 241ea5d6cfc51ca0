#pragma once

#include "VeskRules/Hashing.hpp"
#include "VeskRules/Modifiers.hpp"

#include <cstdint>
#include <functional>
#include <string>

namespace kestrune {

// One key combination: a virtual key code, its modifiers and the label shown for it. The label is
// stored as given; the same keys with another label are another value.
struct KeyCombo {
    std::uint16_t keyCode = 0;
    Modifiers modifiers;
    std::string label;

    bool operator==(const KeyCombo&) const = default;
};

} // namespace kestrune

template <> struct std::hash<kestrune::KeyCombo> {
    std::size_t operator()(const kestrune::KeyCombo& value) const noexcept {
        std::size_t seed = std::hash<std::uint16_t>{}(value.keyCode);
        kestrune::hashCombine(seed, std::hash<kestrune::Modifiers>{}(value.modifiers));
        kestrune::hashCombine(seed, std::hash<std::string>{}(value.label));
        return seed;
    }
};
