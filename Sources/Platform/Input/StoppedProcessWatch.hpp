#pragma once

// The watcher process's half of the shared uinput devices (`WatchedUinputPort` is the other): a
// process stopped by a signal it cannot catch (SIGSTOP, a debugger) runs none of its threads, so a
// key one of its uinput devices holds down stays down, and the desktop repeats it, for the whole
// stop. The watcher holds the same open files as the watched process, told of each over a socket,
// and looks at the process's state every `lookInterval` while it holds any or has a display: each
// time it finds it
// stopped it writes to every device the release of every key, which the kernel passes on only for
// the keys that are down. On an X display (the process posts through XTest there) it releases every
// key of the server's XTest keyboard too, which the server drops for the keys not down. Nothing is
// pressed again when the process goes on: a stop ends the hold, and the process's own releases
// later find the keys up, which are dropped in turn. It ends when the socket closes, which the
// kernel does when the watched process ends, however it ends.

#include "Platform/Input/OnDemandXTestKeyboard.hpp"

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <unordered_map>

namespace kestrune {

// What the watched process says over the socket; a `watch` carries the descriptor with it.
struct StopWatchMessage {
    enum class Kind : std::uint8_t { watch, forget };
    Kind kind = Kind::watch;
    // The descriptor's number in the watched process, which names it in both messages.
    std::int32_t name = -1;

    // Sent on `link` without waiting; false when it could not be.
    bool send(int link) const;
};

class StoppedProcessWatch {
public:
    static constexpr std::chrono::milliseconds lookInterval{200};
    // The descriptors one message is read with at most, of which a well-formed one brings one.
    static constexpr std::size_t mostDescriptorsRead = 16;

    // `link` is the socket whose other end `watched` holds; the watch owns it. `x11Display`: the X
    // display the process may post to, connected to (and its libraries loaded) at the first stop;
    // none when empty.
    StoppedProcessWatch(int link, pid_t watched, std::string x11Display = {});
    ~StoppedProcessWatch();

    StoppedProcessWatch(const StoppedProcessWatch&) = delete;
    StoppedProcessWatch& operator=(const StoppedProcessWatch&) = delete;

    // Until the link closes.
    void run();

    // Whether the state in a line of /proc/<pid>/stat is a stop, by a signal or a debugger; none
    // when the line cannot be read.
    static std::optional<bool> isStopLine(std::string_view statLine);

private:
    // False once the link closed or failed.
    bool readMessage();
    void releaseEveryKey();

    int link_;
    pid_t watched_;
    OnDemandXTestKeyboard x11Keyboard_;
    // The descriptors held, by their name in the watched process.
    std::unordered_map<std::int32_t, int> devices_;
};

} // namespace kestrune
