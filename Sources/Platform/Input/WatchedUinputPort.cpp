/*
 * Passes uinput calls on to the system and keeps a separate watcher process informed, over a
 * socket, of the descriptors that are open. `start` launches the watcher and then a thread that
 * waits for its end, reaps it and launches the next. `open` and `close` tell the watcher of the
 * moment, while `devices_` remembers the set for its successor. The link, the watcher's identity
 * and the set are shared between threads and are read and changed under `guard_`.
 */
#include "Platform/Input/WatchedUinputPort.hpp"

#include "Platform/Files/InstallPrefix.hpp"
#include "Platform/Input/StoppedProcessWatch.hpp"
#include "Platform/Logging/Log.hpp"
#include "Platform/Unix/ProcessSpawn.hpp"

#include <array>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <poll.h>
#include <spdlog/spdlog.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace kestrune {

std::shared_ptr<WatchedUinputPort> WatchedUinputPort::start(std::vector<std::string> command) {
    command.push_back(std::to_string(::getpid()));
    std::shared_ptr<WatchedUinputPort> port(new WatchedUinputPort(std::move(command)));
    if (!port->startWatcher()) {
        return port;
    }
    // Started before the process blocks the signals its main loop reads: the thread blocks them all
    // from its first instruction, so that none is ever delivered to it.
    sigset_t every{};
    sigset_t before{};
    ::sigfillset(&every);
    ::pthread_sigmask(SIG_SETMASK, &every, &before);
    // The thread takes a plain pointer, as a shared one would keep the port alive for as long as
    // the thread runs. The destructor joins the thread before the members go.
    port->restarts_ =
        std::jthread([raw = port.get()](const std::stop_token& stop) { raw->keepWatching(stop); });
    ::pthread_sigmask(SIG_SETMASK, &before, nullptr);
    return port;
}

WatchedUinputPort::WatchedUinputPort(std::vector<std::string> command)
    : command_(std::move(command)) {}

std::filesystem::path WatchedUinputPort::watcherOf(const std::filesystem::path& program) {
    constexpr const char* name = "kestrune-stop-watch";
    if (const auto prefix = installPrefixOf(program)) {
        return *prefix / "lib" / "kestrune" / name;
    }
    return program.parent_path() / name;
}

bool WatchedUinputPort::startWatcher() {
    std::array<int, 2> ends{};
    // `start` has already added the process ID, so fewer than two entries means that no program
    // was given.
    if (command_.size() < 2 || ::socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, ends.data()) != 0) {
        return false;
    }
    UniqueDescriptor ours(ends[0]);
    // A process group of its own, so that what the terminal sends ours (Ctrl+Z, Ctrl+C) leaves it be.
    const auto watcher = spawnProcess({.path = command_.front(),
                                       .arguments = command_,
                                       .standardError = STDERR_FILENO,
                                       .inherited = {ends[1]},
                                       .newProcessGroup = true});
    ::close(ends[1]);
    if (!watcher) {
        logger(LogCategory::device)
            .warn("the watcher of stops cannot start ({}): keys held when the process is stopped stay "
                  "down until it goes on",
                  std::strerror(watcher.error()));
        return false;
    }
    // A pidfd becomes readable when its process ends, which lets one poll wait for that and for
    // the stop request together.
    UniqueDescriptor ended(static_cast<int>(::syscall(SYS_pidfd_open, *watcher, 0)));
    // The lock covers both the new link and the resending: a device opened or closed meanwhile is
    // either in the set already or told over the new link, so none is missed.
    const std::scoped_lock lock(guard_);
    link_ = std::move(ours);
    watcher_ = *watcher;
    watcherEnd_ = std::move(ended);
    // A watcher started again holds nothing yet: it is given what the last one held.
    for (const int device : devices_) {
        const StopWatchMessage message{.kind = StopWatchMessage::Kind::watch, .name = device};
        (void)message.send(link_.get());
    }
    return true;
}

