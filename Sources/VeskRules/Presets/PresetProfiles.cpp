/*
 * Converts presets to profiles and back, copying keys, key colours, knob and look field by field.
 * Identifiers exist on the profile side alone: the generator supplies them for the profile and for
 * each knob mode, and the way back drops them. Going to a preset also filters the keys, bounds the
 * apps and ends by normalising the document.
 */
#include "VeskRules/Presets/PresetProfiles.hpp"

#include "Platform/Text/Text.hpp"
#include "Platform/Values/UuidGenerator.hpp"
#include "VeskRules/Presets/PresetLimits.hpp"

namespace kestrune {

namespace {

// Text of nothing but white space counts as absent, so a name of three spaces gives no custom name
// instead of an empty one.
std::optional<std::string> nonEmptyTrimmed(std::string_view text) {
    std::string trimmed = text::trimmed(text);
    return trimmed.empty() ? std::nullopt : std::optional<std::string>(std::move(trimmed));
}

} // namespace

KnobRotation PresetProfiles::makeRotation(const PresetKnob& knob, UuidGenerator& ids) {
    std::vector<KnobMode> modes;
    for (const PresetKnobMode& mode : knob.modes) {
        modes.push_back({ids.next(), mode.function, mode.sensitivity, mode.accelerates});
    }
    // The empty check also protects front() below. A knob with three modes that does not cycle
    // keeps the first; the other two are dropped, though identifiers were already drawn for them.
    if (knob.cycles || modes.empty()) {
        return KnobRotation::cycle(std::move(modes));
    }
    return KnobRotation::fixed(std::move(modes.front()));
}

Profile PresetProfiles::makeProfile(const PresetDocument& document, ProfileKind kind, std::string_view name,
                                    UuidGenerator& ids) {
    Profile profile;
    // Drawn before the knob's mode identifiers, so a generator with a fixed sequence gives its
    // first value to the profile.
    profile.id = ids.next();
    profile.kind = std::move(kind);
    profile.keys = document.keys;
    if (document.knob) {
        profile.knobRotation = makeRotation(*document.knob, ids);
    }
    profile.customName = nonEmptyTrimmed(name);
    profile.emoji = nonEmptyTrimmed(document.emoji);
    // A default look is left out, so the profile's style stays unset instead of holding a copy of
    // the defaults.
    const ProfileStyle style{document.accent, document.typeDesign};
    if (!style.isDefault()) {
        profile.style = style;
    }
    profile.keyColors = document.keyColors;
    return profile;
}

PresetFromProfile PresetProfiles::from(const Profile& profile, std::string id, std::string name,
                                       std::string emoji, PresetCategory category, std::string description,
                                       std::optional<std::string> author) {
    PresetFromProfile result;
    // A reference into the result, so everything written through it, the final normalised value
    // included, is what the caller receives.
    PresetDocument& document = result.document;
    for (const auto& [control, action] : profile.keys) { // in control order
        // These controls go to leftOut and get no key in the preset, so a control is in one of the
        // two places, never both.
        if (action.kind() == ActionKind::openPath || action.kind() == ActionKind::runRoutine) {
            result.leftOut.push_back(control);
        } else {
            document.keys.emplace(control, action);
        }
    }
    // A profile bound to one app gives an app preset with exactly that app; any other becomes a
    // situation preset with a list that may be empty.
    if (const AppReference* app = profile.app()) {
        document.scope = PresetScope::app;
        document.apps = {*app};
    } else {
        document.scope = PresetScope::situation;
        const auto apps = profile.apps();
        // The smaller of the two counts keeps the end inside the list: 11 apps give the first 8,
        // and 3 apps give all 3.
        document.apps.assign(apps.begin(), apps.begin() + static_cast<std::ptrdiff_t>(
                                                              std::min(apps.size(), PresetLimits::maxApps)));
    }
    if (profile.knobRotation) {
        PresetKnob knob{.cycles = profile.knobRotation->cycles(), .modes = {}};
        for (const KnobMode& mode : profile.knobRotation->modes()) {
            knob.modes.push_back({mode.function, mode.sensitivity, mode.accelerates});
        }
        document.knob = std::move(knob);
    }
    document.keyColors = profile.keyColors;
    // Without a style the document keeps its initial accent and type design, the counterpart of
    // makeProfile leaving out a default look.
    if (profile.style) {
        document.accent = profile.style->accent;
        document.typeDesign = profile.style->typeDesign;
    }
    document.id = std::move(id);
    document.name = std::move(name);
    document.emoji = std::move(emoji);
    document.category = category;
    document.description = std::move(description);
    document.author = std::move(author);
    document.sourceLanguage = std::string(PresetDocument::defaultSourceLanguage);
    // Runs last, since a field set after it would reach the caller unnormalised.
    document = document.normalized();
    return result;
}

} // namespace kestrune
