#pragma once

#include "Platform/Input/PostedKeys.hpp"
#include "Platform/Input/SyntheticInputSink.hpp"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct xcb_connection_t;

namespace kestrune {

// Synthetic input on an X11 display through the XTest extension. Key codes are the kernel's, as
// the X server numbers them (evdev + 8). Scrolling posts one wheel click per 40 pixels and keeps the
// rest for the next scroll. Text is typed through borrowed key codes, ones the keymap leaves
// without a symbol, mapped to the characters for the run; they go back to no symbol before the next
// run and when the sink closes, so that clients that translate a key late still read its character.
// The keys it still holds down are released when it closes.
class XTestInputSink final : public SyntheticInputSink {
public:
    static constexpr std::int32_t pixelsPerWheelClick = 40;

    // None without a display or without XTest. `display` null means $DISPLAY.
    static std::unique_ptr<XTestInputSink> connect(const char* display = nullptr);
    ~XTestInputSink() override;
    XTestInputSink(const XTestInputSink&) = delete;
    XTestInputSink& operator=(const XTestInputSink&) = delete;

    bool mayPost() const override;
    std::vector<std::uint16_t> heldModifierKeys() const override;
    bool key(std::uint16_t keyCode, bool isDown) override;
    bool scroll(std::int32_t pixelsDown, std::int32_t pixelsRight) override;
    std::optional<char32_t> untypable(std::string_view run) override;
    bool text(std::string_view run) override;

private:
    XTestInputSink(xcb_connection_t* connection, std::vector<std::uint8_t> freeKeycodes,
                   std::uint8_t keysymsPerKeycode);

    bool fake(std::uint8_t type, std::uint8_t detail);
    bool clicks(std::int32_t& remainder, std::int32_t pixels, std::uint8_t forward, std::uint8_t backward);
    bool mapKeycode(std::uint8_t keycode, std::uint32_t keysym);
    void restoreBorrowed();
    bool sync();

    xcb_connection_t* connection_;
    std::vector<std::uint8_t> freeKeycodes_;
    std::uint8_t keysymsPerKeycode_;
    std::vector<std::uint8_t> borrowed_;
    PostedKeys posted_;
    std::int32_t remainderDown_ = 0;
    std::int32_t remainderRight_ = 0;
};

} // namespace kestrune
