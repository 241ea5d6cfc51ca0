#pragma once

// One lighting step from the knob or a lighting action: so many brightness steps (positive is
// brighter), or the next effect.

#include <variant>

namespace kestrune {

class KnobStep {
public:
    struct Brightness {
        int steps;
        bool operator==(const Brightness&) const = default;
    };
    struct NextEffect {
        bool operator==(const NextEffect&) const = default;
    };

    static KnobStep brightness(int steps) { return KnobStep(Brightness{steps}); }
    static KnobStep nextEffect() { return KnobStep(NextEffect{}); }

    // The brightness steps; none for the next effect.
    const Brightness* asBrightness() const { return std::get_if<Brightness>(&case_); }

    bool operator==(const KnobStep&) const = default;

private:
    template <class C>
    explicit KnobStep(C stepCase)
        : case_(stepCase) {}

    std::variant<Brightness, NextEffect> case_;
};

} // namespace kestrune
