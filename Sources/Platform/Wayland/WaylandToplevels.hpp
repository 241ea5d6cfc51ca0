#pragma once

// The toplevel windows of a wlroots compositor, as its foreign-toplevel protocol announces them to
// task bars: each one's app_id and title, which one is activated, and closing or minimising them.
// A thread of its own reads the compositor's events; the list is read from any thread.
//
// Compositors announce a toplevel's state in batches closed by "done", and many clear the
// activated state of one toplevel a batch before they set it on the next: moments without an
// activated toplevel are not reported, and neither is a batch that leaves the same toplevel (with
// the same app_id) activated.

#include "Platform/Executors/Executor.hpp"

#include <cstdint>
#include <expected>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace kestrune {

struct WaylandToplevel {
    // Ours, stable while the toplevel lives; the compositor gives toplevels no identity of their own.
    std::uint64_t id = 0;
    std::string appId;
    std::string title;
    bool activated = false;

    bool operator==(const WaylandToplevel&) const = default;
};

class WaylandToplevels {
public:
    using Report = std::function<void(WaylandToplevel)>;

    // `display` as in $WAYLAND_DISPLAY (a socket name in $XDG_RUNTIME_DIR, or an absolute path);
    // empty for $WAYLAND_DISPLAY itself. Fails with a sentence for the log when there is no
    // compositor or it does not offer the protocol. The list is complete when this returns.
    static std::expected<std::unique_ptr<WaylandToplevels>, std::string>
    open(const std::string& display = {});
    ~WaylandToplevels();
    WaylandToplevels(const WaylandToplevels&) = delete;
    WaylandToplevels& operator=(const WaylandToplevels&) = delete;

    std::vector<WaylandToplevel> list() const;
    std::optional<WaylandToplevel> activated() const;
    // False once the compositor went away.
    bool isConnected() const;

    // Reports each later activation (not the toplevel activated now) on `executor`; replaces any
    // earlier observer. Once `stopObserving` or the destructor has begun, no report runs.
    void observe(Executor& executor, Report report);
    void stopObserving();

    // Requests to the compositor; toplevels that have gone meanwhile are skipped.
    void close(std::uint64_t id);
    void minimize(std::uint64_t id);

    struct State;

private:
    explicit WaylandToplevels(std::unique_ptr<State> state);
    void run(std::stop_token stop);

    std::unique_ptr<State> state_;
    std::jthread thread_;
};

} // namespace kestrune
