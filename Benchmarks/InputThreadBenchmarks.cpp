// One key report of the receiver through the Linux HID system's input thread, on the host, as the
// application runs it: the grabbed node read in batches, its suppression, the decoding and the
// thinning of what the main loop is handed, and the stand-in that forwards what is not taken; for
// the taken key, the combination the input thread posts itself through the application's uinput
// sink. The kernel's ends are descriptors of the benchmark's own, so that each system call is a
// real one: the node is a pipe the benchmark writes whole frames to, each uinput device one end of
// a socket pair whose other end the benchmark reads what was written from, and into which every
// scan written is handed back, as the kernel hands a uinput device back its scans. Beside it a plain
// forwarder (read the pipe, write the socket) gives the floor. Each iteration is one report, from
// its write into the node to its frame read back; the processor time is the whole process's (the
// benchmark's own write and read included), and the counters say what a report took: heap
// allocations, reads of the node, writes and reads of the devices, and of the side's threads alone
// (every thread but the benchmark's) the nanoseconds they ran and the times one went to sleep.

#include "AllocationCounter.hpp"
#include "Platform/Executors/SerialExecutor.hpp"
#include "Platform/Hid/Linux/EvdevEventStream.hpp"
#include "Platform/Hid/Linux/LinuxHidSystem.hpp"
#include "Platform/Input/KeyCombinationPoster.hpp"
#include "Platform/Input/UinputInputSink.hpp"
#include "Platform/Time/Clock.hpp"
#include "Support/FakeInputNodes.hpp"
#include "Support/RunOnLoop.hpp"
#include "Support/SysfsFixture.hpp"
#include "VeskDevice/HIDMonitor.hpp"
#include "VeskDevice/Suppression/DeviceKeySuppressor.hpp"
#include "VeskDevice/Suppression/HIDServiceAccess.hpp"
#include "VeskDevice/Suppression/KernelReleasedWatchdog.hpp"
#include "VeskDevice/Suppression/SuppressionSession.hpp"
#include "VeskEngine/DirectKeyTables.hpp"

#include <algorithm>
#include <array>
#include <atomic>
#include <benchmark/benchmark.h>
#include <cerrno>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <linux/input.h>
#include <linux/uinput.h>
#include <map>
#include <mutex>
#include <optional>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

namespace kestrune {
namespace {

using namespace std::chrono_literals;

const DeviceIdentity floodReceiver{0x3554, 0xFA09, "Vesk R38 Receiver"};
constexpr std::uint32_t keyboardScan = 0x70000;
constexpr std::uint8_t usageOfA = 0x04;
constexpr std::uint8_t usageOfF5 = 0x3E;
// What the taken key's shortcut presses: C, as its virtual key code and as the evdev key.
constexpr std::uint16_t postedKeyCode = 8;

// The system calls each kind of descriptor was given, from every thread.
struct CallCounts {
    std::atomic<std::int64_t> nodeReads = 0;
    std::atomic<std::int64_t> deviceWrites = 0;
    std::atomic<std::int64_t> deviceReads = 0;
};

// A node whose kernel side is a pipe, read exactly as the machine's nodes are: a batch a call
// through the event stream.
class PipeNode final : public InputNode {
public:
    PipeNode(int descriptor, InputNodeCapabilities capabilities, CallCounts& counts)
        : descriptor_(descriptor)
        , capabilities_(std::move(capabilities))
        , counts_(counts)
        , stream_(source(), {}) {}
    ~PipeNode() override { ::close(descriptor_); }
    PipeNode(const PipeNode&) = delete;
    PipeNode& operator=(const PipeNode&) = delete;

    int pollDescriptor() const override { return descriptor_; }
    ReadResult read(std::vector<InputEventRecord>& events) override { return stream_.read(events); }
    int setGrabbed(bool grabbed) override {
        isGrabbed = grabbed;
        return 0;
    }
    int setLed(std::uint16_t, bool) override { return 0; }
    InputNodeCapabilities capabilities() const override { return capabilities_; }
    std::expected<std::vector<std::uint16_t>, int> keysDown() const override {
        return std::vector<std::uint16_t>{};
    }

