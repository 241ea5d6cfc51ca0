#include "Platform/Input/WatchedUinputPort.hpp"

#include "Platform/Files/InstallPrefix.hpp"
#include "Platform/Input/StoppedProcessWatch.hpp"
#include "Platform/Logging/Log.hpp"
#include "Platform/Unix/ProcessSpawn.hpp"

#include <array>
#include <cerrno>
#include <cstring>
#include <spdlog/spdlog.h>
#include <sys/socket.h>
#include <unistd.h>

namespace kestrune {

std::shared_ptr<WatchedUinputPort> WatchedUinputPort::start(std::vector<std::string> command) {
    std::array<int, 2> ends{};
    if (command.empty() || ::socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, ends.data()) != 0) {
        return std::shared_ptr<WatchedUinputPort>(new WatchedUinputPort(-1));
    }
    command.push_back(std::to_string(::getpid()));
    // A process group of its own, so that what the terminal sends ours (Ctrl+Z, Ctrl+C) leaves it be.
    const auto watcher = spawnProcess({.path = command.front(),
                                       .arguments = command,
                                       .standardError = STDERR_FILENO,
                                       .inherited = {ends[1]},
                                       .newProcessGroup = true});
    ::close(ends[1]);
    if (!watcher) {
        logger(LogCategory::device)
            .warn("the watcher of stops cannot start ({}): keys held when the process is stopped stay "
                  "down until it goes on",
                  std::strerror(watcher.error()));
        ::close(ends[0]);
        return std::shared_ptr<WatchedUinputPort>(new WatchedUinputPort(-1));
    }
    return std::shared_ptr<WatchedUinputPort>(new WatchedUinputPort(ends[0]));
}

std::filesystem::path WatchedUinputPort::watcherOf(const std::filesystem::path& program) {
    constexpr const char* name = "kestrune-stop-watch";
    if (const auto prefix = installPrefixOf(program)) {
        return *prefix / "lib" / "kestrune" / name;
    }
    return program.parent_path() / name;
}

WatchedUinputPort::~WatchedUinputPort() {
    if (link_ >= 0) {
        ::close(link_);
    }
}

void WatchedUinputPort::tell(int fd, bool watch) {
    if (link_ < 0) {
        return;
    }
    const StopWatchMessage message{
        .kind = watch ? StopWatchMessage::Kind::watch : StopWatchMessage::Kind::forget, .name = fd};
    if (!message.send(link_)) {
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
