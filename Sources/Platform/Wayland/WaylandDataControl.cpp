/*
 * Reads and sets the clipboard and the primary selection through a data-control device. open binds
 * the protocol and learns the current selections in two roundtrips, then a thread in run takes
 * over the display's events. Event handlers keep the offers, sources and counters in State, which
 * the public methods use from the caller's thread. Data to read comes over a pipe: ask passes one
 * end to the selection's owner, and readPipe drains the other without the lock. Data that others
 * want from our sources is queued by onSend and written by run.
 */
#include "Platform/Wayland/WaylandDataControl.hpp"

#include "Platform/Text/Text.hpp"
#include "Platform/Unix/UniqueDescriptor.hpp"
#include "Platform/Wayland/DataControlProtocol.hpp"
#include "Platform/Wayland/WaylandConnection.hpp"

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <mutex>
#include <poll.h>
#include <unistd.h>
#include <wayland-client.h>

namespace kestrune {

namespace {

// The forms of text, best first; those that say no charset are read as UTF-8 when they are.
constexpr std::array<std::string_view, 5> textTypes = {"text/plain;charset=utf-8", "UTF8_STRING",
                                                       "text/plain", "TEXT", "STRING"};

std::size_t indexOf(WaylandDataControl::Selection selection) {
    return selection == WaylandDataControl::Selection::clipboard ? 0 : 1;
}

} // namespace

// Every field is guarded by `mutex`, which the reading thread holds while it dispatches events:
// the callbacks below run with it held.
struct WaylandDataControl::State {
    // What one app asked of a source we own, written as the descriptor takes it.
    struct PendingWrite {
        UniqueDescriptor descriptor;
        // A copy, so that a source cancelled halfway does not cut off a reader already being
        // served.
        std::string data;
        std::size_t written = 0;
    };

    // The order of the fields matters: display is read from connection, so connection must be
    // declared first. For the same reason it is destroyed last, after the destructor's body has
    // released the proxies.
    explicit State(WaylandConnection connected)
        : connection(std::move(connected))
        , display(connection.display()) {}

    WaylandConnection connection;
    wl_display* const display;
    wl_seat* seat = nullptr;
    // The data-control global the compositor offers that we prefer, bound once the registry told
    // of all of them.
    const DataControlProtocol* protocol = nullptr;
    wl_registry* registry = nullptr;
    std::uint32_t managerGlobal = 0;
    std::uint32_t managerVersion = 0;
    wl_proxy* manager = nullptr;
    wl_proxy* device = nullptr;

    mutable std::mutex mutex;
    // The MIME types of each offer the compositor made, as its offer events list them.
    std::map<wl_proxy*, std::vector<std::string>> offers;
    // The offer of each selection now (clipboard, primary), and how often each changed.
    std::array<wl_proxy*, 2> current{};
    std::array<std::uint64_t, 2> generations{};
    // The data of each source we made, until the compositor cancels it.
    std::map<wl_proxy*, std::vector<Format>> sources;
    // The clipboard's changes as the user sees them: ours counted when made, and the selection
    // events that echo them (before the sync that follows each of ours) not again.
    std::uint64_t changes = 0;
    int echoes = 0;
    bool connected = true;
    // Touched by the reading thread alone.
    std::vector<PendingWrite> writes;

    // Also runs when open gives up halfway, so device, manager and seat may still be null.
    ~State() {
        for (const auto& [offer, types] : offers) {
            DataControlProtocol::destroyOffer(offer);
        }
        for (const auto& [source, formats] : sources) {
            DataControlProtocol::destroySource(source);
        }
        if (device) {
            DataControlProtocol::destroyDevice(device);
        }
        if (manager) {
            DataControlProtocol::destroyManager(manager);
        }
        if (seat) {
            wl_seat_destroy(seat);
        }
    }

