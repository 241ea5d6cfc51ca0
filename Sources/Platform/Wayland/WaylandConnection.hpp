#pragma once

// A client's connection to the Wayland compositor, with a descriptor that another thread signals
// to wake the client's reading thread out of its poll: to send what was asked of it, or to stop.
// Disconnects as it goes, after the client has destroyed the objects it bound.

#include "Platform/Unix/UniqueDescriptor.hpp"

#include <expected>
#include <string>

struct wl_display;
struct wl_registry;
struct wl_registry_listener;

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

    // Tells `listener` of the compositor's globals, with `data`, from the next roundtrip on. Once.
    void listenToGlobals(const wl_registry_listener& listener, void* data);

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
    wl_registry* registry_ = nullptr;
    UniqueDescriptor wake_;
};

} // namespace kestrune
