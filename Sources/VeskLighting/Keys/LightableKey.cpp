/*
 * Turns a bindable key into its board key through a table indexed by enum value, then lets
 * LightKeyLEDMap find the LED.
 */
#include "VeskLighting/Keys/LightableKey.hpp"

#include "VeskLighting/Keys/LightKeyLEDMap.hpp"

namespace kestrune {

namespace {

// In case order.
constexpr LightKey keysInCaseOrder[] = {
    LightKey::f1,
    LightKey::f2,
    LightKey::f3,
    LightKey::f4,
    LightKey::f5,
    LightKey::f6,
    LightKey::f7,
    LightKey::f8,
    LightKey::f9,
    LightKey::f10,
    LightKey::f11,
    LightKey::f12,
    LightKey::forwardDelete,
    LightKey::pageUp,
    LightKey::pageDown,
    LightKey::end,
};
// Checks the length only; two swapped entries would still compile and light the wrong keys.
static_assert(std::size(keysInCaseOrder) == enumCount<LightableKey>);

} // namespace

LightKey lightKey(LightableKey key) {
    return keysInCaseOrder[static_cast<std::size_t>(key)];
}

KeyLED led(LightableKey key) {
    return LightKeyLEDMap::led(lightKey(key));
}

} // namespace kestrune