    // A new selection replaces the old offer, which is destroyed here. generations rises on each
    // event, a null offer included, because readAll relies on it to tell that the offer it started
    // with may be gone.
    void select(std::size_t which, wl_proxy* offer) {
        if (wl_proxy* old = std::exchange(current[which], offer); old && old != offer) {
            offers.erase(old);
            DataControlProtocol::destroyOffer(old);
        }
        ++generations[which];
        if (which == 0 && echoes == 0) {
            ++changes;
        }
    }
};

namespace {

using DataControlState = WaylandDataControl::State;

void onOfferType(void* data, wl_proxy* offer, const char* type) {
    static_cast<DataControlState*>(data)->offers[offer].emplace_back(type ? type : "");
}

const DataControlProtocol::OfferListener offerListener = {.offer = onOfferType};

void onDataOffer(void* data, wl_proxy*, wl_proxy* offer) {
    // Makes an entry even for an offer that will list no types, so that it is destroyed with the
    // rest. The listener has to be set now: the type events follow right behind and are lost on a
    // proxy without one.
    static_cast<DataControlState*>(data)->offers[offer];
    DataControlProtocol::listen(offer, offerListener, data);
}

void onSelection(void* data, wl_proxy*, wl_proxy* offer) {
    static_cast<DataControlState*>(data)->select(0, offer);
}

void onPrimarySelection(void* data, wl_proxy*, wl_proxy* offer) {
    static_cast<DataControlState*>(data)->select(1, offer);
}

void onDataControlFinished(void* data, wl_proxy* device) {
    auto* state = static_cast<DataControlState*>(data);
    DataControlProtocol::destroyDevice(device);
    // Null keeps the destructor of State from destroying the device a second time, and connected
    // turns later reads and calls of own away.
    state->device = nullptr;
    state->connected = false;
}

const DataControlProtocol::DeviceListener deviceListener = {
    .dataOffer = onDataOffer,
    .selection = onSelection,
    .finished = onDataControlFinished,
    .primarySelection = onPrimarySelection,
};

void onSend(void* data, wl_proxy* source, const char* type, std::int32_t fd) {
    auto* state = static_cast<DataControlState*>(data);
    // Takes ownership before the first return, so the descriptor is closed on each path. A refused
    // reader then sees the end of the pipe with no data.
    UniqueDescriptor descriptor(fd);
    const auto found = state->sources.find(source);
    if (found == state->sources.end() || !type) {
        return;
    }
    const auto format =
        std::ranges::find(found->second, std::string_view(type), &WaylandDataControl::Format::type);
    if (format == found->second.end()) {
        return;
    }
    // A reader that takes its time must not hold the others up.
    ::fcntl(descriptor.get(), F_SETFL, ::fcntl(descriptor.get(), F_GETFL) | O_NONBLOCK);
    // Nothing is written here, where the mutex is held; run writes once poll says that the
    // descriptor takes data.
    state->writes.push_back({std::move(descriptor), format->data});
}

void onCancelled(void* data, wl_proxy* source) {
    static_cast<DataControlState*>(data)->sources.erase(source);
    DataControlProtocol::destroySource(source);
}

const DataControlProtocol::SourceListener sourceListener = {.send = onSend, .cancelled = onCancelled};

// The compositor answers in order, so the sync's done event comes after the selection event that
// our own request caused. Two quick calls of own raise echoes to 2, and the second answer brings
// it back to 0.
void onEchoed(void* data, wl_callback* callback, std::uint32_t) {
    --static_cast<DataControlState*>(data)->echoes;
    wl_callback_destroy(callback);
}

const wl_callback_listener echoListener = {.done = onEchoed};

void onDataControlGlobal(void* data, wl_registry* registry, std::uint32_t name, const char* interface,
                         std::uint32_t version) {
    auto* state = static_cast<DataControlState*>(data);
    const auto known = DataControlProtocol::known();
    // Pointers into the table of known protocols can be compared, and the lower address is the
    // preferred one. If the second row's global comes first it is stored, then replaced when the
    // first row's arrives; in the other order it is passed over.
    const auto protocol = std::ranges::find(known, std::string_view(interface), &DataControlProtocol::name);
    // The registry lists its globals in no order of ours: the one we prefer wins whenever it comes.
    if (protocol != known.end() && (!state->protocol || &*protocol < state->protocol)) {
        state->protocol = &*protocol;
        state->registry = registry;
        state->managerGlobal = name;
        state->managerVersion = version;
    } else if (!state->seat && std::strcmp(interface, wl_seat_interface.name) == 0) {
        // The seat is just an argument to getDevice and gets no listener, so version 1 is enough.
        // The first seat listed is taken.
        state->seat = static_cast<wl_seat*>(wl_registry_bind(registry, name, &wl_seat_interface, 1));
    }
}

// Empty but needed: libwayland aborts on an event whose handler is null.
void onDataControlGlobalRemove(void*, wl_registry*, std::uint32_t) {}

const wl_registry_listener dataControlRegistryListener = {.global = onDataControlGlobal,
                                                          .global_remove = onDataControlGlobalRemove};

// The data an app writes to the pipe until it closes it; `patience` for each piece.
std::expected<std::string, std::string> readPipe(int fd, std::chrono::milliseconds patience,
                                                 std::size_t budget) {
    std::string data;
    std::array<char, 1 << 16> buffer{};
    for (;;) {
        pollfd descriptor{fd, POLLIN, 0};
        // The patience starts anew with each piece, so a large transfer may take longer in total
        // as long as it keeps moving. With 500 ms, pieces 400 ms apart get through.
        const int ready = ::poll(&descriptor, 1, int(patience.count()));
        if (ready < 0 && errno == EINTR) {
            continue;
        }
        if (ready <= 0) {
            return std::unexpected(ready == 0 ? std::string("did not come in time") : std::strerror(errno));
        }
        const ssize_t got = ::read(fd, buffer.data(), buffer.size());
        if (got < 0 && (errno == EINTR || errno == EAGAIN)) {
            continue;
        }
        if (got < 0) {
            return std::unexpected(std::string(std::strerror(errno)));
        }
        if (got == 0) {
            return data;
        }
        // Tested before appending, so data stays within the budget, and exactly the budget is
        // allowed: with 100 allowed and 90 held, 10 more pass and 11 fail.
        if (data.size() + std::size_t(got) > budget) {
            return std::unexpected(std::string("is too large"));
        }
        data.append(buffer.data(), std::size_t(got));
    }
}

} // namespace

std::expected<std::unique_ptr<WaylandDataControl>, std::string>
WaylandDataControl::open(const std::string& display) {
    auto connection = WaylandConnection::open(display);
    if (!connection) {
        return std::unexpected(connection.error());
    }
    // On the heap because the listeners get its address as their data; it has to stay put when
    // ownership passes on.
    auto state = std::make_unique<State>(std::move(*connection));
    state->connection.listenToGlobals(dataControlRegistryListener, state.get());
    if (auto answered = state->connection.roundtrip(); !answered) {
        return std::unexpected(answered.error());
    }
    if (!state->protocol) {
        std::string missing;
        for (const DataControlProtocol& protocol : DataControlProtocol::known()) {
            missing += (missing.empty() ? "no " : " nor ") + std::string(protocol.name());
        }
        return std::unexpected("the Wayland compositor lets no other app at the clipboard (" + missing + ")");
    }
    if (!state->seat) {
        return std::unexpected(std::string("the Wayland compositor has no seat"));
    }
    state->manager = state->protocol->bind(state->registry, state->managerGlobal, state->managerVersion);
    state->device = state->protocol->getDevice(state->manager, state->seat);
    // Set before the next roundtrip, which delivers the first selection events. No lock is taken
    // in open, as the reading thread does not exist yet.
    DataControlProtocol::listen(state->device, deviceListener, state.get());
    // The selections as they are now, each offer with its types.
    if (auto answered = state->connection.roundtrip(); !answered) {
        return std::unexpected(answered.error());
    }
    // The initial selections went through select and were counted; changes are counted from here.
    state->changes = 0;
    return std::unique_ptr<WaylandDataControl>(new WaylandDataControl(std::move(state)));
}

WaylandDataControl::WaylandDataControl(std::unique_ptr<State> state)
    : state_(std::move(state))
    , thread_([this](std::stop_token stop) { run(stop); }) {}

// The stop is requested before the wake: the other way round the thread could take the wake, see
// no stop and go back to sleep in poll, and join would hang.
WaylandDataControl::~WaylandDataControl() {
    thread_.request_stop();
    state_->connection.wake();
    thread_.join();
}

std::uint64_t WaylandDataControl::changeCount() const {
    const std::lock_guard lock(state_->mutex);
    return state_->changes;
}

bool WaylandDataControl::isConnected() const {
    const std::lock_guard lock(state_->mutex);
    return state_->connected;
}

std::vector<WaylandDataControl::Format> WaylandDataControl::textFormats(const std::string& text) const {
    return {{"text/plain;charset=utf-8", text}, {"text/plain", text}, {"UTF8_STRING", text}, {"TEXT", text}};
}

namespace {

// Asks the selection's owner for one form; the descriptor to read it from, or why not.
std::expected<UniqueDescriptor, std::string> ask(DataControlState& state, wl_proxy* offer,
                                                 const std::string& type) {
    // The caller holds the mutex, so that no event destroys the offer meanwhile.
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0) {
        return std::unexpected(std::string(std::strerror(errno)));
    }
    UniqueDescriptor reading(ends[0]);
    // Closed on return, after receive has passed on a duplicate. If it stayed open here, readPipe
    // would not see the end of the data.
    UniqueDescriptor writing(ends[1]);
    DataControlProtocol::receive(offer, type.c_str(), writing.get());
    wl_display_flush(state.display);
    // The thread flushes on each pass, which sends whatever this flush could not.
    state.connection.wake();
    return reading;
}

} // namespace

