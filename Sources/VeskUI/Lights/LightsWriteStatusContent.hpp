#pragma once

// What the lights panel's header shows for each state of the painted colours' write.

#include "VeskRuntime/KeyLights/LightsWriteStatus.hpp"
#include "VeskUI/Design/Tone.hpp"

#include <optional>
#include <string>

namespace kestrune {

// One status as the header shows it: nothing, a spinner or a symbol before a line of text, or the
// button that writes now. Texts are translated when this is made, except a failure's sentence.
struct LightsWriteStatusContent {
    enum class Shows { nothing, spinner, symbol, button };

    Shows shows = Shows::nothing;
    std::optional<std::string> symbolName;
    std::string text;
    // The colour of the text and its symbol; none for the button and for nothing.
    Tone (*tone)() = nullptr;

    static LightsWriteStatusContent of(const LightsWriteStatus& status);
};

} // namespace kestrune
