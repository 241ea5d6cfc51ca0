/*
 * Keeps a live list of a compositor's toplevel windows and reports when a different one becomes
 * activated. The listener callbacks fill a pending copy of each toplevel, and its "done" event
 * commits that copy and publishes a fresh list under a mutex, from which other threads read.
 * Opening dispatches on the caller's thread, and the reader thread takes over once it starts, so
 * the handles themselves need no lock. Close and minimize calls go the other way: they queue an
 * id, wake the reader, and the reader sends the request.
 */
#include "Platform/Wayland/WaylandToplevels.hpp"

#include "Platform/Wayland/WaylandConnection.hpp"
#include "wlr-foreign-toplevel-management-unstable-v1-client-protocol.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <map>
#include <mutex>
#include <poll.h>
#include <utility>
#include <wayland-client.h>

namespace kestrune {

namespace {

// The newest version of the protocol whose events we read.
constexpr std::uint32_t managerVersion = 3;

} // namespace

struct WaylandToplevels::State {
    // A toplevel as the compositor's current batch leaves it; `committed` is what "done" published.
    struct Handle {
        // Same pointer as the map key. `announced` stays false until the first "done", which keeps
        // a half-described toplevel out of the list.
        zwlr_foreign_toplevel_handle_v1* proxy = nullptr;
        WaylandToplevel pending;
        WaylandToplevel committed;
        bool announced = false;
    };

    // One observation: once `alive` is false, no report of it runs.
    struct Observation {
        // Held by reference, so the executor must outlive the observation. Posted work shares
        // ownership of the observation, which keeps the mutex and flag valid after `stopObserving`
        // lets go of it.
        Executor& executor;
        WaylandToplevels::Report report;
        std::mutex mutex;
        bool alive = true;
    };

    explicit State(WaylandConnection connected)
        : connection(std::move(connected))
        , display(connection.display()) {}

    WaylandConnection connection;
    // Read from the member above, not from the moved-from parameter, so it must stay declared
    // after `connection`.
    wl_display* const display;
    zwlr_foreign_toplevel_manager_v1* manager = nullptr;
    // Ids start at 1 and are not reused, so 0, the default of `WaylandToplevel::id`, belongs to no
    // announced toplevel.
    std::uint64_t nextId = 1;

    // Touched only by the thread that dispatches (the opener's, then the reader's).
    std::map<zwlr_foreign_toplevel_handle_v1*, Handle> handles;

    mutable std::mutex mutex;
    // Guarded by `mutex`. The batches read while opening set `lastReported` too: the toplevel
    // activated then is not a change.
    std::vector<WaylandToplevel> published;
    // Ids are queued, not proxies: the proxy may be destroyed on the reader thread before the
    // request is sent.
    std::vector<std::pair<std::uint64_t, void (*)(zwlr_foreign_toplevel_handle_v1*)>> requests;
    std::shared_ptr<State::Observation> observation;
    std::optional<std::pair<std::uint64_t, std::string>> lastReported;
    bool connected = true;

    // The body runs before the members are destroyed, so the proxies go while the connection still
    // exists.
    ~State() {
        for (auto& [proxy, handle] : handles) {
            zwlr_foreign_toplevel_handle_v1_destroy(proxy);
        }
        if (manager) {
            zwlr_foreign_toplevel_manager_v1_destroy(manager);
        }
    }

