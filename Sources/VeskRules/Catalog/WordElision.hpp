#pragma once

// A text too long for its room ends after the last whole word that fits, followed by "…": a name
// never shows half a word ("Daily: product and…", not "Daily: product and sta…"). An address, a
// path or an identifier is cut inside, as its start still says where it goes, and so is a first
// word too long on its own, as nothing shorter would read better. A cut never falls inside a
// character (an emoji, a letter with its accents). The rule of every view's long text, measured in
// pixels; a sentence that quotes a user's text keeps its first characters instead (`shortened`).

#include "VeskRules/Catalog/ShortenedText.hpp"

#include <functional>
#include <string>
#include <string_view>

namespace kestrune::WordElision {

// The room a text takes, in the units of the room. A start and the ellipsis are measured apart and
// added.
using Measure = std::function<double(std::string_view)>;

// The text itself when it fits `width`; otherwise its longest start that ends at a word and fits
// with the ellipsis, the spaces and the separators (",", ";", ":", "-", "–", "—", "·") before the
// ellipsis dropped. Pure; UTF-8 in, UTF-8 out.
std::string elided(std::string_view text, double width, const Measure& measure);

} // namespace kestrune::WordElision
