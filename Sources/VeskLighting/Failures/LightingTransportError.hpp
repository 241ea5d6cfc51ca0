#pragma once

// The failures of a channel to the keyboard, each with the values its sentence needs;
// `LightingFailureText` words it.

#include "Platform/Values/EnumTable.hpp"
#include "Platform/Values/TaggedValue.hpp"

#include <cstdint>
#include <string>
#include <utility>
#include <variant>

namespace kestrune {

KESTRUNE_ENUM(LightingTransportErrorKind, deviceNotFound, vendorInterfaceMissing, openFailed, sendFailed,
              invalidReport, permissionDenied, sendTimedOut, closed, unusableAfterTimeout);

class LightingTransportError {
public:
    struct DeviceNotFound {
        int vendorID;
        int productID;
        bool operator==(const DeviceNotFound&) const = default;
    };
    struct VendorInterfaceMissing {
        int vendorID;
        int productID;
        bool operator==(const VendorInterfaceMissing&) const = default;
    };
    // The codes are the system's error numbers.
    struct OpenFailed {
        std::int32_t code;
        bool operator==(const OpenFailed&) const = default;
    };
    struct SendFailed {
        std::int32_t code;
        bool operator==(const SendFailed&) const = default;
    };
    struct InvalidReport {
        std::string reason;
        bool operator==(const InvalidReport&) const = default;
    };
    struct PermissionDenied {
        bool operator==(const PermissionDenied&) const = default;
    };
    struct SendTimedOut {
        bool operator==(const SendTimedOut&) const = default;
    };
    struct Closed {
        bool operator==(const Closed&) const = default;
    };
    struct UnusableAfterTimeout {
        bool operator==(const UnusableAfterTimeout&) const = default;
    };

    using Cases =
        TaggedCases<TaggedCase<LightingTransportErrorKind::deviceNotFound, DeviceNotFound>,
                    TaggedCase<LightingTransportErrorKind::vendorInterfaceMissing, VendorInterfaceMissing>,
                    TaggedCase<LightingTransportErrorKind::openFailed, OpenFailed>,
                    TaggedCase<LightingTransportErrorKind::sendFailed, SendFailed>,
                    TaggedCase<LightingTransportErrorKind::invalidReport, InvalidReport>,
                    TaggedCase<LightingTransportErrorKind::permissionDenied, PermissionDenied>,
                    TaggedCase<LightingTransportErrorKind::sendTimedOut, SendTimedOut>,
                    TaggedCase<LightingTransportErrorKind::closed, Closed>,
                    TaggedCase<LightingTransportErrorKind::unusableAfterTimeout, UnusableAfterTimeout>>;
    using Case = Cases::Variant;

    template <class C>
        requires std::is_constructible_v<Case, C>
    LightingTransportError(C errorCase)
        : case_(std::move(errorCase)) {}

    LightingTransportErrorKind kind() const { return Cases::kindOf(case_); }
    template <class C> const C* as() const { return std::get_if<C>(&case_); }
    // Calls `visitor` with the case's payload.
    template <class Visitor> decltype(auto) visit(Visitor&& visitor) const {
        return std::visit(std::forward<Visitor>(visitor), case_);
    }

    bool operator==(const LightingTransportError&) const = default;

private:
    Case case_;
};

} // namespace kestrune
