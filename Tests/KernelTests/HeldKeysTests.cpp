// Keys held when the application takes the receiver: at its start, and when the receiver is plugged
// in again with keys down. The desktop (another reader of the receiver's node) must see every key
// it saw go down come up again, and the keys are taken once they are up.

#include "EmulatedReceiver.hpp"
#include "GuestNodes.hpp"
#include "NodeReader.hpp"
#include "ReceiverKeys.hpp"
#include "Support/Eventually.hpp"
#include "TakingApplication.hpp"

#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <string>

namespace kestrune::testing {
namespace {

using namespace std::chrono_literals;
using namespace receiver_keys;

constexpr HIDUsage keyB{HIDUsage::keyboardPage, b};

// Each key's last value as the reader saw it, repeats left out.
std::map<std::uint16_t, std::int32_t> lastValues(const NodeReader& reader) {
    std::map<std::uint16_t, std::int32_t> last;
    for (const KeyStroke& stroke : reader.strokes()) {
        if (stroke.value != 2) {
            last[stroke.code] = stroke.value;
        }
    }
    return last;
}

// Whether the stand-in of the receiver's keys node is there (the knob's node has one of the same name,
// made at once since none of its keys is held). Told by the kernel's capabilities, which need no
// access to the node.
bool standInMade() {
    for (const GuestNode& node : eventNodes()) {
        if (node.inputName != TakingApplication::standInName()) {
            continue;
        }
        std::ifstream capabilities("/sys/class/input" / node.path.filename() / "device/capabilities/key");
        std::string word;
        std::string last;
        while (capabilities >> word) {
            last = word;
        }
        // The lowest word comes last: KEY_A is one of its bits.
        if (!last.empty() && (std::stoull(last, nullptr, 16) >> KEY_A & 1) != 0) {
            return true;
        }
    }
    return false;
}

class HeldKeys : public ::testing::Test {
protected:
    // The desktop starts reading the receiver's new node; `held` go down, and it sees them.
    void plugInAndHold(const std::vector<std::uint8_t>& held) {
        ASSERT_TRUE(receiver.plugIn());
        ASSERT_TRUE(receiverNodesReady());
        desktop = readLetterNodeNamed(EmulatedReceiver::name);
        ASSERT_NE(desktop, nullptr);
        ASSERT_TRUE(receiver.holdKeys(held));
        ASSERT_TRUE(eventually([&] { return lastValues(*desktop).size() == held.size(); }, [] {}, 3s));
    }

    // B pressed and released beside the held keys reaches the application both ways. Once the
    // release is there, the application's input thread has read the node after everything it was
    // asked before B went down (the release comes in a read of its own), the take included.
    void tapBesideHeld(const std::vector<std::uint8_t>& held) {
        std::vector<std::uint8_t> withB = held;
        withB.push_back(b);
        const std::size_t before = application.performedValues(keyB).size();
        ASSERT_TRUE(receiver.holdKeys(withB));
        ASSERT_TRUE(
            eventually([&] { return application.performedValues(keyB).size() >= before + 1; }, [] {}, 5s));
        ASSERT_TRUE(receiver.holdKeys(held));
        ASSERT_TRUE(
            eventually([&] { return application.performedValues(keyB).size() >= before + 2; }, [] {}, 5s));
    }

