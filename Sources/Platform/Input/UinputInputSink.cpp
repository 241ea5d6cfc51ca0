/*
 * Posts keys, wheel turns and text through a uinput device. Text passes from `text` through the
 * strokes of the current layout to `type`, `tap` and `key`, and each key change is a frame of its
 * own. `key` notes what it holds down in `posted_`, which `releaseHeld` empties; both take the
 * mutex, which is not recursive, so a method that calls them must not hold it.
 */
#include "Platform/Input/UinputInputSink.hpp"

#include "Platform/Input/UinputDevice.hpp"
#include "Platform/Text/Text.hpp"

#include <algorithm>
#include <linux/input.h>

namespace kestrune {

std::unique_ptr<UinputInputSink> UinputInputSink::create(UinputPort& port, LayoutSource layouts) {
    UinputSetup setup{.name = "Kestrune synthetic input",
                      .vendorID = 0,
                      .productID = 0,
                      .keys = {},
                      .relativeAxes = {REL_WHEEL, REL_HWHEEL, REL_WHEEL_HI_RES, REL_HWHEEL_HI_RES},
                      .leds = {LED_CAPSL}};
    // The kernel passes on only the codes announced here, so a key outside this range cannot be
    // posted.
    for (std::uint16_t key = KEY_ESC; key <= KEY_MICMUTE; ++key) {
        setup.keys.push_back(key);
    }
    auto device = UinputDevice::create(port, setup);
    if (!device) {
        return nullptr;
    }
    return std::unique_ptr<UinputInputSink>(new UinputInputSink(std::move(*device), std::move(layouts)));
}

UinputInputSink::UinputInputSink(std::unique_ptr<UinputDevice> device, LayoutSource layouts)
    : device_(std::move(device))
    , layouts_(std::move(layouts)) {}

UinputInputSink::~UinputInputSink() {
    releaseHeld();
}

void UinputInputSink::releaseHeld() {
    const std::scoped_lock lock(mutex_);
    std::vector<UinputEvent> releases;
    for (const std::uint16_t held : posted_.takeAll()) {
        releases.push_back({.type = EV_KEY, .code = held, .value = 0});
    }
    // With nothing held no frame is written, as even an empty one would send a report.
    if (!releases.empty()) {
        device_->writeFrame(releases);
    }
}

int UinputInputSink::descriptor() const {
    return device_->pollDescriptor();
}

bool UinputInputSink::readPending() {
    for (const LedState& led : device_->takeLedChanges()) {
        if (led.code == LED_CAPSL) {
            capsLock_ = led.isOn;
        }
    }
    return true;
}

bool UinputInputSink::tap(std::uint16_t keyCode) {
    return key(keyCode, true) && key(keyCode, false);
}

bool UinputInputSink::key(std::uint16_t keyCode, bool isDown) {
    const std::scoped_lock lock(mutex_);
    const UinputEvent event{.type = EV_KEY, .code = keyCode, .value = isDown ? 1 : 0};
    // Noting and writing happen under one lock, so `releaseHeld` on another thread cannot come
    // between them. A change that `posted_` turns down is not written and gives false.
    return posted_.note(keyCode, isDown) && device_->writeFrame({&event, 1});
}

// Wheel rotation is reported upwards and to the right as positive.
void UinputInputSink::wheel(std::int32_t& remainder, std::uint16_t axis, std::uint16_t hiResAxis,
                            std::int32_t pixels, std::vector<UinputEvent>& frame) {
    if (pixels == 0) {
        return;
    }
    // A turn the other way drops what the last one left over; a remainder of 0 is merely set to 0
    // again.
    if ((remainder > 0) != (pixels > 0)) {
        remainder = 0;
    }
    // A pixel is exactly 3 units, so nothing is lost to rounding. 50 pixels give 150 units: one
    // click, with 30 units kept. 30 pixels more give 90 units, which bring the remainder to 120: a
    // second click, with nothing kept.
    const std::int32_t units = pixels * hiResUnitsPerClick / pixelsPerWheelClick;
    remainder += units;
    const std::int32_t clicks = remainder / hiResUnitsPerClick;
    remainder -= clicks * hiResUnitsPerClick;
    // The fine axis carries every turn at once, the plain one only whole clicks.
    frame.push_back({.type = EV_REL, .code = hiResAxis, .value = units});
    if (clicks != 0) {
        frame.push_back({.type = EV_REL, .code = axis, .value = clicks});
    }
}

bool UinputInputSink::scroll(std::int32_t pixelsDown, std::int32_t pixelsRight) {
    std::vector<UinputEvent> frame;
    wheel(remainderDown_, REL_WHEEL, REL_WHEEL_HI_RES, -pixelsDown, frame);
    wheel(remainderRight_, REL_HWHEEL, REL_HWHEEL_HI_RES, pixelsRight, frame);
    const std::scoped_lock lock(mutex_);
    return device_->writeFrame(frame);
}

const LayoutKeys* UinputInputSink::currentKeys() {
    if (!layouts_) {
        return nullptr;
    }
    const XkbLayout layout = layouts_();
    // Compiling is repeated only when the layout has changed or the last attempt gave nothing. The
    // pointer returned leads into `keys_`, so a later call that compiles again makes it stale.
    if (!keys_ || keys_->layout() != layout) {
        keys_ = LayoutKeys::compile(layout);
    }
    return keys_ ? &*keys_ : nullptr;
}

std::optional<char32_t> UinputInputSink::untypable(std::string_view run) {
    const LayoutKeys* keys = currentKeys();
    for (char32_t character : text::codePoints(run)) {
        if (keys == nullptr || keys->strokes(character).empty()) {
            return character;
        }
    }
    return std::nullopt;
}

bool UinputInputSink::type(const LayoutKeys::Stroke& stroke) {
    bool sent = true;
    if (stroke.shift) {
        sent = key(KEY_LEFTSHIFT, true);
    }
    if (stroke.altGr) {
        sent = sent && key(KEY_RIGHTALT, true);
    }
    sent = sent && tap(stroke.key);
    if (stroke.altGr) {
        // The release stands before `sent` in the condition, so it is tried even when an earlier
        // step failed and no modifier is left down for want of trying.
        sent = key(KEY_RIGHTALT, false) && sent;
    }
    if (stroke.shift) {
        sent = key(KEY_LEFTSHIFT, false) && sent;
    }
    return sent;
}

bool UinputInputSink::text(std::string_view run) {
    const LayoutKeys* keys = currentKeys();
    if (keys == nullptr) {
        return false;
    }
    // The layout's strokes give each character with Caps Lock off.
    readPending();
    // Kept in a local so that the tap after the text is made exactly when the one before it was.
    const bool liftsCapsLock = capsLock_;
    if (liftsCapsLock && !tap(KEY_CAPSLOCK)) {
        return false;
    }
    bool typed = true;
    for (char32_t character : text::codePoints(run)) {
        const std::vector<LayoutKeys::Stroke> strokes = keys->strokes(character);
        // `all_of` is true for an empty list, so a character without strokes has to be caught
        // first.
        typed = !strokes.empty() && std::ranges::all_of(strokes, [this](const LayoutKeys::Stroke& stroke) {
            return type(stroke);
        });
        if (!typed) {
            break;
        }
    }
    if (liftsCapsLock) {
        // Tapped first, then combined, so that Caps Lock is put back even when the typing broke
        // off.
        typed = tap(KEY_CAPSLOCK) && typed;
    }
    return typed;
}

} // namespace kestrune
