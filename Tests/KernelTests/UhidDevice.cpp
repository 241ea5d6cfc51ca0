/*
 * Creates a virtual HID device by writing events to /dev/uhid and reads the kernel's events back
 * from the same descriptor. The descriptor's lifetime is the device's: it is opened in create,
 * shared by the input calls and the reading thread, and closed after that thread has ended. Output
 * reports reach the handler on that thread, so the handler must not destroy the device, which
 * would make the thread join itself.
 */
#include "UhidDevice.hpp"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <linux/uhid.h>
#include <poll.h>
#include <unistd.h>

namespace kestrune::testing {

namespace {

bool send(int descriptor, const uhid_event& event) {
    return ::write(descriptor, &event, sizeof(event)) == static_cast<ssize_t>(sizeof(event));
}

} // namespace

std::expected<std::unique_ptr<UhidDevice>, std::string> UhidDevice::create(const UhidIdentity& identity,
                                                                           OutputHandler onOutput) {
    // Both are copied below into fixed arrays without a further check. A name of 127 characters
    // passes and keeps its terminating zero from the zeroed event; one of 128 is refused.
    if (identity.descriptor.size() > HID_MAX_DESCRIPTOR_SIZE || identity.name.size() >= 128) {
        return std::unexpected("the device's descriptor or name is too long for uhid");
    }
    const int descriptor = ::open("/dev/uhid", O_RDWR | O_CLOEXEC);
    if (descriptor < 0) {
        return std::unexpected(std::string("/dev/uhid: ") + std::strerror(errno));
    }
    uhid_event event{};
    event.type = UHID_CREATE2;
    auto& create = event.u.create2;
    std::ranges::copy(identity.name, reinterpret_cast<char*>(create.name));
    create.rd_size = static_cast<std::uint16_t>(identity.descriptor.size());
    create.bus = identity.bus;
    create.vendor = identity.vendor;
    create.product = identity.product;
    std::ranges::copy(identity.descriptor, create.rd_data);
    if (!send(descriptor, event)) {
        // Taken before the close, which may overwrite errno.
        const std::string reason = std::strerror(errno);
        ::close(descriptor);
        return std::unexpected("the kernel refused the device: " + reason);
    }
    return std::unique_ptr<UhidDevice>(new UhidDevice(descriptor, std::move(onOutput)));
}

// The thread starts in the last initializer, once the descriptor and the handler it uses are set.
UhidDevice::UhidDevice(int descriptor, OutputHandler onOutput)
    : descriptor_(descriptor)
    , onOutput_(std::move(onOutput))
    , events_([this](std::stop_token stop) { serve(std::move(stop)); }) {}

UhidDevice::~UhidDevice() {
    // Joining first means no handler call or read is under way when the descriptor is closed.
    events_.request_stop();
    events_.join();
    uhid_event event{};
    event.type = UHID_DESTROY;
    send(descriptor_, event);
    ::close(descriptor_);
}

bool UhidDevice::input(std::span<const std::uint8_t> report) {
    uhid_event event{};
    event.type = UHID_INPUT2;
    if (report.size() > sizeof(event.u.input2.data)) {
        return false;
    }
    event.u.input2.size = static_cast<std::uint16_t>(report.size());
    std::ranges::copy(report, event.u.input2.data);
    return send(descriptor_, event);
}

// The kernel's notices: start, open and close of the nodes, and output reports, which are the only
// ones anything is done with.
void UhidDevice::serve(std::stop_token stop) {
    while (!stop.stop_requested()) {
        pollfd watched{.fd = descriptor_, .events = POLLIN, .revents = 0};
        // The 20 ms timeout bounds how long an idle thread takes to notice a stop request.
        if (::poll(&watched, 1, 20) <= 0) {
            continue;
        }
        uhid_event event{};
        if (::read(descriptor_, &event, sizeof(event)) <= 0) {
            continue;
        }
        if (event.type == UHID_OUTPUT && onOutput_) {
            const auto& output = event.u.output;
            onOutput_(std::span(output.data, std::min<std::size_t>(output.size, sizeof(output.data))));
        }
    }
}

} // namespace kestrune::testing
