#pragma once

// What a design screen is built on in a test, as the snapshot tool builds it: a main loop that only
// runs ready work at the screens' fixed moment, their calendar, a theme centre and predictable ids.

#include "Platform/ManualExecutor.hpp"
#include "Platform/UuidGenerator.hpp"
#include "VeskRules/LanguageApplying.hpp"
#include "VeskUI/Design/DesktopLook.hpp"
#include "VeskUI/Design/ThemeCenter.hpp"
#include "VeskUI/Snapshots/SnapshotKeyLightClock.hpp"
#include "VeskUI/Snapshots/SnapshotScreen.hpp"

namespace kestrune::testing {

struct SnapshotTestContext {
    ManualExecutor mainLoop{{}, SnapshotTime::moment()};
    SequenceUuidGenerator ids;
    FixedDesktopLook desktop;
    DiscardingLanguageApplier languages;
    ThemeCenter theme{desktop, true, languages};
    SnapshotContext context{mainLoop, mainLoop.clock(), SnapshotTime::calendar(), theme, ids};
};

} // namespace kestrune::testing
