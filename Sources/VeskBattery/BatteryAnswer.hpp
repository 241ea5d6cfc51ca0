#pragma once

// What one battery read gives: the level the keyboard reported, or the error of a read that got
// none. The texts are technical English, for the log; the application words failures itself.

#include <optional>
#include <string>

namespace kestrune {

struct BatteryAnswer {
    // As the keyboard reported it.
    int percent = 0;
    // None when the keyboard did not say.
    std::optional<bool> isCharging;

    bool operator==(const BatteryAnswer&) const = default;
};

struct BatteryReadError {
    std::optional<std::string> reason;

    // The reason, else "The keyboard did not report its battery.".
    std::string message() const;

    bool operator==(const BatteryReadError&) const = default;
};

} // namespace kestrune
