#pragma once

// The uinput calls of the process, each device it opens shared with a watcher process that lets go
// of the keys the device holds while the process is stopped (`StoppedProcessWatch`). Should the
// watcher not start, the calls go on unwatched, as the plain port's would. Should it end while the
// process runs (killed, crashed), it is reaped at once, the log says so, and a new one is started
// and given every device open now; one that keeps ending is given up after a few starts, and the
// log says that too.

#include "Platform/Input/UinputDevice.hpp"
#include "Platform/Unix/UniqueDescriptor.hpp"

#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <sys/types.h>
#include <thread>
#include <vector>

namespace kestrune {

class WatchedUinputPort final : public UinputPort {
public:
    // How many times a watcher that ended is started again before the process goes on unwatched.
    static constexpr int mostRestarts = 5;

    // Starts `command` (the watcher's program and its leading arguments; the process ID to watch
    // is added) with the link as its descriptor 3.
    static std::shared_ptr<WatchedUinputPort> start(std::vector<std::string> command);
    // The watcher that goes with `program`: in an installed program's prefix, lib/kestrune; in a
    // build tree, beside the program.
    static std::filesystem::path watcherOf(const std::filesystem::path& program);

    // Closes the link, which ends the watcher.
    ~WatchedUinputPort() override;
    WatchedUinputPort(const WatchedUinputPort&) = delete;
    WatchedUinputPort& operator=(const WatchedUinputPort&) = delete;

    bool isWatched() const;
    // The watcher's process now; none while unwatched.
    std::optional<pid_t> watcher() const;

    int open(const char* path, int flags) override;
    int ioctl(int fd, unsigned long request, unsigned long argument) override;
    int ioctl(int fd, unsigned long request, void* argument) override;
    ssize_t read(int fd, void* data, std::size_t size) override;
    ssize_t write(int fd, const void* data, std::size_t size) override;
    int close(int fd) override;

private:
    explicit WatchedUinputPort(std::vector<std::string> command);

    // Starts a watcher and gives it every device open now: false when it could not start.
    bool startWatcher();
    // Waits for the watcher to end, reaps it and starts the next, until the port goes.
    void keepWatching(const std::stop_token& stop);
    void tell(int fd, bool watch);

    LinuxUinputPort system_;
    std::vector<std::string> command_;
    // Devices open and close on the main loop and on the input thread, and the watcher is started
    // again on a thread of its own: the link, the watcher and the devices open are held under this.
    mutable std::mutex guard_;
    UniqueDescriptor link_;
    pid_t watcher_ = -1;
    // Readable once the watcher ended.
    UniqueDescriptor watcherEnd_;
    std::set<int> devices_;
    std::jthread restarts_;
};

} // namespace kestrune
