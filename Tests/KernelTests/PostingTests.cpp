// Posting with no display, as on a Wayland session: what the event poster sends through Kestrune's
// own uinput device comes out of that device's event node, read as the compositor would read it.

#include "GuestNodes.hpp"
#include "NodeReader.hpp"
#include "Platform/Input/KeyCombinationPoster.hpp"
#include "Platform/Input/UinputDevice.hpp"
#include "Platform/Input/UinputInputSink.hpp"
#include "Support/Eventually.hpp"
#include "VeskEngine/EventPoster.hpp"

#include <algorithm>
#include <array>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <unistd.h>
#include <xkbcommon/xkbcommon-compose.h>
#include <xkbcommon/xkbcommon.h>

namespace kestrune::testing {
namespace {

using namespace std::chrono_literals;

// Posts media keys, scrolls, combinations and text, and checks what the kernel then delivers on
// the device's event node. A request passes from EventPoster through KeyCombinationPoster to the
// uinput sink, and a NodeReader opened beforehand collects the result. Since events arrive some
// time after the post, the tests wait for them before comparing. Text is checked by turning the
// key events back into characters with xkbcommon.
constexpr const char* sinkName = "Kestrune synthetic input";
// The virtual key codes combinations store.
constexpr std::uint16_t virtualC = 0x08;

// A key code and its value (1 down, 0 up, 2 repeat), without the scan code that KeyStroke's
// comparison would include, so expected lists can be written by hand.
struct Press {
    std::uint16_t code;
    std::int32_t value;
    bool operator==(const Press&) const = default;
};

std::vector<Press> pressesOf(const std::vector<KeyStroke>& strokes) {
    std::vector<Press> presses;
    for (const KeyStroke& stroke : strokes) {
        presses.push_back({stroke.code, stroke.value});
    }
    return presses;
}

// The text the key events give on `layout`, read by xkbcommon as a compositor reads them, dead keys
// composed.
std::string textTyped(const std::vector<KeyStroke>& strokes, const std::string& layout) {
    // The flag keeps layout defaults from environment variables out, so the guest's settings
    // cannot alter the result.
    xkb_context* context = xkb_context_new(XKB_CONTEXT_NO_ENVIRONMENT_NAMES);
    const xkb_rule_names names{
        .rules = nullptr, .model = "pc105", .layout = layout.c_str(), .variant = nullptr, .options = nullptr};
    xkb_keymap* keymap = xkb_keymap_new_from_names(context, &names, XKB_KEYMAP_COMPILE_NO_FLAGS);
    xkb_state* state = keymap != nullptr ? xkb_state_new(keymap) : nullptr;
    xkb_compose_table* table =
        xkb_compose_table_new_from_locale(context, "C.UTF-8", XKB_COMPOSE_COMPILE_NO_FLAGS);
    xkb_compose_state* compose =
        table != nullptr ? xkb_compose_state_new(table, XKB_COMPOSE_STATE_NO_FLAGS) : nullptr;
    std::string text;
    for (const KeyStroke& stroke : strokes) {
        // If the keymap or the compose table could not be made, every stroke is skipped and the
        // text stays empty, which fails the comparison instead of using a null pointer. Repeats
        // are skipped because they would neither press nor release anything.
        if (state == nullptr || compose == nullptr || stroke.value == 2) {
            continue;
        }
        // evdev codes are xkb's less eight.
        const xkb_keycode_t key = stroke.code + 8;
        if (stroke.value == 1) {
            // The symbol is read before the state update below, because a press is translated by
            // the modifiers in force before it.
            const xkb_keysym_t symbol = xkb_state_key_get_one_sym(state, key);
            xkb_compose_state_feed(compose, symbol);
            // Zeroed for each press, so a case that writes nothing leaves an empty string and adds
            // nothing to the text.
            std::array<char, 16> piece{};
            switch (xkb_compose_state_get_status(compose)) {
            case XKB_COMPOSE_COMPOSED:
                xkb_compose_state_get_utf8(compose, piece.data(), piece.size());
                // Compose ignores modifier symbols and leaves its status as it was, so without
                // this reset a Shift pressed after a composed letter would add that letter a
                // second time.
                xkb_compose_state_reset(compose);
                break;
            case XKB_COMPOSE_NOTHING:
                xkb_state_key_get_utf8(state, key, piece.data(), piece.size());
                break;
            // In the middle of a sequence nothing is typed yet: a dead tilde alone gives no text,
            // and the a after it gives ã through the composed case.
            default:
                break;
            }
            text += piece.data();
        }
        xkb_state_update_key(state, key, stroke.value == 1 ? XKB_KEY_DOWN : XKB_KEY_UP);
    }
    // These functions accept null, so the same lines clean up after a failed keymap or table.
    xkb_compose_state_unref(compose);
    xkb_compose_table_unref(table);
    xkb_state_unref(state);
    xkb_keymap_unref(keymap);
    xkb_context_unref(context);
    return text;
}

class Posting : public ::testing::Test {
protected:
    void SetUp() override {
        // The sink is created with the fixture's members, before SetUp runs, so a device that
        // could not be made shows here as null.
        ASSERT_NE(sink, nullptr);
        ASSERT_TRUE(eventually([] { return !eventNodeNamed(sinkName).empty(); }, [] {}, 5s));
        ASSERT_TRUE(udevHandledEveryNode());
        // The group the suite's rule gives the node is what lets the tester read it; udev 257 may
        // write its database before it has set that group, so the test waits for the access itself.
        ASSERT_TRUE(
            eventually([] { return ::access(eventNodeNamed(sinkName).c_str(), R_OK) == 0; }, [] {}, 5s))
            << eventNodeNamed(sinkName) << " never became readable";
        // An event node gives a reader only what happens after it was opened, so this has to come
        // before the first post.
        auto opened = NodeReader::open(eventNodeNamed(sinkName));
        ASSERT_TRUE(opened) << opened.error();
        node = std::move(*opened);
    }

