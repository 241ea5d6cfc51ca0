#include "Platform/Wayland/WaylandDataControl.hpp"

#include "Platform/Text/Text.hpp"
#include "Platform/Unix/UniqueDescriptor.hpp"
#include "Platform/Wayland/WaylandConnection.hpp"
#include "wlr-data-control-unstable-v1-client-protocol.h"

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

// The newest version of the protocol we speak: the second adds the primary selection.
constexpr std::uint32_t dataControlManagerVersion = 2;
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
        std::string data;
        std::size_t written = 0;
    };

    explicit State(WaylandConnection connected)
        : connection(std::move(connected))
        , display(connection.display()) {}

    WaylandConnection connection;
    wl_display* const display;
    wl_seat* seat = nullptr;
    zwlr_data_control_manager_v1* manager = nullptr;
    std::uint32_t version = 0;
    zwlr_data_control_device_v1* device = nullptr;

    mutable std::mutex mutex;
    // The MIME types of each offer the compositor made, as its offer events list them.
    std::map<zwlr_data_control_offer_v1*, std::vector<std::string>> offers;
    // The offer of each selection now (clipboard, primary), and how often each changed.
    std::array<zwlr_data_control_offer_v1*, 2> current{};
    std::array<std::uint64_t, 2> generations{};
    // The data of each source we made, until the compositor cancels it.
    std::map<zwlr_data_control_source_v1*, std::vector<Format>> sources;
    // The clipboard's changes as the user sees them: ours counted when made, and the selection
    // events that echo them (before the sync that follows each of ours) not again.
    std::uint64_t changes = 0;
    int echoes = 0;
    bool connected = true;
    // Touched by the reading thread alone.
    std::vector<PendingWrite> writes;

    ~State() {
        for (const auto& [offer, types] : offers) {
            zwlr_data_control_offer_v1_destroy(offer);
        }
        for (const auto& [source, formats] : sources) {
            zwlr_data_control_source_v1_destroy(source);
        }
        if (device) {
            zwlr_data_control_device_v1_destroy(device);
        }
        if (manager) {
            zwlr_data_control_manager_v1_destroy(manager);
        }
        if (seat) {
            wl_seat_destroy(seat);
        }
    }

    void select(std::size_t which, zwlr_data_control_offer_v1* offer) {
        if (zwlr_data_control_offer_v1* old = std::exchange(current[which], offer); old && old != offer) {
            offers.erase(old);
            zwlr_data_control_offer_v1_destroy(old);
        }
        ++generations[which];
        if (which == 0 && echoes == 0) {
            ++changes;
        }
    }
};

namespace {

using DataControlState = WaylandDataControl::State;

void onOfferType(void* data, zwlr_data_control_offer_v1* offer, const char* type) {
    static_cast<DataControlState*>(data)->offers[offer].emplace_back(type ? type : "");
}

const zwlr_data_control_offer_v1_listener offerListener = {.offer = onOfferType};

void onDataOffer(void* data, zwlr_data_control_device_v1*, zwlr_data_control_offer_v1* offer) {
    static_cast<DataControlState*>(data)->offers[offer];
    zwlr_data_control_offer_v1_add_listener(offer, &offerListener, data);
}

void onSelection(void* data, zwlr_data_control_device_v1*, zwlr_data_control_offer_v1* offer) {
    static_cast<DataControlState*>(data)->select(0, offer);
}

void onPrimarySelection(void* data, zwlr_data_control_device_v1*, zwlr_data_control_offer_v1* offer) {
    static_cast<DataControlState*>(data)->select(1, offer);
}

void onDataControlFinished(void* data, zwlr_data_control_device_v1* device) {
    auto* state = static_cast<DataControlState*>(data);
    zwlr_data_control_device_v1_destroy(device);
    state->device = nullptr;
    state->connected = false;
}

const zwlr_data_control_device_v1_listener deviceListener = {
    .data_offer = onDataOffer,
    .selection = onSelection,
    .finished = onDataControlFinished,
    .primary_selection = onPrimarySelection,
};

void onSend(void* data, zwlr_data_control_source_v1* source, const char* type, std::int32_t fd) {
    auto* state = static_cast<DataControlState*>(data);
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
    state->writes.push_back({std::move(descriptor), format->data});
}

void onCancelled(void* data, zwlr_data_control_source_v1* source) {
    static_cast<DataControlState*>(data)->sources.erase(source);
    zwlr_data_control_source_v1_destroy(source);
}

const zwlr_data_control_source_v1_listener sourceListener = {.send = onSend, .cancelled = onCancelled};

void onEchoed(void* data, wl_callback* callback, std::uint32_t) {
    --static_cast<DataControlState*>(data)->echoes;
    wl_callback_destroy(callback);
}

const wl_callback_listener echoListener = {.done = onEchoed};

void onDataControlGlobal(void* data, wl_registry* registry, std::uint32_t name, const char* interface,
                         std::uint32_t version) {
    auto* state = static_cast<DataControlState*>(data);
    if (!state->manager && std::strcmp(interface, zwlr_data_control_manager_v1_interface.name) == 0) {
        state->version = std::min(version, dataControlManagerVersion);
        state->manager = static_cast<zwlr_data_control_manager_v1*>(
            wl_registry_bind(registry, name, &zwlr_data_control_manager_v1_interface, state->version));
    } else if (!state->seat && std::strcmp(interface, wl_seat_interface.name) == 0) {
        state->seat = static_cast<wl_seat*>(wl_registry_bind(registry, name, &wl_seat_interface, 1));
    }
}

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
    auto state = std::make_unique<State>(std::move(*connection));
    state->connection.listenToGlobals(dataControlRegistryListener, state.get());
    if (auto answered = state->connection.roundtrip(); !answered) {
        return std::unexpected(answered.error());
    }
    if (!state->manager) {
        return std::unexpected(std::string("the Wayland compositor lets no other app at the clipboard "
                                           "(no zwlr_data_control_manager_v1)"));
    }
    if (!state->seat) {
        return std::unexpected(std::string("the Wayland compositor has no seat"));
    }
    state->device = zwlr_data_control_manager_v1_get_data_device(state->manager, state->seat);
    zwlr_data_control_device_v1_add_listener(state->device, &deviceListener, state.get());
    // The selections as they are now, each offer with its types.
    if (auto answered = state->connection.roundtrip(); !answered) {
        return std::unexpected(answered.error());
    }
    state->changes = 0;
    return std::unique_ptr<WaylandDataControl>(new WaylandDataControl(std::move(state)));
}

