#pragma once

#include "Platform/Input/PostedKeys.hpp"
#include "Platform/Input/SyntheticInputSink.hpp"

#include <array>
#include <bitset>
#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

struct xcb_connection_t;

namespace kestrune {

// Synthetic input on an X11 display through the XTest extension. Key codes are the kernel's, as
// the X server numbers them (evdev + 8). Scrolling posts one wheel click per 40 pixels and keeps the
// rest for the next scroll. Text is typed through borrowed key codes, ones the keymap leaves
// without a symbol, each mapped to one character and kept for it while it lasts, so that a
// repeated character costs no new mapping and a client that reads a key late still finds its
// character; when more characters are wanted than there are borrowed codes, the one used longest
// ago is mapped anew after `settleTime`. They go back to no symbol when the sink closes.
// The keys it still holds down are released when it closes, and whenever `releaseHeld` asks, from
// whichever thread (the connection takes requests from any thread). The keys held down on the server are
// followed through XInput's raw key events, which the server sends whatever window has the focus:
// the state is read once on connecting and then kept from the events, read from `descriptor()`
// and before each answer, so that a posted key waits for the server only while a modifier seems
// held by someone else (the user), which is then checked. A server without XInput 2.2 is asked
// every time.
class XTestInputSink final : public SyntheticInputSink {
public:
    static constexpr std::int32_t pixelsPerWheelClick = 40;

    // None without a display or without XTest. `display` null means $DISPLAY.
    static constexpr std::chrono::milliseconds defaultSettleTime{50};

    static std::unique_ptr<XTestInputSink> connect(const char* display = nullptr,
                                                   std::chrono::milliseconds settleTime = defaultSettleTime);
    ~XTestInputSink() override;
    XTestInputSink(const XTestInputSink&) = delete;
    XTestInputSink& operator=(const XTestInputSink&) = delete;

    bool mayPost() const override;
    std::vector<std::uint16_t> heldModifierKeys() const override;
    int descriptor() const override;
    bool readPending() override;
    bool key(std::uint16_t keyCode, bool isDown) override;
    bool scroll(std::int32_t pixelsDown, std::int32_t pixelsRight) override;
    std::optional<char32_t> untypable(std::string_view run) override;
    bool text(std::string_view run) override;
    void releaseHeld() override;

private:
    using SteadyClock = std::chrono::steady_clock;
    struct Borrowed {
        std::uint8_t keycode;
        // 0 while it is being mapped.
        char32_t character;
        SteadyClock::time_point lastPress;
    };

    // The server's keys as a bitset of X key codes.
    using ServerKeys = std::bitset<256>;

    XTestInputSink(xcb_connection_t* connection, std::vector<std::uint8_t> freeKeycodes,
                   std::uint8_t keysymsPerKeycode, std::chrono::milliseconds settleTime,
                   std::uint8_t inputOpcode, ServerKeys keysDown);

    // Takes in the raw key events that arrived; false once the connection is lost.
    bool followServerKeys() const;

    bool fake(std::uint8_t type, std::uint8_t detail);
    bool clicks(std::int32_t& remainder, std::int32_t pixels, std::uint8_t forward, std::uint8_t backward);
    bool mapKeycode(std::uint8_t keycode, std::uint32_t keysym);
    void restoreBorrowed();
    // The borrowed key code that gives the character now; none when it has no keysym or cannot be
    // mapped.
    std::optional<std::uint8_t> keycodeFor(char32_t character);
    bool sync();

    xcb_connection_t* connection_;
    std::vector<std::uint8_t> freeKeycodes_;
    std::uint8_t keysymsPerKeycode_;
    std::chrono::milliseconds settleTime_;
    // XInput's major opcode, which marks its events; 0 when the server's keys are not followed.
    std::uint8_t inputOpcode_;
    // Kept by `followServerKeys`, which only takes in what the server already sent.
    mutable ServerKeys serverDown_;
    std::vector<Borrowed> borrowed_;
    // Guards `posted_` and the key requests that change it, which `releaseHeld` reaches from
    // another thread.
    mutable std::mutex postedMutex_;
    PostedKeys posted_;
    std::int32_t remainderDown_ = 0;
    std::int32_t remainderRight_ = 0;
};

} // namespace kestrune
