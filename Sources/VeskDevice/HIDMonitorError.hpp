#pragma once

#include "Platform/Values/TaggedValue.hpp"

#include <cstdint>
#include <string>
#include <variant>

namespace kestrune {

// Why a HID monitor could not start. The message is technical English for the log; the
// application words the failure for the user itself.
class HIDMonitorError {
public:
    enum class Kind { openFailed, accessDenied };

    // The HID manager could not be opened and not one matched device opened by itself.
    static HIDMonitorError openFailed(std::int32_t code) { return HIDMonitorError(OpenFailed{code}); }
    // The input-monitoring (listen) access is not granted, or the open was not permitted.
    static HIDMonitorError accessDenied() { return HIDMonitorError(AccessDenied{}); }

    Kind kind() const { return Cases::kindOf(value_); }
    // The manager's return code of `openFailed`; 0 for `accessDenied`.
    std::int32_t code() const;
    std::string message() const;

    bool operator==(const HIDMonitorError&) const = default;

private:
    struct OpenFailed {
        std::int32_t code;
        bool operator==(const OpenFailed&) const = default;
    };
    struct AccessDenied {
        bool operator==(const AccessDenied&) const = default;
    };

    using Cases =
        TaggedCases<TaggedCase<Kind::openFailed, OpenFailed>, TaggedCase<Kind::accessDenied, AccessDenied>>;

    explicit HIDMonitorError(Cases::Variant value)
        : value_(value) {}

    Cases::Variant value_;
};

} // namespace kestrune
