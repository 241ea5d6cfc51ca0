#pragma once

#include "Platform/Values/EnumTable.hpp"
#include "Platform/Values/TaggedValue.hpp"
#include "Platform/Values/Uuid.hpp"
#include "VeskRules/KeyLights/EffectiveKeyLights.hpp"

#include <optional>
#include <string_view>
#include <variant>
#include <vector>

namespace kestrune {

// The five layers that may give the key colours, named as the explanation names them.
KESTRUNE_ENUM(KeyLightLayerKind, manual, appSchedule, appColors, selectedSchedule, profileDefault);

// Why a layer gives no colours.
KESTRUNE_ENUM(KeyLightSkipReason, noForce, forceEnded, followAppOff, pinnedProfile, noAppProfile, scheduleOff,
              noBands, noBandNow, noOwnColors);

// A layer is skipped with its reason, active (its colours are in force) or covered by an active
// layer above it.
class KeyLightLayerStatus {
public:
    enum class Kind { skipped, active, covered };

    static KeyLightLayerStatus skipped(KeyLightSkipReason reason) {
        return KeyLightLayerStatus(Skipped{reason});
    }
    static KeyLightLayerStatus active() { return KeyLightLayerStatus(Active{}); }
    static KeyLightLayerStatus covered() { return KeyLightLayerStatus(Covered{}); }

    Kind kind() const { return Cases::kindOf(value_); }
    std::optional<KeyLightSkipReason> skipReason() const;

    bool operator==(const KeyLightLayerStatus&) const = default;

private:
    struct Skipped {
        KeyLightSkipReason reason;
        bool operator==(const Skipped&) const = default;
    };
    struct Active {
        bool operator==(const Active&) const = default;
    };
    struct Covered {
        bool operator==(const Covered&) const = default;
    };
    using Cases = TaggedCases<TaggedCase<Kind::skipped, Skipped>, TaggedCase<Kind::active, Active>,
                              TaggedCase<Kind::covered, Covered>>;
    using Value = Cases::Variant;
    explicit KeyLightLayerStatus(Value value)
        : value_(value) {}

    Value value_;
};

// One layer as the explanation shows it, with the identifiers its evaluation looked at: the
// profile whose bands or colours it read, the band that matched, the scheme it selects.
struct KeyLightLayer {
    KeyLightLayerKind kind = KeyLightLayerKind::manual;
    KeyLightLayerStatus status = KeyLightLayerStatus::active();
    std::optional<Uuid> profileID;
    std::optional<Uuid> ruleID;
    std::optional<Uuid> schemeID;

    // Each kind occurs once in an explanation, so its name identifies the layer there.
    std::string_view id() const { return rawValue(kind); }
    bool hasLights() const { return status.kind() != KeyLightLayerStatus::Kind::skipped; }
    bool isActive() const { return status.kind() == KeyLightLayerStatus::Kind::active; }

    bool operator==(const KeyLightLayer&) const = default;
};

// Why the keyboard shows the key colours in force: the five layers, highest first.
struct KeyLightExplanation {
    std::vector<KeyLightLayer> layers;
    KeyLightLayer active;
    EffectiveKeyLights lights;

    // The layers that would give colours but are covered, in stack order.
    std::vector<KeyLightLayer> covered() const;

    bool operator==(const KeyLightExplanation&) const = default;
};

} // namespace kestrune
