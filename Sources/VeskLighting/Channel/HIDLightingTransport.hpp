#pragma once

// The live channel to the keyboard's lighting: the vendor interface (usage page 0xFF02) of the
// 2.4G receiver, opened shared, never seized. Input reports are read on a thread of the channel's
// own into its inbox; output reports are written, one at a time and in order, on an output thread
// behind the send watchdog. The node is opened twice, once per thread, because a raw HID handle is
// not safe to use from two threads, and each handle is closed by the thread that uses it, so that
// no handle is closed while a call on it is still running.

#include "VeskLighting/Channel/HIDInterfaceDescription.hpp"
#include "VeskLighting/Channel/LightingTransport.hpp"
#include "VeskLighting/Protocol/LightingTiming.hpp"

#include <chrono>
#include <cstddef>
#include <expected>
#include <memory>
#include <thread>

namespace kestrune {

class Executor;
class GuardedOutput;
class HidRawBus;
class ReportInbox;
class SerialExecutor;
struct DeviceIdentity;

// Where a channel finds its nodes and runs its time limits.
struct HIDChannelEnvironment {
    HidRawBus* bus = nullptr;
    // Runs the wait limits and the send watchdog; must outlive every channel opened with it.
    Executor* timers = nullptr;
    std::chrono::nanoseconds sendTimeout = LightingTiming{}.sendTimeout;

    // The machine's hidraw nodes and a timer thread of the process.
    static HIDChannelEnvironment live();
};

class HIDLightingTransport final : public LightingTransportClosing {
public:
    // How long the input thread waits for a report before it looks whether the channel closed.
    static constexpr std::chrono::milliseconds readPollInterval{50};

    // Only the vendor and product IDs of `device` are used. The channel is receiving when it is
    // returned.
    static std::expected<std::shared_ptr<HIDLightingTransport>, LightingTransportError>
    open(const DeviceIdentity& device, ReportIDFraming framing,
         const HIDChannelEnvironment& environment = HIDChannelEnvironment::live());

    // 64 bytes, or the interface's largest input report when that is larger.
    static std::size_t receiveBufferSize(const HIDInterfaceDescription& interface);

    // Closes the channel if it is still open. It waits for a send that is blocked in the system to
    // come back, so owners close first and let go of the channel off the main loop.
    ~HIDLightingTransport() override;

    HIDLightingTransport(const HIDLightingTransport&) = delete;
    HIDLightingTransport& operator=(const HIDLightingTransport&) = delete;

    const HIDInterfaceDescription& interface() const { return interface_; }
    ReportIDFraming framing() const override { return framing_; }

    std::expected<void, LightingFailure> send(const HIDOutputReport& report) override;
    std::expected<std::optional<LightingReport>, LightingFailure>
    nextReport(std::chrono::nanoseconds timeout) override;
    void discardPendingReports() override;
    // Stops the input thread and closes the output node once the sends queued before it are done;
    // it does not wait for a send that is blocked in the system.
    void close() override;

    struct Output;

private:
    HIDLightingTransport(HIDInterfaceDescription interface, ReportIDFraming framing);

    bool isClosed() const;

    HIDInterfaceDescription interface_;
    ReportIDFraming framing_;
    std::shared_ptr<Output> output_;
    std::shared_ptr<ReportInbox> inbox_;
    std::unique_ptr<SerialExecutor> outputQueue_;
    std::shared_ptr<GuardedOutput> guard_;
    std::jthread reader_;
};

} // namespace kestrune
