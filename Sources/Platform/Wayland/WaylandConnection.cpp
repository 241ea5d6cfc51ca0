/*
 * Opens a Wayland display and pairs it with an eventfd, so that one thread can sleep in poll on
 * both and another can end that sleep. open builds the object, listenToGlobals makes the registry,
 * and a roundtrip then delivers the globals. wake and takeWakes touch just the eventfd, not the
 * display.
 */
#include "Platform/Wayland/WaylandConnection.hpp"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fmt/format.h>
#include <sys/eventfd.h>
#include <unistd.h>
#include <utility>
#include <wayland-client.h>

namespace kestrune {

std::expected<WaylandConnection, std::string> WaylandConnection::open(const std::string& display) {
    wl_display* connected = wl_display_connect(display.empty() ? nullptr : display.c_str());
    if (!connected) {
        return std::unexpected(fmt::format("cannot connect to the Wayland compositor at \"{}\": {}",
                                           display.empty() ? "$WAYLAND_DISPLAY" : display,
                                           std::strerror(errno)));
    }
    // EFD_NONBLOCK lets takeWakes return at once when no wake is pending.
    return WaylandConnection(connected, UniqueDescriptor(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)));
}

WaylandConnection::WaylandConnection(wl_display* display, UniqueDescriptor wake)
    : display_(display)
    , wake_(std::move(wake)) {}

// The source is left with null pointers, so its destructor neither destroys the registry nor
// disconnects.
WaylandConnection::WaylandConnection(WaylandConnection&& other) noexcept
    : display_(std::exchange(other.display_, nullptr))
    , registry_(std::exchange(other.registry_, nullptr))
    , wake_(std::move(other.wake_)) {}

WaylandConnection::~WaylandConnection() {
    // The registry is a proxy of the display, so it goes before the disconnect.
    if (registry_) {
        wl_registry_destroy(registry_);
    }
    if (display_) {
        wl_display_disconnect(display_);
    }
}

void WaylandConnection::listenToGlobals(const wl_registry_listener& listener, void* data) {
    registry_ = wl_display_get_registry(display_);
    wl_registry_add_listener(registry_, &listener, data);
}

std::expected<void, std::string> WaylandConnection::roundtrip() const {
    if (wl_display_roundtrip(display_) < 0) {
        return std::unexpected(std::string("the Wayland compositor closed the connection"));
    }
    return {};
}

void WaylandConnection::wake() const {
    const std::uint64_t one = 1;
    [[maybe_unused]] const ssize_t written = ::write(wake_.get(), &one, sizeof one);
}

void WaylandConnection::takeWakes() const {
    // An eventfd read returns the sum and resets it: three wakes before one read give 3, then
    // nothing is pending.
    std::uint64_t count = 0;
    [[maybe_unused]] const ssize_t taken = ::read(wake_.get(), &count, sizeof count);
}

} // namespace kestrune
