/*
 * Posts keys, wheel clicks and text to an X server through XTest, over a connection that it owns.
 * `connect` collects the key codes that carry no symbol and starts following raw key events, from
 * which `serverDown_` mirrors the keys that are down. Text does not depend on the user's layout:
 * `keycodeFor` maps a spare key code to each character and `text` presses it, and the destructor
 * empties those mappings again. Whatever is posted goes out through `fake`. Keys held here are
 * noted under `postedMutex_`, apart from the short presses that type text.
 */
#include "Platform/Input/XTestInputSink.hpp"

#include "Platform/Text/Text.hpp"

#include <algorithm>
#include <bitset>
#include <cstdlib>
#include <linux/input-event-codes.h>
#include <thread>
#include <xcb/xcb.h>
#include <xcb/xinput.h>
#include <xcb/xtest.h>
#include <xkbcommon/xkbcommon.h>

namespace kestrune {

namespace {

// An X key code is the evdev code plus 8: KEY_ESC, 1, becomes 9.
constexpr std::uint8_t evdevOffset = 8;
// The X core protocol has no wheel axis: a wheel click is a press and release of one of these
// buttons.
constexpr std::uint8_t wheelUp = 4;
constexpr std::uint8_t wheelDown = 5;
constexpr std::uint8_t wheelLeft = 6;
constexpr std::uint8_t wheelRight = 7;

constexpr std::array<std::uint16_t, 8> modifierKeys = {KEY_LEFTCTRL,   KEY_RIGHTCTRL, KEY_LEFTSHIFT,
                                                       KEY_RIGHTSHIFT, KEY_LEFTALT,   KEY_RIGHTALT,
                                                       KEY_LEFTMETA,   KEY_RIGHTMETA};

// xcb hands out replies and errors from malloc, to be released with free by whoever receives them.
template <class Reply> using ReplyPtr = std::unique_ptr<Reply, decltype(&std::free)>;

// Asks the server for the raw key events of every master keyboard, sent to this connection
// whatever has the focus. XInput's opcode, which marks them; 0 without XInput 2.2.
std::uint8_t followRawKeyEvents(xcb_connection_t* connection, xcb_window_t root) {
    // This answer is cached by the connection and belongs to it, so unlike the replies it is not
    // freed.
    const xcb_query_extension_reply_t* input = xcb_get_extension_data(connection, &xcb_input_id);
    if (input == nullptr || !input->present) {
        return 0;
    }
    const ReplyPtr<xcb_input_xi_query_version_reply_t> version(
        xcb_input_xi_query_version_reply(connection, xcb_input_xi_query_version(connection, 2, 2), nullptr),
        &std::free);
    if (!version || version->major_version < 2 ||
        (version->major_version == 2 && version->minor_version < 2)) {
        return 0;
    }
    // The request expects the mask bits straight after the head, whose length field counts them in
    // 32-bit words: here one.
    struct {
        xcb_input_event_mask_t head;
        std::uint32_t bits;
    } mask{{XCB_INPUT_DEVICE_ALL_MASTER, 1},
           XCB_INPUT_XI_EVENT_MASK_RAW_KEY_PRESS | XCB_INPUT_XI_EVENT_MASK_RAW_KEY_RELEASE};
    // Raw events are delivered only for selections on a root window.
    xcb_input_xi_select_events(connection, root, 1, &mask.head);
    return input->major_opcode;
}

// The keys down now. Asked after the raw key events are selected: the events that arrive before
// the answer repeat what it already holds, and the later ones follow on from it.
std::bitset<256> serverKeysNow(xcb_connection_t* connection) {
    std::bitset<256> down;
    const ReplyPtr<xcb_query_keymap_reply_t> keymap(
        xcb_query_keymap_reply(connection, xcb_query_keymap(connection), nullptr), &std::free);
    if (keymap) {
        for (std::size_t keycode = 0; keycode < down.size(); ++keycode) {
            // The server packs one bit for each key code, lowest bit first: key code 38 is bit 6
            // of byte 4.
            if ((keymap->keys[keycode / 8] & (1U << (keycode % 8))) != 0) {
                down.set(keycode);
            }
        }
    }
    return down;
}

} // namespace

std::unique_ptr<XTestInputSink> XTestInputSink::connect(const char* display,
                                                        std::chrono::milliseconds settleTime) {
    int screenNumber = 0;
    xcb_connection_t* connection = xcb_connect(display, &screenNumber);
    // xcb_connect returns a connection object even when it fails, so the failure shows only here
    // and the object still has to be disconnected.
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
    // X key codes start no lower than 8, so the count is at most 248 and fits the byte.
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
        // The symbols lie in rows of `perKeycode`: with 7 a row, the third key code has entries 14
        // to 20. A key code is spare only when its whole row is empty, as a symbol on any level
        // means that the keyboard uses it.
        bool unused = true;
        for (std::uint8_t level = 0; level < perKeycode; ++level) {
            unused = unused && keysyms[index * perKeycode + level] == XCB_NO_SYMBOL;
        }
        if (unused) {
            free.push_back(static_cast<std::uint8_t>(first + index));
        }
    }
    xcb_screen_iterator_t screen = xcb_setup_roots_iterator(setup);
    // Walks to the screen that the display string names. If the list ends before it, no root is
    // known, so no events are followed and the opcode stays 0.
    for (int skipped = 0; skipped < screenNumber && screen.rem > 0; ++skipped) {
        xcb_screen_next(&screen);
    }
    const std::uint8_t inputOpcode = screen.rem > 0 ? followRawKeyEvents(connection, screen.data->root) : 0;
    return std::unique_ptr<XTestInputSink>(
        new XTestInputSink(connection, std::move(free), perKeycode, settleTime, inputOpcode,
                           inputOpcode != 0 ? serverKeysNow(connection) : ServerKeys()));
}

