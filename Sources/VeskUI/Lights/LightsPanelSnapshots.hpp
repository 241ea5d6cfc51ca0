#pragma once

// The design screens of the lights panel on the main window: the effects tab in each state of the
// keyboard's lighting and of the draft's effect, the per-key effect, previews of a hovered effect
// and moving effects; the built-in themes tab; and the state of writing painted key colours.

#include "VeskUI/Snapshots/SnapshotScreen.hpp"

#include <vector>

namespace kestrune {

struct LightsPanelSnapshots {
    static std::vector<SnapshotScreen> screens();
};

// "main-luzes-temas", "-minimo" and "-ativo".
struct LightThemeSnapshots {
    static std::vector<SnapshotScreen> screens();
};

// "main-cores-aplicar-*": the custom tab with F5 picked and the key colours pending, written,
// failed, absent, with the other keys off, and at the minimum size.
struct LightsWriteSnapshots {
    static std::vector<SnapshotScreen> screens();
};

} // namespace kestrune
