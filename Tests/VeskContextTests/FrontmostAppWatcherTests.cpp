/*
 * Tests how the app in front is remembered while the application's own windows come and go.
 * FrontmostResolver::resolve is the rule: from the previous app and an activation it gives the app
 * to keep. FrontmostAppWatcher applies that outcome to a stream of activations and reports only
 * real changes. The fixture shares a fake source with the watcher, so a test starts the watcher
 * and then calls activate to play the desktop.
 */
#include "VeskContext/FrontmostAppWatcher.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace kestrune {
namespace {

using ::testing::ElementsAre;

constexpr std::int32_t ownPid = 100;
const ProcessIdentity own{ownPid, std::string("dev.kestrune.Kestrune")};

// Leaves the last field of ActivatedApp at its default. The cases for a window of no app set it to
// true and so build the struct in full.
ActivatedApp app(std::int32_t pid, std::optional<std::string> bundleID,
                 std::optional<std::string> name = {}) {
    return {pid, std::move(bundleID), std::move(name)};
}

TEST(FrontmostResolver, KeepsThePreviousAppUnlessAnotherAppIsActivated) {
    const std::optional<AppReference> previous = AppReference{"code", "Code"};
    struct Case {
        std::optional<ActivatedApp> activated;
        ProcessIdentity own;
        std::optional<AppReference> expected;
    };
    // The own pid is checked ahead of everything, even the mark for a window of no app, so our own
    // windows never clear the previous app. An empty ID counts as a missing one and changes
    // nothing. An empty or missing name is replaced by the ID, as in "firefox" for the app with
    // that ID.
    const Case cases[] = {
        {std::nullopt, own, previous},
        {app(ownPid, "firefox", "Firefox"), own, previous},           // our own pid, whatever it says
        {app(7, "dev.kestrune.Kestrune", "Kestrune"), own, previous}, // our own ID
        {app(7, std::nullopt, "Nameless"), own, previous},
        {app(7, "", "Empty"), own, previous},
        // A window of no app (an X11 window without a class): none is in front.
        {ActivatedApp{7, std::nullopt, std::nullopt, true}, own, std::nullopt},
        {ActivatedApp{ownPid, std::nullopt, std::nullopt, true}, own, previous},
        {app(7, "firefox", "Firefox"), own, AppReference{"firefox", "Firefox"}},
        {app(7, "firefox", ""), own, AppReference{"firefox", "firefox"}},
        {app(7, "firefox", std::nullopt), own, AppReference{"firefox", "firefox"}},
        // Without an own ID only the pid keeps the application out.
        {app(7, "dev.kestrune.Kestrune", "K"), ProcessIdentity{ownPid, std::nullopt},
         AppReference{"dev.kestrune.Kestrune", "K"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FrontmostResolver::resolve(previous, c.activated, c.own), c.expected);
    }
}

// Holds one observer at a time and calls it directly from activate, so a test can check the result
// on the next line without waiting.
class FakeActivations final : public AppActivations {
public:
    std::optional<ActivatedApp> front;
    Observer observer;
    int observeCalls = 0;

    std::optional<ActivatedApp> frontmost() override { return front; }
    void observe(Observer value) override {
        ++observeCalls;
        observer = std::move(value);
    }
    void stopObserving() override { observer = nullptr; }

    // Sets front before calling the observer, so that frontmost() already agrees if it is asked
    // during the call. Once observing has stopped, only front changes.
    void activate(std::optional<ActivatedApp> activated) {
        front = activated;
        if (observer) {
            observer(activated);
        }
    }
};

// The source is declared before the watcher because members are initialised in that order and the
// watcher is built from it.
struct WatcherFixture : ::testing::Test {
    std::shared_ptr<FakeActivations> activations = std::make_shared<FakeActivations>();
    FrontmostAppWatcher watcher{activations, own};
    std::vector<std::optional<AppReference>> changes;

    // The callback is set before any test calls start, since starting can itself report the app in
    // front.
    void SetUp() override {
        watcher.setOnChange([this](const std::optional<AppReference>& app) { changes.push_back(app); });
    }
};

TEST_F(WatcherFixture, StartingWhileTheApplicationIsFrontmostReportsNothing) {
    activations->front = app(ownPid, "dev.kestrune.Kestrune", "Kestrune");
    watcher.start();
    // Our own window keeps the previous app, and at the start there is none, so there is no change
    // to report.
    EXPECT_EQ(watcher.current(), std::nullopt);
    EXPECT_TRUE(changes.empty());

    activations->activate(app(7, "code", "Code"));
    EXPECT_THAT(changes, ElementsAre(AppReference{"code", "Code"}));
}

TEST_F(WatcherFixture, StartingReportsTheFrontmostAppAtOnceAndOnlyOnce) {
    activations->front = app(7, "code", "Code");
    watcher.start();
    EXPECT_EQ(watcher.current(), (AppReference{"code", "Code"}));
    // A second start must neither subscribe again nor repeat the report.
    watcher.start();
    EXPECT_EQ(activations->observeCalls, 1);
    EXPECT_EQ(changes.size(), 1u);
}

TEST_F(WatcherFixture, ReportsChangesOnlyAndKeepsTheLastAppAcrossStop) {
    watcher.start();
    // Five activations give two reports. The repeated one equals the current app, our own window
    // and the empty activation keep it, and the last differs in its name alone, which is enough to
    // count as a change.
    activations->activate(app(7, "code", "Code"));
    activations->activate(app(7, "code", "Code"));
    activations->activate(app(ownPid, "anything", "Our window"));
    activations->activate(std::nullopt);
    activations->activate(app(7, "code", "Code — renamed"));
    EXPECT_THAT(changes, ElementsAre(AppReference{"code", "Code"}, AppReference{"code", "Code — renamed"}));

    watcher.stop();
    activations->activate(app(8, "firefox", "Firefox"));
    EXPECT_EQ(changes.size(), 2u);
    EXPECT_EQ(watcher.current(), (AppReference{"code", "Code — renamed"}));
}

TEST(FrontmostAppWatcher, ReportsThatArriveAfterItIsGoneDoNothing) {
    auto activations = std::make_shared<FakeActivations>();
    auto watcher = std::make_unique<FrontmostAppWatcher>(activations, own);
    watcher->start();
    // A copy of the observer stays callable after the watcher has gone, like a report already on
    // its way when it was destroyed.
    AppActivations::Observer kept = activations->observer;
    watcher.reset();
    kept(app(7, "code", "Code")); // must not touch the destroyed watcher
    SUCCEED();
}

} // namespace
} // namespace kestrune