void WatchedUinputPort::keepWatching(const std::stop_token& stop) {
    // A poll does not notice a stop token, so the callback writes to this eventfd to wake it.
    const UniqueDescriptor woken(::eventfd(0, EFD_CLOEXEC));
    // Declared after the eventfd and so destroyed before it: the callback cannot write to a
    // descriptor already closed.
    const std::stop_callback wake(stop, [&] {
        const std::uint64_t one = 1;
        (void)::write(woken.get(), &one, sizeof one);
    });
    for (int restarts = 0; !stop.stop_requested();) {
        int ended = -1;
        pid_t watcher = -1;
        {
            // Copied so that the lock is not held through the poll, which would block `tell`. The
            // descriptor stays open meanwhile, as only this thread replaces it once it runs.
            const std::scoped_lock lock(guard_);
            ended = watcherEnd_.get();
            watcher = watcher_;
        }
        std::array<pollfd, 2> waiting{pollfd{ended, POLLIN, 0}, pollfd{woken.get(), POLLIN, 0}};
        if (::poll(waiting.data(), waiting.size(), -1) < 0 && errno == EINTR) {
            continue;
        }
        // Goes on only when the watcher has ended. A pidfd that could not be opened is -1, which
        // poll skips, so the thread then waits for the stop request alone.
        if (stop.stop_requested() || (waiting[0].revents & POLLIN) == 0) {
            continue;
        }
        // Reaped at once: a watcher that ended is never left a zombie.
        const int status = waitForExit(watcher);
        {
            // With the link closed, devices opened or closed from here on are only recorded in the
            // set, and the next watcher receives them from there.
            const std::scoped_lock lock(guard_);
            link_.reset();
            watcher_ = -1;
            watcherEnd_.reset();
        }
        // The count is never reset, and the first start is not part of it: with a limit of 5, the
        // first five ends each bring a new watcher and the sixth gives up.
        if (++restarts > mostRestarts) {
            logger(LogCategory::device)
                .error("the watcher of stops ended again (status {}) after {} starts: it is not started "
                       "again, and keys held when the process is stopped stay down until it goes on",
                       status, mostRestarts);
            return;
        }
        logger(LogCategory::device)
            .warn("the watcher of stops ended (status {}): it is started again", status);
        if (!startWatcher()) {
            return;
        }
    }
}

WatchedUinputPort::~WatchedUinputPort() {
    // Assigning an empty thread asks the old one to stop and joins it. This has to come before the
    // lock, which that thread takes too, and before the link closes, or the watcher's end would be
    // taken for a crash and a new one started.
    restarts_ = {};
    // Closing the link ends the watcher.
    const std::scoped_lock lock(guard_);
    link_.reset();
}

bool WatchedUinputPort::isWatched() const {
    const std::scoped_lock lock(guard_);
    return link_.isOpen();
}

std::optional<pid_t> WatchedUinputPort::watcher() const {
    const std::scoped_lock lock(guard_);
    return watcher_ > 0 ? std::optional(watcher_) : std::nullopt;
}

void WatchedUinputPort::tell(int fd, bool watch) {
    // The set is updated even while unwatched, so that a watcher started later learns of the
    // device.
    const std::scoped_lock lock(guard_);
    if (watch) {
        devices_.insert(fd);
    } else {
        devices_.erase(fd);
    }
    if (!link_.isOpen()) {
        return;
    }
    const StopWatchMessage message{
        .kind = watch ? StopWatchMessage::Kind::watch : StopWatchMessage::Kind::forget, .name = fd};
    // A failed send is only logged: the device itself works on, and the set still holds the right
    // state for the next watcher.
    if (!message.send(link_.get())) {
        logger(LogCategory::device).warn("the watcher of stops cannot be told: {}", std::strerror(errno));
    }
}

int WatchedUinputPort::open(const char* path, int flags) {
    const int fd = system_.open(path, flags);
    if (fd >= 0) {
        tell(fd, true);
    }
    return fd;
}

int WatchedUinputPort::ioctl(int fd, unsigned long request, unsigned long argument) {
    return system_.ioctl(fd, request, argument);
}

int WatchedUinputPort::ioctl(int fd, unsigned long request, void* argument) {
    return system_.ioctl(fd, request, argument);
}

ssize_t WatchedUinputPort::read(int fd, void* data, std::size_t size) {
    return system_.read(fd, data, size);
}

ssize_t WatchedUinputPort::write(int fd, const void* data, std::size_t size) {
    return system_.write(fd, data, size);
}

int WatchedUinputPort::close(int fd) {
    // Told while the number is still ours: once closed, another thread's open may be given it.
    tell(fd, false);
    return system_.close(fd);
}

} // namespace kestrune
