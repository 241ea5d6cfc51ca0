#pragma once

#include <optional>
#include <span>
#include <string_view>

namespace kestrune {

// The font has a glyph for one side of a pair only (the right half of a window, not the left): the
// other side is that glyph drawn mirrored.
enum class SymbolFlip { none, leftRight, upDown };

// The program names its symbols by ids ("gearshape", "checkmark.circle.fill"); the icon font draws
// each from a ligature name ("settings"). This is the one table between the two.
namespace SymbolRegistry {

// The icon font's family.
inline constexpr std::string_view fontFamily = "Material Icons";

// The ligature that draws the symbol; none for a name the table does not know.
std::optional<std::string_view> ligature(std::string_view symbolName);
// How the ligature's glyph is turned to draw the symbol.
SymbolFlip flip(std::string_view symbolName);
// The symbols the shared controls draw themselves.
std::span<const std::string_view> controlSymbols();

} // namespace SymbolRegistry

} // namespace kestrune
