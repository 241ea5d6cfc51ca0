#pragma once

// A text too long for its room ends after the last whole word that fits, followed by "…": a name
// never shows half a word ("Daily: product and…", not "Daily: product and sta…"). Only a first
// word too long on its own is cut inside, as nothing shorter would read better.

#include "VeskRules/Catalog/ShortenedText.hpp"

#include <functional>
#include <string>
#include <string_view>

namespace kestrune::WordElision {

// The width a text takes, in the units of the room.
using Measure = std::function<double(std::string_view)>;

// The text itself when it fits `width`; otherwise its longest start that ends at a word and fits
// with the ellipsis, the spaces and the separators (",", ";", ":", "-", "–", "—", "·") before the
// ellipsis dropped. Pure; UTF-8 in, UTF-8 out.
std::string elided(std::string_view text, double width, const Measure& measure);

} // namespace kestrune::WordElision
