#pragma once

#include "Platform/Values/TaggedValue.hpp"

#include <string>
#include <variant>

namespace kestrune {

// Why taking keys over from the system failed. The messages are technical English; the
// application words the failure for the user itself.
class KeySuppressionError {
public:
    enum class Kind { failed, notStored, watchdogUnavailable, deviceNotFound };

    static KeySuppressionError failed(std::string message) {
        return KeySuppressionError(Failed{std::move(message)});
    }
    // The keyboard took the change, but where its mapping is kept (a file of the simulated
    // keyboard's) could not be written.
    static KeySuppressionError notStored(std::string message) {
        return KeySuppressionError(NotStored{std::move(message)});
    }
    static KeySuppressionError watchdogUnavailable(std::string message) {
        return KeySuppressionError(WatchdogUnavailable{std::move(message)});
    }
    static KeySuppressionError deviceNotFound() { return KeySuppressionError(DeviceNotFound{}); }

    Kind kind() const { return Cases::kindOf(value_); }
    // The payload of `failed`, `notStored` and `watchdogUnavailable`; a fixed sentence for
    // `deviceNotFound`.
    std::string message() const;

    bool operator==(const KeySuppressionError&) const = default;

private:
    struct Failed {
        std::string message;
        bool operator==(const Failed&) const = default;
    };
    struct NotStored {
        std::string message;
        bool operator==(const NotStored&) const = default;
    };
    struct WatchdogUnavailable {
        std::string message;
        bool operator==(const WatchdogUnavailable&) const = default;
    };
    struct DeviceNotFound {
        bool operator==(const DeviceNotFound&) const = default;
    };

    using Cases = TaggedCases<TaggedCase<Kind::failed, Failed>, TaggedCase<Kind::notStored, NotStored>,
                              TaggedCase<Kind::watchdogUnavailable, WatchdogUnavailable>,
                              TaggedCase<Kind::deviceNotFound, DeviceNotFound>>;

    explicit KeySuppressionError(Cases::Variant value)
        : value_(std::move(value)) {}

    Cases::Variant value_;
};

} // namespace kestrune
