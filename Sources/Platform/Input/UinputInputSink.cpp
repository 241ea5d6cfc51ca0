#include "Platform/Input/UinputInputSink.hpp"

#include "Platform/Input/UinputDevice.hpp"

#include <linux/input.h>

namespace kestrune {

std::unique_ptr<UinputInputSink> UinputInputSink::create(UinputPort& port) {
    UinputSetup setup{.name = "Kestrune synthetic input",
                      .vendorID = 0,
                      .productID = 0,
                      .keys = {},
                      .relativeAxes = {REL_WHEEL, REL_HWHEEL, REL_WHEEL_HI_RES, REL_HWHEEL_HI_RES}};
    for (std::uint16_t key = KEY_ESC; key <= KEY_MICMUTE; ++key) {
        setup.keys.push_back(key);
    }
    auto device = UinputDevice::create(port, setup);
    if (!device) {
        return nullptr;
    }
    return std::unique_ptr<UinputInputSink>(new UinputInputSink(std::move(*device)));
}

UinputInputSink::UinputInputSink(std::unique_ptr<UinputDevice> device)
    : device_(std::move(device)) {}

UinputInputSink::~UinputInputSink() = default;

bool UinputInputSink::key(std::uint16_t keyCode, bool isDown) {
    return device_->writeEvent(EV_KEY, keyCode, isDown ? 1 : 0) && device_->sync();
}

// Wheel rotation is reported upwards and to the right as positive.
bool UinputInputSink::wheel(std::int32_t& remainder, std::uint16_t axis, std::uint16_t hiResAxis,
                            std::int32_t pixels) {
    if (pixels == 0) {
        return true;
    }
    if ((remainder > 0) != (pixels > 0)) {
        remainder = 0;
    }
    const std::int32_t units = pixels * hiResUnitsPerClick / pixelsPerWheelClick;
    remainder += units;
    const std::int32_t clicks = remainder / hiResUnitsPerClick;
    remainder -= clicks * hiResUnitsPerClick;
    bool sent = device_->writeEvent(EV_REL, hiResAxis, units);
    if (clicks != 0) {
        sent = sent && device_->writeEvent(EV_REL, axis, clicks);
    }
    return sent;
}

bool UinputInputSink::scroll(std::int32_t pixelsDown, std::int32_t pixelsRight) {
    const bool sent = wheel(remainderDown_, REL_WHEEL, REL_WHEEL_HI_RES, -pixelsDown) &&
                      wheel(remainderRight_, REL_HWHEEL, REL_HWHEEL_HI_RES, pixelsRight);
    return sent && device_->sync();
}

} // namespace kestrune