// Chooses a type and asks for it under the lock, then reads without it. The lock must be free by
// then: if the selection is our own, run has to dispatch the send event and write into this very
// pipe. No selection, or one with no text form, gives an empty optional and not a failure.
std::expected<std::optional<std::string>, WaylandDataControl::ReadFailure>
WaylandDataControl::readText(Selection selection, std::chrono::milliseconds patience) {
    std::expected<UniqueDescriptor, std::string> asked;
    std::string type;
    {
        const std::lock_guard lock(state_->mutex);
        wl_proxy* offer = state_->current[indexOf(selection)];
        if (!state_->connected) {
            return std::unexpected(ReadFailure{"", "the compositor ended the clipboard's device"});
        }
        if (!offer) {
            return std::nullopt;
        }
        const std::vector<std::string>& types = state_->offers[offer];
        // Searches by our order, not the offer's: types listed as STRING, text/plain give
        // text/plain.
        const auto best = std::ranges::find_if(textTypes, [&](std::string_view wanted) {
            return std::ranges::find(types, wanted) != types.end();
        });
        if (best == textTypes.end()) {
            return std::nullopt;
        }
        type = *best;
        asked = ask(*state_, offer, type);
    }
    if (!asked) {
        return std::unexpected(ReadFailure{type, asked.error()});
    }
    auto text = readPipe(asked->get(), patience, maxSelectionBytes);
    if (!text) {
        return std::unexpected(ReadFailure{type, text.error()});
    }
    if (!text::isValidUtf8(*text)) {
        return std::unexpected(ReadFailure{type, "is not UTF-8"});
    }
    return std::move(*text);
}

