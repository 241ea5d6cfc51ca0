// The poster on a real X server: a second client with the focus sees what was posted.

#include "Platform/Input/SyntheticInputSinks.hpp"
#include "Platform/Input/UinputDevice.hpp"
#include "Platform/Input/XTestInputSink.hpp"
#include "Support/XvfbServer.hpp"
#include "VeskEngine/EventPoster.hpp"

#include <chrono>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <poll.h>
#include <xcb/xcb.h>
#include <xkbcommon/xkbcommon.h>

namespace kestrune {
namespace {

// A focused window that reports its key presses (as characters and modifier state) and wheel
// clicks.
class Observer {
public:
    explicit Observer(const std::string& display)
        : connection_(xcb_connect(display.c_str(), nullptr)) {
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data;
        window_ = xcb_generate_id(connection_);
        const std::uint32_t events = XCB_EVENT_MASK_KEY_PRESS | XCB_EVENT_MASK_BUTTON_PRESS;
        xcb_create_window(connection_, XCB_COPY_FROM_PARENT, window_, screen->root, 0, 0, 300, 300, 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, XCB_CW_EVENT_MASK, &events);
        xcb_map_window(connection_, window_);
        xcb_set_input_focus(connection_, XCB_INPUT_FOCUS_POINTER_ROOT, window_, XCB_CURRENT_TIME);
        xcb_warp_pointer(connection_, XCB_NONE, window_, 0, 0, 0, 0, 150, 150);
        free(xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr));
    }
    ~Observer() { xcb_disconnect(connection_); }

    struct Press {
        std::u32string character; // of the key's first symbol, at the time it is read
        std::uint16_t state;
    };

    // Key presses and wheel buttons until `count` arrived or a few seconds passed.
    std::vector<Press> keys(std::size_t count) {
        std::vector<Press> presses;
        collect([&](xcb_generic_event_t* event) {
            if ((event->response_type & 0x7F) != XCB_KEY_PRESS) {
                return false;
            }
            const auto* press = reinterpret_cast<xcb_key_press_event_t*>(event);
            presses.push_back({character(press->detail), press->state});
            return presses.size() == count;
        });
        return presses;
    }
    std::vector<std::uint8_t> buttons(std::size_t count) {
        std::vector<std::uint8_t> seen;
        collect([&](xcb_generic_event_t* event) {
            if ((event->response_type & 0x7F) != XCB_BUTTON_PRESS) {
                return false;
            }
            seen.push_back(reinterpret_cast<xcb_button_press_event_t*>(event)->detail);
            return seen.size() == count;
        });
        return seen;
    }

private:
    template <class Handler> void collect(Handler handler) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        pollfd ready{xcb_get_file_descriptor(connection_), POLLIN, 0};
        while (std::chrono::steady_clock::now() < deadline) {
            while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
                const bool done = handler(event);
                free(event);
                if (done) {
                    return;
                }
            }
            poll(&ready, 1, 50);
        }
    }

    std::u32string character(xcb_keycode_t keycode) {
        auto* mapping = xcb_get_keyboard_mapping_reply(
            connection_, xcb_get_keyboard_mapping(connection_, keycode, 1), nullptr);
        const xcb_keysym_t keysym = mapping ? xcb_get_keyboard_mapping_keysyms(mapping)[0] : 0;
        free(mapping);
        const char32_t utf32 = xkb_keysym_to_utf32(keysym);
        return utf32 ? std::u32string(1, utf32) : std::u32string();
    }

    xcb_connection_t* connection_;
    xcb_window_t window_ = 0;
};

class XTestPostingTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(server.isRunning());
        sink = XTestInputSink::connect(server.display().c_str());
        ASSERT_TRUE(sink);
        observer.emplace(server.display());
        poster = std::make_unique<EventPoster>(*sink);
    }

    test::XvfbServer server;
    std::unique_ptr<XTestInputSink> sink;
    std::optional<Observer> observer;
    std::unique_ptr<EventPoster> poster;
};

TEST_F(XTestPostingTest, CommandCArrivesAsControlC) {
    ASSERT_TRUE(poster->postKey(8, Modifiers::command(), true));
    ASSERT_TRUE(poster->postKey(8, Modifiers::command(), false));
    const auto presses = observer->keys(2);
    ASSERT_EQ(presses.size(), 2U);
    EXPECT_EQ(presses[1].character, U"c");
    EXPECT_TRUE(presses[1].state & XCB_MOD_MASK_CONTROL);
    EXPECT_FALSE(presses[1].state & XCB_MOD_MASK_SHIFT);
}

TEST_F(XTestPostingTest, TextArrivesAsItsCharacters) {
    ASSERT_TRUE(poster->postText("ç€"));
    const auto presses = observer->keys(2);
    ASSERT_EQ(presses.size(), 2U);
    EXPECT_EQ(presses[0].character + presses[1].character, U"ç€");
}

TEST_F(XTestPostingTest, ScrollPixelsBecomeWheelClicks) {
    ASSERT_TRUE(poster->postScroll(80, 0));
    ASSERT_TRUE(poster->postScroll(20, 0));
    ASSERT_TRUE(poster->postScroll(20, -40));
    EXPECT_EQ(observer->buttons(4), (std::vector<std::uint8_t>{5, 5, 5, 6}));
}

TEST_F(XTestPostingTest, TheApplicationsSinkIsXTestOnADisplayElseUinput) {
    LinuxUinputPort port; // this machine has no /dev/uinput
    auto onDisplay = openSyntheticInputSink(port, server.display().c_str());
    ASSERT_TRUE(onDisplay);
    EXPECT_TRUE(onDisplay->text("a"));
    EXPECT_EQ(observer->keys(1).size(), 1U);
    EXPECT_EQ(openSyntheticInputSink(port, ":999"), nullptr);
}

} // namespace
} // namespace kestrune