    std::atomic<bool> isGrabbed = false;

private:
    EvdevEventStream::Source source() {
        return {.read = [this](std::span<input_event> batch) -> std::expected<std::size_t, int> {
                    counts_.nodeReads.fetch_add(1, std::memory_order_relaxed);
                    const ssize_t bytes = ::read(descriptor_, batch.data(), batch.size_bytes());
                    if (bytes < 0) {
                        return std::unexpected(errno);
                    }
                    return static_cast<std::size_t>(bytes) / sizeof(input_event);
                },
                .keysDown = [] { return std::optional<EvdevEventStream::KeyState>(); },
                .record = EvdevEventStream::stampedByTheKernel};
    }

    int descriptor_;
    InputNodeCapabilities capabilities_;
    CallCounts& counts_;
    EvdevEventStream stream_;
};

// Opens each of the receiver's nodes as a pipe's read end; the benchmark keeps the write ends.
class PipeNodeOpener final : public InputNodeOpener {
public:
    PipeNodeOpener(std::map<std::filesystem::path, InputNodeCapabilities> nodes, CallCounts& counts)
        : nodes_(std::move(nodes))
        , counts_(counts) {}

    std::expected<std::unique_ptr<InputNode>, int> open(const std::filesystem::path& path) override {
        const auto found = nodes_.find(path);
        std::array<int, 2> ends{};
        if (found == nodes_.end() || ::pipe2(ends.data(), O_CLOEXEC | O_NONBLOCK) != 0) {
            return std::unexpected(ENOENT);
        }
        auto node = std::make_unique<PipeNode>(ends[0], found->second, counts_);
        const std::scoped_lock lock(mutex_);
        opened_[path] = {ends[1], node.get()};
        return node;
    }
    // The write end of the node and the node, once opened.
    std::pair<int, PipeNode*> opened(const std::filesystem::path& path) {
        const std::scoped_lock lock(mutex_);
        const auto found = opened_.find(path);
        return found == opened_.end() ? std::pair<int, PipeNode*>{-1, nullptr} : found->second;
    }

private:
    std::map<std::filesystem::path, InputNodeCapabilities> nodes_;
    CallCounts& counts_;
    std::mutex mutex_;
    std::map<std::filesystem::path, std::pair<int, PipeNode*>> opened_;
};

// uinput devices as socket pairs: the device writes its end, the benchmark reads the other, and
// every scan written comes back to the device, as the kernel hands it back.
class SocketUinput final : public UinputPort {
public:
    explicit SocketUinput(CallCounts& counts)
        : counts_(counts) {}
    ~SocketUinput() override {
        for (const auto& [device, peer] : peers_) {
            ::close(peer);
        }
    }
    SocketUinput(const SocketUinput&) = delete;
    SocketUinput& operator=(const SocketUinput&) = delete;

    int open(const char*, int) override {
        std::array<int, 2> ends{};
        if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, ends.data()) != 0) {
            return -1;
        }
        const std::scoped_lock lock(mutex_);
        peers_[ends[0]] = ends[1];
        return ends[0];
    }
    int ioctl(int fd, unsigned long request, unsigned long argument) override {
        const std::scoped_lock lock(mutex_);
        if (request == UI_SET_KEYBIT) {
            keys_[fd].push_back(static_cast<std::uint16_t>(argument));
        } else if (request == UI_DEV_CREATE) {
            created_.push_back(fd);
            changed_.notify_all();
        }
        return 0;
    }
    int ioctl(int, unsigned long, void*) override { return 0; }
    ssize_t read(int fd, void* data, std::size_t size) override {
        counts_.deviceReads.fetch_add(1, std::memory_order_relaxed);
        return ::read(fd, data, size);
    }
    ssize_t write(int fd, const void* data, std::size_t size) override {
        counts_.deviceWrites.fetch_add(1, std::memory_order_relaxed);
        return ::write(fd, data, size);
    }
    int close(int fd) override { return ::close(fd); }

    // The benchmark's end of the first device created with `key` and without `lacking`, once there is one.
    int peerOfDeviceWith(std::uint16_t key, std::uint16_t lacking) {
        std::unique_lock lock(mutex_);
        int found = -1;
        changed_.wait_for(lock, 10s, [&] {
            for (const int device : created_) {
                const std::vector<std::uint16_t>& keys = keys_[device];
                if (std::ranges::find(keys, key) != keys.end() &&
                    std::ranges::find(keys, lacking) == keys.end()) {
                    found = peers_[device];
                    return true;
                }
            }
            return false;
        });
        return found;
    }

private:
    CallCounts& counts_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::map<int, int> peers_;
    std::map<int, std::vector<std::uint16_t>> keys_;
    std::vector<int> created_;
};