std::expected<std::vector<WaylandDataControl::Format>, WaylandDataControl::ReadFailure>
WaylandDataControl::readAll(Selection selection, std::chrono::milliseconds patience) {
    std::vector<std::string> types;
    std::uint64_t generation = 0;
    {
        const std::lock_guard lock(state_->mutex);
        if (!state_->connected) {
            return std::unexpected(ReadFailure{"", "the compositor ended the clipboard's device"});
        }
        wl_proxy* offer = state_->current[indexOf(selection)];
        if (!offer) {
            return {};
        }
        types = state_->offers[offer];
        generation = state_->generations[indexOf(selection)];
    }
    std::vector<Format> formats;
    std::size_t budget = maxSelectionBytes;
    for (const std::string& type : types) {
        if (std::ranges::find(formats, type, &Format::type) != formats.end()) {
            continue;
        }
        std::expected<UniqueDescriptor, std::string> asked;
        {
            const std::lock_guard lock(state_->mutex);
            // select destroys the old offer when a new one comes, so the offer is looked up again
            // under the lock, and a changed generation ends the read before two owners' data can
            // mix.
            if (state_->generations[indexOf(selection)] != generation) {
                return std::unexpected(ReadFailure{type, "changed while it was read"});
            }
            asked = ask(*state_, state_->current[indexOf(selection)], type);
        }
        if (!asked) {
            return std::unexpected(ReadFailure{type, asked.error()});
        }
        auto data = readPipe(asked->get(), patience, budget);
        if (!data) {
            return std::unexpected(ReadFailure{type, data.error()});
        }
        // Cannot go below zero, as readPipe refuses more than the budget. The limit thus holds for
        // the sum of the formats.
        budget -= data->size();
        formats.push_back({type, std::move(*data)});
    }
    return formats;
}

bool WaylandDataControl::sharesPrimarySelection() const {
    const std::lock_guard lock(state_->mutex);
    return state_->protocol->sharesPrimarySelection(state_->manager);
}

