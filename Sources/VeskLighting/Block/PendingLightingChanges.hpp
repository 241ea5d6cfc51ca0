#pragma once

#include "VeskLighting/Block/LEDSettingsBlock.hpp"
#include "VeskLighting/Block/LightColor.hpp"
#include "VeskLighting/Block/LightingChange.hpp"
#include "VeskLighting/Block/LightingLevels.hpp"
#include "VeskLighting/Protocol/LightEffect.hpp"
#include "VeskLighting/Protocol/LightingError.hpp"

#include <expected>
#include <optional>
#include <variant>

namespace kestrune {

// Lighting edits folded together while they wait to be written: at most one intent per setting.
// Relative intents are resolved against the block the keyboard shows when the write happens.
struct PendingLightingChanges {
    class EffectIntent {
    public:
        enum class Kind { cycle, set };

        static EffectIntent set(LightEffect effect) { return EffectIntent(effect); }

        Kind kind() const { return std::holds_alternative<int>(value_) ? Kind::cycle : Kind::set; }
        // Positions forward in the editable effects, always 1 to 17.
        std::optional<int> cycleCount() const;
        std::optional<LightEffect> effect() const;

        bool operator==(const EffectIntent&) const = default;

    private:
        friend struct PendingLightingChanges;
        explicit EffectIntent(int cycleCount)
            : value_(cycleCount) {}
        explicit EffectIntent(LightEffect effect)
            : value_(effect) {}

        std::variant<int, LightEffect> value_;
    };

    class BrightnessIntent {
    public:
        enum class Kind { steps, set };

        // Kept within -9 to 9; none for no steps at all.
        static std::optional<BrightnessIntent> steps(int count);
        static BrightnessIntent set(Brightness brightness) { return BrightnessIntent(brightness); }

        Kind kind() const { return std::holds_alternative<int>(value_) ? Kind::steps : Kind::set; }
        std::optional<int> stepCount() const;
        std::optional<Brightness> level() const;

        bool operator==(const BrightnessIntent&) const = default;

    private:
        explicit BrightnessIntent(int steps)
            : value_(steps) {}
        explicit BrightnessIntent(Brightness brightness)
            : value_(brightness) {}

        std::variant<int, Brightness> value_;
    };

    std::optional<EffectIntent> effect{};
    std::optional<BrightnessIntent> brightness{};
    std::optional<Speed> speed{};
    std::optional<LightColor> color{};

    // The cycle by `steps` reduced modulo the 18 editable effects; none when it comes to nothing.
    static std::optional<EffectIntent> cycle(int steps);

    bool isEmpty() const { return !effect && !brightness && !speed && !color; }

    // Brightness steps folded into the pending brightness intent.
    PendingLightingChanges adjustingBrightness(int steps) const;

    // An absolute change replaces the pending intent of its kind.
    PendingLightingChanges merging(const LightingChange& change) const;

    // One step to the next effect folded into the pending effect intent.
    PendingLightingChanges addingEffectStep() const;

    // The block with the pending intents applied: the effect first, then brightness, speed and
    // colour of the effect in force after it. The first refusal stops the edit.
    std::expected<LEDSettingsBlock, LightingError> edit(const LEDSettingsBlock& block) const;

    bool operator==(const PendingLightingChanges&) const = default;
};

} // namespace kestrune