XTestInputSink::XTestInputSink(xcb_connection_t* connection, std::vector<std::uint8_t> freeKeycodes,
                               std::uint8_t keysymsPerKeycode, std::chrono::milliseconds settleTime,
                               std::uint8_t inputOpcode, ServerKeys keysDown)
    : connection_(connection)
    , freeKeycodes_(std::move(freeKeycodes))
    , keysymsPerKeycode_(keysymsPerKeycode)
    , settleTime_(settleTime)
    , inputOpcode_(inputOpcode)
    , serverDown_(keysDown) {}

XTestInputSink::~XTestInputSink() {
    // Held keys go up first, then the borrowed key codes are emptied. The round trip at the end
    // makes sure that the server has taken these requests before the connection closes.
    releaseHeld();
    restoreBorrowed();
    sync();
    xcb_disconnect(connection_);
}

bool XTestInputSink::mayPost() const {
    // An xcb connection that has failed stays failed, so false here is final for this sink.
    return xcb_connection_has_error(connection_) == 0;
}

std::vector<std::uint16_t> XTestInputSink::heldModifierKeys() const {
    followServerKeys();
    // The events tell what the server did before it sent them, and the ones that answer this
    // sink's latest keys may still be on their way: a modifier that someone else seems to hold is
    // checked with the server, which answers after taking every key posted here. Without the
    // events, the server is always asked.
    const bool heldElsewhere = std::ranges::any_of(modifierKeys, [this](std::uint16_t key) {
        const std::scoped_lock lock(postedMutex_);
        // `posted_` holds evdev codes and `serverDown_` X key codes, hence the offset on one side
        // only.
        return serverDown_.test(key + evdevOffset) && !posted_.contains(key);
    });
    if (inputOpcode_ == 0 || heldElsewhere) {
        serverDown_ = serverKeysNow(connection_);
        // The events that came before the answer repeat it; the later ones follow on from it.
        followServerKeys();
    }
    std::vector<std::uint16_t> held;
    for (std::uint16_t key : modifierKeys) {
        // Modifiers that this sink itself holds down count as well, once the server has reported
        // them.
        if (serverDown_.test(key + evdevOffset)) {
            held.push_back(key);
        }
    }
    return held;
}

