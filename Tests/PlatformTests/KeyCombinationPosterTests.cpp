#include "Platform/Input/KeyCombinationPoster.hpp"
#include "Platform/Input/SyntheticInputSink.hpp"

#include <bitset>
#include <gtest/gtest.h>
#include <latch>
#include <linux/input-event-codes.h>
#include <thread>

namespace kestrune {
namespace {

// The keys as the desktop sees them, and every moment at which a key of a combination was down
// without Ctrl: what the desktop would then take for the bare key. Its calls come one at a time,
// as the poster makes them under its lock.
class DesktopKeys final : public SyntheticInputSink {
public:
    bool mayPost() const override { return true; }
    std::vector<std::uint16_t> heldModifierKeys() const override { return {}; }
    bool key(std::uint16_t keyCode, bool isDown) override {
        down_.set(keyCode, isDown);
        if ((down_.test(KEY_C) || down_.test(KEY_V)) && !down_.test(KEY_LEFTCTRL)) {
            ++bareKeys;
        }
        return true;
    }
    bool scroll(std::int32_t, std::int32_t) override { return true; }
    std::optional<char32_t> untypable(std::string_view) override { return std::nullopt; }
    bool text(std::string_view) override { return true; }

    bool anyDown() const { return down_.any(); }

    int bareKeys = 0;

private:
    std::bitset<KEY_CNT> down_;
};

// Two threads post combinations that share Ctrl, as the input thread and the main loop do: each
// release lets go of Ctrl only when no combination of the other thread still needs it, so the
// desktop never sees C or V without Ctrl, and nothing is left down once both are done.
TEST(KeyCombinationPosterTest, TwoThreadsShareTheModifiersOfTheCombinationsTheyHold) {
    DesktopKeys desktop;
    KeyCombinationPoster poster(desktop);
    std::latch start(2);
    const auto postMany = [&poster, &start](std::uint16_t key) {
        start.arrive_and_wait();
        for (int round = 0; round < 100000; ++round) {
            ASSERT_TRUE(poster.press(key, {KEY_LEFTCTRL}));
            ASSERT_TRUE(poster.release(key));
        }
    };
    std::jthread copying(postMany, KEY_C);
    std::jthread pasting(postMany, KEY_V);
    copying.join();
    pasting.join();
    EXPECT_EQ(desktop.bareKeys, 0);
    EXPECT_FALSE(desktop.anyDown());
}

} // namespace
} // namespace kestrune
