#include "NodeReader.hpp"

#include "GuestNodes.hpp"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace kestrune::testing {

namespace {

bool hasKey(int descriptor, unsigned code) {
    std::array<unsigned long, KEY_MAX / (8 * sizeof(unsigned long)) + 1> bits{};
    if (::ioctl(descriptor, EVIOCGBIT(EV_KEY, sizeof(bits)), bits.data()) < 0) {
        return false;
    }
    const std::size_t width = 8 * sizeof(unsigned long);
    return (bits[code / width] >> (code % width) & 1) != 0;
}

} // namespace

std::unique_ptr<NodeReader> readLetterNodeNamed(const std::string& name) {
    for (const GuestNode& node : eventNodes()) {
        if (node.inputName != name || !udevHandled(node.path)) {
            continue;
        }
        if (auto reader = NodeReader::open(node.path); reader && hasKey((*reader)->descriptor(), KEY_A)) {
            return std::move(*reader);
        }
    }
    return nullptr;
}

std::expected<std::unique_ptr<NodeReader>, std::string> NodeReader::open(const std::filesystem::path& node) {
    const int descriptor = ::open(node.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) {
        return std::unexpected(node.string() + ": " + std::strerror(errno));
    }
    // On the application's clock, so that an edge it read as well carries the same stamp here.
    if (int clock = CLOCK_BOOTTIME; ::ioctl(descriptor, EVIOCSCLOCKID, &clock) < 0) {
        const std::string error = node.string() + ": " + std::strerror(errno);
        ::close(descriptor);
        return std::unexpected(error);
    }
    return std::unique_ptr<NodeReader>(new NodeReader(descriptor));
}

NodeReader::NodeReader(int descriptor)
    : descriptor_(descriptor)
    , thread_([this](std::stop_token stop) { read(std::move(stop)); }) {}

NodeReader::~NodeReader() {
    thread_.request_stop();
    thread_.join();
    ::close(descriptor_);
}

void NodeReader::read(std::stop_token stop) {
    std::array<input_event, 64> batch{};
    while (!stop.stop_requested()) {
        pollfd watched{.fd = descriptor_, .events = POLLIN, .revents = 0};
        if (::poll(&watched, 1, 20) <= 0) {
            continue;
        }
        const ssize_t count = ::read(descriptor_, batch.data(), sizeof(batch));
        if (count <= 0) {
            if (count < 0 && errno == ENODEV) {
                return;
            }
            continue;
        }
        const std::scoped_lock lock(mutex_);
        events_.insert(events_.end(), batch.begin(),
                       batch.begin() + count / static_cast<ssize_t>(sizeof(input_event)));
    }
}

std::vector<input_event> NodeReader::events() const {
    const std::scoped_lock lock(mutex_);
    return events_;
}

std::vector<KeyStroke> NodeReader::strokes() const {
    std::vector<KeyStroke> strokes;
    std::uint32_t scan = 0;
    for (const input_event& event : events()) {
        if (event.type == EV_MSC && event.code == MSC_SCAN) {
            scan = static_cast<std::uint32_t>(event.value);
        } else if (event.type == EV_KEY) {
            strokes.push_back({.scan = scan,
                               .code = event.code,
                               .value = event.value,
                               .time = static_cast<double>(event.input_event_sec) +
                                       static_cast<double>(event.input_event_usec) / 1e6});
        } else if (event.type == EV_SYN) {
            scan = 0;
        }
    }
    return strokes;
}

bool NodeReader::droppedAny() const {
    const std::scoped_lock lock(mutex_);
    return std::ranges::any_of(
        events_, [](const input_event& event) { return event.type == EV_SYN && event.code == SYN_DROPPED; });
}

} // namespace kestrune::testing
