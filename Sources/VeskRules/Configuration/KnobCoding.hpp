#pragma once

// The file form of the knob's values. Every value with kinds is an object whose "type" names the
// kind; a kind this version does not know raises UnknownValueError, so that the tolerant reader
// around it can leave out just that item.

#include "Platform/Json/Json.hpp"
#include "VeskRules/Knob/KnobFunction.hpp"
#include "VeskRules/Knob/KnobMode.hpp"
#include "VeskRules/Knob/KnobRotation.hpp"

#include <string_view>

namespace kestrune {

class JsonReader;

// The "type" text of the function's kind; two functions are of one kind when these are equal.
std::string_view typeName(const KnobFunction& function);

Json encode(const KeyCombo& combo);
// {"keyCode": 0…65535, "modifiers": any integer, "label": text}, all required.
KeyCombo decodeKeyCombo(const JsonReader& reader);

Json encode(const KnobFunction& function);
// A missing or unknown tab style reads as `control` and `brackets`; a missing or unknown text unit
// as `character`.
KnobFunction decodeKnobFunction(const JsonReader& reader);

Json encode(const KnobMode& mode);
// "id", "function", "sensitivity" and "accelerates", all required; the sensitivity is kept as read.
KnobMode decodeKnobMode(const JsonReader& reader);

Json encode(const KnobRotation& rotation);
// A cycle keeps the modes that read, leaving out (and logging) those of an unknown function kind.
KnobRotation decodeKnobRotation(const JsonReader& reader);

} // namespace kestrune
