#pragma once

// The design screens of the main window as a whole.

#include "VeskRules/Configuration/Configuration.hpp"
#include "VeskUI/Design/AppStatus.hpp"
#include "VeskUI/Snapshots/SnapshotScreen.hpp"

#include <functional>
#include <vector>

namespace kestrune {

class AppStore;

struct MainSnapshots {
    static std::vector<SnapshotScreen> screens();

    // The whole window over a store of its own: the sample configuration as `edit` changes it, the
    // status, then the store's settings, on the keyboard's functions view unless they say otherwise.
    using ConfigurationEdit = std::function<Configuration(const Configuration& sample, UuidGenerator& ids)>;
    using StoreSetting = std::function<void(AppStore&)>;
    static SnapshotScreen::Builder window(AppStatus status, ConfigurationEdit edit, StoreSetting setting);
};

} // namespace kestrune