WaylandDataControl::WaylandDataControl(std::unique_ptr<State> state)
    : state_(std::move(state))
    , thread_([this](std::stop_token stop) { run(stop); }) {}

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
std::expected<UniqueDescriptor, std::string> ask(DataControlState& state, zwlr_data_control_offer_v1* offer,
                                                 const std::string& type) {
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0) {
        return std::unexpected(std::string(std::strerror(errno)));
    }
    UniqueDescriptor reading(ends[0]);
    UniqueDescriptor writing(ends[1]);
    zwlr_data_control_offer_v1_receive(offer, type.c_str(), writing.get());
    wl_display_flush(state.display);
    state.connection.wake();
    return reading;
}

} // namespace

std::expected<std::optional<std::string>, WaylandDataControl::ReadFailure>
WaylandDataControl::readText(Selection selection, std::chrono::milliseconds patience) {
    std::expected<UniqueDescriptor, std::string> asked;
    std::string type;
    {
        const std::lock_guard lock(state_->mutex);
        zwlr_data_control_offer_v1* offer = state_->current[indexOf(selection)];
        if (!state_->connected) {
            return std::unexpected(ReadFailure{"", "the compositor ended the clipboard's device"});
        }
        if (!offer) {
            return std::nullopt;
        }
        const std::vector<std::string>& types = state_->offers[offer];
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
        zwlr_data_control_offer_v1* offer = state_->current[indexOf(selection)];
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
        budget -= data->size();
        formats.push_back({type, std::move(*data)});
    }
    return formats;
}

bool WaylandDataControl::sharesPrimarySelection() const {
    const std::lock_guard lock(state_->mutex);
    return state_->version >= 2;
}

void WaylandDataControl::own(Selection selection, std::vector<Format> formats) {
    const std::lock_guard lock(state_->mutex);
    State& state = *state_;
    if (!state.connected || (selection == Selection::primary && state.version < 2)) {
        return;
    }
    zwlr_data_control_source_v1* source = nullptr;
    if (!formats.empty()) {
        source = zwlr_data_control_manager_v1_create_data_source(state.manager);
        zwlr_data_control_source_v1_add_listener(source, &sourceListener, &state);
        for (const Format& format : formats) {
            zwlr_data_control_source_v1_offer(source, format.type.c_str());
        }
        state.sources[source] = std::move(formats);
    }
    if (selection == Selection::clipboard) {
        zwlr_data_control_device_v1_set_selection(state.device, source);
        ++state.changes;
        ++state.echoes;
        wl_callback_add_listener(wl_display_sync(state.display), &echoListener, &state);
    } else {
        zwlr_data_control_device_v1_set_primary_selection(state.device, source);
    }
    wl_display_flush(state.display);
    state.connection.wake();
}

void WaylandDataControl::run(std::stop_token stop) {
    // A reader that closes its end early makes a write fail with EPIPE here, not end the process.
    sigset_t pipeSignal;
    sigemptyset(&pipeSignal);
    sigaddset(&pipeSignal, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipeSignal, nullptr);
    State& state = *state_;
    wl_display* display = state.display;
    while (!stop.stop_requested()) {
        {
            const std::lock_guard lock(state.mutex);
            while (wl_display_prepare_read(display) != 0) {
                wl_display_dispatch_pending(display);
            }
            wl_display_flush(display);
        }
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
            lost = wl_display_read_events(display) < 0;
        } else {
            wl_display_cancel_read(display);
        }
        state.connection.takeWakes();
        const std::lock_guard lock(state.mutex);
        if (lost || wl_display_dispatch_pending(display) < 0) {
            state.connected = false;
            break;
        }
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
                sigtimedwait(&pipeSignal, nullptr, &now);
                write.written = write.data.size();
            }
        }
        std::erase_if(state.writes,
                      [](const State::PendingWrite& write) { return write.written == write.data.size(); });
    }
}

} // namespace kestrune
