/*
 * Runs a script or an executable on a thread of its own and reports how it ended together with the
 * tail of its output. Starting a run creates a job, whose thread spawns the process, then
 * alternates between reading the pipe and checking for exit, cancellation and the deadline. The
 * job's mutex guards the process id and the cancelled flag, the two things a cancelling thread
 * shares with the run's thread. The result travels back through the main loop, where it is dropped
 * if the runner is gone by then.
 */
#include "VeskEngine/ProcessCommandRunner.hpp"

#include "Platform/Executors/Executor.hpp"
#include "Platform/Session/Environment.hpp"
#include "Platform/Text/Text.hpp"
#include "Platform/Unix/ProcessSpawn.hpp"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <optional>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace kestrune {

// Only a run that ended by itself has a code; cancelled, timed out and unstarted runs give none.
std::optional<int> CommandResult::Ending::exitCode() const {
    if (const auto* exited = std::get_if<Exited>(&value_)) {
        return exited->code;
    }
    return std::nullopt;
}

namespace {

using SteadyClock = std::chrono::steady_clock;

constexpr std::size_t readChunk = 4096;
// The longest one round of supervision sleeps, and so roughly the delay before a cancellation, a
// deadline or an exit is noticed while the program is silent.
constexpr int pollMilliseconds = 100;
constexpr std::size_t tailCharacters = 400;
// A wait that fails for another reason than an interruption: the child can no longer be watched,
// which is reported as a failed exit, never as success.
constexpr int unwatchableExitCode = -1;

// The kept tail is cut at a byte position and may begin inside a character, so invalid bytes are
// expected here. Each undecodable piece becomes one U+FFFD. The loop advances by the decoded
// length, which therefore must not be zero.
std::string decodedLossily(const std::string& bytes) {
    std::string text;
    std::size_t offset = 0;
    while (offset < bytes.size()) {
        const text::DecodedCodePoint decoded = text::decodeCodePoint(bytes, offset);
        text += decoded.valid ? std::string_view(bytes).substr(offset, decoded.length) : "\uFFFD";
        offset += decoded.length;
    }
    return text;
}

bool isSpace(char32_t scalar) {
    return scalar == U'\t' || text::generalCategory(scalar) == text::GeneralCategory::spaceSeparator;
}

// Without space separators and tabs at either end.
std::string trimmedSpaces(std::string_view line) {
    // Starting with begin at the far end and end at 0 makes a line of nothing but spaces fail the
    // begin < end test and come out empty. For two spaces, "ab" and one space, begin becomes 2 and
    // end 4, which leaves "ab".
    std::size_t begin = line.size();
    std::size_t end = 0;
    for (std::size_t offset = 0; offset < line.size();) {
        const text::DecodedCodePoint decoded = text::decodeCodePoint(line, offset);
        if (!isSpace(decoded.codePoint)) {
            begin = std::min(begin, offset);
            end = offset + decoded.length;
        }
        offset += decoded.length;
    }
    return begin < end ? std::string(line.substr(begin, end - begin)) : std::string();
}

// Programs the run started in the background still hold the output open. Closing the only read
// end would end them by SIGPIPE at their next line, so the end goes to a reader that discards
// everything until they are done: a process of its own, left to the system by its shell, that
// outlives the application too.
void keepDraining(int readEnd) {
    // The script expects the read end as descriptor 3. The ampersand lets the shell exit at once,
    // so the wait below only reaps the shell and doesn't last as long as the drain.
    const std::expected<pid_t, int> shell =
        spawnProcess({.path = "/bin/sh",
                      .arguments = {"sh", "-c", "cat <&3 >/dev/null 3<&- &"},
                      .inherited = {readEnd},
                      .newProcessGroup = true});
    if (shell) {
        waitForExit(*shell);
    }
}

} // namespace

// One run, shared by its thread and whoever cancels it.
class ProcessCommandRunner::Job {
public:
    explicit Job(Configuration configuration)
        : configuration_(std::move(configuration)) {}

    // May be called from another thread and at any stage of the run. Before the spawn the process
    // id is 0, so only the flag is set and execute acts on it later. The check for a positive id
    // matters because kill with 0 would signal the application's own process group.
    void cancel() {
        pid_t pid = 0;
        {
            std::lock_guard lock(mutex_);
            cancelled_ = true;
            pid = pid_;
        }
        if (pid > 0) {
            ::kill(-pid, SIGTERM);
        }
    }
    bool isCancelled() {
        std::lock_guard lock(mutex_);
        return cancelled_;
    }
    std::atomic<bool> finished = false;

