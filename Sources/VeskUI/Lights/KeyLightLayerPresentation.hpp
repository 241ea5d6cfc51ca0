#pragma once

// The explanation of who decides the key colours, in words a person reads: one row per layer and
// the colours-now badge of the layer in force. Texts are translated when the values are made.

#include "Platform/Time/Calendar.hpp"
#include "Platform/Values/EnumTable.hpp"
#include "VeskRules/KeyLights/KeyLightExplanation.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kestrune {

struct Configuration;
struct Profile;

KESTRUNE_ENUM(KeyLightLayerState, active, covered, skipped);

struct KeyLightLayerRow {
    std::string id; // the layer kind's stored name
    std::string symbolName;
    std::string title;
    // The layer's subject while it is active or covered, the reason it was skipped otherwise.
    std::string detail;
    KeyLightLayerState state = KeyLightLayerState::skipped;

    bool operator==(const KeyLightLayerRow&) const = default;
};

struct KeyLightNowBadge {
    std::string symbolName;
    std::string name; // empty when the subject is gone
    // Until when these colours last; none when no end is known.
    std::optional<std::string> detail;
    std::string layerTitle;
    bool isForced = false;

    bool operator==(const KeyLightNowBadge&) const = default;
};

struct KeyLightLayerPresentation {
    static std::vector<KeyLightLayerRow> rows(const KeyLightExplanation& explanation,
                                              const Configuration& configuration);
    // `until`: the next moment the colours in force change, when one is known. `locale` is the
    // interface language's ("pt_BR", "en_US", "es_ES").
    static KeyLightNowBadge badge(const KeyLightExplanation& explanation, const Configuration& configuration,
                                  std::optional<Instant> until, Instant now, const Calendar& calendar,
                                  std::string_view locale);
    static std::string symbolName(KeyLightLayerKind kind, const Profile* profile);
    // The scheme's name or the profile's display name; empty when the layer names none that exists.
    static std::string subject(const KeyLightLayer& layer, const Configuration& configuration);
    static std::string text(KeyLightSkipReason reason);
    // The translated title of a layer kind.
    static std::string title(KeyLightLayerKind kind);
};

struct KeyLightNowSummary {
    // The locale's short time for a moment later today; with the abbreviated weekday otherwise.
    static std::string timeText(Instant date, Instant now, const Calendar& calendar, std::string_view locale);
};

} // namespace kestrune
