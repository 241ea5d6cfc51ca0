/*
 * Works out what a permission's grant button and state badge show. The button's title depends on
 * whether the status names a prerequisite, while the badge takes its text and symbol from one
 * table row per state and its colour from a separate function.
 */
#include "VeskUI/Settings/PermissionPresentation.hpp"

#include "VeskRules/L10n.hpp"
#include "VeskUI/Design/Palette.hpp"

namespace kestrune {

namespace {

struct PermissionBadgeRow {
    PermissionStatus status;
    std::string_view text;
    std::string_view symbolName;
};

constexpr PermissionBadgeRow permissionBadgeRows[] = {
    {PermissionStatus::granted, "Concedida", "checkmark.circle.fill"},
    {PermissionStatus::denied, "Não concedida", "exclamationmark.circle.fill"},
    {PermissionStatus::unknown, "Pendente", "circle.dashed"},
};

const PermissionBadgeRow& permissionBadgeRow(PermissionStatus status) {
    for (const PermissionBadgeRow& row : permissionBadgeRows) {
        if (row.status == status) {
            return row;
        }
    }
    // The fallback is the pending row, found by position, so that row must stay third.
    return permissionBadgeRows[2];
}

} // namespace

// Pressing the button asks for the permission itself: the password prompt that installs the device
// rule for input monitoring; nothing opens a settings window on this desktop.
PermissionGrantPresentation::PermissionGrantPresentation(AppPermission permission, const AppStatus& status) {
    if (const auto first = status.prerequisite(permission)) {
        // The qualified name is needed because the member title hides the free function inside
        // this constructor.
        title = L10n::tr("Conceda primeiro a %@", L10n::tr(kestrune::title(*first)));
        isEnabled = false;
    } else {
        title = L10n::tr("Permitir: %@", L10n::tr(kestrune::title(permission)));
    }
}

// Denied and unknown share the warning colour; only the badge's text and symbol tell them apart.
Tone tint(PermissionStatus status) {
    return status == PermissionStatus::granted ? Palette::positive() : Palette::warning();
}

PermissionBadgePresentation::PermissionBadgePresentation(PermissionStatus status)
    : status(status)
    , text(L10n::tr(permissionBadgeRow(status).text))
    , symbolName(permissionBadgeRow(status).symbolName) {}

} // namespace kestrune