    // The keys go up, the node is taken then, and the desktop saw every key it saw go down come up.
    void releaseAndExpectNothingLeftDown(const std::vector<std::uint8_t>& held) {
        EXPECT_FALSE(standInMade()) << "taken while keys were down";
        ASSERT_TRUE(receiver.holdKeys({}));
        EXPECT_TRUE(eventually(standInMade, [] {}, 5s)) << application.lastTakingFailure();
        EXPECT_TRUE(eventually(
            [&] {
                const auto last = lastValues(*desktop);
                return std::ranges::all_of(last, [](const auto& key) { return key.second == 0; });
            },
            [] {}, 3s));
        const auto last = lastValues(*desktop);
        EXPECT_EQ(last.size(), held.size() + 1) << "each held key and B";
        for (const auto& [code, value] : last) {
            EXPECT_EQ(value, 0) << "key " << code << " stays down for the desktop";
        }

        // Taken now: F5 reaches the application alone, A the stand-in.
        std::unique_ptr<NodeReader> clone;
        ASSERT_TRUE(eventually(
            [&] { return (clone = readLetterNodeNamed(TakingApplication::standInName())) != nullptr; }, [] {},
            3s));
        ASSERT_TRUE(eventually([&] { return application.holdsTheKeys(); }, [] {}, 5s));
        const std::size_t seen = desktop->strokes().size();
        const std::size_t performed = application.performedValues(takenKey).size();
        for (const std::uint8_t key : {f5, a}) {
            ASSERT_TRUE(receiver.holdKeys({key}));
            ASSERT_TRUE(receiver.holdKeys({}));
        }
        EXPECT_TRUE(eventually([&] { return clone->strokes().size() >= 2; }, [] {}, 3s));
        EXPECT_TRUE(eventually([&] { return application.performedValues(takenKey).size() >= performed + 2; },
                               [] {}, 3s));
        EXPECT_EQ(desktop->strokes().size(), seen);
    }

    SimulatedReceiver model;
    EmulatedReceiver receiver{model};
    TakingApplication application{{takenKey}};
    std::unique_ptr<NodeReader> desktop;
};

TEST_F(HeldKeys, AStartWithKeysHeldTakesTheReceiverOnceTheyAreUp) {
    const std::vector<std::uint8_t> held{f5, a};
    ASSERT_NO_FATAL_FAILURE(plugInAndHold(held));
    ASSERT_TRUE(application.start());
    // Whatever the monitor posted on starting has run: the take was asked for.
    application.onLoop([] {});
    application.onLoop([] {});
    ASSERT_NO_FATAL_FAILURE(tapBesideHeld(held));
    ASSERT_NO_FATAL_FAILURE(releaseAndExpectNothingLeftDown(held));
}

TEST_F(HeldKeys, AReceiverPluggedInAgainWithKeysHeldIsTakenOnceTheyAreUp) {
    const std::vector<std::uint8_t> held{f5, a};
    ASSERT_TRUE(receiver.plugIn());
    ASSERT_TRUE(receiverNodesReady());
    ASSERT_TRUE(application.start());
    ASSERT_TRUE(eventually(standInMade, [] {}, 5s)) << application.lastTakingFailure();
    ASSERT_TRUE(eventually([&] { return application.holdsTheKeys(); }, [] {}, 5s));
    {
        // The application meets the new nodes only once the keys are down on them.
        const auto hold = application.holdLoop();
        receiver.unplug();
        ASSERT_TRUE(eventually([] { return !standInMade(); }, [] {}, 5s));
        ASSERT_NO_FATAL_FAILURE(plugInAndHold(held));
    }
    // The nodes are opened on the loop as udev's notices come: B is tapped until the application
    // reads it, then once more after the loop ran what the opening posted (the take among it).
    for (int attempt = 0; attempt < 20 && application.performedValues(keyB).empty(); ++attempt) {
        std::vector<std::uint8_t> withB = held;
        withB.push_back(b);
        ASSERT_TRUE(receiver.holdKeys(withB));
        ASSERT_TRUE(receiver.holdKeys(held));
        eventually([&] { return !application.performedValues(keyB).empty(); }, [] {}, 500ms);
    }
    ASSERT_FALSE(application.performedValues(keyB).empty());
    application.onLoop([] {});
    application.onLoop([] {});
    ASSERT_NO_FATAL_FAILURE(tapBesideHeld(held));
    ASSERT_NO_FATAL_FAILURE(releaseAndExpectNothingLeftDown(held));
}

} // namespace
} // namespace kestrune::testing
