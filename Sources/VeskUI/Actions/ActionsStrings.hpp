#pragma once

#include "VeskRules/Translation.hpp"

#include <string_view>

namespace kestrune {

// The actions area's texts: the action picker, its catalog's help texts, the actions that work
// while a key is held, the action editors and the names of the actions.
struct ActionsStrings {
    static TranslationTable table();

    // The address the web-address field shows as its example, and the hint that names it; both on a
    // reserved example domain, so that no real site is suggested.
    static constexpr std::string_view sampleAddress = "https://www.exemplo.example";
    static constexpr std::string_view validAddressHint =
        "Digite um endereço válido, como https://www.exemplo.example";
};

} // namespace kestrune
