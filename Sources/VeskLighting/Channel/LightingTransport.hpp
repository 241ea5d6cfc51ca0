#pragma once

// The one narrow contract through which the lighting client talks to the keyboard: send one output
// report, wait for the next input report, forget the queued ones, and the report-ID framing the
// channel expects. The calls block, and are made from worker threads, never from the main loop;
// implementations are shared between threads.

#include "VeskLighting/Channel/HIDOutputReport.hpp"
#include "VeskLighting/Failures/LightingFailure.hpp"
#include "VeskLighting/Protocol/LightingPacket.hpp"

#include <chrono>
#include <expected>
#include <optional>

namespace kestrune {

class LightingTransport {
public:
    virtual ~LightingTransport() = default;

    // Fixed for the life of the transport; the client builds every report with it.
    virtual ReportIDFraming framing() const { return ReportIDFraming::included; }

    // Hands one output report to the receiver and returns once the system accepted it; it waits for
    // no reply.
    virtual std::expected<void, LightingFailure> send(const HIDOutputReport& report) = 0;

    // The oldest accepted input report nobody took yet, whether it came before or during the call;
    // nothing when none came within `timeout`. Matching a reply to a request is the caller's job.
    virtual std::expected<std::optional<LightingReport>, LightingFailure>
    nextReport(std::chrono::nanoseconds timeout) = 0;

    // Drops every queued report, so that an old reply is not taken for a new one. A wait already in
    // progress is not disturbed.
    virtual void discardPendingReports() = 0;
};

// A transport its owner closes: afterwards sends and waits fail with `closed`; closing again does
// nothing.
class LightingTransportClosing : public LightingTransport {
public:
    virtual void close() = 0;
};

} // namespace kestrune
