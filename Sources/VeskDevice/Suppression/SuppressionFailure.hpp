#pragma once

#include "Platform/Values/TaggedValue.hpp"

#include <string>
#include <variant>

namespace kestrune {

// Why taking the keys over failed; the application words it for the user. Texts are technical English.
class SuppressionFailure {
public:
    enum class Kind { watchdogUnavailable, refused, notStored, deviceNotConnected };

    static SuppressionFailure watchdogUnavailable(std::string text) {
        return SuppressionFailure(WatchdogUnavailable{std::move(text)});
    }
    static SuppressionFailure refused(std::string text) {
        return SuppressionFailure(Refused{std::move(text)});
    }
    // The change was taken but its mapping could not be kept on disk: no refusal of the keyboard's.
    static SuppressionFailure notStored(std::string text) {
        return SuppressionFailure(NotStored{std::move(text)});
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
    struct NotStored {
        std::string text;
        bool operator==(const NotStored&) const = default;
    };
    struct DeviceNotConnected {
        bool operator==(const DeviceNotConnected&) const = default;
    };
    using Cases = TaggedCases<TaggedCase<Kind::watchdogUnavailable, WatchdogUnavailable>,
                              TaggedCase<Kind::refused, Refused>, TaggedCase<Kind::notStored, NotStored>,
                              TaggedCase<Kind::deviceNotConnected, DeviceNotConnected>>;

    explicit SuppressionFailure(Cases::Variant value)
        : value_(std::move(value)) {}

    Cases::Variant value_;
};

} // namespace kestrune
