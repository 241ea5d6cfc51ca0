#pragma once

#include "Platform/Input/LayoutKeys.hpp"
#include "Platform/Input/PostedKeys.hpp"
#include "Platform/Input/SyntheticInputSink.hpp"

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace kestrune {

class UinputDevice;
class UinputPort;
struct UinputEvent;

// Synthetic input through a uinput device of its own: every key of a full keyboard, the media
// keys and a high-resolution wheel (120 units a click, 40 pixels a click). The desktop reads its
// key codes with the desktop's own layout, so text is typed with the keys that give each character
// on the layout the desktop reports (asked again before each text, as the user may switch layouts);
// a character that layout lacks cannot be typed. It cannot see the keys the user holds. The keys it
// still holds down are released before the device goes, and whenever `releaseHeld` asks, from
// whichever thread. The desktop sets its keyboards' LEDs on
// the device as on every keyboard, which is how it knows Caps Lock: text is typed with Caps Lock
// switched off around it, and back on after.
class UinputInputSink final : public SyntheticInputSink {
public:
    static constexpr std::int32_t pixelsPerWheelClick = 40;
    static constexpr std::int32_t hiResUnitsPerClick = 120;

    using LayoutSource = std::function<XkbLayout()>;

    // None when /dev/uinput cannot be opened or the device not created. Without a layout source no
    // text can be typed.
    static std::unique_ptr<UinputInputSink> create(UinputPort& port, LayoutSource layouts = nullptr);
    ~UinputInputSink() override;

    bool mayPost() const override { return true; }
    std::vector<std::uint16_t> heldModifierKeys() const override { return {}; }
    int descriptor() const override;
    bool readPending() override;
    bool key(std::uint16_t keyCode, bool isDown) override;
    bool scroll(std::int32_t pixelsDown, std::int32_t pixelsRight) override;
    std::optional<char32_t> untypable(std::string_view run) override;
    bool text(std::string_view run) override;
    void releaseHeld() override;

private:
    UinputInputSink(std::unique_ptr<UinputDevice> device, LayoutSource layouts);

    // The keys of the layout in force; none without a source or for a layout xkbcommon lacks.
    const LayoutKeys* currentKeys();
    bool type(const LayoutKeys::Stroke& stroke);
    bool tap(std::uint16_t keyCode);

    // Appends to `frame` what turns the wheel by `pixels`, the part of a click left over kept.
    void wheel(std::int32_t& remainder, std::uint16_t axis, std::uint16_t hiResAxis, std::int32_t pixels,
               std::vector<UinputEvent>& frame);

    // Guards the device's writes and `posted_`, which `releaseHeld` reaches from another thread.
    std::mutex mutex_;
    std::unique_ptr<UinputDevice> device_;
    LayoutSource layouts_;
    std::optional<LayoutKeys> keys_;
    PostedKeys posted_;
    // As the desktop's LED says.
    bool capsLock_ = false;
    std::int32_t remainderDown_ = 0;
    std::int32_t remainderRight_ = 0;
};

} // namespace kestrune
