#pragma once

#include "Platform/Input/SyntheticInputSink.hpp"

#include <memory>

namespace kestrune {

class UinputDevice;
class UinputPort;

// Synthetic input through a uinput device of its own: every key of a full keyboard, the media
// keys and a high-resolution wheel (120 units a click, 40 pixels a click). It cannot type text
// whatever the layout, so `text` fails; nor can it see the keys the user holds.
class UinputInputSink final : public SyntheticInputSink {
public:
    static constexpr std::int32_t pixelsPerWheelClick = 40;
    static constexpr std::int32_t hiResUnitsPerClick = 120;

    // None when /dev/uinput cannot be opened or the device not created.
    static std::unique_ptr<UinputInputSink> create(UinputPort& port);
    ~UinputInputSink() override;

    bool mayPost() const override { return true; }
    std::vector<std::uint16_t> heldModifierKeys() const override { return {}; }
    bool key(std::uint16_t keyCode, bool isDown) override;
    bool scroll(std::int32_t pixelsDown, std::int32_t pixelsRight) override;
    bool text(std::string_view) override { return false; }

private:
    explicit UinputInputSink(std::unique_ptr<UinputDevice> device);

    bool wheel(std::int32_t& remainder, std::uint16_t axis, std::uint16_t hiResAxis, std::int32_t pixels);

    std::unique_ptr<UinputDevice> device_;
    std::int32_t remainderDown_ = 0;
    std::int32_t remainderRight_ = 0;
};

} // namespace kestrune
