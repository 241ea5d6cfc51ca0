/*
 * Translates the application's status into a title, symbol, tone and phrase. `title` and
 * `symbolName` share one lookup so that the two stay paired, and they return untranslated source
 * text; the constructor translates when it builds the phrase.
 */
#include "VeskUI/Services/StatusPresentation.hpp"

#include "VeskRules/L10n.hpp"

namespace kestrune {

namespace {

struct SummaryLook {
    std::string_view title;
    std::string_view symbol;
};

SummaryLook lookOf(AppStatus::Summary summary) {
    switch (summary) {
    case AppStatus::Summary::active:
        return {"Ativo", "checkmark.circle.fill"};
    case AppStatus::Summary::paused:
        return {"Pausado", "pause.circle.fill"};
    case AppStatus::Summary::missingPermissions:
        return {"Faltam permissões", "exclamationmark.triangle.fill"};
    // Leaves the switch for the final return, which also answers a value outside the enumeration.
    case AppStatus::Summary::deviceMissing:
        break;
    }
    return {"Teclado desconectado", "keyboard.badge.ellipsis"};
}

} // namespace

std::string_view title(AppStatus::Summary summary) {
    return lookOf(summary).title;
}

Tone tone(AppStatus::Summary summary, const ResolvedTheme& theme) {
    switch (summary) {
    case AppStatus::Summary::active:
        return theme.status.positive;
    case AppStatus::Summary::paused:
        return theme.status.warning;
    case AppStatus::Summary::missingPermissions:
        return theme.status.danger;
    case AppStatus::Summary::deviceMissing:
        break;
    }
    return theme.text.tertiary;
}

std::string_view symbolName(AppStatus::Summary summary) {
    return lookOf(summary).symbol;
}

StatusPresentation::StatusPresentation(const AppStatus& status)
    : summary(status.summary()) {
    // The count of missing permissions decides the wording before the summary does: one is named
    // through "Falta %@", two give "Faltam 2 permissões", and none falls back to the summary's
    // title.
    const auto missing = status.missingPermissions();
    if (missing.size() == 1) {
        phrase = L10n::tr("Falta %@", L10n::tr(title(missing.front())));
    } else if (!missing.empty()) {
        phrase = L10n::tr("Faltam %d permissões", missing.size());
    } else {
        phrase = L10n::tr(title(summary));
    }
}

} // namespace kestrune