std::array<input_event, 3> keyReport(std::uint8_t usage, std::uint16_t code, bool isDown) {
    timespec now{};
    ::clock_gettime(CLOCK_BOOTTIME, &now);
    std::array<input_event, 3> events{};
    for (input_event& event : events) {
        event.input_event_sec = now.tv_sec;
        event.input_event_usec = now.tv_nsec / 1000;
    }
    events[0].type = EV_MSC;
    events[0].code = MSC_SCAN;
    events[0].value = static_cast<std::int32_t>(keyboardScan | usage);
    events[1].type = EV_KEY;
    events[1].code = code;
    events[1].value = isDown ? 1 : 0;
    events[2].type = EV_SYN;
    events[2].code = SYN_REPORT;
    return events;
}

// Reads one frame back from a descriptor that does not block, up to its report, in as few reads as
// it comes in, waiting in poll between them, and gives its key's value; none when no whole frame with
// a key came. The stand-in and the action's device write the key and its report, a plain forwarder
// the node's frame as it came, its scan first. A report is written only once the last one's frame
// was read, so nothing of the next frame is read with it.
std::optional<std::int32_t> readKeyFrame(int descriptor) {
    std::array<input_event, 8> frame{};
    std::size_t bytes = 0;
    const auto isWhole = [&] {
        const std::size_t events = bytes / sizeof(input_event);
        return events > 0 && bytes % sizeof(input_event) == 0 && frame[events - 1].type == EV_SYN;
    };
    while (!isWhole()) {
        if (bytes == sizeof frame) {
            return std::nullopt;
        }
        const ssize_t count =
            ::read(descriptor, reinterpret_cast<char*>(frame.data()) + bytes, sizeof frame - bytes);
        if (count > 0) {
            bytes += static_cast<std::size_t>(count);
            continue;
        }
        if (count == 0 || (errno != EAGAIN && errno != EINTR)) {
            return std::nullopt;
        }
        pollfd watched{.fd = descriptor, .events = POLLIN, .revents = 0};
        if (::poll(&watched, 1, 10'000) <= 0) {
            return std::nullopt;
        }
    }
    const auto end = frame.begin() + static_cast<std::ptrdiff_t>(bytes / sizeof(input_event));
    const auto key =
        std::find_if(frame.begin(), end, [](const input_event& event) { return event.type == EV_KEY; });
    return key == end ? std::nullopt : std::optional(key->value);
}

// What the threads of the side measured used so far, every thread's but the benchmark's own: the
// nanoseconds they ran, and the times one went to sleep to wait.
struct SideUse {
    std::int64_t processorNanoseconds = 0;
    std::int64_t waits = 0;
};

SideUse useOfTheSide() {
    SideUse use;
    const std::string benchmarkThread = std::to_string(::gettid());
    std::error_code error;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task", error)) {
        if (task.path().filename() == benchmarkThread) {
            continue;
        }
        std::ifstream schedule(task.path() / "schedstat");
        std::int64_t ran = 0;
        schedule >> ran;
        use.processorNanoseconds += ran;
        std::ifstream status(task.path() / "status");
        for (std::string line; std::getline(status, line);) {
            if (line.starts_with("voluntary_ctxt_switches:")) {
                use.waits += std::stoll(line.substr(line.find(':') + 1));
            }
        }
    }
    return use;
}

