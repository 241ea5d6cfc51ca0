#pragma once

// The design screens of the keyboard's lighting on the main window: the lights panel in each state
// of the keyboard's lighting and of the draft's effect, previews of a hovered effect, moving effects
// frozen at chosen moments, the keyboard drawing that follows the keyboard's own lights, the built-in
// themes, and the state of writing painted key colours. Every lights screen freezes the simulated
// lights at one moment, so two renders draw the same frame.

#include "VeskRules/KeyControl.hpp"
#include "VeskUI/Snapshots/SnapshotScreen.hpp"

#include <span>
#include <string>
#include <vector>

namespace kestrune {

class AppStore;

struct LightsSnapshots {
    static std::vector<SnapshotScreen> screens();

    // Clicks the R38's drawn keys as a user extending the selection would: first the keys of the
    // controls, then the passive keys showing the legends, each in its order. Controls and legends
    // the layout lacks are skipped.
    static void select(std::span<const KeyControl> controls, std::span<const std::string> legends,
                       AppStore& store);
};

// "main-luzes-temas", "-minimo" and "-ativo"; the custom tab, "main-luzes-meu-estilo" and "-minimo"
// (with two saved styles); and "main-luzes-importar", the sheet showing a style file.
struct LightThemeSnapshots {
    static std::vector<SnapshotScreen> screens();
};

// "main-cores-aplicar-*": the custom tab with F5 picked and the key colours pending, written,
// failed, absent, with the other keys off, and at the minimum size.
struct LightsWriteSnapshots {
    static std::vector<SnapshotScreen> screens();
};

// Three effects, each at three moments: "main-luzes-movimento-<motion>-<moment in ms>ms".
struct SimulationMotionSnapshots {
    static std::vector<SnapshotScreen> screens();
};

} // namespace kestrune
