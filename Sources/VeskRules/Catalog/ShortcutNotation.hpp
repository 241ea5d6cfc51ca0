#pragma once

// The compact notation in which key combinations are shown and written: the modifier symbols in
// the order ⌃ ⌥ ⇧ ⌘, then the key ("⌥⇧⌘Q", "⌘↩", "F5"). The function modifier has no symbol and
// is shown as the prefix "fn ".

#include "VeskRules/KeyCombo.hpp"
#include "VeskRules/Modifiers.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kestrune::ShortcutNotation {

// Reads a written combination: modifier symbols in any order (repeats add nothing), then one key
// name or one character, with horizontal blanks allowed around the whole. None when the text does
// not name a key (separators, words such as "cmd", "fn", two keys, invalid UTF-8). The label is the
// one `label` gives, so "⌘k" and " ⌘K " both read as "⌘K".
std::optional<KeyCombo> combo(std::string_view written);

// The display label of a key with modifiers. Keys that are reached with fn anyway (arrows, page
// keys, home, end, forward delete, F1 to F12) drop the function modifier; a key without a name
// shows as "#" and its code.
std::string label(std::uint16_t keyCode, Modifiers modifiers);

// The two halves of a label: the modifiers' prefix ("fn " and the symbols present, nothing left
// out) and the key's name.
std::string symbols(Modifiers modifiers);
std::string keyName(std::uint16_t keyCode);

// What a label names as its key: the text after its leading "fn " and modifier symbols, trimmed.
std::string_view keyPart(std::string_view label);

} // namespace kestrune::ShortcutNotation