// The application's side: the system, its monitor on a main loop of its own, and the keys taken.
class TakingSide {
public:
    TakingSide()
        : keysNode_(fixture_.layout().devRoot / "input" / "event1") {
        fixture_.addReceiver("1-2", 1);
        InputNodeCapabilities letters{.keys = {}, .relativeAxes = {}, .leds = {LED_CAPSL}};
        for (std::uint16_t key = KEY_ESC; key <= KEY_F12; ++key) {
            letters.keys.push_back(key);
        }
        auto opener = std::make_unique<PipeNodeOpener>(
            std::map<std::filesystem::path, InputNodeCapabilities>{
                {keysNode_, letters},
                {fixture_.layout().devRoot / "input" / "event2",
                 {.keys = {KEY_MUTE, KEY_VOLUMEUP}, .relativeAxes = {}, .leds = {}}}},
            counts);
        opener_ = opener.get();
        system_ = std::make_unique<LinuxHidSystem>(
            LinuxHidSystem::Options{.layout = fixture_.layout(),
                                    .opener = std::move(opener),
                                    .changeMonitor = nullptr,
                                    .receiverVendorID = floodReceiver.vendorID,
                                    .receiverProductID = floodReceiver.productID,
                                    .rule = {},
                                    .uinput = uinput_});
        sink_ = UinputInputSink::create(*uinput_);
        poster_ = KeyCombinationPoster::sharing(sink_);
        system_->postTakenKeys(
            directKeyTable(poster_,
                           {{HIDUsage::keyboard(usageOfF5),
                             KeyCombo{.keyCode = postedKeyCode, .modifiers = {}, .label = "C"}}},
                           {}));
        onLoop([this] {
            services_ = system_->keyMappingServices(loop_);
            access_ = std::make_unique<SystemHIDServiceAccess>(*services_);
            session_ = std::make_unique<SuppressionSession>(std::make_unique<DeviceKeySuppressor>(
                *access_, watchdog_, static_cast<std::int32_t>(::getpid()),
                DeviceKeySuppressor::keyMappingToolBuilder()));
            monitor_ = std::make_unique<HIDMonitor>(HIDMonitor::Scope::device(floodReceiver),
                                                    HIDMonitor::Reporting::keys, *system_, loop_, clock_);
            // As the application does: the main loop posts what the input thread did not.
            monitor_->setOnEvent([this](const HIDInputEvent& event) {
                if (event.usage == HIDUsage::keyboard(usageOfF5) && !event.postedByInputThread) {
                    if (event.value != 0) {
                        poster_->press(KEY_C, {});
                    } else {
                        poster_->release(KEY_C);
                    }
                }
            });
            isStarted_ = monitor_->start().has_value() &&
                         session_->update(floodReceiver, {HIDUsage::keyboard(usageOfF5)});
        });
    }
    ~TakingSide() {
        onLoop([this] {
            session_.reset();
            access_.reset();
            services_.reset();
            monitor_.reset();
        });
        system_.reset();
    }
    TakingSide(const TakingSide&) = delete;
    TakingSide& operator=(const TakingSide&) = delete;

    // The receiver's keys node is grabbed and its stand-in is there: the node's write end.
    int ready() {
        // The stand-in has the node's keys, the application's own device every key.
        standIn_ = uinput_->peerOfDeviceWith(KEY_A, KEY_MICMUTE);
        posted_ = uinput_->peerOfDeviceWith(KEY_MICMUTE, 0);
        for (int attempt = 0; isStarted_ && attempt < 1000; ++attempt) {
            if (const auto [end, node] = opener_->opened(keysNode_); node != nullptr && node->isGrabbed) {
                return standIn_ >= 0 && posted_ >= 0 ? end : -1;
            }
            std::this_thread::sleep_for(10ms);
        }
        return -1;
    }
    int standIn() const { return standIn_; }
    int posted() const { return posted_; }

    CallCounts counts;

private:
    template <class Work> void onLoop(Work work) { testing::runOnLoop(loop_, std::move(work)); }

    testing::SysfsFixture fixture_;
    std::filesystem::path keysNode_;
    std::shared_ptr<SocketUinput> uinput_ = std::make_shared<SocketUinput>(counts);
    PipeNodeOpener* opener_ = nullptr;
    std::unique_ptr<LinuxHidSystem> system_;
    std::shared_ptr<UinputInputSink> sink_;
    std::shared_ptr<KeyCombinationPoster> poster_;
    SerialExecutor loop_;
    SystemClock clock_;
    KernelReleasedWatchdog watchdog_;
    std::unique_ptr<HidEventServices> services_;
    std::unique_ptr<SystemHIDServiceAccess> access_;
    std::unique_ptr<SuppressionSession> session_;
    std::unique_ptr<HIDMonitor> monitor_;
    bool isStarted_ = false;
    int standIn_ = -1;
    int posted_ = -1;
};

std::uint16_t letterKeyCode(int index) {
    static constexpr std::array<std::uint16_t, 26> codes{
        KEY_A, KEY_B, KEY_C, KEY_D, KEY_E, KEY_F, KEY_G, KEY_H, KEY_I, KEY_J, KEY_K, KEY_L, KEY_M,
        KEY_N, KEY_O, KEY_P, KEY_Q, KEY_R, KEY_S, KEY_T, KEY_U, KEY_V, KEY_W, KEY_X, KEY_Y, KEY_Z};
    return codes[static_cast<std::size_t>(index)];
}

