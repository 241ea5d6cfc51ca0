// kestrune-fuzz: runs a fuzz target on files, on seeded mutations of them (the tests' replay), or on
// mutations for a while (`make fuzz` without AFL++). An input that crashes, trips a sanitizer,
// breaks a target's promise, runs too long or makes the heap hold more than its bound is kept in the
// findings folder, named after the target and its bytes, and the run ends with a non-zero status.
//
// Built for AFL++ (scripts/fuzz.sh), `kestrune-fuzz TARGET` with no file runs under afl-fuzz: the
// fork server starts once everything before the first input is done, and each forked copy runs
// thousands of inputs that afl-fuzz hands over in shared memory (outside afl-fuzz, one input read
// from the standard input). afl-fuzz then keeps crashes and hangs itself.

#include "FuzzTarget.hpp"
#include "HeapBound.hpp"
#include "Mutator.hpp"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <string>
#include <sys/resource.h>
#include <sys/time.h>
#include <unistd.h>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
#endif

#if defined(KESTRUNE_FUZZ_AFL)
// AFL++'s runtime (afl-compiler-rt.o), as its compiler wrapper declares it to a program.
extern "C" {
// Asks the runtime for the inputs in shared memory instead of files.
int __afl_sharedmem_fuzzing = 1;
extern unsigned int* __afl_fuzz_len;
extern unsigned char* __afl_fuzz_ptr;
void __afl_manual_init();
int __afl_persistent_loop(unsigned int runsPerFork);
}
#endif

