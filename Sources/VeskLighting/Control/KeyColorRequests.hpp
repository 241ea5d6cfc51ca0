#pragma once

// A per-key colour request waiting in the lighting controller, and what its write achieved. Only
// the newest request waits; every caller waiting then learns the outcome of the write that took it.

#include "Platform/Values/EnumTable.hpp"
#include "Platform/Values/TaggedValue.hpp"
#include "VeskLighting/Block/LEDColor.hpp"
#include "VeskLighting/Block/LightingLevels.hpp"
#include "VeskLighting/Client/PerKeyResults.hpp"
#include "VeskLighting/Keys/KeyColorPlan.hpp"
#include "VeskLighting/Keys/KeyLED.hpp"

#include <map>
#include <optional>
#include <variant>

namespace kestrune {

KESTRUNE_ENUM(PendingKeyRequestKind, paint, restore);

class PendingKeyRequest {
public:
    // Paint these LEDs; `others` says what the unlisted ones show; no brightness leaves the level
    // of the per-key mode to the client.
    struct Paint {
        std::map<KeyLED, LEDColor> colors;
        OtherKeysPolicy others = OtherKeysPolicy::keep;
        std::optional<Brightness> brightness;
        bool operator==(const Paint&) const = default;
    };
    // Put back the effect and the table of the snapshot.
    struct Restore {
        bool operator==(const Restore&) const = default;
    };

    template <class C>
        requires std::is_constructible_v<std::variant<Paint, Restore>, C>
    PendingKeyRequest(C request)
        : case_(std::move(request)) {}

    PendingKeyRequestKind kind() const { return Cases::kindOf(case_); }
    template <class C> const C* as() const { return std::get_if<C>(&case_); }

    bool operator==(const PendingKeyRequest&) const = default;

private:
    using Cases = TaggedCases<TaggedCase<PendingKeyRequestKind::paint, Paint>,
                              TaggedCase<PendingKeyRequestKind::restore, Restore>>;
    Cases::Variant case_;
};

KESTRUNE_ENUM(KeyOutcomeKind, painted, restored);

class KeyOutcome {
public:
    template <class C>
        requires std::is_constructible_v<std::variant<KeyPaintResult, KeyResetResult>, C>
    KeyOutcome(C result)
        : case_(std::move(result)) {}

    KeyOutcomeKind kind() const { return Cases::kindOf(case_); }
    const KeyPaintResult* painted() const { return std::get_if<KeyPaintResult>(&case_); }
    const KeyResetResult* restored() const { return std::get_if<KeyResetResult>(&case_); }

    // Whether the write may have changed the keyboard's flash: it sent a table or a block.
    bool usedFlash() const;

    bool operator==(const KeyOutcome&) const = default;

private:
    using Cases = TaggedCases<TaggedCase<KeyOutcomeKind::painted, KeyPaintResult>,
                              TaggedCase<KeyOutcomeKind::restored, KeyResetResult>>;
    Cases::Variant case_;
};

} // namespace kestrune
