#pragma once

// The design screens of the main window as a whole: each kind of key and knob selected, app
// profiles and where a key's function comes from, the status states, failures, a broken action,
// the settings area, onboarding, the app picker and the profile editor, the named profiles, the
// battery readings and the configuration problems, at the window's normal and minimum sizes.

#include "VeskRules/Configuration/Configuration.hpp"
#include "VeskRuntime/AppStatus.hpp"
#include "VeskUI/Snapshots/SnapshotScreen.hpp"

#include <functional>
#include <vector>

namespace kestrune {

class AppStore;

struct MainSnapshots {
    static constexpr QSize windowSize{1120, 860};
    static constexpr QSize minimumWindowSize{1040, 700};

    static std::vector<SnapshotScreen> screens();

    // The whole window over a store of its own: the sample configuration as `edit` changes it, the
    // status, then the store's settings, on the keyboard's functions view unless they say otherwise.
    using ConfigurationEdit = std::function<Configuration(const Configuration& sample, UuidGenerator& ids)>;
    using StoreSetting = std::function<void(AppStore&)>;
    static SnapshotScreen::Builder window(AppStatus status, ConfigurationEdit edit, StoreSetting setting);

    // Selects the profile that applies to Inkscape and puts Inkscape in front; changes nothing when no
    // profile applies to it.
    static void selectInkscape(AppStore& store);
    // The profile editor over the configuration, on the profile that applies to Inkscape, else on the
    // all-apps profile.
    static SnapshotView profileEditor(SnapshotContext& context, Configuration configuration,
                                      bool isConfirmingRemoval);
};

} // namespace kestrune
