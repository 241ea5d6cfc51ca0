/*
 * Finds an event node by its device's name and records what it sends on a thread of its own.
 * Opening blocks on a promise until that thread has the descriptor, the clock and its real-time
 * priority, or an error text. From then on the thread appends batches to one list under a mutex,
 * and the accessors work from that list. The plain search walks the nodes once; the bounded one
 * repeats it after each change in udev's records until it succeeds or the time is up.
 */
#include "NodeReader.hpp"

#include "GuestNodes.hpp"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pthread.h>
#include <sched.h>
#include <sys/inotify.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace kestrune::testing {

namespace {

// Within the limit the guest gives the suite's user.
constexpr int readingPriority = 5;

// Looks the code up in the bitmap of keys the device can send; a failed query counts as no. With
// 64-bit longs KEY_A (30) is bit 30 of word 0, and a code of 70 is bit 6 of word 1.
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
        // The key test needs an open descriptor, so a candidate is opened in full first. One
        // without KEY_A is dropped here, which stops its thread and closes its node before the
        // next is tried.
        if (auto reader = NodeReader::open(node.path); reader && hasKey((*reader)->descriptor(), KEY_A)) {
            return std::move(*reader);
        }
    }
    return nullptr;
}

std::unique_ptr<NodeReader> readLetterNodeNamed(const std::string& name, std::chrono::milliseconds bound) {
    // The watch is set before the first search: a record written between a search and the poll is
    // then already queued and wakes it.
    const int records = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (records < 0 || ::inotify_add_watch(records, "/run/udev/data", IN_CREATE | IN_MOVED_TO) < 0) {
        ADD_FAILURE() << "udev's records cannot be watched: " << std::strerror(errno);
        return nullptr;
    }
    const auto deadline = std::chrono::steady_clock::now() + bound;
    std::unique_ptr<NodeReader> reader;
    // The search comes before the clock is looked at, so it is made at least once, and once more
    // after the last wait.
    while (!(reader = readLetterNodeNamed(name)) && std::chrono::steady_clock::now() < deadline) {
        // The cast drops the fraction: with 0.4 ms left it gives 0, and the added millisecond lets
        // the poll sleep instead of spinning.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        pollfd written{.fd = records, .events = POLLIN, .revents = 0};
        ::poll(&written, 1, static_cast<int>(left.count()) + 1);
        // Emptied until the non-blocking read fails, or the next poll would return at once for
        // records already seen.
        std::array<char, 4096> drained{};
        while (::read(records, drained.data(), drained.size()) > 0) {
        }
    }
    ::close(records);
    return reader;
}

std::expected<std::unique_ptr<NodeReader>, std::string> NodeReader::open(const std::filesystem::path& node) {
    auto reader = std::unique_ptr<NodeReader>(new NodeReader(node));
    if (std::string error = reader->opening_.get_future().get(); !error.empty()) {
        return std::unexpected(std::move(error));
    }
    return reader;
}

// `thread_` is the last member, so the promise, the mutex and the list exist before the thread
// uses them. The thread has its own copy of the path.
NodeReader::NodeReader(const std::filesystem::path& node)
    : thread_([this, node](std::stop_token stop) { read(node, std::move(stop)); }) {}

NodeReader::~NodeReader() {
    // Joined before the descriptor is closed, so the thread cannot poll or read a number that is
    // closed or given to another file.
    thread_.request_stop();
    thread_.join();
    if (descriptor_ >= 0) {
        ::close(descriptor_);
    }
}

void NodeReader::read(const std::filesystem::path& node, std::stop_token stop) {
    // Opened by the thread that reads it, which reads at once: the kernel keeps a few milliseconds
    // of a burst for a reader, less than a new thread may take to start in a busy guest.
    descriptor_ = ::open(node.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor_ < 0) {
        opening_.set_value(node.string() + ": " + std::strerror(errno));
        return;
    }
    // On the application's clock, so that an edge it read as well carries the same stamp here.
    if (int clock = CLOCK_BOOTTIME; ::ioctl(descriptor_, EVIOCSCLOCKID, &clock) < 0) {
        opening_.set_value(node.string() + ": " + std::strerror(errno));
        return;
    }
    // As the desktops' input threads read, ahead of the rest of the machine: the kernel keeps a
    // reader's events for a few milliseconds of a burst, and the guest is busy.
    const sched_param priority{.sched_priority = readingPriority};
    if (const int error = ::pthread_setschedparam(::pthread_self(), SCHED_FIFO, &priority); error != 0) {
        opening_.set_value(node.string() + ": no real-time priority to read at: " + std::strerror(error));
        return;
    }
    opening_.set_value({});
    std::array<input_event, 64> batch{};
    while (!stop.stop_requested()) {
        pollfd watched{.fd = descriptor_, .events = POLLIN, .revents = 0};
        // The 20 ms bound is what lets a quiet node's thread notice a stop request.
        if (::poll(&watched, 1, 20) <= 0) {
            continue;
        }
        const ssize_t count = ::read(descriptor_, batch.data(), sizeof(batch));
        if (count <= 0) {
            // The device is gone: the thread ends, while the events kept so far stay readable.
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

// Pairs each key event with the last scan code seen in its frame. MSC_SCAN 0x70004, then KEY_A 1,
// gives scan 0x70004; a frame with KEY_A 2 alone gives scan 0, since EV_SYN clears it. `events()`
// takes the lock and returns a copy, so the lock must not be held here.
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