    CommandResult execute(const std::vector<std::string>& arguments, std::chrono::duration<double> timeout);

private:
    // What the supervising loop has learned so far. It belongs to the run's thread alone and so
    // needs no lock.
    struct Watch {
        std::string tail;
        bool hasReachedEnd = false;
        std::optional<int> exitStatus;
        std::optional<SteadyClock::time_point> exitedAt;
        bool timedOut = false;
        std::optional<SteadyClock::time_point> terminationRequestedAt;
    };

    CommandResult supervise(pid_t pid, int readEnd, std::chrono::duration<double> timeout, Watch& watch);
    void read(int readEnd, Watch& watch) const;
    CommandResult::Ending ending(const Watch& watch);
    // Once the child is reaped the system may give its id to another process, so cancel must no
    // longer find it here.
    void childGone() {
        std::lock_guard lock(mutex_);
        pid_ = 0;
    }

    Configuration configuration_;
    std::mutex mutex_;
    pid_t pid_ = 0;
    bool cancelled_ = false;
};

CommandResult ProcessCommandRunner::Job::execute(const std::vector<std::string>& arguments,
                                                 std::chrono::duration<double> timeout) {
    int ends[2];
    // Close-on-exec keeps both ends out of other programs spawned meanwhile. A stray copy of the
    // write end would hold off the end of output.
    if (pipe2(ends, O_CLOEXEC) != 0) {
        return {CommandResult::Ending::couldNotStart(), ""};
    }
    // Output and errors share the one write end, which keeps them in the order written. The parent
    // closes its own copy right after the spawn; otherwise the pipe would never report its end.
    const std::expected<pid_t, int> pid = spawnProcess({.path = arguments.front(),
                                                        .arguments = arguments,
                                                        .standardOutput = ends[1],
                                                        .standardError = ends[1],
                                                        .inherited = {},
                                                        .newProcessGroup = true});
    ::close(ends[1]);
    if (!pid) {
        ::close(ends[0]);
        return {CommandResult::Ending::couldNotStart(), ""};
    }
    bool alreadyCancelled = false;
    {
        // Storing the id and reading the flag under one lock leaves no gap: a concurrent cancel
        // either sees the id and signals the group itself, or has set the flag that is read here.
        std::lock_guard lock(mutex_);
        pid_ = *pid;
        alreadyCancelled = cancelled_;
    }
    if (alreadyCancelled) {
        ::kill(-*pid, SIGTERM);
    }
    Watch watch;
    CommandResult result = supervise(*pid, ends[0], timeout, watch);
    // Someone still holds the write end, so the drain must get its copy of the read end before
    // this one is closed.
    if (!watch.hasReachedEnd) {
        keepDraining(ends[0]);
    }
    ::close(ends[0]);
    return result;
}

// Each round reads some output, then checks the child without blocking. Until the child exits, the
// rounds enforce cancellation and the deadline; after that, they only collect remaining output for
// a short while.
CommandResult ProcessCommandRunner::Job::supervise(pid_t pid, int readEnd,
                                                   std::chrono::duration<double> timeout, Watch& watch) {
    const SteadyClock::time_point deadline =
        SteadyClock::now() + std::chrono::duration_cast<SteadyClock::duration>(timeout);
    while (true) {
        // This call also paces the loop, since it waits in poll even after the output has ended.
        read(readEnd, watch);
        if (!watch.exitStatus) {
            int status = 0;
            const pid_t waited = ::waitpid(pid, &status, WNOHANG);
            if (waited == pid) {
                watch.exitStatus = status;
                watch.exitedAt = SteadyClock::now();
                childGone();
            } else if (waited >= 0 || errno == EINTR) {
                const SteadyClock::time_point now = SteadyClock::now();
                const bool cancelled = isCancelled();
                // TERM is sent once, at the first round that sees a cancellation or the deadline.
                // Cancellation takes precedence if both hold. With a grace of 2 s, KILL follows in
                // the first round at least 2 s later and is repeated each round until the child is
                // reaped.
                if (!watch.terminationRequestedAt && (cancelled || now >= deadline)) {
                    watch.timedOut = !cancelled;
                    watch.terminationRequestedAt = now;
                    ::kill(-pid, SIGTERM);
                } else if (watch.terminationRequestedAt &&
                           now - *watch.terminationRequestedAt >= configuration_.terminationGrace) {
                    ::kill(-pid, SIGKILL);
                }
                // The drain check below reads exitedAt, which has no value while the child is
                // running.
                continue;
            } else {
                watch.exitedAt = SteadyClock::now();
                childGone();
                watch.tail.clear();
                return {CommandResult::Ending::exited(unwatchableExitCode), ""};
            }
        }
        // The end of output may never come if a background program keeps the pipe open, so waiting
        // for it is limited to drainGrace after the exit, 0.3 s in the standard configuration.
        if (watch.hasReachedEnd || SteadyClock::now() - *watch.exitedAt >= configuration_.drainGrace) {
            break;
        }
    }
    return {ending(watch), shortened(decodedLossily(watch.tail))};
}

