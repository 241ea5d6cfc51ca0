#pragma once

// What a design screen is built on in a test, as the snapshot tool builds it: a main loop that only
// runs ready work at the screens' fixed moment, their calendar, a theme centre and predictable ids;
// and a run of the tool over a list of screens.

#include "Platform/ManualExecutor.hpp"
#include "Platform/UuidGenerator.hpp"
#include "Support/TemporaryFolder.hpp"
#include "VeskRules/LanguageApplying.hpp"
#include "VeskUI/Design/DesktopLook.hpp"
#include "VeskUI/Design/SnapshotLook.hpp"
#include "VeskUI/Design/ThemeCenter.hpp"
#include "VeskUI/Snapshots/SnapshotKeyLightClock.hpp"
#include "VeskUI/Snapshots/SnapshotRequest.hpp"
#include "VeskUI/Snapshots/SnapshotScreen.hpp"
#include "VeskUI/Snapshots/SnapshotTool.hpp"

#include <QImage>
#include <gtest/gtest.h>
#include <string_view>
#include <vector>

namespace kestrune::testing {

struct SnapshotTestContext {
    ManualExecutor mainLoop{{}, SnapshotTime::moment()};
    SequenceUuidGenerator ids;
    FixedDesktopLook desktop;
    DiscardingLanguageApplier languages;
    ThemeCenter theme{desktop, true, languages};
    SnapshotContext context{mainLoop, mainLoop.clock(), SnapshotTime::calendar(), theme, ids};
};

// Renders the screens in the looks named (one, or several joined by commas) as the tool renders
// them, and checks that every image was written at twice the screen's size.
inline void expectEveryScreenRenders(const std::vector<SnapshotScreen>& screens, std::string_view looks) {
    TemporaryFolder output{"kestrune-snapshot-run"};
    const auto request = SnapshotRequest::parse(
        std::vector<std::string>{output.path().string(), "--look=" + std::string(looks)});
    ASSERT_TRUE(request);
    ASSERT_EQ(renderSnapshots(*request, screens, stdout, stderr), 0);
    for (const SnapshotLook& look : request->looks) {
        for (const SnapshotScreen& screen : screens) {
            const QImage image(
                QString::fromStdString((output / look.name / (screen.name + ".png")).string()));
            EXPECT_EQ(image.size(), screen.size * SnapshotRenderer::scale) << look.name << "/" << screen.name;
        }
    }
}

} // namespace kestrune::testing
