#pragma once

// What the lights panel's controls card offers for the effect in the draft: which of brightness,
// speed and colour can change, and the note that says why none can. Also the value texts of its
// sliders and the fills of its colour swatches. Qt-free.

#include "VeskUI/Design/Tone.hpp"
#include "VeskUI/Lights/LightsText.hpp"
#include "VeskUI/Services/LightEffectInfo.hpp"

#include <array>
#include <optional>
#include <string>

namespace kestrune {

struct LightsControls {
    enum class Note { lightsOff, perKeyMode, unlistedEffect };

    bool brightness = false;
    bool speed = false;
    bool color = false;
    std::optional<Note> note;

    // `effect` is the draft's effect as the catalog knows it; none for a number it lacks.
    static LightsControls of(const std::optional<LightEffectInfo>& effect);
    static LightsText noteText(Note note);

    bool operator==(const LightsControls&) const = default;
};

namespace LightsEditing {
// "Apagado" (translated) for 0, else "5/9".
std::string brightnessLabel(int brightness);
// "2/4".
std::string speedLabel(int speed);
} // namespace LightsEditing

namespace LightSwatch {
// The fixed colours of the swatches of colour ids 0 to 6.
const std::array<Tone, 7>& hues();
// The stops of the random colour's swatch, an angular gradient from angle zero: the seven hues and
// the first again.
const std::array<Tone, 8>& gradientStops();
// The one colour of a swatch below the random colour; none for the random colour and above,
// which is drawn as the gradient.
std::optional<Tone> fill(int colorID);
} // namespace LightSwatch

} // namespace kestrune