void ProcessCommandRunner::Job::read(int readEnd, Watch& watch) const {
    // poll ignores a negative descriptor and just sleeps for the timeout. Without this, a pipe at
    // its end would be ready at once every time and the loop would spin until the child exits.
    pollfd ready{watch.hasReachedEnd ? -1 : readEnd, POLLIN, 0};
    if (::poll(&ready, 1, pollMilliseconds) <= 0 || watch.hasReachedEnd) {
        return;
    }
    char buffer[readChunk];
    const ssize_t count = ::read(readEnd, buffer, sizeof buffer);
    if (count > 0) {
        watch.tail.append(buffer, static_cast<std::size_t>(count));
        // Trimming only past twice the limit avoids moving the buffer at every read. With
        // tailBytes at 4096, a tail of 8193 bytes is cut to its last 4096, so up to 8192 may be
        // left at the end.
        if (watch.tail.size() > 2 * configuration_.tailBytes) {
            watch.tail.erase(0, watch.tail.size() - configuration_.tailBytes);
        }
    } else if (count == 0 || (errno != EINTR && errno != EAGAIN)) {
        watch.hasReachedEnd = true;
    }
}

// A requested end comes before the exit status, because the status of a terminated child would
// only show the signal sent to it. Cancellation is asked for again here, so one that arrives after
// the exit still counts.
CommandResult::Ending ProcessCommandRunner::Job::ending(const Watch& watch) {
    if (isCancelled()) {
        return CommandResult::Ending::cancelled();
    }
    if (watch.timedOut) {
        return CommandResult::Ending::timedOut();
    }
    if (!watch.exitStatus) {
        return CommandResult::Ending::couldNotStart();
    }
    // Follows the shell convention for death by signal: SIGTERM is 15 and gives 143.
    if (WIFSIGNALED(*watch.exitStatus)) {
        return CommandResult::Ending::exited(128 + WTERMSIG(*watch.exitStatus));
    }
    return CommandResult::Ending::exited(WEXITSTATUS(*watch.exitStatus));
}

ProcessCommandRunner::Configuration ProcessCommandRunner::standardConfiguration() {
    const ProcessEnvironment environment;
    const EnvironmentVariables variables = environment.variables();
    const auto shellVariable = variables.find("SHELL");
    return standardConfiguration(environment.accountShell(), shellVariable == variables.end()
                                                                 ? std::nullopt
                                                                 : std::optional(shellVariable->second));
}

ProcessCommandRunner::Configuration
ProcessCommandRunner::standardConfiguration(const std::optional<std::string>& passwordShell,
                                            const std::optional<std::string>& environmentShell) {
    Configuration configuration{
        "/bin/sh", {"-c"}, std::chrono::seconds(2), std::chrono::milliseconds(300), 4096};
    // The shells whose -l makes a login shell that still takes -c after it.
    static constexpr std::string_view takingLogin[] = {"sh", "bash", "dash", "zsh", "ksh", "mksh", "fish"};
    // The account's shell is tried before the environment's. A missing, relative or non-executable
    // candidate is skipped.
    for (const std::optional<std::string>& candidate : {passwordShell, environmentShell}) {
        std::error_code error;
        if (!candidate || !candidate->starts_with('/') ||
            !std::filesystem::is_regular_file(*candidate, error) || ::access(candidate->c_str(), X_OK) != 0) {
            continue;
        }
        if (std::ranges::find(takingLogin, std::filesystem::path(*candidate).filename().native()) !=
            std::end(takingLogin)) {
            configuration.shellPath = *candidate;
            configuration.shellArguments = {"-l", "-c"};
        }
        // The first usable candidate decides even if it isn't in the list. With /bin/tcsh as the
        // account's shell and /bin/bash in SHELL, the result stays /bin/sh with -c.
        break;
    }
    return configuration;
}

