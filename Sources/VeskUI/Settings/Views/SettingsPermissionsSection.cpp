/*
 * Draws one row for each permission and builds the whole card again when the application's status
 * differs from the one shown. The constructor renders once and then leaves the rest to the status
 * observer. Pressing a grant button does not change the card directly: the row follows when the
 * status reports the new state. rows_ is filled along with the card and points into it, so its
 * pointers are replaced with each rebuild.
 */
#include "VeskUI/Settings/Views/SettingsPermissionsSection.hpp"

#include "VeskRules/PermissionRequestPolicy.hpp"
#include "VeskUI/Design/Palette.hpp"
#include "VeskUI/Design/Views/Indicators.hpp"
#include "VeskUI/Design/Views/Kit.hpp"
#include "VeskUI/Design/Views/NeonSwitch.hpp"
#include "VeskUI/Design/Views/RowDivider.hpp"
#include "VeskUI/Design/Views/SectionCard.hpp"
#include "VeskUI/Design/Views/SectionRow.hpp"
#include "VeskUI/Design/Views/SwatchRow.hpp"
#include "VeskUI/Settings/SettingsTexts.hpp"
#include "VeskUI/Settings/Views/PermissionViews.hpp"
#include "VeskUI/Settings/Views/SettingsCardPieces.hpp"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace kestrune {

namespace {

constexpr double permissionsGrantButtonSize = 34;

// Anything other than accessibility gets the input monitoring text, so a further permission would
// need a case of its own here.
SettingsText permissionsRowInfo(AppPermission permission) {
    return permission == AppPermission::accessibility ? SettingsText::accessibilityInfo
                                                      : SettingsText::inputMonitoringInfo;
}

} // namespace

SettingsPermissionsSection::SettingsPermissionsSection(const Observable<AppStatus>& status,
                                                       AppServices& services, QWidget* parent)
    : SettingsCardHost(parent)
    , status_(status)
    , services_(services) {
    render();
    subscriptions_.push_back(status_.observe([this](const AppStatus&) { render(); }));
}

void SettingsPermissionsSection::render() {
    const AppStatus& status = status_.value();
    // shown_ is empty at first and equals no status, so the first call always draws.
    if (shown_ == status) {
        return;
    }
    shown_ = status;
    // The old entries point to widgets of the card about to be replaced.
    rows_.clear();
    auto* card = new SectionCard(qTranslated(rawValue(SettingsText::permissions)), std::nullopt);
    for (AppPermission permission : allCases<AppPermission>()) {
        // A divider goes before each row but the first: two permissions give one divider, with
        // none at the top or bottom.
        if (permission != allCases<AppPermission>().front()) {
            card->addRow(new RowDivider);
        }
        const PermissionStatus state = status.status(permission);
        const bool isGranted = state == PermissionStatus::granted;
        // The button and the hint start as null and are set below when the state calls for them;
        // the row is copied into rows_ only after that.
        Row row{permission, new PermissionStateBadge(state), nullptr, nullptr};
        auto* controls = new QWidget;
        auto* line = new QHBoxLayout(controls);
        line->setContentsMargins(0, 0, 0, 0);
        line->setSpacing(8);
        line->addWidget(row.badge, 0, Qt::AlignVCenter);
        if (!isGranted) {
            row.grant = new PermissionGrantButton(permission, status, services_, permissionsGrantButtonSize);
            row.grant->setFixedSize(static_cast<int>(permissionsGrantButtonSize),
                                    static_cast<int>(permissionsGrantButtonSize));
            line->addWidget(row.grant, 0, Qt::AlignVCenter);
        }
        card->addRow(new SectionRow(std::string(symbolName(permission)),
                                    isGranted ? Palette::accentBright() : Palette::warning(),
                                    qTranslated(title(permission)), std::nullopt,
                                    qTranslated(rawValue(permissionsRowInfo(permission))), controls));
        // A denied permission shows both the grant button and this hint; one that is merely not
        // granted yet shows the button alone.
        if (state == PermissionStatus::denied) {
            row.staleGrantHint = themedLabel(qTranslated(PermissionRequestPolicy::staleGrantHint),
                                             Theme::Typography::caption, &Palette::textSecondary);
            row.staleGrantHint->setWordWrap(true);
            row.staleGrantHint->setContentsMargins(58, 0, 14, 10);
            card->addRow(row.staleGrantHint);
        }
        rows_.push_back(row);
    }
    showCard(card);
}

} // namespace kestrune

#include "moc_SettingsPermissionsSection.cpp"
