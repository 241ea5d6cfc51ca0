#pragma once

// The uinput calls of the process, each device it opens shared with a watcher process that lets go
// of the keys the device holds while the process is stopped (`StoppedProcessWatch`). Should the
// watcher not start, the calls go on unwatched, as the plain port's would.

#include "Platform/Input/UinputDevice.hpp"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace kestrune {

class WatchedUinputPort final : public UinputPort {
public:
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

    bool isWatched() const { return link_ >= 0; }

    int open(const char* path, int flags) override;
    int ioctl(int fd, unsigned long request, unsigned long argument) override;
    int ioctl(int fd, unsigned long request, void* argument) override;
    ssize_t read(int fd, void* data, std::size_t size) override;
    ssize_t write(int fd, const void* data, std::size_t size) override;
    int close(int fd) override;

private:
    explicit WatchedUinputPort(int link)
        : link_(link) {}

    void tell(int fd, bool watch);

    LinuxUinputPort system_;
    // -1 when unwatched. Devices open and close on the main loop and on the input thread: each
    // message is sent whole, in one call.
    int link_;
};

} // namespace kestrune
