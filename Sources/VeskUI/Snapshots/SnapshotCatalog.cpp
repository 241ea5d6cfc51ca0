#include "VeskUI/Snapshots/SnapshotCatalog.hpp"

#include "VeskUI/Actions/ActionPickerSnapshots.hpp"
#include "VeskUI/Floating/FloatingSnapshots.hpp"
#include "VeskUI/Help/HelpSnapshots.hpp"
#include "VeskUI/KeyColors/KeyColorSnapshots.hpp"
#include "VeskUI/Keyboard/KeyboardSnapshots.hpp"
#include "VeskUI/Knob/KnobPickerSnapshots.hpp"
#include "VeskUI/Lights/KeyColorFollowSnapshots.hpp"
#include "VeskUI/Lights/KeyLightSchemeSnapshots.hpp"
#include "VeskUI/Lights/LightsSnapshots.hpp"
#include "VeskUI/Main/HeaderSnapshots.hpp"
#include "VeskUI/Main/MainSnapshots.hpp"
#include "VeskUI/Presets/PresetSnapshots.hpp"
#include "VeskUI/Profiles/ProfileSnapshots.hpp"
#include "VeskUI/Routines/RoutineSnapshots.hpp"
#include "VeskUI/Settings/ConfigImportSnapshots.hpp"
#include "VeskUI/Settings/PermissionSnapshots.hpp"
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
