#include "VeskUI/Snapshots/SnapshotCatalog.hpp"

#include "VeskUI/Snapshots/ActionPickerSnapshots.hpp"
#include "VeskUI/Snapshots/ConfigImportSnapshots.hpp"
#include "VeskUI/Snapshots/FloatingSnapshots.hpp"
#include "VeskUI/Snapshots/HeaderSnapshots.hpp"
#include "VeskUI/Snapshots/HelpSnapshots.hpp"
#include "VeskUI/Snapshots/KeyColorFollowSnapshots.hpp"
#include "VeskUI/Snapshots/KeyColorSnapshots.hpp"
#include "VeskUI/Snapshots/KeyLightSchemeSnapshots.hpp"
#include "VeskUI/Snapshots/KeyboardSnapshots.hpp"
#include "VeskUI/Snapshots/KnobPickerSnapshots.hpp"
#include "VeskUI/Snapshots/LightsSnapshots.hpp"
#include "VeskUI/Snapshots/MainSnapshots.hpp"
#include "VeskUI/Snapshots/PermissionSnapshots.hpp"
#include "VeskUI/Snapshots/PresetSnapshots.hpp"
#include "VeskUI/Snapshots/ProfileSnapshots.hpp"
#include "VeskUI/Snapshots/RoutineSnapshots.hpp"
#include "VeskUI/Snapshots/SecondarySnapshots.hpp"

namespace kestrune {
// The catalogues follow one another in this order, each taking its place here once its views
// exist: the main window (named profiles included), the action picker, the header, the secondary
// windows (settings, onboarding, help, menus) with the drawn keyboard's and the profile marks'
// own screens after them, lights, light styles, key colours, per-app colours,
// colour schemes, dictation, routines, the knob picker, presets, then the configuration import
// review ("presets-config-import-review", 640 × 880) and last the lighting motion screens.
std::vector<SnapshotScreen> SnapshotCatalog::screens() {
    std::vector<SnapshotScreen> all;
    for (auto&& catalogue : {MainSnapshots::screens,
                             ActionPickerSnapshots::screens,
                             HeaderSnapshots::screens,
                             SecondarySnapshots::screens,
                             HelpSnapshots::aboutScreens,
                             PermissionSnapshots::screens,
                             KeyboardSnapshots::screens,
                             ProfileSnapshots::screens,
                             LightsSnapshots::screens,
                             LightThemeSnapshots::screens,
                             KeyColorSnapshots::screens,
                             LightsWriteSnapshots::screens,
                             KeyColorFollowSnapshots::screens,
                             KeyLightSchemeSnapshots::screens,
                             DictationSnapshots::screens,
                             RoutineSnapshots::screens,
                             RoutineSnapshots::stepScreens,
                             KnobPickerSnapshots::screens,
                             PresetSnapshots::screens,
                             ConfigImportSnapshots::screens,
                             SimulationMotionSnapshots::screens}) {
        std::ranges::move(catalogue(), std::back_inserter(all));
    }
    return all;
}

} // namespace kestrune
