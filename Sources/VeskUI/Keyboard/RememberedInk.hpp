#pragma once

// The ink a keycap's legend is drawn in, as `KeycapColors::readable` chooses it, remembered for the
// colours (and the wash over them) it was chosen on: a moving light asks again at every frame for every lit
// key, mostly for colours it asked about a moment before (one breathing light on every key, the hue wheel's
// colours coming round), and each choice walks the lightness through many candidates. The choice itself is
// `readable`'s; a remembered one is the very tone it gave. Main loop only (one memory per thread).

#include "VeskUI/Keyboard/KeycapStyle.hpp"

namespace kestrune {

Tone rememberedReadable(const KeycapColors& colors, const Tone& ink, const Tone& wash = clearTone);

} // namespace kestrune