    // Publishes the toplevels after a batch, and reports a new activation.
    void publish() {
        std::vector<WaylandToplevel> list;
        for (const auto& [proxy, handle] : handles) {
            if (handle.announced) {
                list.push_back(handle.committed);
            }
        }
        // The map is ordered by proxy address; sorting by id gives the order of announcement
        // instead.
        std::ranges::sort(list, {}, &WaylandToplevel::id);
        std::shared_ptr<Observation> observer;
        std::optional<WaylandToplevel> activated;
        {
            const std::lock_guard lock(mutex);
            published = list;
            // If a batch leaves both 4 and 7 activated, the later one in id order, 7, is taken.
            for (const WaylandToplevel& toplevel : list) {
                if (toplevel.activated) {
                    activated = toplevel;
                }
            }
            // `lastReported` is left alone here. Say 3 was reported, a batch clears it and the
            // next sets it again: the mark still equals 3 with its app_id, so nothing is reported.
            // Had 4 been set instead, the marks would differ and 4 would be reported.
            if (!activated) {
                return;
            }
            std::pair<std::uint64_t, std::string> mark{activated->id, activated->appId};
            if (lastReported == mark) {
                return;
            }
            // Recorded even without an observer, so one added later does not hear of an activation
            // that preceded it.
            lastReported = std::move(mark);
            observer = observation;
        }
        if (!observer) {
            return;
        }
        // Posted after `mutex` is released, so an executor that ran the work at once would not
        // deadlock a report that calls `list()`.
        observer->executor.post([observer, toplevel = std::move(*activated)] {
            // Checked on the executor's thread, so an observation stopped there never reports again.
            {
                const std::lock_guard lock(observer->mutex);
                if (!observer->alive) {
                    return;
                }
            }
            // Runs with the observation's mutex released, since a report that calls
            // `stopObserving` or `observe` locks that mutex again.
            observer->report(toplevel);
        });
    }
};

namespace {

using State = WaylandToplevels::State;

// `data` is the State given to add_listener. `at` throws for an unknown proxy; `onToplevel`
// inserts the entry before it attaches the listener, and `onClosed` destroys the proxy as it
// erases the entry.
State::Handle& handleOf(void* data, zwlr_foreign_toplevel_handle_v1* proxy) {
    return static_cast<State*>(data)->handles.at(proxy);
}

void onTitle(void* data, zwlr_foreign_toplevel_handle_v1* proxy, const char* title) {
    handleOf(data, proxy).pending.title = title ? title : "";
}

void onAppId(void* data, zwlr_foreign_toplevel_handle_v1* proxy, const char* appId) {
    handleOf(data, proxy).pending.appId = appId ? appId : "";
}

// Ignored, but present: libwayland aborts when an event arrives whose listener entry is null.
void onOutput(void*, zwlr_foreign_toplevel_handle_v1*, wl_output*) {}

// The array holds the full set of states, so a missing entry means the state is off, and an empty
// array clears `activated`. Its size is in bytes: 8 bytes are two entries.
void onState(void* data, zwlr_foreign_toplevel_handle_v1* proxy, wl_array* states) {
    bool activated = false;
    const auto* values = static_cast<const std::uint32_t*>(states->data);
    for (std::size_t index = 0; index < states->size / sizeof(std::uint32_t); ++index) {
        activated = activated || values[index] == ZWLR_FOREIGN_TOPLEVEL_HANDLE_V1_STATE_ACTIVATED;
    }
    handleOf(data, proxy).pending.activated = activated;
}

// Copies rather than moves, because a later batch may carry only what changed: after a new title
// alone, `pending` must still hold the app_id and id.
void onDone(void* data, zwlr_foreign_toplevel_handle_v1* proxy) {
    State::Handle& handle = handleOf(data, proxy);
    handle.committed = handle.pending;
    handle.announced = true;
    static_cast<State*>(data)->publish();
}

void onClosed(void* data, zwlr_foreign_toplevel_handle_v1* proxy) {
    auto* state = static_cast<State*>(data);
    state->handles.erase(proxy);
    zwlr_foreign_toplevel_handle_v1_destroy(proxy);
    state->publish();
}

void onParent(void*, zwlr_foreign_toplevel_handle_v1*, zwlr_foreign_toplevel_handle_v1*) {}

const zwlr_foreign_toplevel_handle_v1_listener handleListener = {
    .title = onTitle,
    .app_id = onAppId,
    .output_enter = onOutput,
    .output_leave = onOutput,
    .state = onState,
    .done = onDone,
    .closed = onClosed,
    .parent = onParent,
};

void onToplevel(void* data, zwlr_foreign_toplevel_manager_v1*, zwlr_foreign_toplevel_handle_v1* proxy) {
    auto* state = static_cast<State*>(data);
    State::Handle& handle = state->handles[proxy];
    handle.proxy = proxy;
    handle.pending.id = state->nextId++;
    zwlr_foreign_toplevel_handle_v1_add_listener(proxy, &handleListener, state);
}

// Clearing the pointer keeps `~State` from destroying the manager twice.
void onFinished(void* data, zwlr_foreign_toplevel_manager_v1* manager) {
    auto* state = static_cast<State*>(data);
    zwlr_foreign_toplevel_manager_v1_destroy(manager);
    state->manager = nullptr;
}

const zwlr_foreign_toplevel_manager_v1_listener managerListener = {
    .toplevel = onToplevel,
    .finished = onFinished,
};

void onGlobal(void* data, wl_registry* registry, std::uint32_t name, const char* interface,
              std::uint32_t version) {
    auto* state = static_cast<State*>(data);
    if (state->manager || std::strcmp(interface, zwlr_foreign_toplevel_manager_v1_interface.name) != 0) {
        return;
    }
    // Binds the lower of the two versions: an offer of 1 gives 1, an offer of 5 gives 3. Asking
    // for more than the offer is a protocol error.
    state->manager = static_cast<zwlr_foreign_toplevel_manager_v1*>(wl_registry_bind(
        registry, name, &zwlr_foreign_toplevel_manager_v1_interface, std::min(version, managerVersion)));
    zwlr_foreign_toplevel_manager_v1_add_listener(state->manager, &managerListener, state);
}

void onGlobalRemove(void*, wl_registry*, std::uint32_t) {}

const wl_registry_listener registryListener = {
    .global = onGlobal,
    .global_remove = onGlobalRemove,
};

} // namespace

std::expected<std::unique_ptr<WaylandToplevels>, std::string>
WaylandToplevels::open(const std::string& display) {
    auto connection = WaylandConnection::open(display);
    if (!connection) {
        return std::unexpected(connection.error());
    }
    auto state = std::make_unique<State>(std::move(*connection));
    state->connection.listenToGlobals(registryListener, state.get());
    // The globals, then the toplevels the manager announces, then their first batches.
    for (int round = 0; round < 3; ++round) {
        if (auto answered = state->connection.roundtrip(); !answered) {
            return std::unexpected(answered.error());
        }
    }
    // Also null when the manager sent "finished" during the round trips.
    if (!state->manager) {
        return std::unexpected(std::string("the Wayland compositor does not list its windows to other apps "
                                           "(no zwlr_foreign_toplevel_manager_v1)"));
    }
    return std::unique_ptr<WaylandToplevels>(new WaylandToplevels(std::move(state)));
}

// `thread_` is declared after `state_`, so the state is in place before `run` starts.
WaylandToplevels::WaylandToplevels(std::unique_ptr<State> state)
    : state_(std::move(state))
    , thread_([this](std::stop_token stop) { run(stop); }) {}

WaylandToplevels::~WaylandToplevels() {
    stopObserving();
    // The stop must be requested before the wake: the reader sleeps without a timeout, and woken
    // first it could find no stop and sleep again.
    thread_.request_stop();
    state_->connection.wake();
    thread_.join();
}

std::vector<WaylandToplevel> WaylandToplevels::list() const {
    const std::lock_guard lock(state_->mutex);
    return state_->published;
}

std::optional<WaylandToplevel> WaylandToplevels::activated() const {
    const std::lock_guard lock(state_->mutex);
    for (const WaylandToplevel& toplevel : state_->published) {
        if (toplevel.activated) {
            return toplevel;
        }
    }
    return std::nullopt;
}

bool WaylandToplevels::isConnected() const {
    const std::lock_guard lock(state_->mutex);
    return state_->connected;
}

void WaylandToplevels::observe(Executor& executor, Report report) {
    // Called before locking, as it takes the same non-recursive mutex.
    stopObserving();
    const std::lock_guard lock(state_->mutex);
    state_->observation = std::make_shared<State::Observation>(executor, std::move(report));
}

// Detaches the observation first, so later batches find none, then clears `alive` for reports
// already posted. The two mutexes are not held together.
void WaylandToplevels::stopObserving() {
    std::shared_ptr<State::Observation> observation;
    {
        const std::lock_guard lock(state_->mutex);
        observation = std::exchange(state_->observation, nullptr);
    }
    if (observation) {
        const std::lock_guard lock(observation->mutex);
        observation->alive = false;
    }
}

void WaylandToplevels::close(std::uint64_t id) {
    {
        const std::lock_guard lock(state_->mutex);
        state_->requests.emplace_back(id, &zwlr_foreign_toplevel_handle_v1_close);
    }
    state_->connection.wake();
}

void WaylandToplevels::minimize(std::uint64_t id) {
    {
        const std::lock_guard lock(state_->mutex);
        state_->requests.emplace_back(id, &zwlr_foreign_toplevel_handle_v1_set_minimized);
    }
    state_->connection.wake();
}

void WaylandToplevels::run(std::stop_token stop) {
    wl_display* display = state_->display;
    while (!stop.stop_requested()) {
        // Requests are sent from this thread only: a toplevel's proxy is destroyed here when it closes.
        std::vector<std::pair<std::uint64_t, void (*)(zwlr_foreign_toplevel_handle_v1*)>> requests;
        {
            const std::lock_guard lock(state_->mutex);
            requests.swap(state_->requests);
        }
        // Matching by id skips closed toplevels: if 5 has gone, a queued close of 5 finds no
        // handle and sends nothing.
        for (const auto& [id, request] : requests) {
            for (const auto& [proxy, handle] : state_->handles) {
                if (handle.pending.id == id) {
                    request(proxy);
                }
            }
        }
        // Non-zero means events are already queued; they are dispatched first, because polling the
        // socket would not show them. After success, the read must be either performed or
        // cancelled, as below.
        if (wl_display_prepare_read(display) != 0) {
            wl_display_dispatch_pending(display);
            continue;
        }
        // Without the flush, the requests above could sit in the client's buffer while the thread
        // sleeps.
        wl_display_flush(display);
        std::array<pollfd, 2> fds{
            {{wl_display_get_fd(display), POLLIN, 0}, {state_->connection.wakeDescriptor(), POLLIN, 0}}};
        poll(fds.data(), fds.size(), -1);
        if (fds[0].revents & POLLIN) {
            wl_display_read_events(display);
        } else {
            // Reached on a plain wake, and also when a signal interrupts `poll`, as `revents` then
            // keeps its initial 0.
            wl_display_cancel_read(display);
        }
        // Callers queue their request before they wake the reader, so the swap at the top of the
        // next turn finds the request behind a wake taken here.
        if (fds[1].revents & POLLIN) {
            state_->connection.takeWakes();
        }
        // Events just read are dispatched before a hang-up ends the loop. The last published list
        // stays readable afterwards.
        if (wl_display_dispatch_pending(display) < 0 || (fds[0].revents & (POLLERR | POLLHUP))) {
            const std::lock_guard lock(state_->mutex);
            state_->connected = false;
            return;
        }
    }
}

} // namespace kestrune