int XTestInputSink::descriptor() const {
    // Without raw events nothing has to be waited for, which -1 expresses.
    return inputOpcode_ != 0 ? xcb_get_file_descriptor(connection_) : -1;
}

bool XTestInputSink::readPending() {
    return followServerKeys();
}

bool XTestInputSink::followServerKeys() const {
    // Only what has arrived: polling reads the socket without waiting.
    while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
        const auto* generic = reinterpret_cast<const xcb_ge_generic_event_t*>(event);
        // The top bit of the response type only marks events that a client sent, so it is masked
        // off. Other extensions use generic events too, and their numbers may coincide, so the
        // opcode is compared as well.
        if ((event->response_type & 0x7F) == XCB_GE_GENERIC && generic->extension == inputOpcode_ &&
            (generic->event_type == XCB_INPUT_RAW_KEY_PRESS ||
             generic->event_type == XCB_INPUT_RAW_KEY_RELEASE)) {
            // Raw press and release events share one layout, so the press type reads both.
            const auto* raw = reinterpret_cast<const xcb_input_raw_key_press_event_t*>(event);
            // The detail is a 32-bit field, and setting a bit beyond the set's size would throw.
            if (raw->detail < serverDown_.size()) {
                serverDown_.set(raw->detail, generic->event_type == XCB_INPUT_RAW_KEY_PRESS);
            }
        }
        std::free(event);
    }
    return xcb_connection_has_error(connection_) == 0;
}

