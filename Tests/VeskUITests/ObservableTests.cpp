// A Qt header first, as in the views: its `emit` keyword must leave the signal alone.
// clang-format off
#include <QObject>
#include "Platform/Values/Observable.hpp"
// clang-format on

#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kestrune {
namespace {

TEST(ObservableTest, SetSpeaksOnlyOnRealChangeAndAssignOnEveryAssignment) {
    // set and modify report whether the value changed and stay silent when it did not, so only 2
    // and 3 are heard from them; assign(3) repeats the held 3 and is heard all the same.
    Observable<int> value(1);
    std::vector<int> heard;
    const auto subscription = value.observe([&](const int& now) { heard.push_back(now); });

    EXPECT_FALSE(value.set(1));
    EXPECT_TRUE(value.set(2));
    EXPECT_FALSE(value.modify([](int& held) { held = 2; }));
    EXPECT_TRUE(value.modify([](int& held) { held += 1; }));
    value.assign(3);

    EXPECT_EQ(heard, (std::vector<int>{2, 3, 3}));
    EXPECT_EQ(value.value(), 3);
}

TEST(ObservableTest, ObserversHearUntilTheirTokenEnds) {
    Observable<std::string> value;
    int first = 0;
    int second = 0;
    auto kept = value.observe([&](const std::string&) { ++first; });
    {
        const auto scoped = value.observe([&](const std::string&) { ++second; });
        value.set("a");
    }
    value.set("b");
    Subscription moved = std::move(kept);
    EXPECT_FALSE(kept.isActive()); // NOLINT(bugprone-use-after-move): what a move leaves behind
    // The moved token carries the registration on, so the first observer hears "a", "b" and "c",
    // and misses "d" after the cancel.
    value.set("c");
    moved.cancel();
    value.set("d");

    EXPECT_EQ(first, 3);
    EXPECT_EQ(second, 1);
    EXPECT_FALSE(moved.isActive());
}

TEST(ObservableTest, ObserversMayChangeTheListWhileTheyAreCalled) {
    Signal<int> signal;
    std::vector<std::string> heard;
    std::optional<Subscription> later;
    // Declared empty before the first observer, whose lambda captures it by reference and cancels
    // it once it has been filled in.
    Subscription second;
    auto first = signal.subscribe([&](const int& n) {
        heard.push_back("first " + std::to_string(n));
        second.cancel();
        if (!later) {
            later = signal.subscribe([&](const int& m) { heard.push_back("later " + std::to_string(m)); });
        }
    });
    second = signal.subscribe([&](const int& n) { heard.push_back("second " + std::to_string(n)); });

    // In this pass the second observer is cancelled before its turn and must not run, and the one
    // added during the pass has to wait for the next notify.
    signal.notify(1);
    signal.notify(2);

    EXPECT_EQ(heard, (std::vector<std::string>{"first 1", "first 2", "later 2"}));
}

TEST(ObservableTest, AnObserverMayEndItselfAndTheSignalsOwner) {
    auto owner = std::make_unique<Observable<int>>(0);
    int calls = 0;
    Subscription self;
    self = owner->observe([&](const int&) {
        ++calls;
        self.cancel();
        // Destroys the observable while its own set is still running; set must then skip the
        // remaining observer, leaving calls at 1, and return without touching the freed object.
        owner.reset();
    });
    const auto after = owner->observe([&](const int&) { ++calls; });

    owner->set(1);

    EXPECT_EQ(calls, 1);
    EXPECT_EQ(owner, nullptr);
    EXPECT_FALSE(after.isActive());
}

} // namespace
} // namespace kestrune
