/*
 * Carries lighting reports to and from one hidraw interface, using a separate handle and thread
 * for each direction. The reader thread filters what arrives and pushes it into the inbox, from
 * which `nextReport` takes it. `send` has the output thread write and waits for the guard's
 * answer. `close` sets the flag shared with the output thread, ends the reader and then releases
 * the write handle.
 */
#include "VeskLighting/Channel/HIDLightingTransport.hpp"

#include "Platform/Executors/SerialExecutor.hpp"
#include "Platform/HidRaw/HidApiBus.hpp"
#include "VeskLighting/Channel/GuardedOutput.hpp"
#include "VeskLighting/Channel/LightingInputFilter.hpp"
#include "VeskLighting/Channel/ReportInbox.hpp"
#include "VeskRules/Configuration/DeviceIdentity.hpp"

#include <algorithm>
#include <cerrno>
#include <future>
#include <mutex>
#include <vector>

namespace kestrune {

// What the output thread shares with the channel: the closed flag, read again right before each
// write, and the write handle, touched only on the output thread.
struct HIDLightingTransport::Output {
    mutable std::mutex mutex;
    bool closed = false;
    // A write is inside the system right now.
    bool writing = false;
    std::unique_ptr<HidRawHandle> writer;

    bool isClosed() const {
        const std::scoped_lock lock(mutex);
        return closed;
    }
};

namespace {

constexpr std::size_t minimumReceiveBuffer = 64;

// hidraw has no location: the interface's number on its device orders the interfaces instead.
HIDInterfaceDescription describe(const HidRawInterfaceInfo& info) {
    // A negative interface number becomes no location, which the selector sorts last.
    HIDInterfaceDescription description{
        .vendorID = info.vendorID,
        .productID = info.productID,
        .productName = info.productName,
        .locationID = info.interfaceNumber >= 0 ? std::optional<int>(info.interfaceNumber) : std::nullopt,
        .usages = {},
        .maxInputReportSize = std::nullopt,
        .maxOutputReportSize = std::nullopt,
    };
    for (const HidRawUsage& usage : info.usages) {
        description.usages.push_back({usage.page, usage.usage});
    }
    return description;
}

LightingTransportError openError(int error) {
    if (error == EACCES || error == EPERM) {
        return LightingTransportError::PermissionDenied{};
    }
    return LightingTransportError::OpenFailed{error};
}

// Created on first use and shared by all users of the live environment. Watchdogs run here and not
// on a channel's output thread, where a stuck write would hold them back too.
Executor& processTimers() {
    static SerialExecutor timers;
    return timers;
}

// Reads until the channel stops it or the node fails (the device went away); every buffer that
// held a report is zeroed right after use, and once more before it is freed.
void receive(std::stop_token stop, std::unique_ptr<HidRawHandle> reader, std::shared_ptr<ReportInbox> inbox,
             std::size_t bufferSize) {
    std::vector<std::uint8_t> buffer(bufferSize, 0);
    while (!stop.stop_requested()) {
        const int count = reader->read(buffer, HIDLightingTransport::readPollInterval);
        if (count < 0) {
            break;
        }
        // Nothing was read, so the loop goes back to test for a stop. Past this point the count is
        // at least 1, which `filled[0]` relies on.
        if (count == 0) {
            continue;
        }
        const auto filled = std::span(buffer).first(std::min(static_cast<std::size_t>(count), buffer.size()));
        const auto report = LightingInputFilter::acceptAndScrub(filled[0], filled);
        if (report) {
            inbox->push(*report);
        }
    }
    LightingInputFilter::scrub(buffer);
}

} // namespace

HIDChannelEnvironment HIDChannelEnvironment::live() {
    return HIDChannelEnvironment{.bus = &HidApiBus::shared(), .timers = &processTimers()};
}

// `describe` leaves the announced size unset, so channels made by `open` get 64 bytes. An
// announced 128 would give 128, and a negative size counts as 0 before the cast, which would
// otherwise make it huge.
std::size_t HIDLightingTransport::receiveBufferSize(const HIDInterfaceDescription& interface) {
    const int announced = interface.maxInputReportSize.value_or(0);
    return std::max(minimumReceiveBuffer, static_cast<std::size_t>(std::max(announced, 0)));
}

HIDLightingTransport::HIDLightingTransport(HIDInterfaceDescription interface, ReportIDFraming framing)
    : interface_(std::move(interface))
    , framing_(framing)
    , output_(std::make_shared<Output>()) {}

std::expected<std::shared_ptr<HIDLightingTransport>, LightingTransportError>
HIDLightingTransport::open(const DeviceIdentity& device, ReportIDFraming framing,
                           const HIDChannelEnvironment& environment) {
    const int vendorID = static_cast<int>(device.vendorID);
    const int productID = static_cast<int>(device.productID);

    const std::vector<HidRawInterfaceInfo> found = environment.bus->enumerate(vendorID, productID);
    std::vector<HIDInterfaceDescription> descriptions;
    // The order is kept, so the chosen position is valid for both `found` and `descriptions`.
    std::ranges::transform(found, std::back_inserter(descriptions), describe);
    const auto chosen = VendorInterfaceSelector::choose(descriptions, vendorID, productID);
    if (!chosen) {
        return std::unexpected(chosen.error());
    }

    const std::string& path = found[*chosen].path;
    // The node is opened twice so that the reader and output threads each own a handle. If the
    // second open fails, the first handle is released on return.
    auto reader = environment.bus->open(path);
    if (!reader) {
        return std::unexpected(openError(reader.error()));
    }
    auto writer = environment.bus->open(path);
    if (!writer) {
        return std::unexpected(openError(writer.error()));
    }

    std::shared_ptr<HIDLightingTransport> channel(
        new HIDLightingTransport(std::move(descriptions[*chosen]), framing));
    // Set before the output queue exists, so no queued write can find the handle missing.
    channel->output_->writer = std::move(*writer);
    channel->inbox_ = ReportInbox::create(*environment.timers);
    channel->outputQueue_ = std::make_unique<SerialExecutor>();
    channel->guard_ =
        GuardedOutput::create(*channel->outputQueue_, *environment.timers, environment.sendTimeout);
    // Started last, once the inbox exists. The thread gets its own share of the inbox and no
    // reference to the channel, so it does not keep the channel alive.
    channel->reader_ =
        std::jthread(receive, std::move(*reader), channel->inbox_, receiveBufferSize(channel->interface_));
    return channel;
}

HIDLightingTransport::~HIDLightingTransport() {
    close();
}

bool HIDLightingTransport::isClosed() const {
    return output_->isClosed();
}

// Blocks the caller until the write finishes or the guard gives up. A closed channel is refused
// early here, but it may still close while the write is queued, so the flag is tested again on the
// output thread.
std::expected<void, LightingFailure> HIDLightingTransport::send(const HIDOutputReport& report) {
    if (report.framing() != framing_) {
        return std::unexpected(
            LightingTransportError::InvalidReport{"o enquadramento do pacote não é o do canal aberto"});
    }
    if (isClosed()) {
        return std::unexpected(LightingTransportError::Closed{});
    }
    // The work owns its bytes and a share of `output_` instead of using `this`: after a time-out
    // the caller has its answer while the write may still be running.
    auto outcome = guard_->run([output = output_, bytes = report.withReportID()]() -> GuardedOutput::Outcome {
        {
            const std::scoped_lock lock(output->mutex);
            if (output->closed) {
                return std::unexpected(LightingTransportError::Closed{});
            }
            // Set under the same lock as the closed test, so `close` either stops this write
            // beforehand or sees it in progress.
            output->writing = true;
        }
        // The lock is not held during the write; otherwise a stuck one would also block `isClosed`
        // and `close`.
        const int error = output->writer->write(bytes);
        {
            const std::scoped_lock lock(output->mutex);
            output->writing = false;
        }
        if (error != 0) {
            return std::unexpected(LightingTransportError::SendFailed{error});
        }
        return {};
    });
    if (!outcome) {
        return std::unexpected(std::move(outcome.error()));
    }
    return {};
}

std::expected<std::optional<LightingReport>, LightingFailure>
HIDLightingTransport::nextReport(std::chrono::nanoseconds timeout) {
    // Once closed, the channel refuses even if reports are still waiting in the inbox.
    if (isClosed()) {
        return std::unexpected(LightingTransportError::Closed{});
    }
    return inbox_->next(timeout);
}

void HIDLightingTransport::discardPendingReports() {
    inbox_->discardPending();
}

void HIDLightingTransport::close() {
    bool writing = false;
    {
        const std::scoped_lock lock(output_->mutex);
        // The destructor calls `close` as well, so a repeated call must not release things twice.
        if (output_->closed) {
            return;
        }
        output_->closed = true;
        writing = output_->writing;
    }
    // The reader notices the request only between reads, so the join can last until the current
    // read returns. The read handle belongs to that thread and is freed when it ends.
    reader_.request_stop();
    if (reader_.joinable()) {
        reader_.join();
    }
    // Sends still queued see the channel closed and write nothing, so unless one is inside the
    // system now the output node is closed at once, before the next channel opens.
    auto released = std::make_shared<std::promise<void>>();
    auto done = released->get_future();
    // The handle is released on the output thread, behind sends already queued, so it is not freed
    // under a running write. The promise is shared because `close` may return before this runs.
    outputQueue_->post([output = output_, released] {
        output->writer.reset();
        released->set_value();
    });
    // A write inside the system may take arbitrarily long, so `close` does not wait for it here;
    // the handle is released after that write returns.
    if (!writing) {
        done.wait();
    }
}

} // namespace kestrune
