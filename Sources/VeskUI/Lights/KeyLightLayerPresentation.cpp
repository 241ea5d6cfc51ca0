/*
 * Turns a key-light explanation into the translated rows and the badge a screen shows. Two
 * constant tables, one of layer kinds and one of skip reasons, are read by using the enumerator as
 * an index, and a compile-time check ties their order to the enumerations. The rows and the badge
 * both go through symbolName, title and subject, so a layer has the same icon and name in either
 * place. Nothing is kept between calls: the result describes the explanation and configuration
 * passed in and has to be made again when they change.
 */
#include "VeskUI/Lights/KeyLightLayerPresentation.hpp"

#include "VeskRules/Configuration/Configuration.hpp"
#include "VeskRules/L10n.hpp"

#include <algorithm>
#include <array>

namespace kestrune {

namespace {

// The title is the Portuguese key that L10n::tr looks up at the time of use, not finished text.
// namesScheme tells subject() which of the layer's two identifiers to look up: the scheme's when
// true, the profile's when false.
struct KindRow {
    KeyLightLayerKind kind;
    const char* symbolName; // "profileDefault" of the global profile draws "globe" instead
    const char* title;
    bool namesScheme;
};

// Rows stand in the order of KeyLightLayerKind because rowOf uses the kind as an index. A kind
// added to the enumeration needs its row here at the same position.
constexpr std::array<KindRow, 5> kindRows{{
    {KeyLightLayerKind::manual, "pin.fill", "Forçado", true},
    {KeyLightLayerKind::appSchedule, "clock.badge.checkmark", "Faixa do app", true},
    {KeyLightLayerKind::appColors, "macwindow", "Cores do app", false},
    {KeyLightLayerKind::selectedSchedule, "clock", "Faixa de horário", true},
    {KeyLightLayerKind::profileDefault, "star.fill", "Cores padrão", false},
}};

// There is no range check: the kind must have a row in the table.
const KindRow& rowOf(KeyLightLayerKind kind) {
    return kindRows[static_cast<std::size_t>(kind)];
}

// The order is that of KeyLightSkipReason, as text() indexes this table directly.
constexpr std::array<std::pair<KeyLightSkipReason, const char*>, 9> reasonTexts{{
    {KeyLightSkipReason::noForce, "Nada forçado"},
    {KeyLightSkipReason::forceEnded, "O forçado terminou"},
    {KeyLightSkipReason::followAppOff, "Cores por app desligado"},
    {KeyLightSkipReason::pinnedProfile, "Perfil fixado"},
    {KeyLightSkipReason::noAppProfile, "App sem perfil"},
    {KeyLightSkipReason::scheduleOff, "Horários desligados"},
    {KeyLightSkipReason::noBands, "Perfil sem faixas"},
    {KeyLightSkipReason::noBandNow, "Sem faixa agora"},
    {KeyLightSkipReason::noOwnColors, "App sem cores"},
}};

// Both tables are indexed by the enumeration.
constexpr bool inEnumOrder() {
    // Each table gets its own loop because their lengths differ, five kinds against nine reasons.
    for (std::size_t index = 0; index < kindRows.size(); ++index) {
        if (static_cast<std::size_t>(kindRows[index].kind) != index) {
            return false;
        }
    }
    for (std::size_t index = 0; index < reasonTexts.size(); ++index) {
        if (static_cast<std::size_t>(reasonTexts[index].first) != index) {
            return false;
        }
    }
    return true;
}
// Stops the build when rows are out of order. With the "macwindow" and "clock" rows swapped, index
// 2 would hold a kind whose value is 3, and the check would return false.
static_assert(inEnumOrder());

// Null both when the layer carries no profile and when its profile is not found in the
// configuration, so callers test the result.
const Profile* profileOf(const KeyLightLayer& layer, const Configuration& configuration) {
    return layer.profileID ? configuration.profile(*layer.profileID) : nullptr;
}

} // namespace

std::string KeyLightLayerPresentation::title(KeyLightLayerKind kind) {
    return L10n::tr(rowOf(kind).title);
}

std::string KeyLightLayerPresentation::symbolName(KeyLightLayerKind kind, const Profile* profile) {
    // The null test has to come before isGlobal(), since a layer's profile may be missing; such a
    // layer keeps the star of the table.
    if (kind == KeyLightLayerKind::profileDefault && profile != nullptr && profile->isGlobal()) {
        return "globe";
    }
    return rowOf(kind).symbolName;
}

std::string KeyLightLayerPresentation::subject(const KeyLightLayer& layer,
                                               const Configuration& configuration) {
    if (!rowOf(layer.kind).namesScheme) {
        const Profile* profile = profileOf(layer, configuration);
        return profile != nullptr ? profile->displayName() : std::string();
    }
    // A layer of a scheme-naming kind may still carry no scheme, and then has an empty subject.
    if (!layer.schemeID) {
        return {};
    }
    const auto& schemes = configuration.keyLightSchemes;
    // The search goes by identifier, so a renamed scheme shows its new name and a deleted one
    // gives an empty text.
    const auto scheme = std::ranges::find(schemes, *layer.schemeID, &KeyLightScheme::id);
    return scheme != schemes.end() ? scheme->name : std::string();
}

std::string KeyLightLayerPresentation::text(KeyLightSkipReason reason) {
    return L10n::tr(reasonTexts[static_cast<std::size_t>(reason)].second);
}

std::vector<KeyLightLayerRow> KeyLightLayerPresentation::rows(const KeyLightExplanation& explanation,
                                                              const Configuration& configuration) {
    std::vector<KeyLightLayerRow> rows;
    rows.reserve(explanation.layers.size());
    for (const KeyLightLayer& layer : explanation.layers) {
        // The row starts as skipped with no detail, which is why the skipped case below sets only
        // the detail.
        KeyLightLayerRow row{std::string(layer.id()),
                             symbolName(layer.kind, profileOf(layer, configuration)),
                             title(layer.kind),
                             {},
                             KeyLightLayerState::skipped};
        switch (layer.status.kind()) {
        case KeyLightLayerStatus::Kind::active:
            row.state = KeyLightLayerState::active;
            row.detail = subject(layer, configuration);
            break;
        case KeyLightLayerStatus::Kind::covered:
            row.state = KeyLightLayerState::covered;
            row.detail = subject(layer, configuration);
            break;
        case KeyLightLayerStatus::Kind::skipped:
            // Relies on a skipped status carrying its reason; the reason is read without a check.
            row.detail = text(*layer.status.skipReason());
            break;
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

KeyLightNowBadge KeyLightLayerPresentation::badge(const KeyLightExplanation& explanation,
                                                  const Configuration& configuration,
                                                  std::optional<Instant> until, Instant now,
                                                  const Calendar& calendar, std::string_view locale) {
    const KeyLightLayer& active = explanation.active;
    const bool isForced = active.kind == KeyLightLayerKind::manual;
    std::optional<std::string> detail;
    if (until) {
        // A known end wins over the forced wording: a forced scheme that ends at 18:00 reads "até
        // 18:00", and only one without an end reads "até você soltar". Without either, the detail
        // stays empty.
        detail = L10n::tr("até %@", KeyLightNowSummary::timeText(*until, now, calendar, locale));
    } else if (isForced) {
        detail = L10n::tr("até você soltar");
    }
    return {symbolName(active.kind, profileOf(active, configuration)), subject(active, configuration),
            std::move(detail), title(active.kind), isForced};
}

// The calendar decides what counts as the same day, not the distance in hours: at 22:00, a change
// at 06:00 the next morning gets its weekday although it is eight hours away.
std::string KeyLightNowSummary::timeText(Instant date, Instant now, const Calendar& calendar,
                                         std::string_view locale) {
    // Hour and minute as the locale writes them, with the day period only where the locale uses a
    // 12-hour clock; another day adds the abbreviated weekday, never words like "tomorrow".
    return calendar.formatted(date, calendar.isSameDay(date, now) ? "jm" : "Ejm", locale);
}

} // namespace kestrune