// One report a iteration into `node`, each read back whole from `out`: letters pressed and released
// in turn, or the taken key, whose action comes back as C.
void streamReports(benchmark::State& state, int node, int out, const CallCounts& counts, bool isTakenKey) {
    const auto report = [&](std::int64_t index) {
        const int letter = static_cast<int>(index / 2 % 26);
        const bool isDown = index % 2 == 0;
        const auto events = isTakenKey ? keyReport(usageOfF5, KEY_F5, isDown)
                                       : keyReport(static_cast<std::uint8_t>(usageOfA + letter),
                                                   letterKeyCode(letter), isDown);
        return ::write(node, events.data(), sizeof events) == sizeof events &&
               readKeyFrame(out) == (isDown ? 1 : 0);
    };
    // Warm up, so that buffers and tables have their working size.
    for (std::int64_t index = 0; index < 512; ++index) {
        if (!report(index)) {
            state.SkipWithError("a report did not come back");
            return;
        }
    }
    const std::size_t allocationsBefore = bench::allocationCount();
    const std::int64_t nodeReadsBefore = counts.nodeReads;
    const std::int64_t writesBefore = counts.deviceWrites;
    const std::int64_t readsBefore = counts.deviceReads;
    const SideUse before = useOfTheSide();
    std::int64_t index = 0;
    for (auto _ : state) {
        if (!report(index++)) {
            state.SkipWithError("a report did not come back");
            return;
        }
    }
    const auto perReport = [](double value) {
        return benchmark::Counter(value, benchmark::Counter::kAvgIterations);
    };
    state.counters["allocations"] =
        perReport(static_cast<double>(bench::allocationCount() - allocationsBefore));
    state.counters["nodeReads"] = perReport(static_cast<double>(counts.nodeReads - nodeReadsBefore));
    state.counters["deviceWrites"] = perReport(static_cast<double>(counts.deviceWrites - writesBefore));
    state.counters["deviceReads"] = perReport(static_cast<double>(counts.deviceReads - readsBefore));
    const SideUse after = useOfTheSide();
    state.counters["sideNanoseconds"] =
        perReport(static_cast<double>(after.processorNanoseconds - before.processorNanoseconds));
    state.counters["sideWaits"] = perReport(static_cast<double>(after.waits - before.waits));
}

// A letter forwarded through the stand-in, or the taken key whose combination the input thread posts.
void BM_ReportThroughTheInputThread(benchmark::State& state, bool isTakenKey) {
    TakingSide side;
    const int node = side.ready();
    if (node < 0) {
        state.SkipWithError("the keys were not taken");
        return;
    }
    streamReports(state, node, isTakenKey ? side.posted() : side.standIn(), side.counts, isTakenKey);
}
BENCHMARK_CAPTURE(BM_ReportThroughTheInputThread, through_the_stand_in, false)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Repetitions(3);
BENCHMARK_CAPTURE(BM_ReportThroughTheInputThread, taken_key_posted, true)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Repetitions(3);

// The floor: a thread that reads the pipe in batches and writes what it read as it came.
void BM_ReportThroughAPlainForwarder(benchmark::State& state) {
    CallCounts counts;
    std::array<int, 2> node{};
    std::array<int, 2> out{};
    if (::pipe2(node.data(), O_CLOEXEC) != 0 ||
        ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, out.data()) != 0) {
        state.SkipWithError("no pipe");
        return;
    }
    ::fcntl(out[1], F_SETFL, O_NONBLOCK);
    std::thread forwarder([&] {
        std::array<input_event, 256> batch{};
        for (;;) {
            counts.nodeReads.fetch_add(1, std::memory_order_relaxed);
            const ssize_t bytes = ::read(node[0], batch.data(), sizeof batch);
            if (bytes <= 0) {
                return;
            }
            counts.deviceWrites.fetch_add(1, std::memory_order_relaxed);
            if (::write(out[0], batch.data(), static_cast<std::size_t>(bytes)) != bytes) {
                return;
            }
        }
    });
    streamReports(state, node[1], out[1], counts, false);
    ::close(node[1]);
    forwarder.join();
    for (const int descriptor : {node[0], out[0], out[1]}) {
        ::close(descriptor);
    }
}
BENCHMARK(BM_ReportThroughAPlainForwarder)->MeasureProcessCPUTime()->UseRealTime()->Repetitions(3);

} // namespace
} // namespace kestrune
