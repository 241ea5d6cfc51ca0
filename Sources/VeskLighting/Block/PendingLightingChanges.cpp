/*
 * Folds lighting requests into one pending value and later applies that value to a block. The
 * folding methods leave the object alone and return a changed copy, so the caller must keep the
 * result. Absolute requests overwrite, while steps add to what is pending; `edit` needs the block
 * to turn remaining steps into a definite effect or level. Intents for steps are made through
 * `cycle` and `BrightnessIntent::steps`, which give none instead of a zero count.
 */
#include "VeskLighting/Block/PendingLightingChanges.hpp"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace kestrune {

namespace {

// The sum of two step counts, saturating at the ends of int rather than overflowing.
int saturatingSum(int a, int b) {
    // One operand is widened before the addition, so the sum itself cannot overflow. With a 32-bit
    // int, 2147483647 + 1 gives 2147483648 here and is clamped back to 2147483647.
    const std::int64_t sum = std::int64_t{a} + b;
    return static_cast<int>(
        std::clamp<std::int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

template <class T> std::optional<T> alternative(const std::variant<int, T>& value) {
    const T* held = std::get_if<T>(&value);
    return held ? std::optional<T>(*held) : std::nullopt;
}

std::optional<int> count(const auto& value) {
    const int* held = std::get_if<int>(&value);
    return held ? std::optional<int>(*held) : std::nullopt;
}

using BlockResult = std::expected<LEDSettingsBlock, LightingError>;

// Without an effect intent the block comes back as it is, and a chosen effect is set without
// reading the active one. Only a cycle needs the active effect, so only a cycle fails when that
// cannot be read.
BlockResult editingEffect(const PendingLightingChanges& pending, const LEDSettingsBlock& block) {
    if (!pending.effect) {
        return block;
    }
    if (const auto chosen = pending.effect->effect()) {
        return block.replacingEffect(*chosen);
    }
    const auto active = block.activeEffect();
    if (!active) {
        return std::unexpected(active.error());
    }
    // The count is present because the intent holds either an effect or a count, and the effect
    // was ruled out above.
    const auto next = cycled(*active, *pending.effect->cycleCount());
    if (!next) {
        return std::unexpected(LightingError::PerKeyNotSupported{});
    }
    return block.replacingEffect(*next);
}

// A chosen level is returned without reading the block. Steps start from the level stored for
// `effect`: level 7 with -9 steps gives -2, clamped to 0.
std::expected<Brightness, LightingError> pendingLevel(const PendingLightingChanges::BrightnessIntent& intent,
                                                      const LEDSettingsBlock& block, LightEffect effect) {
    if (const auto chosen = intent.level()) {
        return *chosen;
    }
    const auto current = block.settings(effect);
    if (!current) {
        return std::unexpected(current.error());
    }
    return Brightness::clamped(saturatingSum(current->brightness.level(), *intent.stepCount()));
}

BlockResult editingSettings(const PendingLightingChanges& pending, const LEDSettingsBlock& block,
                            LightEffect effect) {
    // Each setting is applied to the result of the one before. The `edited &&` tests skip the rest
    // after a refusal, so the first error is the one returned.
    BlockResult edited = block;
    if (pending.brightness) {
        const auto level = pendingLevel(*pending.brightness, block, effect);
        if (!level) {
            return std::unexpected(level.error());
        }
        edited = block.replacingBrightness(*level, effect);
    }
    if (edited && pending.speed) {
        edited = edited->replacingSpeed(*pending.speed, effect);
    }
    if (edited && pending.color) {
        edited = edited->replacingColor(*pending.color, effect);
    }
    return edited;
}

} // namespace

std::optional<int> PendingLightingChanges::EffectIntent::cycleCount() const {
    return count(value_);
}

std::optional<LightEffect> PendingLightingChanges::EffectIntent::effect() const {
    return alternative(value_);
}

std::optional<PendingLightingChanges::BrightnessIntent>
PendingLightingChanges::BrightnessIntent::steps(int count) {
    if (count == 0) {
        return std::nullopt;
    }
    return BrightnessIntent(std::clamp(count, -Brightness::max, Brightness::max));
}

std::optional<int> PendingLightingChanges::BrightnessIntent::stepCount() const {
    return count(value_);
}

std::optional<Brightness> PendingLightingChanges::BrightnessIntent::level() const {
    return alternative(value_);
}

std::optional<PendingLightingChanges::EffectIntent> PendingLightingChanges::cycle(int steps) {
    constexpr int editable = static_cast<int>(editableEffectCount);
    // In C++ the remainder takes the sign of the dividend, so 18 is added before the second
    // reduction: -1 gives -1, then 17, one step back expressed as 17 forward. 20 gives 2, and -36
    // gives 0, hence no intent.
    const int remainder = (steps % editable + editable) % editable;
    if (remainder == 0) {
        return std::nullopt;
    }
    return EffectIntent(remainder);
}

// Steps on a chosen level stay a chosen level: 8 plus 3 becomes 9. Steps on steps are summed, and
// 6 plus -6 removes the intent altogether. Clamping happens at each fold, so order matters: 9,
// then 5, then -5 ends at 4, not 9.
PendingLightingChanges PendingLightingChanges::adjustingBrightness(int steps) const {
    PendingLightingChanges merged = *this;
    if (!brightness) {
        merged.brightness = BrightnessIntent::steps(steps);
    } else if (const auto chosen = brightness->level()) {
        merged.brightness = BrightnessIntent::set(Brightness::clamped(saturatingSum(chosen->level(), steps)));
    } else {
        merged.brightness = BrightnessIntent::steps(saturatingSum(*brightness->stepCount(), steps));
    }
    return merged;
}

// The other intents stay pending, so a brightness asked for before an effect change is applied to
// the new effect.
PendingLightingChanges PendingLightingChanges::merging(const LightingChange& change) const {
    PendingLightingChanges merged = *this;
    switch (change.kind()) {
    case LightingChangeKind::effect:
        merged.effect = EffectIntent::set(*change.effect());
        break;
    case LightingChangeKind::brightness:
        merged.brightness = BrightnessIntent::set(*change.brightness());
        break;
    case LightingChangeKind::speed:
        merged.speed = change.speed();
        break;
    case LightingChangeKind::color:
        merged.color = change.color();
        break;
    }
    return merged;
}

PendingLightingChanges PendingLightingChanges::addingEffectStep() const {
    PendingLightingChanges merged = *this;
    if (!effect) {
        merged.effect = cycle(1);
    } else if (const auto chosen = effect->effect()) {
        // When `cycled` finds no next effect, the chosen one stays.
        merged.effect = EffectIntent::set(cycled(*chosen, 1).value_or(*chosen));
    } else {
        // A pending 17 plus 1 makes 18, a full circle, so the effect intent disappears.
        merged.effect = cycle(*effect->cycleCount() + 1);
    }
    return merged;
}

std::expected<LEDSettingsBlock, LightingError>
PendingLightingChanges::edit(const LEDSettingsBlock& block) const {
    const auto withEffect = editingEffect(*this, block);
    if (!withEffect || (!brightness && !speed && !color)) {
        return withEffect;
    }
    // Read from the block that already has the new effect, so that the settings go to that effect
    // and not to the one it replaced. An effect change on its own has returned above and does not
    // reach the `perKey` refusal below.
    const auto active = withEffect->activeEffect();
    if (!active) {
        return std::unexpected(active.error());
    }
    if (*active == LightEffect::perKey) {
        return std::unexpected(LightingError::PerKeyNotSupported{});
    }
    return editingSettings(*this, *withEffect, *active);
}

} // namespace kestrune
