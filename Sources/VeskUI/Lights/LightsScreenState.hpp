#pragma once

// What the lights panel shows at a given moment: its sections, or the full-panel state view while
// the lighting is being read, while the keyboard is away, or after a read or write failed.

#include "Platform/Values/EnumTable.hpp"
#include "Platform/Values/TaggedValue.hpp"
#include "VeskLighting/State/KeyboardLightsState.hpp"

#include <optional>
#include <string>
#include <variant>

namespace kestrune {

KESTRUNE_ENUM(LightsScreenStateKind, failed, loading, unavailable, ready);

class LightsScreenState {
public:
    using Kind = LightsScreenStateKind;

    struct Failed {
        std::string message; // the sentence that came with the failure
        bool operator==(const Failed&) const = default;
    };
    struct Loading {
        bool operator==(const Loading&) const = default;
    };
    struct Unavailable {
        bool operator==(const Unavailable&) const = default;
    };
    struct Ready {
        bool operator==(const Ready&) const = default;
    };

    static LightsScreenState failed(std::string message) {
        return LightsScreenState(Failed{std::move(message)});
    }
    static LightsScreenState loading() { return LightsScreenState(Loading{}); }
    static LightsScreenState unavailable() { return LightsScreenState(Unavailable{}); }
    static LightsScreenState ready() { return LightsScreenState(Ready{}); }

    // A connected snapshot keeps the sections on screen during a reload.
    static LightsScreenState of(const std::optional<KeyboardLightsState>& snapshot, bool isLoading);

    Kind kind() const { return Cases::kindOf(case_); }
    // The sentence of a failed state; none for the others.
    const std::string* failureMessage() const;

    bool operator==(const LightsScreenState&) const = default;

private:
    using Cases = TaggedCases<TaggedCase<Kind::failed, Failed>, TaggedCase<Kind::loading, Loading>,
                              TaggedCase<Kind::unavailable, Unavailable>, TaggedCase<Kind::ready, Ready>>;

    template <class C>
    explicit LightsScreenState(C stateCase)
        : case_(std::move(stateCase)) {}

    Cases::Variant case_;
};

// The words and symbol of the state view for a state other than `ready`: texts translated when
// this is made, except the failure's message, which arrives as a finished sentence.
struct LightsStatePresentation {
    // "moon.zzz" or "exclamationmark.triangle"; none while loading, which spins instead.
    std::optional<std::string> symbolName;
    std::string title;
    std::optional<std::string> detail;
    // Whether the view offers to read again.
    bool offersRetry = false;

    static LightsStatePresentation of(const LightsScreenState& state);

    bool operator==(const LightsStatePresentation&) const = default;
};

} // namespace kestrune
