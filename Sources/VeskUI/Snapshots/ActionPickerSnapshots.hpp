#pragma once

#include "VeskUI/Actions/MainModel.hpp"
#include "VeskUI/Snapshots/PreviewAppStore.hpp"
#include "VeskUI/Snapshots/SnapshotScreen.hpp"

#include <memory>
#include <vector>

namespace kestrune {

// The action picker of F5 in its characteristic states (long categories folded and unfolded, four
// searches, the row of recent actions), the questions asked before two dangerous system commands,
// and the main window with a window command on F5.
struct ActionPickerSnapshots {
    // What a picker screen's view draws from: its store, and the window's model that holds the
    // recent actions.
    struct PickerModel {
        PreviewAppStore preview;
        std::unique_ptr<MainModel> model;
    };

    static std::vector<SnapshotScreen> screens();
};

} // namespace kestrune
