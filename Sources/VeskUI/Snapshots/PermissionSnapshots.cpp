/*
 * Builds a single design screen: a grid that shows a permission's title, state badge and grant
 * button side by side, repeated for two app statuses. The statuses are fixed here and handed
 * straight to the widgets, while the preview store only supplies the services the buttons work
 * with.
 */
#include "VeskUI/Snapshots/PermissionSnapshots.hpp"

#include "VeskUI/Design/Palette.hpp"
#include "VeskUI/Design/Views/Indicators.hpp"
#include "VeskUI/Design/Views/Kit.hpp"
#include "VeskUI/Design/Views/WindowBackdrop.hpp"
#include "VeskUI/Settings/Views/PermissionViews.hpp"
#include "VeskUI/Snapshots/PreviewAppStore.hpp"

#include <QGridLayout>

namespace kestrune {

namespace {

constexpr int permissionSnapshotPadding = 16;
constexpr double permissionSnapshotButtonSize = 28;

SnapshotView permissionStatesScreen(SnapshotContext& context) {
    auto preview = std::make_shared<PreviewAppStore>(
        PreviewAppStore::make(sampleConfiguration(context.ids), context.mainLoop, context.ids));
    auto backdrop = std::make_unique<WindowBackdrop>();
    // Qt's parent ownership applies here: the backdrop owns the layout and the widgets made below
    // with it as parent, which is why they are created with plain `new`.
    auto* grid = new QGridLayout(backdrop.get());
    grid->setContentsMargins(permissionSnapshotPadding, permissionSnapshotPadding, permissionSnapshotPadding,
                             permissionSnapshotPadding);
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(10);
    // Column 0 takes the spare width, which pushes the badges and buttons to the right edge.
    grid->setColumnStretch(0, 1);
    const AppStatus statuses[] = {
        {.inputMonitoring = PermissionStatus::unknown, .accessibility = PermissionStatus::denied},
        {.inputMonitoring = PermissionStatus::denied, .accessibility = PermissionStatus::granted},
    };
    // Counts on across both statuses, so the second group lands below the first instead of on top
    // of it.
    int row = 0;
    for (const AppStatus& status : statuses) {
        for (const AppPermission permission : allCases<AppPermission>()) {
            grid->addWidget(themedLabel(qTranslated(title(permission)), Theme::Typography::body,
                                        Palette::textPrimary, backdrop.get()),
                            row, 0);
            grid->addWidget(new PermissionStateBadge(status.status(permission), backdrop.get()), row, 1);
            // The button gets the whole status, whereas the badge gets only the state of its own
            // permission.
            grid->addWidget(new PermissionGrantButton(permission, status, preview->store->services(),
                                                      permissionSnapshotButtonSize, backdrop.get()),
                            row, 2);
            ++row;
        }
    }
    // The buttons were given the preview's services, so the preview has to travel with the view.
    return {preview, std::move(backdrop)};
}

} // namespace

std::vector<SnapshotScreen> PermissionSnapshots::screens() {
    return {{"settings-permission-states", QSize(460, 196), permissionStatesScreen}};
}

} // namespace kestrune
