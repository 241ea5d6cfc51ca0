#pragma once

#include "Platform/Values/EnumTable.hpp"
#include "VeskLighting/Keys/KeyLED.hpp"
#include "VeskRules/KeyLights/LightKey.hpp"

namespace kestrune {

// The 16 board keys that the bindable controls name, in control order; `delete` stands for the
// forward-delete key.
KESTRUNE_ENUM(LightableKey, f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12, delete_, pageUp, pageDown,
              end);

LightKey lightKey(LightableKey key);

KeyLED led(LightableKey key);

} // namespace kestrune
