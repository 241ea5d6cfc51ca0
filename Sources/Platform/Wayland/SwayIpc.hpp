#pragma once

// sway's IPC: the i3-compatible JSON messages over the socket named in $SWAYSOCK. The window
// tree, the outputs with the area their bars leave free, and commands. Each call is one short
// blocking exchange on a connection of its own, so a compositor restarted meanwhile is found again.

#include "Platform/Values/Rect.hpp"

#include <chrono>
#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <vector>

namespace kestrune {

struct SwayWindow {
    std::int64_t id = 0; // the container's ID, for [con_id=…] criteria
    std::int32_t pid = 0;
    std::string appId; // a Wayland client's app_id, else an X11 client's WM_CLASS class
    // Outer frame, title bar and borders included, in the compositor's layout space (y down).
    Rect frame;
    bool focused = false;
    bool floating = false;
    bool fullScreen = false;

    bool operator==(const SwayWindow&) const = default;
};

struct SwayOutput {
    std::string name;
    Rect frame;
    Rect usable; // without the space bars reserve
    bool focused = false;

    bool operator==(const SwayOutput&) const = default;
};

// A keyboard as sway's inputs list it: the names (descriptions, "English (US)") of its layouts
// and the one in force.
struct SwayKeyboard {
    std::string identifier;
    std::vector<std::string> layoutNames;
    std::optional<std::size_t> activeLayout;

    bool operator==(const SwayKeyboard&) const = default;
};

class SwayIpc {
public:
    // `socket` is the IPC socket's path; empty for $SWAYSOCK.
    explicit SwayIpc(std::string socket = {}, std::chrono::milliseconds patience = std::chrono::seconds(1));

    // The socket in use; empty when none is known.
    const std::string& socket() const { return socket_; }

    // The windows on the workspaces (the scratchpad's hidden ones left out), in tree order.
    std::expected<std::vector<SwayWindow>, std::string> windows() const;
    std::expected<std::optional<SwayWindow>, std::string> focusedWindow() const;
    // The active outputs in the compositor's order.
    std::expected<std::vector<SwayOutput>, std::string> outputs() const;
    // Runs a command list; fails with the compositor's error when any of them failed.
    std::expected<void, std::string> run(const std::string& commands) const;

    // The keyboards among the inputs, in the compositor's order.
    std::expected<std::vector<SwayKeyboard>, std::string> keyboards() const;

private:
    std::expected<std::string, std::string> exchange(std::uint32_t type, const std::string& payload) const;

    std::string socket_;
    std::chrono::milliseconds patience_;
};

} // namespace kestrune