bool XTestInputSink::fake(std::uint8_t type, std::uint8_t detail) {
    // The current time asks for no delay, and the root and position matter only to pointer motion.
    xcb_test_fake_input(connection_, type, detail, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    // xcb buffers requests, so without the flush the event could sit here unsent. Success means
    // that it was written, not that the server has acted on it.
    return xcb_flush(connection_) > 0;
}

bool XTestInputSink::key(std::uint16_t keyCode, bool isDown) {
    // An X key code is one byte: evdev 247 becomes 255 and is the last that fits, and from 248 on
    // a key is refused rather than wrapped round to another.
    if (keyCode + evdevOffset > 255) {
        return false;
    }
    const std::scoped_lock lock(postedMutex_);
    // Noted before it is sent, under the same lock, so that a `releaseHeld` on another thread
    // cannot miss a key that is going down. The event is sent whatever the note returns.
    posted_.note(keyCode, isDown);
    return fake(isDown ? XCB_KEY_PRESS : XCB_KEY_RELEASE, static_cast<std::uint8_t>(keyCode + evdevOffset));
}

void XTestInputSink::releaseHeld() {
    const std::scoped_lock lock(postedMutex_);
    for (const std::uint16_t held : posted_.takeAll()) {
        // Only codes that passed the range check in `key` are noted, so the sum fits the byte.
        fake(XCB_KEY_RELEASE, static_cast<std::uint8_t>(held + evdevOffset));
    }
}

bool XTestInputSink::clicks(std::int32_t& remainder, std::int32_t pixels, std::uint8_t forward,
                            std::uint8_t backward) {
    // A turn the other way starts afresh instead of paying back what the last one left.
    if ((remainder > 0 && pixels < 0) || (remainder < 0 && pixels > 0)) {
        remainder = 0;
    }
    remainder += pixels;
    bool sent = true;
    // Pixels worth two and a half clicks send two and leave the half for the next call. Each pass
    // moves the remainder one click towards zero, so the loop ends; a failed send ends it early.
    while (sent && std::abs(remainder) >= pixelsPerWheelClick) {
        const std::uint8_t button = remainder > 0 ? forward : backward;
        sent = fake(XCB_BUTTON_PRESS, button) && fake(XCB_BUTTON_RELEASE, button);
        remainder += remainder > 0 ? -pixelsPerWheelClick : pixelsPerWheelClick;
    }
    return sent;
}

bool XTestInputSink::scroll(std::int32_t pixelsDown, std::int32_t pixelsRight) {
    // The forward button is the one for a positive remainder: down for the first axis, right for
    // the second. If the first fails, the second is not tried.
    return clicks(remainderDown_, pixelsDown, wheelDown, wheelUp) &&
           clicks(remainderRight_, pixelsRight, wheelRight, wheelLeft);
}

bool XTestInputSink::mapKeycode(std::uint8_t keycode, std::uint32_t keysym) {
    // The same symbol goes on every level, so the character comes out whichever level Shift or
    // another modifier selects.
    const std::vector<xcb_keysym_t> levels(keysymsPerKeycode_, keysym);
    const xcb_void_cookie_t cookie =
        xcb_change_keyboard_mapping_checked(connection_, 1, keycode, keysymsPerKeycode_, levels.data());
    // Waits for the server's verdict, so the mapping is in place before the caller presses the
    // key.
    ReplyPtr<xcb_generic_error_t> error(xcb_request_check(connection_, cookie), &std::free);
    return !error;
}

void XTestInputSink::restoreBorrowed() {
    for (const Borrowed& borrowed : borrowed_) {
        mapKeycode(borrowed.keycode, XCB_NO_SYMBOL);
    }
    // The next spare key code is chosen by the length of this list, so clearing it makes them all
    // available again.
    borrowed_.clear();
}

std::optional<std::uint8_t> XTestInputSink::keycodeFor(char32_t character) {
    const auto typed = std::ranges::find(borrowed_, character, &Borrowed::character);
    if (typed != borrowed_.end()) {
        // Reuse counts as a press, which keeps characters in frequent use from being the first to
        // lose their key code.
        typed->lastPress = SteadyClock::now();
        return typed->keycode;
    }
    const xkb_keysym_t keysym = xkb_utf32_to_keysym(character);
    if (keysym == XKB_KEY_NoSymbol || freeKeycodes_.empty()) {
        return std::nullopt;
    }
    Borrowed* slot = nullptr;
    if (borrowed_.size() < freeKeycodes_.size()) {
        // Spare key codes are borrowed in order, so the list's length is the index of the next:
        // with three borrowed, entry 3 is taken.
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
        // Returns at once when the last press is already longer ago than the settle time.
        std::this_thread::sleep_until(slot->lastPress + settleTime_);
    }
    // Cleared before the change, so that a failed mapping does not leave the slot listed under its
    // former character.
    slot->character = 0;
    if (!mapKeycode(slot->keycode, keysym)) {
        return std::nullopt;
    }
    slot->character = character;
    slot->lastPress = SteadyClock::now();
    return slot->keycode;
}

bool XTestInputSink::sync() {
    // The focus itself is of no interest: the server handles a connection's requests in order, so
    // any reply proves that it has taken all the earlier ones.
    ReplyPtr<xcb_get_input_focus_reply_t> reply(
        xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr), &std::free);
    return reply != nullptr;
}

std::optional<char32_t> XTestInputSink::untypable(std::string_view run) {
    for (char32_t character : text::codePoints(run)) {
        // The user's layout plays no part, as the character gets a key code of its own; it only
        // needs a keysym.
        if (xkb_utf32_to_keysym(character) == XKB_KEY_NoSymbol) {
            return character;
        }
    }
    return std::nullopt;
}

bool XTestInputSink::text(std::string_view run) {
    for (char32_t character : text::codePoints(run)) {
        const std::optional<std::uint8_t> keycode = keycodeFor(character);
        // Stops at the first failure, and the characters before it stay typed.
        if (!keycode || !fake(XCB_KEY_PRESS, *keycode) || !fake(XCB_KEY_RELEASE, *keycode)) {
            return false;
        }
    }
    return true;
}

} // namespace kestrune
