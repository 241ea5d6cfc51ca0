#pragma once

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

    Kind kind() const { return static_cast<Kind>(value_.index()); }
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

    explicit HIDMonitorError(std::variant<OpenFailed, AccessDenied> value)
        : value_(value) {}

    // Alternatives in the order of `Kind`.
    std::variant<OpenFailed, AccessDenied> value_;
};

} // namespace kestrune
