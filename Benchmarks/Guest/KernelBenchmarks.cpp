// The device path on a real kernel, in the kernel suite's virtual machine: an open-loop stream of key
// reports from the emulated receiver, through the application's backends (the grabbed node and its
// stand-in, and for the taken key the action posted through the application's own uinput device),
// side by side with a plain forwarder in C that reads the node and writes what it read to a uinput
// device. For each it prints the highest report rate at which no key edge was lost, the latency
// from the report to the event read back, median and 99th percentile, and what the side took for
// each report: processor time and its part in the kernel, system calls that read and that write,
// and waits.
//
// The host's load swings while the guest runs, and a swing between two sides measured one after the
// other would read as a difference between them. So the two sides take turns in short rounds, in
// pairs, the first of a pair's sides changing from one pair to the next (forwarder and application,
// then application and forwarder, …): each pair's ratio is printed, and the median of the pairs'
// ratios beside the figures of every round of a side taken together.
//
//   boot-guest.sh build/default/Benchmarks/KernelBenchmarks packaging/udev/70-kestrune.rules

#include "EmulatedReceiver.hpp"
#include "GuestNodes.hpp"
#include "PlainForwarder.h"
#include "Platform/Hid/Linux/DirectKeyTable.hpp"
#include "Platform/Input/KeyCombinationPoster.hpp"
#include "Platform/Input/SyntheticInputSinks.hpp"
#include "Platform/Input/UinputDevice.hpp"
#include "Platform/Session/DesktopSession.hpp"
#include "ReceiverKeys.hpp"
#include "Support/Eventually.hpp"
#include "TakingApplication.hpp"
#include "VeskEngine/DirectKeyTables.hpp"

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <linux/input.h>
#include <memory>
#include <mutex>
#include <optional>
#include <poll.h>
#include <spawn.h>
#include <sstream>
#include <string>
#include <string_view>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <system_error>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace kestrune::testing {
namespace {

using namespace std::chrono_literals;
using namespace receiver_keys;

constexpr std::string_view forwardArgument = "--forward";
constexpr std::string_view applicationArgument = "--application";
// Named as the stand-ins are, so that the guest lets the benchmark read it.
constexpr const char* forwarderName = "Kestrune baseline forwarder";
constexpr const char* postingName = "Kestrune synthetic input";
// What the taken key's action posts: C, as the shortcut's virtual key code and as the evdev key.
constexpr std::uint16_t postedKeyCode = 8;
constexpr std::uint16_t postedKey = KEY_C;

std::int64_t monotonicNanoseconds() {
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return std::int64_t{now.tv_sec} * 1'000'000'000 + now.tv_nsec;
}

// One key edge read back: its code, its value and when the reader had it.
struct Edge {
    std::uint16_t code;
    std::int32_t value;
    std::int64_t readAt;
};

// Reads an event node on a thread of its own, blocking, and keeps every key edge (repeats left out).
class EdgeReader {
public:
    explicit EdgeReader(const std::filesystem::path& node)
        : descriptor_(::open(node.c_str(), O_RDONLY | O_CLOEXEC)) {
        if (descriptor_ >= 0) {
            thread_ = std::jthread([this](const std::stop_token& stop) { read(stop); });
        }
    }
    ~EdgeReader() {
        thread_.request_stop();
        if (thread_.joinable()) {
            thread_.join();
        }
        if (descriptor_ >= 0) {
            ::close(descriptor_);
        }
    }
    EdgeReader(const EdgeReader&) = delete;
    EdgeReader& operator=(const EdgeReader&) = delete;

