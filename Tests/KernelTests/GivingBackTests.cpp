// Giving back: the application killed, asked to quit, or hung, with a key held; the receiver's node
// must come back to the desktop and the stand-in go.

#include "EmulatedReceiver.hpp"
#include "GuestNodes.hpp"
#include "GuestPace.hpp"
#include "KeyHolder.hpp"
#include "NodeReader.hpp"
#include "Platform/Hid/Linux/DirectKeyTable.hpp"
#include "Platform/Input/KeyCombinationPoster.hpp"
#include "Platform/Input/SyntheticInputSinks.hpp"
#include "Platform/Input/UinputDevice.hpp"
#include "Platform/Input/UinputInputSink.hpp"
#include "Platform/Session/DesktopSession.hpp"
#include "ReceiverKeys.hpp"
#include "Support/Eventually.hpp"
#include "TakingApplication.hpp"
#include "VeskEngine/DirectKeyTables.hpp"

#include <algorithm>
#include <csignal>
#include <gtest/gtest.h>
#include <map>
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

    // What the posting device writes, as the desktop reads it; none, with a failure, when it never
    // came.
    static std::unique_ptr<NodeReader> postingDevice() {
        const std::string name = "Kestrune synthetic input";
        EXPECT_TRUE(eventually([&] { return !eventNodeNamed(name).empty(); }, [] {}, 5s));
        EXPECT_TRUE(udevHandledEveryNode());
        auto opened = NodeReader::open(eventNodeNamed(name));
        EXPECT_TRUE(opened) << opened.error();
        return opened ? std::move(*opened) : nullptr;
    }

    // Each key's last value on a node, as the desktop reads it: those down.
    static std::vector<std::uint16_t> keysDown(const NodeReader& node) {
        std::map<std::uint16_t, std::int32_t> last;
        for (const KeyStroke& stroke : node.strokes()) {
            last[stroke.code] = stroke.value;
        }
        std::vector<std::uint16_t> down;
        for (const auto& [code, value] : last) {
            if (value != 0) {
                down.push_back(code);
            }
        }
        return down;
    }

    // Within `bound` and the guest's slack over the wait of now the stand-in is gone, and a key pressed
    // then reaches the other reader. `slack` was begun before what gives the node back.
    void expectGivenBackWithin(const std::string& what, std::chrono::milliseconds bound,
                               const WaitSlack& slack) {
        const auto since = std::chrono::steady_clock::now();
        EXPECT_TRUE(eventually(standInGone, [] {}, bound + 10s));
        const auto took = std::chrono::steady_clock::now() - since;
        noteTime(what, took);
        EXPECT_LT(took, bound + slack.afterTheWait());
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

// With a watcher of its stops too, which holds the same uinput devices and ends with the application.
TEST_F(GivingBack, AKilledOrTerminatedApplicationGivesTheNodeBackWithinTwoSeconds) {
    for (const auto& [signal, argument] :
         {std::pair{SIGKILL, keyHolderArgument}, std::pair{SIGTERM, keyHolderArgument},
          std::pair{SIGKILL, combinationHolderArgument}, std::pair{SIGTERM, combinationHolderArgument}}) {
        SCOPED_TRACE(std::string(signal == SIGKILL ? "SIGKILL " : "SIGTERM ") + std::string(argument));
        const pid_t holder = startKeyHolder(argument);
        ASSERT_GT(holder, 0);
        ASSERT_TRUE(receiver.holdKeys({a}));
        std::this_thread::sleep_for(100ms);
        const WaitSlack slack;
        ASSERT_EQ(::kill(holder, signal), 0);
        int status = 0;
        ASSERT_EQ(::waitpid(holder, &status, 0), holder);
        expectGivenBackWithin(signal == SIGKILL ? "given back after SIGKILL" : "given back after SIGTERM", 2s,
                              slack);
        ASSERT_TRUE(receiver.holdKeys({}));
    }
}

TEST_F(GivingBack, AHungMainLoopGivesTheKeysBackWithinTheGuardsTime) {
    constexpr auto stallLimit = 1s;
    TakingApplication application{{takenKey}, stallLimit};
    ASSERT_TRUE(application.start());
    ASSERT_TRUE(eventually([] { return !standInGone(); }, [] {}, 5s)) << application.lastTakingFailure();
    ASSERT_TRUE(eventually([&] { return application.holdsTheKeys(); }, [] {}, 5s));
    ASSERT_TRUE(receiver.holdKeys({a}));
    const WaitSlack slack;
    // However slow the guest and loose the slack, a guard slower than the stall never fires: the loop
    // answers again after it and the keys stay taken.
    application.stallLoop(3s);
    // The guard looks every third of its limit: the keys are back within a limit and a third.
    expectGivenBackWithin("given back by the guard", stallLimit + stallLimit / 3, slack);
    ASSERT_TRUE(receiver.holdKeys({}));
}

TEST_F(GivingBack, AHungMainLoopLetsGoOfTheCombinationItPostedToo) {
    constexpr auto stallLimit = 1s;
    LinuxUinputPort port;
    const std::unique_ptr<UinputInputSink> sink = UinputInputSink::create(port);
    ASSERT_NE(sink, nullptr);
    const std::unique_ptr<NodeReader> posted = postingDevice();
    ASSERT_NE(posted, nullptr);
    const auto postedDown = [&posted] { return keysDown(*posted); };

    TakingApplication application{{takenKey}, stallLimit, sink.get()};
    ASSERT_TRUE(application.start());
    ASSERT_TRUE(eventually([] { return !standInGone(); }, [] {}, 5s)) << application.lastTakingFailure();
    ASSERT_TRUE(eventually([&] { return application.holdsTheKeys(); }, [] {}, 5s));
    // F5 held, its combination held down by the application, as the engine posts it.
    ASSERT_TRUE(receiver.holdKeys({f5}));
    application.onLoop([&sink] {
        sink->key(KEY_LEFTCTRL, true);
        sink->key(KEY_C, true);
    });
    ASSERT_TRUE(eventually([&] { return postedDown() == std::vector<std::uint16_t>{KEY_LEFTCTRL, KEY_C}; },
                           [] {}, 3s));

    const WaitSlack slack;
    application.stallLoop(3s);
    const auto since = std::chrono::steady_clock::now();
    EXPECT_TRUE(eventually([&] { return postedDown().empty(); }, [] {}, stallLimit + 10s));
    const auto took = std::chrono::steady_clock::now() - since;
    noteTime("posted combination let go of by the guard", took);
    EXPECT_LT(took, stallLimit + stallLimit / 3 + slack.afterTheWait());
    expectGivenBackWithin("given back by the guard with a combination held", stallLimit + stallLimit / 3,
                          slack);
    ASSERT_TRUE(receiver.holdKeys({}));
}

// The taken key's combination is posted by the input thread: it reaches the posting device, both
// edges, while the main loop is held, and the main loop is still handed the key afterwards. The
// sink and the input thread's table are the application's own pick for the guest's session, which
// has no display.
TEST_F(GivingBack, ATakenKeysCombinationIsPostedWhileTheMainLoopIsHeld) {
    LinuxUinputPort port;
    const std::shared_ptr<SyntheticInputSink> sink =
        openSyntheticInputSink(port, DesktopSession::current(), {});
    ASSERT_NE(sink, nullptr);
    const std::unique_ptr<NodeReader> posted = postingDevice();
    ASSERT_NE(posted, nullptr);

    TakingApplication application{{takenKey}};
    ASSERT_TRUE(application.start());
    ASSERT_TRUE(eventually([] { return !standInGone(); }, [] {}, 5s)) << application.lastTakingFailure();
    ASSERT_TRUE(eventually([&] { return application.holdsTheKeys(); }, [] {}, 5s));
    const std::shared_ptr<const DirectKeyTable> table = directKeyTable(
        KeyCombinationPoster::sharing(sink),
        {{takenKey, KeyCombo{.keyCode = 8, .modifiers = Modifiers::control(), .label = "^C"}}}, {});
    ASSERT_NE(table, nullptr);
    application.postTakenKeys(table);
    auto hold = application.holdLoop();
    ASSERT_TRUE(receiver.holdKeys({f5}));
    EXPECT_TRUE(eventually(
        [&] { return keysDown(*posted) == std::vector<std::uint16_t>{KEY_LEFTCTRL, KEY_C}; }, [] {}, 2s));
    ASSERT_TRUE(receiver.holdKeys({}));
    EXPECT_TRUE(
        eventually([&] { return keysDown(*posted).empty() && posted->strokes().size() == 4; }, [] {}, 2s));
    EXPECT_TRUE(application.performedValues(takenKey).empty());
    hold->release();
    EXPECT_TRUE(eventually(
        [&] { return application.performedValues(takenKey) == std::vector<std::int64_t>{1, 0}; }, [] {}, 2s));
}

// Stopped by a signal it cannot catch, the application runs no thread of its own: the watcher it
// shares its uinput devices with lets go of the combination and of the key the stand-in holds, and
// when the application goes on nothing is pressed again or released twice.
TEST_F(GivingBack, AStoppedApplicationLetsGoOfWhatItHoldsAndPressesNothingAgain) {
    const pid_t holder = startKeyHolder(combinationHolderArgument);
    ASSERT_GT(holder, 0);
    ASSERT_TRUE(udevHandledEveryNode());
    auto openedPosting = NodeReader::open(eventNodeNamed(holderPostingName));
    ASSERT_TRUE(openedPosting) << openedPosting.error();
    const std::unique_ptr<NodeReader> posted = std::move(*openedPosting);
    auto openedStandIn = NodeReader::open(eventNodeNamed(TakingApplication::standInName()));
    ASSERT_TRUE(openedStandIn) << openedStandIn.error();
    const std::unique_ptr<NodeReader> standIn = std::move(*openedStandIn);
    // Presses and releases as the desktop reads them, the kernel's repeats left out.
    const auto edges = [](const NodeReader& node, std::uint16_t code) {
        std::vector<std::int32_t> values;
        for (const KeyStroke& stroke : node.strokes()) {
            if (stroke.code == code && stroke.value != 2) {
                values.push_back(stroke.value);
            }
        }
        return values;
    };
    using Edges = std::vector<std::int32_t>;

    ASSERT_TRUE(receiver.holdKeys({f5, a}));
    ASSERT_TRUE(eventually(
        [&] { return edges(*posted, KEY_C) == Edges{1} && edges(*standIn, KEY_A) == Edges{1}; }, [] {}, 5s));
    ASSERT_EQ(::kill(holder, SIGSTOP), 0);
    const auto since = std::chrono::steady_clock::now();
    EXPECT_TRUE(eventually(
        [&] {
            return edges(*posted, KEY_LEFTCTRL) == Edges{1, 0} && edges(*posted, KEY_C) == Edges{1, 0} &&
                   edges(*standIn, KEY_A) == Edges{1, 0};
        },
        [] {}, 10s));
    noteTime("held keys let go of in a stop", std::chrono::steady_clock::now() - since);
    // Let go of while it is stopped; its releases come to it when it goes on.
    ASSERT_TRUE(receiver.holdKeys({}));
    ASSERT_EQ(::kill(holder, SIGCONT), 0);

    // F5 again: once its combination is down, the releases before it were posted, and dropped.
    ASSERT_TRUE(receiver.holdKeys({f5}));
    ASSERT_TRUE(eventually([&] { return edges(*posted, KEY_C).size() == 3; }, [] {}, 5s));
    ASSERT_TRUE(receiver.holdKeys({}));
    // The combination is let go of key by key: Ctrl's release may be read after C's.
    ASSERT_TRUE(eventually(
        [&] { return edges(*posted, KEY_C).size() == 4 && edges(*posted, KEY_LEFTCTRL).size() == 4; }, [] {},
        5s));
    EXPECT_EQ(edges(*posted, KEY_LEFTCTRL), (Edges{1, 0, 1, 0}));
    EXPECT_EQ(edges(*posted, KEY_C), (Edges{1, 0, 1, 0}));
    EXPECT_EQ(edges(*standIn, KEY_A), (Edges{1, 0}));

    ASSERT_EQ(::kill(holder, SIGTERM), 0);
    int status = 0;
    ASSERT_EQ(::waitpid(holder, &status, 0), holder);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
}

} // namespace
} // namespace kestrune::testing