// An empty list leaves source null, which clears the selection. After the device has ended, or for
// a primary selection that the bound version lacks, the call does nothing. The mutex keeps run
// from dispatching events for the new source before its listener and data are in place.
void WaylandDataControl::own(Selection selection, std::vector<Format> formats) {
    const std::lock_guard lock(state_->mutex);
    State& state = *state_;
    if (!state.connected ||
        (selection == Selection::primary && !state.protocol->sharesPrimarySelection(state.manager))) {
        return;
    }
    wl_proxy* source = nullptr;
    if (!formats.empty()) {
        source = state.protocol->createSource(state.manager);
        DataControlProtocol::listen(source, sourceListener, &state);
        // The types must be listed before the source becomes a selection; a later offer is a
        // protocol error. The names are read here because formats is moved from right after.
        for (const Format& format : formats) {
            DataControlProtocol::offer(source, format.type.c_str());
        }
        state.sources[source] = std::move(formats);
    }
    if (selection == Selection::clipboard) {
        DataControlProtocol::setSelection(state.device, source);
        // With changes at 4 this makes 5. The selection event for it finds echoes at 1 and is not
        // counted, and the answer to the sync brings echoes back to 0.
        ++state.changes;
        ++state.echoes;
        wl_callback_add_listener(wl_display_sync(state.display), &echoListener, &state);
    } else {
        DataControlProtocol::setPrimarySelection(state.device, source);
    }
    wl_display_flush(state.display);
    state.connection.wake();
}

// Each pass sends what is queued, sleeps until the display, a wake or a reader is ready, then
// dispatches events and goes on with the pending writes. The mutex is free during the sleep, so
// other threads can work meanwhile.
void WaylandDataControl::run(std::stop_token stop) {
    // A reader that closes its end early makes a write fail with EPIPE here, not end the process.
    sigset_t pipeSignal;
    sigemptyset(&pipeSignal);
    sigaddset(&pipeSignal, SIGPIPE);
    // Blocks it for this thread alone, which is enough: a SIGPIPE from write goes to the thread
    // that wrote.
    pthread_sigmask(SIG_BLOCK, &pipeSignal, nullptr);
    State& state = *state_;
    wl_display* display = state.display;
    while (!stop.stop_requested()) {
        {
            const std::lock_guard lock(state.mutex);
            // Fails while events are still queued, so those are dispatched first. Once it
            // succeeds, wl_display_read_events or wl_display_cancel_read must follow on each path.
            while (wl_display_prepare_read(display) != 0) {
                wl_display_dispatch_pending(display);
            }
            wl_display_flush(display);
        }
        // Entry 0 is the display, 1 the wake descriptor, and pending write i stands at i + 2.
        std::vector<pollfd> descriptors = {{wl_display_get_fd(display), POLLIN, 0},
                                           {state.connection.wakeDescriptor(), POLLIN, 0}};
        for (const State::PendingWrite& write : state.writes) {
            descriptors.push_back({write.descriptor.get(), POLLOUT, 0});
        }
        if (::poll(descriptors.data(), descriptors.size(), -1) < 0 && errno != EINTR) {
            wl_display_cancel_read(display);
            break;
        }
        bool lost = false;
        if ((descriptors[0].revents & (POLLIN | POLLHUP | POLLERR)) != 0) {
            // Reads into the queue without running handlers, so the lock can wait until the
            // dispatch.
            lost = wl_display_read_events(display) < 0;
        } else {
            wl_display_cancel_read(display);
        }
        // A wake that comes after this stays pending and ends the next poll at once.
        state.connection.takeWakes();
        const std::lock_guard lock(state.mutex);
        if (lost || wl_display_dispatch_pending(display) < 0) {
            state.connected = false;
            break;
        }
        // Bounded by the descriptors polled, not by writes: the dispatch above may have added some
        // through onSend. With two writes polled there are 4 descriptors, so a third, new write
        // waits for the next pass.
        for (std::size_t index = 0; index + 2 < descriptors.size(); ++index) {
            State::PendingWrite& write = state.writes[index];
            if (descriptors[index + 2].revents == 0) {
                continue;
            }
            const ssize_t written = ::write(write.descriptor.get(), write.data.data() + write.written,
                                            write.data.size() - write.written);
            if (written > 0) {
                write.written += std::size_t(written);
            } else if (errno != EAGAIN && errno != EINTR) {
                // The reader went away: its SIGPIPE is taken in so that it does not linger.
                const timespec now{};
                // The zero timeout returns at once when no SIGPIPE is pending, as after another
                // kind of error. Marking the write as complete then has it erased below.
                sigtimedwait(&pipeSignal, nullptr, &now);
                write.written = write.data.size();
            }
        }
        // Erased after the loop, as removing earlier would shift the indices against descriptors.
        // Erasing closes the descriptor, which tells the reader that the data has ended. Empty
        // data counts as written from the start.
        std::erase_if(state.writes,
                      [](const State::PendingWrite& write) { return write.written == write.data.size(); });
    }
}

} // namespace kestrune