    // Waits until the node gave `count` key events at least, and a moment more.
    std::vector<KeyStroke> strokesOnceThere(std::size_t count) {
        // A fatal assertion needs a function returning void, so a timeout is only recorded here
        // and the caller compares the strokes that did arrive.
        EXPECT_TRUE(eventually([&] { return node->strokes().size() >= count; }, [] {}, 3s))
            << node->strokes().size();
        // Surplus events get time to arrive, so the exact comparisons catch a key sent once too
        // often.
        std::this_thread::sleep_for(100ms);
        return node->strokes();
    }

    LinuxUinputPort port;
    XkbLayout layout{"pt", ""};
    // The callback reads layout whenever the sink asks, so a test can switch layouts on the same
    // device. The port is declared above and the two posters below because each is built from the
    // one before.
    std::unique_ptr<UinputInputSink> sink = UinputInputSink::create(port, [this] { return layout; });
    KeyCombinationPoster combinations{*sink};
    EventPoster poster{combinations};
    std::unique_ptr<NodeReader> node;
};

TEST_F(Posting, AMediaKeyAndAScrollComeOutAsTheirEvdevEvents) {
    ASSERT_TRUE(poster.postMediaKey(MediaKey::soundUp, true));
    ASSERT_TRUE(poster.postMediaKey(MediaKey::soundUp, false));
    EXPECT_EQ(pressesOf(strokesOnceThere(2)), (std::vector<Press>{{KEY_VOLUMEUP, 1}, {KEY_VOLUMEUP, 0}}));

    // Two clicks down and one to the right.
    ASSERT_TRUE(
        poster.postScroll(2 * UinputInputSink::pixelsPerWheelClick, UinputInputSink::pixelsPerWheelClick));
    // Four is the least to expect: two directions, each reported in whole clicks and in
    // high-resolution units.
    ASSERT_TRUE(eventually(
        [this] {
            return std::ranges::count_if(node->events(),
                                         [](const input_event& event) { return event.type == EV_REL; }) >= 4;
        },
        [] {}, 3s));
    // Summed by axis, so two clicks count the same as one event of -2 or as two of -1.
    std::map<std::uint16_t, std::int32_t> moved;
    for (const input_event& event : node->events()) {
        if (event.type == EV_REL) {
            moved[event.code] += event.value;
        }
    }
    EXPECT_EQ(moved, (std::map<std::uint16_t, std::int32_t>{
                         {REL_WHEEL, -2},
                         {REL_HWHEEL, 1},
                         {REL_WHEEL_HI_RES, -2 * UinputInputSink::hiResUnitsPerClick},
                         {REL_HWHEEL_HI_RES, UinputInputSink::hiResUnitsPerClick}}));
}

TEST_F(Posting, AHeldCombinationHoldsItsModifierExactlyWhileItsKeyIsDown) {
    ASSERT_TRUE(poster.postKey(virtualC, Modifiers::control(), true));
    std::this_thread::sleep_for(50ms);
    ASSERT_TRUE(poster.postKey(virtualC, Modifiers::control(), false));
    // The order is what matters: Ctrl goes down before C and comes up only after it.
    const std::vector<Press> expected{{KEY_LEFTCTRL, 1}, {KEY_C, 1}, {KEY_C, 0}, {KEY_LEFTCTRL, 0}};
    EXPECT_EQ(pressesOf(strokesOnceThere(4)), expected);
}

TEST_F(Posting, TextIsTypedWithThePortugueseAndTheSpanishLayouts) {
    for (const auto& [layoutName, text] : {std::pair{"pt", std::string("Ação às três, pé!")},
                                           std::pair{"es", std::string("¿Señor Muñoz, qué año?")}}) {
        SCOPED_TRACE(layoutName);
        layout = {layoutName, ""};
        // The reader keeps the strokes of the earlier round, so only those from this index on
        // belong to this text.
        const std::size_t before = node->strokes().size();
        ASSERT_TRUE(poster.postText(text));
        ASSERT_TRUE(eventually(
            [&] {
                const auto strokes = node->strokes();
                // The wait ends on the decoded text, not on a number of events, because dead keys
                // and modifiers make that number depend on the layout.
                return textTyped(
                           std::vector(strokes.begin() + static_cast<std::ptrdiff_t>(before), strokes.end()),
                           layoutName) == text;
            },
            [] {}, 5s));
        // Nothing is left held.
        std::map<std::uint16_t, std::int32_t> last;
        // Later strokes overwrite earlier ones, which leaves each key's final value; a 1 or 2
        // would mean it is still down.
        for (const KeyStroke& stroke : node->strokes()) {
            last[stroke.code] = stroke.value;
        }
        for (const auto& [code, value] : last) {
            EXPECT_EQ(value, 0) << "key " << code;
        }
    }
}

} // namespace
} // namespace kestrune::testing
