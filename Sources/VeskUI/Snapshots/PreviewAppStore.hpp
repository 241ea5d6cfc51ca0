#pragma once

// How a design screen or a view test makes its application store: over in-memory services (new
// ones unless given), with nothing of the knob's modes remembered and the file manager in front.

#include "Platform/Time/Clock.hpp"
#include "VeskRuntime/AppRuntime.hpp"
#include "VeskUI/MenuBar/MenuBarStore.hpp"
#include "VeskUI/Snapshots/PreviewServices.hpp"
#include "VeskUI/Snapshots/SnapshotKeyLightClock.hpp"
#include "VeskUI/Store/AppStore.hpp"

#include <memory>

namespace kestrune {

class Executor;
class UuidGenerator;

// The store, the tray panel's façade, the running application they show and the services they work
// on; the façade goes first, then the store.
struct PreviewAppStore {
    std::shared_ptr<PreviewServices> services;
    std::unique_ptr<AppRuntime> runtime;
    // The fixed time of the design screens.
    std::unique_ptr<ManualClock> clock;
    std::unique_ptr<SnapshotKeyLightClock> keyClock;
    std::unique_ptr<AppStore> store;
    std::unique_ptr<MenuBarStore> menuBar;

    // `ids` must outlive the store; so must `mainLoop`, on which the new services complete.
    static PreviewAppStore make(Configuration configuration, Executor& mainLoop, UuidGenerator& ids,
                                AppStatus status = allGoodAppStatus(),
                                std::shared_ptr<PreviewServices> services = nullptr);
};

} // namespace kestrune
