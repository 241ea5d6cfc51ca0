#pragma once

// The seam through which the battery monitor asks for the keyboard's battery. It does not know how
// the level is read: over the receiver's lighting channel, behind the channel gate, or scripted in
// tests.

#include "VeskBattery/BatteryAnswer.hpp"
#include "VeskLighting/Failures/LightingFailure.hpp"

#include <expected>
#include <functional>
#include <string>
#include <type_traits>
#include <variant>

namespace kestrune {

struct DeviceIdentity;

// Why a read gave no level: the keyboard answered without one, or the lighting channel, its gate
// or the lighting client failed. Kept whole, so that a wrapper passes it on unchanged.
class BatteryReadFailure {
public:
    using Case = std::variant<BatteryReadError, LightingFailure>;

    template <class E>
        requires std::is_constructible_v<Case, E>
    BatteryReadFailure(E error)
        : case_(std::move(error)) {}

    template <class E> const E* as() const { return std::get_if<E>(&case_); }
    template <class E> bool is() const { return std::holds_alternative<E>(case_); }

    std::string message() const;

    bool operator==(const BatteryReadFailure&) const = default;

private:
    Case case_;
};

class BatteryReader {
public:
    using Result = std::expected<BatteryAnswer, BatteryReadFailure>;
    using Done = std::move_only_function<void(Result)>;

    virtual ~BatteryReader() = default;

    // Starts one read of the device's battery and returns at once. `done` is called exactly once,
    // on whatever thread the read ends on; the caller moves back to its own.
    virtual void readBattery(const DeviceIdentity& device, Done done) const = 0;
};

} // namespace kestrune