    bool isOpen() const { return descriptor_ >= 0; }
    std::vector<Edge> take() {
        const std::scoped_lock lock(mutex_);
        return std::exchange(edges_, {});
    }
    std::size_t count() const {
        const std::scoped_lock lock(mutex_);
        return edges_.size();
    }
    // How often the kernel said this reader itself fell behind, since the last call.
    int takeDropped() {
        const std::scoped_lock lock(mutex_);
        return std::exchange(dropped_, 0);
    }

private:
    void read(const std::stop_token& stop) {
        std::array<input_event, 256> batch{};
        while (!stop.stop_requested()) {
            pollfd watched{.fd = descriptor_, .events = POLLIN, .revents = 0};
            if (::poll(&watched, 1, 100) <= 0) {
                continue;
            }
            const ssize_t bytes = ::read(descriptor_, batch.data(), sizeof batch);
            const std::int64_t readAt = monotonicNanoseconds();
            if (bytes <= 0) {
                continue;
            }
            const std::scoped_lock lock(mutex_);
            for (std::size_t i = 0; i < static_cast<std::size_t>(bytes) / sizeof(input_event); ++i) {
                if (batch[i].type == EV_SYN && batch[i].code == SYN_DROPPED) {
                    ++dropped_;
                }
                if (batch[i].type == EV_KEY && batch[i].value != 2) {
                    edges_.push_back({batch[i].code, batch[i].value, readAt});
                }
            }
        }
    }

    int descriptor_;
    mutable std::mutex mutex_;
    std::vector<Edge> edges_;
    int dropped_ = 0;
    std::jthread thread_;
};

// The event node of the device of that name that has this key.
std::filesystem::path nodeWithKey(const std::string& name, unsigned key) {
    for (const GuestNode& node : eventNodes()) {
        if (node.inputName != name) {
            continue;
        }
        std::ifstream capabilities("/sys/class/input" / node.path.filename() / "device/capabilities/key");
        std::vector<std::string> words;
        for (std::string word; capabilities >> word;) {
            words.push_back(word);
        }
        // Lowest word last, 64 bits a word.
        const std::size_t index = key / 64;
        if (index < words.size() &&
            (std::stoull(words[words.size() - 1 - index], nullptr, 16) >> key % 64 & 1)) {
            return node.path;
        }
    }
    return {};
}

struct Run {
    double achievedRate = 0;
    std::size_t sent = 0;
    std::size_t received = 0;
    // Losses of the benchmark's own reader, not of the path measured.
    int readerDrops = 0;
    std::vector<std::int64_t> latencies;
};

// `reports` reports at `rate` a second, each one key edge: a press of `usages[i]`, then its release,
// in turn. Paced open-loop from the schedule, without making up for a late wake in a burst.
Run stream(EmulatedReceiver& receiver, EdgeReader& reader, const std::vector<std::uint8_t>& usages,
           double rate, std::size_t reports, std::uint16_t (*expectedCode)(std::uint8_t)) {
    reader.take();
    reader.takeDropped();
    std::vector<std::int64_t> sentAt;
    sentAt.reserve(reports);
    const auto period = std::chrono::nanoseconds(static_cast<std::int64_t>(1e9 / rate));
    auto next = std::chrono::steady_clock::now();
    const std::int64_t start = monotonicNanoseconds();
    for (std::size_t i = 0; i < reports; ++i) {
        next = std::max(next + period, std::chrono::steady_clock::now());
        std::this_thread::sleep_until(next);
        const std::uint8_t usage = usages[(i / 2) % usages.size()];
        sentAt.push_back(monotonicNanoseconds());
        receiver.holdKeys(i % 2 == 0 ? std::vector<std::uint8_t>{usage} : std::vector<std::uint8_t>{});
    }
    const std::int64_t end = monotonicNanoseconds();
    // Everything that will come has come once every edge is there, or nothing more arrived for two
    // seconds: a busy host stalls the guest for longer than a breath.
    for (auto quietSince = std::chrono::steady_clock::now(); reader.count() < reports;) {
        const std::size_t seen = reader.count();
        std::this_thread::sleep_for(20ms);
        if (reader.count() != seen) {
            quietSince = std::chrono::steady_clock::now();
        } else if (std::chrono::steady_clock::now() - quietSince > 2s) {
            break;
        }
    }
    const std::vector<Edge> edges = reader.take();
    Run run{.achievedRate = static_cast<double>(reports) * 1e9 / static_cast<double>(end - start),
            .sent = reports,
            .received = edges.size(),
            .readerDrops = reader.takeDropped(),
            .latencies = {}};
    // Latencies only of a whole stream in order: each edge is then the report of the same index.
    bool inOrder = edges.size() == reports;
    for (std::size_t i = 0; inOrder && i < reports; ++i) {
        const std::uint8_t usage = usages[(i / 2) % usages.size()];
        inOrder = edges[i].code == expectedCode(usage) && edges[i].value == (i % 2 == 0 ? 1 : 0);
        run.latencies.push_back(edges[i].readAt - sentAt[i]);
    }
    if (!inOrder) {
        run.latencies.clear();
    }
    return run;
}

std::uint16_t letterCode(std::uint8_t usage) {
    return letterKeys[usage - a];
}

std::uint16_t f5Code(std::uint8_t) {
    return KEY_F5;
}

std::uint16_t postedCode(std::uint8_t) {
    return postedKey;
}

double percentile(std::vector<std::int64_t> values, double share) {
    if (values.empty()) {
        return 0;
    }
    std::ranges::sort(values);
    const auto index = static_cast<std::size_t>(share * static_cast<double>(values.size() - 1));
    return static_cast<double>(values[index]) / 1e3;
}

// What a side has used so far, all its threads together: processor time and the part of it spent
// in the kernel, calls of the read and write families, and the times a thread went to sleep to wait
// (each one a wake-up later).
struct SideUse {
    double processorMicroseconds = 0;
    double kernelMicroseconds = 0;
    double readCalls = 0;
    double writeCalls = 0;
    double waits = 0;

