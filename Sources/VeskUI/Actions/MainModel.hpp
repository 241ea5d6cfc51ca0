#pragma once

// What the main window keeps beside the store while it is open, slow or external to obtain: the
// installed apps, the user's Shortcuts, whether the desktop swaps Alt and Win for the configured
// keyboard, the actions chosen lately, the texts typed into key editors and not applied, and why a
// bound action cannot run. Main loop only; every
// field tells its observers of real changes alone.

#include "Platform/Session/DesktopSession.hpp"
#include "Platform/Values/Observable.hpp"
#include "VeskRules/AppReference.hpp"
#include "VeskRules/Configuration/DeviceIdentity.hpp"
#include "VeskRules/ModifierSwap.hpp"
#include "VeskRules/Routines/Routine.hpp"
#include "VeskUI/Actions/EditorDrafts.hpp"
#include "VeskUI/Actions/PathPresence.hpp"
#include "VeskUI/Actions/RecentActions.hpp"

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace kestrune {

class AppServices;

// Where the list of the user's Shortcuts stands. `unavailable`: the Shortcuts folder could not be
// read, which says nothing about which Shortcuts exist.
class ShortcutsLoad {
public:
    enum class Kind { idle, loading, loaded, unavailable };

    static ShortcutsLoad idle() { return ShortcutsLoad(Kind::idle, {}); }
    static ShortcutsLoad loading() { return ShortcutsLoad(Kind::loading, {}); }
    static ShortcutsLoad loaded(std::vector<std::string> names) {
        return ShortcutsLoad(Kind::loaded, std::move(names));
    }
    static ShortcutsLoad unavailable() { return ShortcutsLoad(Kind::unavailable, {}); }

    Kind kind() const { return kind_; }
    // The names, sorted for the user, once loaded; none in the other states.
    const std::vector<std::string>* names() const { return kind_ == Kind::loaded ? &names_ : nullptr; }

    bool operator==(const ShortcutsLoad&) const = default;

private:
    ShortcutsLoad(Kind kind, std::vector<std::string> names)
        : kind_(kind)
        , names_(std::move(names)) {}

    Kind kind_;
    std::vector<std::string> names_;
};

class MainModel {
public:
    // The services outlive the model; `paths` tells whether the files that keys open exist.
    MainModel(AppServices& services, PathPresence::Probe paths);
    MainModel(const MainModel&) = delete;
    MainModel& operator=(const MainModel&) = delete;

    Observable<std::vector<AppReference>> installedApps; // sorted by name
    Observable<bool> hasLoadedApps{false};               // never false again once true
    Observable<ShortcutsLoad> shortcuts{ShortcutsLoad::idle()};
    Observable<ModifierSwapStatus> modifierSwap{ModifierSwapStatus::unknown};
    Observable<RecentActions> recentActions;
    EditorDrafts editorDrafts;

    AppServices& services() const { return services_; }
    // Answers of the file checks behind `problem`; views that show problems redraw on its change.
    const Signal<>& pathAnswersChanged() const { return paths_.changed; }

    // The desktop the actions run on, whose gaps the problems and the action picker mark.
    std::optional<DesktopKind> desktop() const;

    // The sentence that says why the action cannot run, or none. Apps are checked once loaded,
    // Shortcuts once listed, routines when the configuration's are given, paths as last seen, the
    // desktop's gaps always.
    std::optional<std::string> problem(const Action& action,
                                       std::optional<std::span<const Routine>> routines);

    // Asks the services about the device's Alt and Win keys; without a device the answer is unknown.
    void refreshModifierSwap(const std::optional<DeviceIdentity>& device);
    // Loads the installed apps the first time; later calls do nothing once a load has finished.
    void loadInstalledAppsIfNeeded();
    // (Re)lists the Shortcuts.
    void reloadShortcuts();
    // Opens the folder the Shortcuts are listed from.
    void openShortcutsFolder();
    // Looks again at the paths of the keys shown so far.
    void recheckPaths() { paths_.recheck(); }

private:
    AppServices& services_;
    PathPresence paths_;
    std::shared_ptr<MainModel*> lifetime_;
};

} // namespace kestrune
