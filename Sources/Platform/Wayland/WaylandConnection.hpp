#pragma once

// A client's connection to the Wayland compositor, with a descriptor that another thread signals
// to wake the client's reading thread out of its poll: to send what was asked of it, or to stop.
// Disconnects as it goes, after the client has destroyed its own objects.

#include "Platform/Unix/UniqueDescriptor.hpp"

#include <expected>
#include <string>

struct wl_display;

namespace kestrune {

class WaylandConnection {
public:
    // `display` as in $WAYLAND_DISPLAY (a socket name in $XDG_RUNTIME_DIR, or an absolute path);
    // empty for $WAYLAND_DISPLAY itself. Fails with a sentence for the log.
    static std::expected<WaylandConnection, std::string> open(const std::string& display);
    ~WaylandConnection();
    WaylandConnection(WaylandConnection&& other) noexcept;
    WaylandConnection& operator=(WaylandConnection&&) = delete;
    WaylandConnection(const WaylandConnection&) = delete;
    WaylandConnection& operator=(const WaylandConnection&) = delete;

    wl_display* display() const { return display_; }

    // Waits for the compositor to answer everything sent so far, dispatching its events.
    std::expected<void, std::string> roundtrip() const;

    // Thread-safe: the reading thread's poll on `wakeDescriptor` returns.
    void wake() const;
    int wakeDescriptor() const { return wake_.get(); }
    // After the poll: the wakes so far are taken.
    void takeWakes() const;

private:
    WaylandConnection(wl_display* display, UniqueDescriptor wake);

    wl_display* display_;
    UniqueDescriptor wake_;
};

} // namespace kestrune
