#pragma once

// What a design screen is built on in a test, as the snapshot tool builds it: a main loop that only
// runs ready work at the screens' fixed moment, their calendar, a theme centre and predictable ids;
// a test that builds screens on it; and a run of the tool over a list of screens.

#include "Platform/Executors/ManualExecutor.hpp"
#include "Platform/Values/UuidGenerator.hpp"
#include "VeskRules/LanguageApplying.hpp"
#include "VeskUI/Design/DesktopLook.hpp"
#include "VeskUI/Design/Spring.hpp"
#include "VeskUI/Design/ThemeCenter.hpp"
#include "VeskUI/Snapshots/PreviewAppStore.hpp"
#include "VeskUI/Snapshots/SnapshotKeyLightClock.hpp"
#include "VeskUI/Snapshots/SnapshotLook.hpp"
#include "VeskUI/Snapshots/SnapshotRequest.hpp"
#include "VeskUI/Snapshots/SnapshotScreen.hpp"
#include "VeskUI/Snapshots/SnapshotTool.hpp"
#include "VeskUI/Store/UIStrings.hpp"

#include <QCoreApplication>
#include <QImage>
#include <QWidget>
#include <algorithm>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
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

// The screen of that name; naming one the list lacks fails the test there.
inline const SnapshotScreen& screenCalled(const std::vector<SnapshotScreen>& screens, std::string_view name) {
    const auto found = std::ranges::find(screens, name, &SnapshotScreen::name);
    if (found == screens.end()) {
        throw std::runtime_error("no screen " + std::string(name));
    }
    return *found;
}

// The screens' names, and their names with their sizes, in the list's order.
inline std::vector<std::string> screenNames(const std::vector<SnapshotScreen>& screens) {
    std::vector<std::string> names;
    for (const SnapshotScreen& screen : screens) {
        names.push_back(screen.name);
    }
    return names;
}
inline std::vector<std::pair<std::string, QSize>>
screenNamesAndSizes(const std::vector<SnapshotScreen>& screens) {
    std::vector<std::pair<std::string, QSize>> listed;
    for (const SnapshotScreen& screen : screens) {
        listed.emplace_back(screen.name, screen.size);
    }
    return listed;
}

// The store a screen's window draws from, and the services it works on.
inline AppStore& storeOf(const SnapshotView& view) {
    return *std::static_pointer_cast<PreviewAppStore>(view.model)->store;
}
inline PreviewServices& servicesOf(const SnapshotView& view) {
    return *std::static_pointer_cast<PreviewAppStore>(view.model)->services;
}

// The first widget of the type inside another. `findChild` knows only the types that declare their
// own meta-object, and a view without one would match any widget there.
template <typename Widget> Widget* inside(const QWidget& widget) {
    for (QWidget* child : widget.findChildren<QWidget*>()) {
        if (auto* found = dynamic_cast<Widget*>(child)) {
            return found;
        }
    }
    return nullptr;
}

// A test of design screens, with the interface's texts registered and animations instant as in the
// tool; every screen it builds is kept until it ends.
class SnapshotScreensTest : public ::testing::Test {
protected:
    void SetUp() override {
        UIStrings::bootstrap();
        Animations::setInstant(true);
    }
    void TearDown() override { Animations::setInstant(false); }

    // Built, once the work it starts has run, but never rendered.
    SnapshotView& built(const std::vector<SnapshotScreen>& screens, std::string_view name) {
        views.push_back(screenCalled(screens, name).build(context));
        mainLoop.runUntilIdle();
        return views.back();
    }
    AppStore& builtStore(const std::vector<SnapshotScreen>& screens, std::string_view name) {
        return storeOf(built(screens, name));
    }
    // Built and shown at the screen's size, laid out; the widget is the screen's own or one inside it.
    template <typename Widget>
    Widget& shown(const std::vector<SnapshotScreen>& screens, std::string_view name) {
        QWidget& widget = *built(screens, name).widget;
        widget.resize(screenCalled(screens, name).size);
        widget.show();
        mainLoop.runUntilIdle();
        QCoreApplication::sendPostedEvents();
        auto* found = dynamic_cast<Widget*>(&widget);
        found = found ? found : inside<Widget>(widget);
        if (found == nullptr) {
            throw std::runtime_error("nothing to find in " + std::string(name));
        }
        return *found;
    }

    SnapshotTestContext building;
    ManualExecutor& mainLoop = building.mainLoop;
    SnapshotContext& context = building.context;
    std::vector<SnapshotView> views;
};

// Renders the screens in the looks named (one, or several joined by commas) as the tool renders
// them, and checks that every image comes out at twice the screen's size. In memory: the tool's
// writing of the files has tests of its own (SnapshotToolTests), and encoding and reading back some
// hundred images took most of these tests' time.
inline void expectEveryScreenRenders(const std::vector<SnapshotScreen>& screens, std::string_view looks) {
    const auto request = SnapshotRequest::parse(std::vector<std::string>{"--look=" + std::string(looks)});
    ASSERT_TRUE(request);
    SnapshotRenderer renderer;
    for (const SnapshotScreen& screen : screens) {
        for (const SnapshotLook& look : request->looks) {
            EXPECT_EQ(renderer.render(screen, look).size(), screen.size * SnapshotRenderer::scale)
                << look.name << "/" << screen.name;
        }
    }
}

} // namespace kestrune::testing
