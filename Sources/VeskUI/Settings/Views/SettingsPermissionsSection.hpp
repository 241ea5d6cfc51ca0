#pragma once

// The permissions card of the settings: Accessibility and then Input Monitoring, each with its
// state, a button that asks for it while it is missing, and the hint for a grant the system no
// longer honours while it is denied. It follows the running application's status.

#include "Platform/Values/Observable.hpp"
#include "VeskUI/Settings/PermissionPresentation.hpp"
#include "VeskUI/Settings/Views/SettingsCardPieces.hpp"

#include <QWidget>
#include <vector>

class QLabel;

namespace kestrune {

class AppServices;
class PermissionGrantButton;
class PermissionStateBadge;

class SettingsPermissionsSection final : public SettingsCardHost {
    Q_OBJECT

public:
    // What one permission's row shows now.
    struct Row {
        AppPermission permission;
        PermissionStateBadge* badge;
        // None once granted.
        PermissionGrantButton* grant;
        // Only while denied.
        QLabel* staleGrantHint;
    };

    // A grant is asked for through `services`.
    SettingsPermissionsSection(const Observable<AppStatus>& status, AppServices& services,
                               QWidget* parent = nullptr);
    // In permission order.
    const std::vector<Row>& rows() const { return rows_; }

private:
    void render();

    const Observable<AppStatus>& status_;
    AppServices& services_;
    std::optional<AppStatus> shown_;
    std::vector<Row> rows_;
};

} // namespace kestrune
