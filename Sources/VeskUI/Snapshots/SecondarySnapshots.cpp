/*
 * Joins the lists of six surfaces, in the order written, and marks each screen as shown in the key
 * window.
 */
#include "VeskUI/Snapshots/SecondarySnapshots.hpp"

#include "VeskUI/Snapshots/FloatingSnapshots.hpp"
#include "VeskUI/Snapshots/HelpSnapshots.hpp"
#include "VeskUI/Snapshots/MenuBarSnapshots.hpp"
#include "VeskUI/Snapshots/OnboardingSnapshots.hpp"
#include "VeskUI/Snapshots/SettingsSnapshots.hpp"

#include <algorithm>
#include <iterator>

namespace kestrune {

std::vector<SnapshotScreen> SecondarySnapshots::screens() {
    std::vector<SnapshotScreen> all;
    for (auto&& surface :
         {OnboardingSnapshots::screens, SettingsSnapshots::screens, HelpSnapshots::screens,
          MenuBarSnapshots::screens, FloatingSnapshots::headsUpScreens, FloatingSnapshots::keyGuideScreens}) {
        std::ranges::move(surface(), std::back_inserter(all));
    }
    // Done once over the joined list, so whatever a surface set for this flag is overwritten.
    for (SnapshotScreen& screen : all) {
        screen.inKeyWindow = true;
    }
    return all;
}

} // namespace kestrune
