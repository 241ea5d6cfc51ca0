#pragma once

// What the screens of per-app key colours and of colour schemes are built on: a store whose
// keyboard lighting reads as the sample, with the design app in front and the per-app colour
// follower seeded in one state, and the main window over it on the keyboard's lights.

#include "VeskRules/Configuration/Configuration.hpp"
#include "VeskRuntime/KeyLights/KeyColorFollowState.hpp"
#include "VeskUI/Snapshots/SnapshotScreen.hpp"

#include <functional>
#include <memory>
#include <string_view>

namespace kestrune {

class AppStore;
struct PreviewAppStore;

struct KeyColorWindowSnapshots {
    using ConfigurationMaking = std::function<Configuration(UuidGenerator&)>;
    using Steps = std::function<void(AppStore&)>;

    static std::shared_ptr<PreviewAppStore> store(SnapshotContext& context,
                                                  const ConfigurationMaking& configuration,
                                                  const KeyColorFollowState& state);
    // The follower shows its state's sentence in the drawn language. The screen's own steps run on
    // the store before the window is made.
    static SnapshotScreen::Builder window(ConfigurationMaking configuration, KeyColorFollowState state,
                                          Steps steps = {});
    // The menu bar's content over such a store.
    static SnapshotScreen::Builder menu(ConfigurationMaking configuration, KeyColorFollowState state,
                                        Steps steps = {});
};

} // namespace kestrune
