#include "Platform/Input/XTestInputSink.hpp"

#include "Platform/Text.hpp"

#include <algorithm>
#include <cstdlib>
#include <linux/input-event-codes.h>
#include <thread>
#include <xcb/xcb.h>
#include <xcb/xtest.h>
#include <xkbcommon/xkbcommon.h>

namespace kestrune {

namespace {

constexpr std::uint8_t evdevOffset = 8;
constexpr std::uint8_t wheelUp = 4;
constexpr std::uint8_t wheelDown = 5;
constexpr std::uint8_t wheelLeft = 6;
constexpr std::uint8_t wheelRight = 7;

constexpr std::array<std::uint16_t, 8> modifierKeys = {KEY_LEFTCTRL,   KEY_RIGHTCTRL, KEY_LEFTSHIFT,
                                                       KEY_RIGHTSHIFT, KEY_LEFTALT,   KEY_RIGHTALT,
                                                       KEY_LEFTMETA,   KEY_RIGHTMETA};

template <class Reply> using ReplyPtr = std::unique_ptr<Reply, decltype(&std::free)>;

} // namespace

std::unique_ptr<XTestInputSink> XTestInputSink::connect(const char* display,
                                                        std::chrono::milliseconds settleTime) {
    xcb_connection_t* connection = xcb_connect(display, nullptr);
    if (xcb_connection_has_error(connection)) {
        xcb_disconnect(connection);
        return nullptr;
    }
    const xcb_query_extension_reply_t* extension = xcb_get_extension_data(connection, &xcb_test_id);
    if (extension == nullptr || !extension->present) {
        xcb_disconnect(connection);
        return nullptr;
    }
    const xcb_setup_t* setup = xcb_get_setup(connection);
    const std::uint8_t first = setup->min_keycode;
    const std::uint8_t count = setup->max_keycode - setup->min_keycode + 1;
    ReplyPtr<xcb_get_keyboard_mapping_reply_t> mapping(
        xcb_get_keyboard_mapping_reply(connection, xcb_get_keyboard_mapping(connection, first, count),
                                       nullptr),
        &std::free);
    if (!mapping) {
        xcb_disconnect(connection);
        return nullptr;
    }
    const std::uint8_t perKeycode = mapping->keysyms_per_keycode;
    const xcb_keysym_t* keysyms = xcb_get_keyboard_mapping_keysyms(mapping.get());
    std::vector<std::uint8_t> free;
    for (std::uint8_t index = 0; index < count; ++index) {
        bool unused = true;
        for (std::uint8_t level = 0; level < perKeycode; ++level) {
            unused = unused && keysyms[index * perKeycode + level] == XCB_NO_SYMBOL;
        }
        if (unused) {
            free.push_back(static_cast<std::uint8_t>(first + index));
        }
    }
    return std::unique_ptr<XTestInputSink>(
        new XTestInputSink(connection, std::move(free), perKeycode, settleTime));
}

XTestInputSink::XTestInputSink(xcb_connection_t* connection, std::vector<std::uint8_t> freeKeycodes,
                               std::uint8_t keysymsPerKeycode, std::chrono::milliseconds settleTime)
    : connection_(connection)
    , freeKeycodes_(std::move(freeKeycodes))
    , keysymsPerKeycode_(keysymsPerKeycode)
    , settleTime_(settleTime) {}

XTestInputSink::~XTestInputSink() {
    for (std::uint16_t held : posted_.takeAll()) {
        key(held, false);
    }
    restoreBorrowed();
    sync();
    xcb_disconnect(connection_);
}

bool XTestInputSink::mayPost() const {
    return xcb_connection_has_error(connection_) == 0;
}

std::vector<std::uint16_t> XTestInputSink::heldModifierKeys() const {
    std::vector<std::uint16_t> held;
    ReplyPtr<xcb_query_keymap_reply_t> keymap(
        xcb_query_keymap_reply(connection_, xcb_query_keymap(connection_), nullptr), &std::free);
    if (!keymap) {
        return held;
    }
    for (std::uint16_t key : modifierKeys) {
        const unsigned keycode = key + evdevOffset;
        if (keymap->keys[keycode / 8] & (1U << (keycode % 8))) {
            held.push_back(key);
        }
    }
    return held;
}

bool XTestInputSink::fake(std::uint8_t type, std::uint8_t detail) {
    xcb_test_fake_input(connection_, type, detail, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    return xcb_flush(connection_) > 0;
}

bool XTestInputSink::key(std::uint16_t keyCode, bool isDown) {
    if (keyCode + evdevOffset > 255) {
        return false;
    }
    posted_.note(keyCode, isDown);
    return fake(isDown ? XCB_KEY_PRESS : XCB_KEY_RELEASE, static_cast<std::uint8_t>(keyCode + evdevOffset));
}

bool XTestInputSink::clicks(std::int32_t& remainder, std::int32_t pixels, std::uint8_t forward,
                            std::uint8_t backward) {
    // A turn the other way starts afresh instead of paying back what the last one left.
    if ((remainder > 0 && pixels < 0) || (remainder < 0 && pixels > 0)) {
        remainder = 0;
    }
    remainder += pixels;
    bool sent = true;
    while (sent && std::abs(remainder) >= pixelsPerWheelClick) {
        const std::uint8_t button = remainder > 0 ? forward : backward;
        sent = fake(XCB_BUTTON_PRESS, button) && fake(XCB_BUTTON_RELEASE, button);
        remainder += remainder > 0 ? -pixelsPerWheelClick : pixelsPerWheelClick;
    }
    return sent;
}

bool XTestInputSink::scroll(std::int32_t pixelsDown, std::int32_t pixelsRight) {
    return clicks(remainderDown_, pixelsDown, wheelDown, wheelUp) &&
           clicks(remainderRight_, pixelsRight, wheelRight, wheelLeft);
}

bool XTestInputSink::mapKeycode(std::uint8_t keycode, std::uint32_t keysym) {
    const std::vector<xcb_keysym_t> levels(keysymsPerKeycode_, keysym);
    const xcb_void_cookie_t cookie =
        xcb_change_keyboard_mapping_checked(connection_, 1, keycode, keysymsPerKeycode_, levels.data());
    ReplyPtr<xcb_generic_error_t> error(xcb_request_check(connection_, cookie), &std::free);
    return !error;
}

void XTestInputSink::restoreBorrowed() {
    for (const Borrowed& borrowed : borrowed_) {
        mapKeycode(borrowed.keycode, XCB_NO_SYMBOL);
    }
    borrowed_.clear();
}

std::optional<std::uint8_t> XTestInputSink::keycodeFor(char32_t character) {
    const auto typed = std::ranges::find(borrowed_, character, &Borrowed::character);
    if (typed != borrowed_.end()) {
        typed->lastPress = SteadyClock::now();
        return typed->keycode;
    }
    const xkb_keysym_t keysym = xkb_utf32_to_keysym(character);
    if (keysym == XKB_KEY_NoSymbol || freeKeycodes_.empty()) {
        return std::nullopt;
    }
    Borrowed* slot = nullptr;
    if (borrowed_.size() < freeKeycodes_.size()) {
        slot = &borrowed_.emplace_back(Borrowed{freeKeycodes_[borrowed_.size()], 0, {}});
    } else {
        // A client reads a key's character from the mapping as it stands when it handles the key,
        // and X tells no one when that was: the key code used longest ago is mapped anew only once
        // the server has taken every earlier event and the program in front has had time to read
        // them.
        slot = &*std::ranges::min_element(borrowed_, {}, &Borrowed::lastPress);
        if (!sync()) {
            return std::nullopt;
        }
        std::this_thread::sleep_until(slot->lastPress + settleTime_);
    }
    slot->character = 0;
    if (!mapKeycode(slot->keycode, keysym)) {
        return std::nullopt;
    }
    slot->character = character;
    slot->lastPress = SteadyClock::now();
    return slot->keycode;
}

bool XTestInputSink::sync() {
    ReplyPtr<xcb_get_input_focus_reply_t> reply(
        xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr), &std::free);
    return reply != nullptr;
}

std::optional<char32_t> XTestInputSink::untypable(std::string_view run) {
    for (char32_t character : text::codePoints(run)) {
        if (xkb_utf32_to_keysym(character) == XKB_KEY_NoSymbol) {
            return character;
        }
    }
    return std::nullopt;
}

bool XTestInputSink::text(std::string_view run) {
    for (char32_t character : text::codePoints(run)) {
        const std::optional<std::uint8_t> keycode = keycodeFor(character);
        if (!keycode || !fake(XCB_KEY_PRESS, *keycode) || !fake(XCB_KEY_RELEASE, *keycode)) {
            return false;
        }
    }
    return true;
}

} // namespace kestrune
