#pragma once

#include "Platform/Values/EnumTable.hpp"
#include "VeskLighting/Protocol/LightingError.hpp"

#include <cstdint>
#include <expected>
#include <optional>
#include <span>
#include <string_view>

namespace kestrune {

// The keyboard's built-in effects, in the order of their hardware ids; `perKey` shows the per-key
// colour table instead.
KESTRUNE_ENUM(LightEffect, off, fixed, breathing, rainbow, flashAway, raindrops, rainbowWheel, ripples,
              starsTwinkle, shadowFade, retroSnake, neonStream, reaction, sineWave, scanner, windmill,
              waterfall, blossoming, storm, perKey);

inline constexpr std::size_t editableEffectCount = 18;

// The effect's id in the lighting block (21 for per-key mode).
std::uint8_t hardwareID(LightEffect effect);

// The effect's English name as the keyboard's own software calls it.
std::string_view driverName(LightEffect effect);

bool hasSpeed(LightEffect effect);
bool hasColor(LightEffect effect);

// Whether the user may pick the effect: `off` and the editable ones, never per-key mode.
bool isSelectable(LightEffect effect);

// The effect's place among the per-effect settings (id - 1); none for `off` and `perKey`.
std::optional<int> settingsSlot(LightEffect effect);

// The 18 effects `fixed` to `storm`, in order.
std::span<const LightEffect, editableEffectCount> editableEffects();

// The effect with this hardware id; none for an id that names no effect.
std::optional<LightEffect> lightEffect(std::uint8_t hardwareID);

// The same for any integer, refusing what names no effect with `unknownEffect`.
std::expected<LightEffect, LightingError> lightEffectWithHardwareID(int hardwareID);

// An effect the user may choose: `off` or an editable one; per-key mode is refused with
// `perKeyNotSupported` and anything else with `unknownEffect`.
std::expected<LightEffect, LightingError> selectableLightEffect(int hardwareID);

// The editable effect `steps` places away, wrapping over the 18; counting from `off` starts before
// the first. None from `perKey`.
std::optional<LightEffect> cycled(LightEffect effect, int steps);

} // namespace kestrune
