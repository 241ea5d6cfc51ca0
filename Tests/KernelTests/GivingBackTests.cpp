// Giving back: the application killed, asked to quit, or hung, with a key held; the receiver's node
// must come back to the desktop and the stand-in go.

#include "EmulatedReceiver.hpp"
#include "GuestNodes.hpp"
#include "GuestPace.hpp"
#include "KeyHolder.hpp"
#include "NodeReader.hpp"
#include "ReceiverKeys.hpp"
#include "Support/Eventually.hpp"
#include "TakingApplication.hpp"

#include <algorithm>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/wait.h>

namespace kestrune::testing {
namespace {

using namespace std::chrono_literals;
using namespace receiver_keys;

class GivingBack : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(receiver.plugIn());
        ASSERT_TRUE(receiverNodesReady());
        other = readLetterNodeNamed(EmulatedReceiver::name);
        ASSERT_NE(other, nullptr);
    }

    static bool standInGone() { return eventNodeNamed(TakingApplication::standInName()).empty(); }

    // Within `bound` and the guest's slack of now the stand-in is gone, and a key pressed then reaches
    // the other reader.
    void expectGivenBackWithin(const std::string& what, std::chrono::milliseconds bound) {
        const auto since = std::chrono::steady_clock::now();
        EXPECT_TRUE(eventually(
            standInGone, [] {}, bound + 10s));
        const auto took = std::chrono::steady_clock::now() - since;
        noteTime(what, took);
        EXPECT_LT(took, bound + guestSlack());
        const KeyStroke released{.scan = keyboardScan | b, .code = KEY_B, .value = 0};
        const auto before = std::ranges::count(other->strokes(), released);
        ASSERT_TRUE(receiver.holdKeys({b}));
        ASSERT_TRUE(receiver.holdKeys({}));
        EXPECT_TRUE(eventually([&] { return std::ranges::count(other->strokes(), released) == before + 1; },
                               [] {}, 2s));
    }

    SimulatedReceiver model;
    EmulatedReceiver receiver{model};
    std::unique_ptr<NodeReader> other;
};

TEST_F(GivingBack, AKilledOrTerminatedApplicationGivesTheNodeBackWithinTwoSeconds) {
    for (const int signal : {SIGKILL, SIGTERM}) {
        SCOPED_TRACE(signal == SIGKILL ? "SIGKILL" : "SIGTERM");
        const pid_t holder = startKeyHolder();
        ASSERT_GT(holder, 0);
        ASSERT_TRUE(receiver.holdKeys({a}));
        std::this_thread::sleep_for(100ms);
        ASSERT_EQ(::kill(holder, signal), 0);
        int status = 0;
        ASSERT_EQ(::waitpid(holder, &status, 0), holder);
        expectGivenBackWithin(signal == SIGKILL ? "given back after SIGKILL" : "given back after SIGTERM",
                              2s);
        ASSERT_TRUE(receiver.holdKeys({}));
    }
}

TEST_F(GivingBack, AHungMainLoopGivesTheKeysBackWithinTheGuardsTime) {
    constexpr auto stallLimit = 1s;
    TakingApplication application{{takenKey}, stallLimit};
    ASSERT_TRUE(application.start());
    ASSERT_TRUE(eventually([] { return !standInGone(); }, [] {}, 5s)) << application.lastTakingFailure();
    ASSERT_TRUE(receiver.holdKeys({a}));
    application.stallLoop(3s);
    // The guard looks every third of its limit: the keys are back within a limit and a third.
    expectGivenBackWithin("given back by the guard", stallLimit + stallLimit / 3);
    ASSERT_TRUE(receiver.holdKeys({}));
}

} // namespace
} // namespace kestrune::testing