    SideUse operator-(const SideUse& earlier) const { return *this + earlier.scaled(-1); }
    SideUse operator+(const SideUse& other) const {
        return {processorMicroseconds + other.processorMicroseconds,
                kernelMicroseconds + other.kernelMicroseconds, readCalls + other.readCalls,
                writeCalls + other.writeCalls, waits + other.waits};
    }
    SideUse scaled(double factor) const {
        return {processorMicroseconds * factor, kernelMicroseconds * factor, readCalls * factor,
                writeCalls * factor, waits * factor};
    }
    SideUse per(double reports) const { return scaled(1 / reports); }
};

// The value of the line `key` of a /proc file of `key value` lines; 0 when there is none.
double procField(const std::filesystem::path& file, std::string_view key) {
    std::ifstream lines(file);
    for (std::string line; std::getline(lines, line);) {
        if (line.starts_with(key)) {
            return std::stod(line.substr(key.size()));
        }
    }
    return 0;
}

SideUse sideUse(pid_t process) {
    const std::filesystem::path proc = "/proc/" + std::to_string(process);
    std::ifstream stat(proc / "stat");
    const std::string line((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    // After the command's name: the state is the 3rd field, user and system time the 14th and 15th.
    std::istringstream fields(line.substr(std::min(line.size(), line.rfind(')') + 2)));
    std::string field;
    double ticks = 0;
    double kernelTicks = 0;
    for (int index = 3; index <= 15 && fields >> field; ++index) {
        if (index >= 14) {
            ticks += std::stod(field);
        }
        if (index == 15) {
            kernelTicks = std::stod(field);
        }
    }
    const double tick = 1e6 / static_cast<double>(::sysconf(_SC_CLK_TCK));
    SideUse use{.processorMicroseconds = ticks * tick,
                .kernelMicroseconds = kernelTicks * tick,
                .readCalls = procField(proc / "io", "syscr: "),
                .writeCalls = procField(proc / "io", "syscw: "),
                .waits = 0};
    std::error_code error;
    for (const auto& task : std::filesystem::directory_iterator(proc / "task", error)) {
        use.waits += procField(task.path() / "status", "voluntary_ctxt_switches:\t");
    }
    return use;
}

struct Figures {
    double losslessRate = 0;
    double firstLossRate = 0;
    std::vector<std::int64_t> latencies;
    std::vector<std::int64_t> actionLatencies;
    // What the side used over every report sent to it, and how many reports that was.
    SideUse used;
    double reports = 0;

    SideUse perReport() const { return reports > 0 ? used.per(reports) : SideUse{}; }
};

// Close together where the guest's paths give out, so that the rate a path keeps up with is told
// within a step of some 10 %, and a step more or less of the host's load moves it little.
constexpr std::array<double, 20> rates{250, 300, 350, 400,  450,  500,  550,  600,  650,  700,
                                       750, 800, 900, 1000, 1250, 1500, 2000, 3000, 4000, 6000};
// Short enough that a round of both sides passes before the host's load moves much.
constexpr std::size_t reportsPerRate = 2000;
constexpr std::size_t warmUpReports = 500;
// Below the rate either path was seen to lose at on a busy machine, so that every edge has a latency.
constexpr double latencyRate = 200;
constexpr std::size_t latencyReports = 1000;
// Each pair a round of either side.
constexpr int pairs = 4;

// Each rate in turn, up to the first that loses an edge; latencies at a rate every path keeps up with.
Figures measure(EmulatedReceiver& receiver, EdgeReader& letters, EdgeReader& action,
                std::uint16_t (*actionCode)(std::uint8_t), pid_t side) {
    std::vector<std::uint8_t> alphabet;
    for (std::uint8_t usage = a; usage < a + 26; ++usage) {
        alphabet.push_back(usage);
    }
    Figures figures;
    // Unmeasured: the guest's emulator translates code as it first runs, the kernel's paths included,
    // which would otherwise fall on whichever side is measured first. The taken key's path too: each
    // round starts the side afresh, and the application's action (the table, the poster, its uinput
    // device, the main loop told of a posted edge) is code the letters never run, where the
    // forwarder's action is its letters' path. Left cold, a round's first presses of it, two to ten
    // times the median, are among the few slowest edges that make its 99th percentile.
    stream(receiver, letters, alphabet, rates.front(), warmUpReports, letterCode);
    stream(receiver, action, {f5}, latencyRate, warmUpReports, actionCode);
    const SideUse before = sideUse(side);
    std::size_t sent = 0;
    for (const double rate : rates) {
        // A run in which the benchmark's own reader fell behind says nothing of the path: the rate
        // is run again, three times at most.
        Run run;
        for (int attempt = 0; attempt < 3 && (attempt == 0 || run.readerDrops > 0); ++attempt) {
            run = stream(receiver, letters, alphabet, rate, reportsPerRate, letterCode);
            std::printf(
                "    %6.0f reports/s asked, %6.0f sent: %zu of %zu edges (reader fell behind %d times)\n",
                rate, run.achievedRate, run.received, run.sent, run.readerDrops);
            std::fflush(stdout);
            sent += run.sent;
        }
        if (run.received != run.sent) {
            figures.firstLossRate = run.achievedRate;
            break;
        }
        figures.losslessRate = std::max(figures.losslessRate, run.achievedRate);
    }
    figures.latencies =
        stream(receiver, letters, alphabet, latencyRate, latencyReports, letterCode).latencies;
    figures.actionLatencies =
        stream(receiver, action, {f5}, latencyRate, latencyReports, actionCode).latencies;
    sent += 2 * latencyReports;
    figures.used = sideUse(side) - before;
    figures.reports = static_cast<double>(sent);
    return figures;
}

void print(const char* who, const Figures& figures) {
    const SideUse perReport = figures.perReport();
    std::printf("%s: lossless up to %.0f reports/s (first loss at %.0f); report to clone median %.0f us, "
                "p99 %.0f us (%zu edges); report to action median %.0f us, p99 %.0f us (%zu edges); "
                "a report: processor %.0f us (%.0f us in the kernel), %.2f reads, %.2f writes, %.2f waits\n",
                who, figures.losslessRate, figures.firstLossRate, percentile(figures.latencies, 0.5),
                percentile(figures.latencies, 0.99), figures.latencies.size(),
                percentile(figures.actionLatencies, 0.5), percentile(figures.actionLatencies, 0.99),
                figures.actionLatencies.size(), perReport.processorMicroseconds, perReport.kernelMicroseconds,
                perReport.readCalls, perReport.writeCalls, perReport.waits);
    std::fflush(stdout);
}

// The application's side, in a process of its own as the forwarder is: takes F5, whose action posts
// C through the application's own uinput device; says so on standard output once the stand-in is
// there, and ends on SIGTERM.
int runApplication() {
    sigset_t terminate;
    sigemptyset(&terminate);
    sigaddset(&terminate, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &terminate, nullptr);
    // The application's own pick of the sink and of what its input thread posts, for the guest's
    // session, which has no display.
    LinuxUinputPort port;
    const std::shared_ptr<SyntheticInputSink> sink =
        openSyntheticInputSink(port, DesktopSession::current(), {});
    if (!sink) {
        return 1;
    }
    const std::shared_ptr<KeyCombinationPoster> poster = KeyCombinationPoster::sharing(sink);
    const std::shared_ptr<const DirectKeyTable> table = directKeyTable(
        poster, {{takenKey, KeyCombo{.keyCode = postedKeyCode, .modifiers = {}, .label = "C"}}}, {});
    if (!table) {
        return 1;
    }
    TakingApplication application{{takenKey}, std::chrono::seconds(3), sink.get()};
    // As the application does: the input thread posts the key's action, and the main loop the
    // edges it did not.
    application.postTakenKeys(table);
    application.setOnPerformed([&poster](const HIDInputEvent& event) {
        if (event.usage == takenKey && !event.postedByInputThread) {
            if (event.value != 0) {
                poster->press(postedKey, {});
            } else {
                poster->release(postedKey);
            }
        }
    });
    if (!application.start() ||
        !eventually([] { return !nodeWithKey(TakingApplication::standInName(), KEY_A).empty(); }, [] {},
                    10s)) {
        return 1;
    }
    const char ready = 'r';
    if (::write(STDOUT_FILENO, &ready, 1) != 1) {
        return 1;
    }
    int signal = 0;
    sigwait(&terminate, &signal);
    return 0;
}

// This program again with `argument` and `extra`, once it wrote its one byte of readiness; -1 when
// it did not.
pid_t startSide(std::string_view argument, const std::string& extra) {
    std::array<int, 2> ready{};
    if (::pipe2(ready.data(), O_CLOEXEC) != 0) {
        return -1;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, ready[1], STDOUT_FILENO);
    std::string program = "/proc/self/exe";
    std::string first(argument);
    std::string second = extra;
    std::array<char*, 4> arguments{program.data(), first.data(), second.empty() ? nullptr : second.data(),
                                   nullptr};
    pid_t child = -1;
    const int spawned = posix_spawn(&child, program.c_str(), &actions, nullptr, arguments.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(ready[1]);
    char byte = 0;
    const bool isReady = spawned == 0 && ::read(ready[0], &byte, 1) == 1;
    ::close(ready[0]);
    if (spawned == 0 && !isReady) {
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
    }
    return isReady ? child : -1;
}

void stopSide(pid_t child) {
    if (child > 0) {
        ::kill(child, SIGTERM);
        ::waitpid(child, nullptr, 0);
    }
}

// The nodes `letters` and `action` are read once there and udev gave access to them.
std::optional<Figures> measureNodes(EmulatedReceiver& receiver, const std::string& lettersName,
                                    const std::string& actionName, std::uint16_t actionKey,
                                    std::uint16_t (*actionCode)(std::uint8_t), pid_t side) {
    std::filesystem::path letters;
    std::filesystem::path action;
    if (!eventually([&] { return !(letters = nodeWithKey(lettersName, KEY_A)).empty(); }, [] {}, 10s) ||
        !eventually([&] { return !(action = nodeWithKey(actionName, actionKey)).empty(); }, [] {}, 10s) ||
        !udevHandledEveryNode()) {
        return std::nullopt;
    }
    EdgeReader lettersReader(letters);
    EdgeReader actionReader(action);
    if (!lettersReader.isOpen() || !actionReader.isOpen()) {
        return std::nullopt;
    }
    return measure(receiver, lettersReader, actionReader, actionCode, side);
}

std::optional<Figures> measureApplication(EmulatedReceiver& receiver) {
    const pid_t application = startSide(applicationArgument, {});
    if (application < 0) {
        return std::nullopt;
    }
    auto figures = measureNodes(receiver, TakingApplication::standInName(), postingName, postedKey,
                                postedCode, application);
    stopSide(application);
    return figures;
}

std::optional<Figures> measureForwarder(EmulatedReceiver& receiver) {
    const std::filesystem::path node = nodeWithKey(EmulatedReceiver::name, KEY_A);
    const pid_t forwarder = node.empty() ? -1 : startSide(forwardArgument, node.string());
    if (forwarder < 0) {
        return std::nullopt;
    }
    // The forwarder passes F5 on as it is: its action is the forwarded key itself.
    auto figures = measureNodes(receiver, forwarderName, forwarderName, KEY_F5, f5Code, forwarder);
    stopSide(forwarder);
    return figures;
}

// The application's figures over the forwarder's, as a table: the name of each ratio, how it is
// had from the two sides' figures, and whether a figure of 0 means that the round has none (its
// latency stream lost an edge, so no edge could be matched to its report).
struct RatioKind {
    const char* name;
    double (*of)(const Figures&);
    bool zeroIsNone;
};
constexpr std::array<RatioKind, 7> ratioKinds{{
    {"lossless rate", [](const Figures& figures) { return figures.losslessRate; }, false},
    {"first loss", [](const Figures& figures) { return figures.firstLossRate; }, false},
    {"clone latency median", [](const Figures& figures) { return percentile(figures.latencies, 0.5); }, true},
    {"clone latency p99", [](const Figures& figures) { return percentile(figures.latencies, 0.99); }, true},
    {"action latency median", [](const Figures& figures) { return percentile(figures.actionLatencies, 0.5); },
     true},
    {"action latency p99", [](const Figures& figures) { return percentile(figures.actionLatencies, 0.99); },
     true},
    {"processor a report", [](const Figures& figures) { return figures.perReport().processorMicroseconds; },
     true},
}};
// None where either side has no figure.
using Ratios = std::array<std::optional<double>, ratioKinds.size()>;

Ratios ratiosOf(const Figures& application, const Figures& forwarder) {
    Ratios ratios{};
    for (std::size_t kind = 0; kind < ratioKinds.size(); ++kind) {
        const double ours = ratioKinds[kind].of(application);
        const double theirs = ratioKinds[kind].of(forwarder);
        if (theirs > 0 && (ours > 0 || !ratioKinds[kind].zeroIsNone)) {
            ratios[kind] = ours / theirs;
        }
    }
    return ratios;
}

void print(const std::string& label, const Ratios& ratios) {
    std::string line = label + ":";
    for (std::size_t kind = 0; kind < ratioKinds.size(); ++kind) {
        std::array<char, 64> figure{};
        if (ratios[kind]) {
            std::snprintf(figure.data(), figure.size(), "%s %s %.2f", kind == 0 ? "" : ";",
                          ratioKinds[kind].name, *ratios[kind]);
        } else {
            std::snprintf(figure.data(), figure.size(), "%s %s none", kind == 0 ? "" : ";",
                          ratioKinds[kind].name);
        }
        line += figure.data();
    }
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

double median(std::vector<double> values) {
    if (values.empty()) {
        return 0;
    }
    std::ranges::sort(values);
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// Every round of one side as one: the latencies of all of them, the median of their rates, and
// what the side used over all their reports.
Figures pooled(const std::vector<Figures>& rounds) {
    Figures all;
    std::vector<double> lossless;
    std::vector<double> firstLoss;
    for (const Figures& round : rounds) {
        lossless.push_back(round.losslessRate);
        firstLoss.push_back(round.firstLossRate);
        all.latencies.insert(all.latencies.end(), round.latencies.begin(), round.latencies.end());
        all.actionLatencies.insert(all.actionLatencies.end(), round.actionLatencies.begin(),
                                   round.actionLatencies.end());
        all.used = all.used + round.used;
        all.reports += round.reports;
    }
    all.losslessRate = median(lossless);
    all.firstLossRate = median(firstLoss);
    return all;
}

int runBenchmarks() {
    SimulatedReceiver model;
    EmulatedReceiver receiver{model};
    if (!receiver.plugIn() || !receiverNodesReady()) {
        std::fprintf(stderr, "the emulated receiver did not come up\n");
        return 1;
    }
    struct Side {
        const char* name;
        std::optional<Figures> (*measure)(EmulatedReceiver&);
        std::vector<Figures> rounds;
    };
    Side application{"application", measureApplication, {}};
    Side forwarder{"forwarder  ", measureForwarder, {}};
    std::vector<Ratios> pairRatios;
    for (int pair = 0; pair < pairs; ++pair) {
        const std::array<Side*, 2> order =
            pair % 2 == 0 ? std::array{&forwarder, &application} : std::array{&application, &forwarder};
        for (Side* side : order) {
            std::printf("Pair %d, %s:\n", pair + 1,
                        side == &application ? "the application (grabbed node, stand-in, action through its "
                                               "uinput device)"
                                             : "the plain forwarder in C (read evdev, write uinput)");
            std::optional<Figures> figures = side->measure(receiver);
            if (!figures) {
                std::fprintf(stderr, "a path could not be set up\n");
                return 1;
            }
            print(side->name, *figures);
            side->rounds.push_back(std::move(*figures));
        }
        pairRatios.push_back(ratiosOf(application.rounds.back(), forwarder.rounds.back()));
        print("pair " + std::to_string(pair + 1) + " application / forwarder", pairRatios.back());
    }
    std::printf("Every round of a side together (rates: the median of its rounds):\n");
    const Figures applicationPooled = pooled(application.rounds);
    const Figures forwarderPooled = pooled(forwarder.rounds);
    print(application.name, applicationPooled);
    print(forwarder.name, forwarderPooled);
    print("pooled application / forwarder", ratiosOf(applicationPooled, forwarderPooled));
    Ratios medians{};
    for (std::size_t kind = 0; kind < ratioKinds.size(); ++kind) {
        std::vector<double> values;
        for (const Ratios& ratios : pairRatios) {
            if (ratios[kind]) {
                values.push_back(*ratios[kind]);
            }
        }
        if (!values.empty()) {
            medians[kind] = median(std::move(values));
        }
    }
    print("median of the pairs' application / forwarder", medians);
    // A ratio no pair had is a figure the run could not give: the run fails rather than read as whole.
    if (std::ranges::any_of(medians, [](const std::optional<double>& ratio) { return !ratio; })) {
        std::fprintf(stderr, "a ratio is missing: no pair measured it on both sides\n");
        return 1;
    }
    return 0;
}

} // namespace
} // namespace kestrune::testing

int main(int argc, char** argv) {
    if (argc == 3 && std::string_view(argv[1]) == kestrune::testing::forwardArgument) {
        return plainForward(argv[2], kestrune::testing::forwarderName, STDOUT_FILENO);
    }
    if (argc == 2 && std::string_view(argv[1]) == kestrune::testing::applicationArgument) {
        return kestrune::testing::runApplication();
    }
    return kestrune::testing::runBenchmarks();
}
