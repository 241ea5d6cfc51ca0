#pragma once

#include "Platform/Values/TaggedValue.hpp"

#include <string>
#include <variant>

namespace kestrune {

// Why taking the keys over failed; the application words it for the user. Texts are technical English.
class SuppressionFailure {
public:
    enum class Kind { watchdogUnavailable, refused, deviceNotConnected };

    static SuppressionFailure watchdogUnavailable(std::string text) {
        return SuppressionFailure(WatchdogUnavailable{std::move(text)});
    }
    static SuppressionFailure refused(std::string text) {
        return SuppressionFailure(Refused{std::move(text)});
    }
    static SuppressionFailure deviceNotConnected() { return SuppressionFailure(DeviceNotConnected{}); }

    Kind kind() const { return Cases::kindOf(value_); }
    // Why, in technical English for the log: the payload, or what `deviceNotConnected` means.
    std::string text() const;

    bool operator==(const SuppressionFailure&) const = default;

private:
    struct WatchdogUnavailable {
        std::string text;
        bool operator==(const WatchdogUnavailable&) const = default;
    };
    struct Refused {
        std::string text;
        bool operator==(const Refused&) const = default;
    };
    struct DeviceNotConnected {
        bool operator==(const DeviceNotConnected&) const = default;
    };
    using Cases = TaggedCases<TaggedCase<Kind::watchdogUnavailable, WatchdogUnavailable>,
                              TaggedCase<Kind::refused, Refused>,
                              TaggedCase<Kind::deviceNotConnected, DeviceNotConnected>>;

    explicit SuppressionFailure(Cases::Variant value)
        : value_(std::move(value)) {}

    Cases::Variant value_;
};

} // namespace kestrune