namespace kestrune::fuzz {
namespace {

namespace fs = std::filesystem;
using SteadyClock = std::chrono::steady_clock;

constexpr std::size_t largestInput = 128 * 1024;
constexpr int usageStatus = 2;
constexpr int findingStatus = 1;

struct Options {
    const FuzzTarget* target = nullptr;
    std::vector<fs::path> inputs;
    std::uint64_t mutations = 0;
    std::uint64_t seed = 84;
    std::optional<std::chrono::seconds> duration;
    fs::path findings = "build/fuzz/findings";
    std::chrono::milliseconds timeout{2000};
    // The targets hold some 10 MB at most (see the tests' replay); under AddressSanitizer an input
    // that allocates without end reaches 25 times that well within the time bound.
    std::size_t heapMegabytes = 256;
};

// What runs now, for the handlers that keep it when the run dies. Written before each input.
struct Running {
    std::string_view target;
    const std::string* input = nullptr;
    std::string findingsFolder;
};
Running running;

// FNV-1a: a short stable name for an input.
std::uint64_t fingerprint(std::string_view bytes) {
    std::uint64_t hash = 0xcbf29ce484222325ULL;
    for (const char byte : bytes) {
        hash = (hash ^ static_cast<unsigned char>(byte)) * 0x100000001b3ULL;
    }
    return hash;
}

// Async-signal-safe: runs from the sanitizers' death callback and from the timer's signal.
void keepRunningInput(const char* kind) {
    if (running.input == nullptr) {
        return;
    }
    char name[512];
    const int length = std::snprintf(name, sizeof name, "%s/%.*s-%s-%016llx", running.findingsFolder.c_str(),
                                     static_cast<int>(running.target.size()), running.target.data(), kind,
                                     static_cast<unsigned long long>(fingerprint(*running.input)));
    if (length <= 0 || static_cast<std::size_t>(length) >= sizeof name) {
        return;
    }
    const int fd = ::open(name, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        return;
    }
    std::size_t done = 0;
    while (done < running.input->size()) {
        const ssize_t written = ::write(fd, running.input->data() + done, running.input->size() - done);
        if (written <= 0) {
            break;
        }
        done += static_cast<std::size_t>(written);
    }
    ::close(fd);
    const char said[] = "kestrune-fuzz: the input is kept as ";
    [[maybe_unused]] ssize_t ignored = ::write(STDERR_FILENO, said, sizeof said - 1);
    ignored = ::write(STDERR_FILENO, name, static_cast<std::size_t>(length));
    ignored = ::write(STDERR_FILENO, "\n", 1);
}

void keepCrashingInput() {
    keepRunningInput("crash");
}

void keepInputPastTheHeapBound() {
    keepRunningInput("memory");
}

void onTimeout(int) {
    const char said[] = "kestrune-fuzz: an input ran longer than its time\n";
    [[maybe_unused]] const ssize_t ignored = ::write(STDERR_FILENO, said, sizeof said - 1);
    keepRunningInput("slow");
    ::_exit(findingStatus);
}

void onFatalSignal(int signal) {
    keepCrashingInput();
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

// The bound is on processor time, which a loaded machine does not stretch; an input that blocks
// instead of working is caught by the wall clock at ten times the bound.
constexpr int wallClockFactor = 10;

void setTimer(int which, std::chrono::milliseconds timeout) {
    itimerval timer{};
    timer.it_value.tv_sec = static_cast<time_t>(timeout.count() / 1000);
    timer.it_value.tv_usec = static_cast<suseconds_t>((timeout.count() % 1000) * 1000);
    ::setitimer(which, &timer, nullptr);
}

void armTimer(std::chrono::milliseconds timeout) {
    setTimer(ITIMER_PROF, timeout);
    setTimer(ITIMER_REAL, timeout * wallClockFactor);
}

void disarmTimer() {
    setTimer(ITIMER_PROF, std::chrono::milliseconds(0));
    setTimer(ITIMER_REAL, std::chrono::milliseconds(0));
}

std::optional<std::uint64_t> numberOf(std::string_view text) {
    std::uint64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

void printUsage() {
    std::fputs("usage: kestrune-fuzz TARGET [FILE|FOLDER...] [--mutations N] [--seed N] [--seconds N]\n"
               "                    [--findings FOLDER] [--timeout-ms N] [--heap-mb N]\n"
               "Runs TARGET on every file given (every file in a folder), then on N seeded mutations of\n"
               "them, or on mutations for N seconds. Targets:\n",
               stderr);
    for (const FuzzTarget& target : fuzzTargets()) {
        std::fprintf(stderr, "  %.*s\n", static_cast<int>(target.name.size()), target.name.data());
    }
}

std::optional<Options> optionsOf(int argc, char** argv) {
    if (argc < 2) {
        return std::nullopt;
    }
    Options options;
    const auto targets = fuzzTargets();
    const auto found = std::find_if(targets.begin(), targets.end(),
                                    [&](const FuzzTarget& target) { return target.name == argv[1]; });
    if (found == targets.end()) {
        std::fprintf(stderr, "kestrune-fuzz: no target is called \"%s\"\n", argv[1]);
        return std::nullopt;
    }
    options.target = &*found;
    for (int index = 2; index < argc; ++index) {
        const std::string_view argument = argv[index];
        const bool hasValue = index + 1 < argc;
        if (!argument.starts_with("--")) {
            options.inputs.emplace_back(argument);
            continue;
        }
        if (!hasValue) {
            std::fprintf(stderr, "kestrune-fuzz: %s needs a value\n", argv[index]);
            return std::nullopt;
        }
        const std::string_view value = argv[++index];
        if (argument == "--findings") {
            options.findings = fs::path(value);
            continue;
        }
        const std::optional<std::uint64_t> number = numberOf(value);
        if (!number) {
            std::fprintf(stderr, "kestrune-fuzz: %s takes a whole number, not \"%s\"\n", argv[index - 1],
                         argv[index]);
            return std::nullopt;
        }
        if (argument == "--mutations") {
            options.mutations = *number;
        } else if (argument == "--seed") {
            options.seed = *number;
        } else if (argument == "--seconds") {
            options.duration = std::chrono::seconds(*number);
        } else if (argument == "--timeout-ms") {
            options.timeout = std::chrono::milliseconds(*number);
        } else if (argument == "--heap-mb") {
            options.heapMegabytes = *number;
        } else {
            std::fprintf(stderr, "kestrune-fuzz: unknown option %s\n", argv[index - 1]);
            return std::nullopt;
        }
    }
    return options;
}

std::optional<std::string> contentsOf(const fs::path& file) {
    std::ifstream stream(file, std::ios::binary);
    if (!stream) {
        return std::nullopt;
    }
    return std::string(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
}

// The files named, folders read in name order so that a seeded run is the same everywhere.
std::optional<std::vector<std::string>> corpusOf(const std::vector<fs::path>& inputs) {
    std::vector<fs::path> files;
    for (const fs::path& input : inputs) {
        std::error_code error;
        if (fs::is_directory(input, error)) {
            std::vector<fs::path> inFolder;
            for (const fs::directory_entry& entry : fs::directory_iterator(input, error)) {
                if (entry.is_regular_file()) {
                    inFolder.push_back(entry.path());
                }
            }
            std::sort(inFolder.begin(), inFolder.end());
            files.insert(files.end(), inFolder.begin(), inFolder.end());
        } else {
            files.push_back(input);
        }
    }
    std::vector<std::string> corpus;
    for (const fs::path& file : files) {
        std::optional<std::string> bytes = contentsOf(file);
        if (!bytes) {
            std::fprintf(stderr, "kestrune-fuzz: cannot read %s\n", file.c_str());
            return std::nullopt;
        }
        corpus.push_back(std::move(*bytes));
    }
    return corpus;
}

struct Tally {
    std::uint64_t inputs = 0;
    std::uint64_t accepted = 0;
    SteadyClock::duration slowest{};
};

bool runOne(const Options& options, const std::string& input, Tally& tally) {
    running.input = &input;
    armTimer(options.timeout);
    const SteadyClock::time_point start = SteadyClock::now();
    const bool accepted =
        options.target->run({reinterpret_cast<const std::uint8_t*>(input.data()), input.size()});
    tally.slowest = std::max(tally.slowest, SteadyClock::now() - start);
    disarmTimer();
    running.input = nullptr;
    ++tally.inputs;
    tally.accepted += accepted ? 1 : 0;
    return accepted;
}

int runFromFiles(const Options& options) {
    std::optional<std::vector<std::string>> corpus = corpusOf(options.inputs);
    if (!corpus) {
        return usageStatus;
    }
    if (corpus->empty() && (options.mutations > 0 || options.duration)) {
        corpus->emplace_back();
    }
    std::error_code error;
    fs::create_directories(options.findings, error);
    running.findingsFolder = options.findings.string();

    Tally tally;
    const SteadyClock::time_point start = SteadyClock::now();
    for (const std::string& input : *corpus) {
        runOne(options, input, tally);
    }
    const std::uint64_t files = tally.inputs;
    if (options.mutations > 0 || options.duration) {
        Mutator mutator(std::move(*corpus), options.seed, largestInput);
        const SteadyClock::time_point end = options.duration ? start + *options.duration : start;
        for (std::uint64_t count = 0;
             count < options.mutations || (options.duration && SteadyClock::now() < end); ++count) {
            std::string input = mutator.next();
            if (runOne(options, input, tally)) {
                mutator.keep(std::move(input));
            }
        }
    }
    const double seconds = std::chrono::duration<double>(SteadyClock::now() - start).count();
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    // The heap as the bound counts it, without the sanitizers' own memory that the peak holds.
    char heapHeld[32] = "not counted";
    if (const std::optional<std::size_t> heap = mostHeapHeld()) {
        std::snprintf(heapHeld, sizeof heapHeld, "%.1f MB", static_cast<double>(*heap) / (1 << 20));
    }
    std::printf("%.*s: %llu inputs (%llu files, %llu mutations, %llu taken) in %.1f s, %.0f per second, "
                "slowest %.1f ms, peak memory %ld MB, heap at most %s of %zu MB\n",
                static_cast<int>(options.target->name.size()), options.target->name.data(),
                static_cast<unsigned long long>(tally.inputs), static_cast<unsigned long long>(files),
                static_cast<unsigned long long>(tally.inputs - files),
                static_cast<unsigned long long>(tally.accepted), seconds,
                seconds > 0 ? static_cast<double>(tally.inputs) / seconds : 0.0,
                std::chrono::duration<double, std::milli>(tally.slowest).count(), usage.ru_maxrss / 1024,
                heapHeld, options.heapMegabytes);
    return 0;
}

#if defined(KESTRUNE_FUZZ_AFL)
// afl-fuzz reads these marks in the program's file: it then waits for the fork server to start
// and keeps each forked copy for many inputs.
[[gnu::used]] constexpr char deferredForkServerMark[] = "##SIG_AFL_DEFER_FORKSRV##";
[[gnu::used]] constexpr char persistentMark[] = "##SIG_AFL_PERSISTENT##";

// Inputs per forked copy: enough to spread the fork's cost, few enough that what a parser leaves
// behind (the sanitizers' quarantine, caches) stays small.
constexpr unsigned int runsPerFork = 10000;

int runUnderAfl(const Options& options) {
    __afl_manual_init();
    std::vector<unsigned char> fromStandardInput;
    while (__afl_persistent_loop(runsPerFork) != 0) {
        FuzzInput input;
        if (__afl_fuzz_ptr != nullptr) {
            input = {__afl_fuzz_ptr, *__afl_fuzz_len};
        } else {
            fromStandardInput.assign(std::istreambuf_iterator<char>(std::cin),
                                     std::istreambuf_iterator<char>());
            input = fromStandardInput;
        }
        options.target->run(input);
    }
    return 0;
}
#endif

} // namespace

void fuzzCheck(bool holds, std::string_view promise) {
    if (holds) {
        return;
    }
    std::fprintf(stderr, "kestrune-fuzz: %.*s: broken promise: %.*s\n",
                 static_cast<int>(running.target.size()), running.target.data(),
                 static_cast<int>(promise.size()), promise.data());
    keepRunningInput("promise");
    std::abort();
}

} // namespace kestrune::fuzz

int main(int argc, char** argv) {
    using namespace kestrune::fuzz;
    const std::optional<Options> options = optionsOf(argc, argv);
    if (!options) {
        printUsage();
        return usageStatus;
    }
    running.target = options->target->name;
    boundHeap(options->heapMegabytes << 20, keepInputPastTheHeapBound);
#if defined(__SANITIZE_ADDRESS__)
    __sanitizer_set_death_callback(keepCrashingInput);
#endif
    std::signal(SIGPROF, onTimeout);
    std::signal(SIGALRM, onTimeout);
    for (const int signal : {SIGSEGV, SIGBUS, SIGFPE, SIGILL}) {
        std::signal(signal, onFatalSignal);
    }
#if defined(KESTRUNE_FUZZ_AFL)
    if (options->inputs.empty() && options->mutations == 0 && !options->duration) {
        return runUnderAfl(*options);
    }
#endif
    return runFromFiles(*options);
}
