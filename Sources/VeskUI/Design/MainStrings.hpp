#pragma once

#include "VeskRules/Translation.hpp"

#include <string_view>

namespace kestrune {

// The texts of the main window: header, status card, pause control, failure toast, keyboard page,
// key and knob panels, action editors and profile bar.
struct MainStrings {
    static TranslationTable table();

    // The address the web-address field shows as its example, and the hint that names it; both on a
    // reserved example domain, so that no real site is suggested.
    static constexpr std::string_view sampleAddress = "https://www.exemplo.example";
    static constexpr std::string_view validAddressHint =
        "Digite um endereço válido, como https://www.exemplo.example";
};

} // namespace kestrune