ProcessCommandRunner::ProcessCommandRunner(Configuration configuration, Executor& mainLoop)
    : configuration_(std::move(configuration))
    , mainLoop_(mainLoop) {}

ProcessCommandRunner::~ProcessCommandRunner() {
    // Must come first, so that results already queued on the main loop find the runner gone.
    alive_.reset();
    // All runs are cancelled before the first join, so their grace periods pass side by side and
    // not one after another.
    for (auto& [job, thread] : runs_) {
        job->cancel();
    }
    runs_.clear(); // joins
}

// The shell's path is both the program and the first argument. With the standard bash setup the
// list is /bin/bash, -l, -c, script; the script stays one argument and needs no quoting.
CommandRunning::Cancel ProcessCommandRunner::run(std::string script, std::chrono::duration<double> timeout,
                                                 Completion done) {
    std::vector<std::string> arguments{configuration_.shellPath};
    arguments.insert(arguments.end(), configuration_.shellArguments.begin(),
                     configuration_.shellArguments.end());
    arguments.push_back(std::move(script));
    return start(std::move(arguments), timeout, std::move(done));
}

CommandRunning::Cancel ProcessCommandRunner::runExecutable(std::string path,
                                                           std::chrono::duration<double> timeout,
                                                           Completion done) {
    return start({std::move(path)}, timeout, std::move(done));
}

CommandRunning::Cancel ProcessCommandRunner::start(std::vector<std::string> arguments,
                                                   std::chrono::duration<double> timeout, Completion done) {
    std::erase_if(runs_, [](const auto& run) { return run.first->finished.load(); });
    auto job = std::make_shared<Job>(configuration_);
    // The completion is posted only while the runner lives; the destructor cancels and joins.
    auto delivery = std::make_shared<Completion>(std::move(done));
    std::weak_ptr<bool> alive = alive_;
    std::jthread thread(
        [this, job, delivery, alive, arguments = std::move(arguments), timeout](std::stop_token stop) {
            CommandResult result = job->execute(arguments, timeout);
            job->finished = true;
            if (!stop.stop_requested()) {
                mainLoop_.post([delivery, alive, result = std::move(result)]() mutable {
                    // Checked on the main loop at delivery time, because the runner may be
                    // destroyed between the post and this call.
                    if (!alive.expired()) {
                        (*delivery)(std::move(result));
                    }
                });
            }
        });
    runs_.emplace_back(job, std::move(thread));
    std::weak_ptr<Job> weakJob = job;
    // Holds the job weakly, so a kept cancel function neither extends the job's life nor does
    // anything once the job is gone.
    return [weakJob] {
        if (auto job = weakJob.lock()) {
            job->cancel();
        }
    };
}

// Filters characters first, then splits into trimmed lines, and cuts last, so the limit counts
// only text that is kept. The cut falls between graphemes and never splits a visible character.
std::string ProcessCommandRunner::shortened(std::string_view output) {
    std::string kept;
    for (char32_t scalar : text::codePoints(output)) {
        const text::GeneralCategory category = text::generalCategory(scalar);
        // Carriage return is a control character too, so CR LF becomes a plain line feed.
        if ((category == text::GeneralCategory::control || category == text::GeneralCategory::format) &&
            scalar != U'\t' && scalar != U'\n') {
            continue;
        }
        kept += text::utf8(scalar);
    }
    std::vector<std::string> lines;
    std::string line;
    auto closeLine = [&] {
        if (std::string trimmedLine = trimmedSpaces(line); !trimmedLine.empty()) {
            lines.push_back(std::move(trimmedLine));
        }
        line.clear();
    };
    for (std::string_view character : text::graphemes(kept)) {
        if (text::isLineBreak(text::decodeCodePoint(character, 0).codePoint)) {
            closeLine();
        } else {
            line += character;
        }
    }
    // Output often ends without a line break, and the last line would be lost without this call.
    closeLine();
    std::string joined;
    for (const std::string& each : lines) {
        joined += (joined.empty() ? "" : "\n") + each;
    }
    const std::vector<std::string_view> characters = text::graphemes(joined);
    if (characters.size() <= tailCharacters) {
        return joined;
    }
    // The graphemes are views into joined, so the pointer difference is the byte offset of the
    // first one kept. Of 1000 characters, the cut starts at index 600. joined must not change
    // while the views are in use.
    const std::size_t start = characters[characters.size() - tailCharacters].data() - joined.data();
    return joined.substr(start);
}

} // namespace kestrune
