/*
 * Lists the tray panel's design screens, pairing a name and a size with a builder that runs later
 * against a snapshot context. When it runs, the builder makes a preview store from its fixture,
 * then a panel view over that store's menu bar façade, and hands back both. The fixed states come
 * first in the list, followed by one screen per battery fixture.
 */
#include "VeskUI/Snapshots/MenuBarSnapshots.hpp"

#include "VeskUI/MenuBar/Views/MenuBarContentView.hpp"
#include "VeskUI/Snapshots/SecondaryFixtures.hpp"

#include <functional>

namespace kestrune {

namespace {

// Only the height varies between screens, since the width is the panel's own. `making` is moved
// into the builder because the screen outlives this call.
SnapshotScreen menuBarScreen(std::string name, int height, SecondaryFixtures::StoreMaking making) {
    return {std::move(name), QSize(MenuBarContentView::width, height),
            [making = std::move(making)](SnapshotContext& context) -> SnapshotView {
                // The view works on `*preview->menuBar` by reference, so the shared preview is
                // returned beside it to keep the façade alive.
                auto preview = std::make_shared<PreviewAppStore>(making(context));
                return {preview, std::make_unique<MenuBarContentView>(*preview->menuBar)};
            }};
}

} // namespace

std::vector<SnapshotScreen> MenuBarSnapshots::screens() {
    using Fixtures = SecondaryFixtures;
    std::vector<SnapshotScreen> screens{
        menuBarScreen("menubar-active", 246, Fixtures::sampleWith(allGoodAppStatus())),
        menuBarScreen("menubar-paused", 300, Fixtures::sampleWith(Fixtures::paused)),
        menuBarScreen("menubar-missing-permission", 440, Fixtures::sampleWith(Fixtures::bothMissing)),
        menuBarScreen("menubar-device-missing", 300, Fixtures::sampleWith(Fixtures::disconnected)),
        menuBarScreen("menubar-lights-failure", 520,
                      Fixtures::sampleWith(allGoodAppStatus(),
                                           [](AppStore& store) {
                                               store.runtime().reportLastingFailure(
                                                   Fixtures::lightingSentence(Fixtures::lastingFailure));
                                           })),
        // The English title takes a third line.
        menuBarScreen("menubar-config-problem", 320,
                      [](SnapshotContext& context) {
                          return Fixtures::withConfigurationProblem(
                              context, ConfigurationLoadProblem::Unreadable{"x"}, Fixtures::sampleBackup(),
                              allGoodAppStatus());
                      }),
    };
    // The height goes by the fixture's name: "low" gets 360 and other names get 302, so renaming
    // that fixture would quietly give its screen the smaller height.
    for (const SnapshotBattery& battery : Fixtures::batteries()) {
        screens.push_back(menuBarScreen("menubar-battery-" + std::string(battery.name),
                                        battery.name == "low" ? 360 : 302,
                                        Fixtures::sampleWithBattery(battery)));
    }
    return screens;
}

} // namespace kestrune
