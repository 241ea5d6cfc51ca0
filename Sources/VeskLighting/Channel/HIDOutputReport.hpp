#pragma once

// An output report that passed the channel's checks: only the shapes the keyboard's protocol
// documents ever leave, so that a planning mistake cannot send the keyboard something it never
// agreed to.

#include "Platform/Values/EnumTable.hpp"
#include "VeskLighting/Failures/LightingTransportError.hpp"

#include <cstdint>
#include <expected>
#include <span>
#include <vector>

namespace kestrune {

// How the report-ID byte travels: `included` hands the system all 20 bytes, `stripped` the 19 after
// the ID (the ID going as its own argument). Only read requests may be stripped.
KESTRUNE_ENUM(ReportIDFraming, included, stripped);

class HIDOutputReport {
public:
    static constexpr std::uint8_t reportID = 0x13;

    // Checks the 20 bytes of a packet against the documented shapes; the first failure is an
    // `invalidReport` with its reason.
    static std::expected<HIDOutputReport, LightingTransportError> make(std::span<const std::uint8_t> packet,
                                                                       ReportIDFraming framing);

    // What the system is handed: 20 bytes when included, 19 when stripped.
    const std::vector<std::uint8_t>& bytes() const { return bytes_; }
    ReportIDFraming framing() const { return framing_; }

    // The report as the kernel's raw HID node takes it: the report ID, then the 19 bytes after it.
    std::vector<std::uint8_t> withReportID() const;

    bool operator==(const HIDOutputReport&) const = default;

private:
    HIDOutputReport(std::vector<std::uint8_t> bytes, ReportIDFraming framing)
        : bytes_(std::move(bytes))
        , framing_(framing) {}

    std::vector<std::uint8_t> bytes_;
    ReportIDFraming framing_;
};

} // namespace kestrune
