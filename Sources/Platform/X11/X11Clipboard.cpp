#include "Platform/X11/X11Clipboard.hpp"

#include "Platform/Text.hpp"
#include "Platform/X11/XcbReply.hpp"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <map>
#include <mutex>
#include <poll.h>
#include <sys/eventfd.h>
#include <thread>
#include <unistd.h>
#include <xcb/xcb.h>

namespace kestrune {

namespace {

using SteadyClock = std::chrono::steady_clock;

// Targets that describe or manage a selection rather than carry its data.
constexpr std::array<std::string_view, 8> metaTargets = {
    "TARGETS", "TIMESTAMP",        "MULTIPLE",        "SAVE_TARGETS",
    "DELETE",  "INSERT_SELECTION", "INSERT_PROPERTY", "INCR",
};

std::string latin1ToUtf8(std::string_view bytes) {
    std::string result;
    for (const unsigned char byte : bytes) {
        text::appendUtf8(result, char32_t(byte));
    }
    return result;
}

bool isAscii(std::string_view text) {
    return std::ranges::all_of(text, [](unsigned char c) { return c < 0x80; });
}

} // namespace

struct X11Clipboard::Connection {
    xcb_connection_t* xcb = nullptr;
    xcb_window_t window = 0;
    std::map<std::string, xcb_atom_t, std::less<>> atoms;

    ~Connection() {
        if (xcb) {
            xcb_disconnect(xcb);
        }
    }

    static std::expected<std::unique_ptr<Connection>, std::string> open(const std::string& display) {
        auto connection = std::make_unique<Connection>();
        connection->xcb = xcb_connect(display.empty() ? nullptr : display.c_str(), nullptr);
        if (xcb_connection_has_error(connection->xcb)) {
            return std::unexpected("could not connect to the X server " + display);
        }
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection->xcb)).data;
        connection->window = xcb_generate_id(connection->xcb);
        const std::uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
        xcb_create_window(connection->xcb, XCB_COPY_FROM_PARENT, connection->window, screen->root, 0, 0, 1, 1,
                          0, XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &events);
        xcb_flush(connection->xcb);
        return connection;
    }

    xcb_atom_t atom(std::string_view name) {
        if (const auto found = atoms.find(name); found != atoms.end()) {
            return found->second;
        }
        const auto cookie = xcb_intern_atom(xcb, 0, std::uint16_t(name.size()), name.data());
        const XcbReply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(xcb, cookie, nullptr));
        const xcb_atom_t value = reply ? reply->atom : XCB_NONE;
        atoms.emplace(std::string(name), value);
        return value;
    }

    std::string atomName(xcb_atom_t atom) {
        const XcbReply<xcb_get_atom_name_reply_t> reply(
            xcb_get_atom_name_reply(xcb, xcb_get_atom_name(xcb, atom), nullptr));
        if (!reply) {
            return {};
        }
        return {xcb_get_atom_name_name(reply.get()), std::size_t(xcb_get_atom_name_name_length(reply.get()))};
    }

    xcb_atom_t selectionAtom(Selection selection) {
        return selection == Selection::clipboard ? atom("CLIPBOARD") : xcb_atom_t(XCB_ATOM_PRIMARY);
    }

    xcb_window_t owner(xcb_atom_t selection) {
        const XcbReply<xcb_get_selection_owner_reply_t> reply(
            xcb_get_selection_owner_reply(xcb, xcb_get_selection_owner(xcb, selection), nullptr));
        return reply ? reply->owner : XCB_NONE;
    }

    // The next event that `wanted` accepts, waiting until the deadline; others are dropped.
    template <class Wanted>
    XcbReply<xcb_generic_event_t> waitFor(Wanted wanted, SteadyClock::time_point deadline) {
        for (;;) {
            while (xcb_generic_event_t* raw = xcb_poll_for_event(xcb)) {
                XcbReply<xcb_generic_event_t> event(raw);
                if (wanted(event.get())) {
                    return event;
                }
            }
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - SteadyClock::now());
            if (left.count() <= 0 || xcb_connection_has_error(xcb)) {
                return nullptr;
            }
            pollfd descriptor{xcb_get_file_descriptor(xcb), POLLIN, 0};
            ::poll(&descriptor, 1, int(left.count()) + 1);
        }
    }

    // The data of one target, read from our window's property (incrementally when it is large).
    std::optional<std::string> read(xcb_atom_t selection, xcb_atom_t target,
                                    SteadyClock::time_point deadline) {
        const xcb_atom_t property = atom("KESTRUNE_SELECTION");
        while (xcb_generic_event_t* stale = xcb_poll_for_event(xcb)) {
            std::free(stale);
        }
        xcb_delete_property(xcb, window, property);
        xcb_convert_selection(xcb, window, selection, target, property, XCB_CURRENT_TIME);
        xcb_flush(xcb);
        const auto notified = waitFor(
            [&](xcb_generic_event_t* event) {
                if ((event->response_type & 0x7f) != XCB_SELECTION_NOTIFY) {
                    return false;
                }
                const auto* notify = reinterpret_cast<xcb_selection_notify_event_t*>(event);
                return notify->requestor == window && notify->selection == selection &&
                       notify->target == target;
            },
            deadline);
        if (!notified ||
            reinterpret_cast<xcb_selection_notify_event_t*>(notified.get())->property == XCB_NONE) {
            return std::nullopt;
        }
        const auto reply = takeProperty(property);
        if (!reply) {
            return std::nullopt;
        }
        if (reply->type != atom("INCR")) {
            return valueOf(reply.get());
        }
        std::string data;
        for (;;) {
            const auto changed = waitFor(
                [&](xcb_generic_event_t* event) {
                    if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY) {
                        return false;
                    }
                    const auto* notify = reinterpret_cast<xcb_property_notify_event_t*>(event);
                    return notify->window == window && notify->atom == property &&
                           notify->state == XCB_PROPERTY_NEW_VALUE;
                },
                deadline);
            if (!changed) {
                return std::nullopt;
            }
            const auto chunk = takeProperty(property);
            const std::optional<std::string> piece = chunk ? valueOf(chunk.get()) : std::nullopt;
            if (!piece || data.size() + piece->size() > maxFormatBytes) {
                return std::nullopt;
            }
            if (piece->empty()) {
                return data;
            }
            data += *piece;
        }
    }

    XcbReply<xcb_get_property_reply_t> takeProperty(xcb_atom_t property) {
        const auto cookie =
            xcb_get_property(xcb, 1, window, property, XCB_GET_PROPERTY_TYPE_ANY, 0, maxFormatBytes / 4 + 1);
        return XcbReply<xcb_get_property_reply_t>(xcb_get_property_reply(xcb, cookie, nullptr));
    }

    static std::optional<std::string> valueOf(xcb_get_property_reply_t* reply) {
        if (reply->bytes_after > 0) {
            return std::nullopt;
        }
        const auto* data = static_cast<const char*>(xcb_get_property_value(reply));
        const int length = xcb_get_property_value_length(reply);
        return std::string(data, std::size_t(std::max(length, 0)));
    }
};

// The owning side: a connection and the thread that answers other clients' requests.
struct X11Clipboard::Owner {
    std::unique_ptr<Connection> connection;
    std::shared_ptr<std::atomic<std::uint64_t>> changes;
    // Interned before the thread starts: the thread never touches the atom cache.
    xcb_atom_t targetsAtom;
    int wake = -1;
    std::mutex mutex;
    // What each owned selection offers, by target atom.
    std::map<xcb_atom_t, std::vector<std::pair<xcb_atom_t, std::string>>> offered;
    std::jthread thread;

    Owner(std::unique_ptr<Connection> owning, std::shared_ptr<std::atomic<std::uint64_t>> counter)
        : connection(std::move(owning))
        , changes(std::move(counter))
        , targetsAtom(connection->atom("TARGETS"))
        , wake(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {
        thread = std::jthread([this](std::stop_token stop) { serve(stop); });
    }

    ~Owner() {
        thread.request_stop();
        const std::uint64_t one = 1;
        [[maybe_unused]] const auto written = ::write(wake, &one, sizeof one);
        thread.join();
        ::close(wake);
    }

    void serve(std::stop_token stop) {
        xcb_connection_t* xcb = connection->xcb;
        while (!stop.stop_requested() && !xcb_connection_has_error(xcb)) {
            std::array<pollfd, 2> descriptors{{{xcb_get_file_descriptor(xcb), POLLIN, 0}, {wake, POLLIN, 0}}};
            ::poll(descriptors.data(), descriptors.size(), -1);
            while (xcb_generic_event_t* raw = xcb_poll_for_event(xcb)) {
                const XcbReply<xcb_generic_event_t> event(raw);
                switch (event->response_type & 0x7f) {
                case XCB_SELECTION_REQUEST:
                    answer(*reinterpret_cast<xcb_selection_request_event_t*>(event.get()));
                    break;
                case XCB_SELECTION_CLEAR:
                    lost(reinterpret_cast<xcb_selection_clear_event_t*>(event.get())->selection);
                    break;
                default:
                    break;
                }
            }
        }
    }

    void answer(const xcb_selection_request_event_t& request) {
        xcb_connection_t* xcb = connection->xcb;
        const xcb_atom_t property = request.property == XCB_NONE ? request.target : request.property;
        bool answered = false;
        {
            const std::lock_guard lock(mutex);
            const auto owned = offered.find(request.selection);
            if (owned != offered.end() && request.target == targetsAtom) {
                std::vector<xcb_atom_t> targets = {request.target};
                for (const auto& [target, data] : owned->second) {
                    targets.push_back(target);
                }
                xcb_change_property(xcb, XCB_PROP_MODE_REPLACE, request.requestor, property, XCB_ATOM_ATOM,
                                    32, std::uint32_t(targets.size()), targets.data());
                answered = true;
            } else if (owned != offered.end()) {
                for (const auto& [target, data] : owned->second) {
                    if (target == request.target) {
                        xcb_change_property(xcb, XCB_PROP_MODE_REPLACE, request.requestor, property, target,
                                            8, std::uint32_t(data.size()), data.data());
                        answered = true;
                        break;
                    }
                }
            }
        }
        xcb_selection_notify_event_t notify{};
        notify.response_type = XCB_SELECTION_NOTIFY;
        notify.time = request.time;
        notify.requestor = request.requestor;
        notify.selection = request.selection;
        notify.target = request.target;
        notify.property = answered ? property : XCB_NONE;
        xcb_send_event(xcb, 0, request.requestor, XCB_EVENT_MASK_NO_EVENT,
                       reinterpret_cast<const char*>(&notify));
        xcb_flush(xcb);
    }

    void lost(xcb_atom_t selection) {
        // A clear that arrives after this client took the selection again is out of date.
        if (connection->owner(selection) == connection->window) {
            return;
        }
        const std::lock_guard lock(mutex);
        offered.erase(selection);
        ++*changes;
    }

    void own(Selection which, const std::vector<Format>& formats) {
        xcb_connection_t* xcb = connection->xcb;
        const std::lock_guard lock(mutex);
        const xcb_atom_t selection = connection->selectionAtom(which);
        // Data beyond one request would need the incremental protocol; such forms are left out.
        const std::size_t largest = std::size_t(xcb_get_maximum_request_length(xcb)) * 4 - 64;
        std::vector<std::pair<xcb_atom_t, std::string>> atoms;
        for (const Format& format : formats) {
            if (format.data.size() <= std::min(largest, maxFormatBytes) &&
                std::ranges::find(metaTargets, format.target) == metaTargets.end()) {
                atoms.emplace_back(connection->atom(format.target), format.data);
            }
        }
        if (atoms.empty()) {
            offered.erase(selection);
            xcb_set_selection_owner(xcb, XCB_NONE, selection, XCB_CURRENT_TIME);
        } else {
            offered[selection] = std::move(atoms);
            xcb_set_selection_owner(xcb, connection->window, selection, XCB_CURRENT_TIME);
        }
        xcb_flush(xcb);
        ++*changes;
    }
};

std::expected<std::unique_ptr<X11Clipboard>, std::string> X11Clipboard::open(const std::string& display) {
    auto reader = Connection::open(display);
    if (!reader) {
        return std::unexpected(reader.error());
    }
    auto owner = Connection::open(display);
    if (!owner) {
        return std::unexpected(owner.error());
    }
    return std::unique_ptr<X11Clipboard>(new X11Clipboard(std::move(*reader), std::move(*owner)));
}

X11Clipboard::X11Clipboard(std::unique_ptr<Connection> reader, std::unique_ptr<Connection> owner)
    : changes_(std::make_shared<std::atomic<std::uint64_t>>(0))
    , reader_(std::move(reader)) {
    owner_ = std::make_unique<Owner>(std::move(owner), changes_);
}

X11Clipboard::~X11Clipboard() = default;

std::optional<std::string> X11Clipboard::readText(Selection selection, std::chrono::milliseconds patience) {
    const std::lock_guard lock(readerMutex_);
    const SteadyClock::time_point deadline = SteadyClock::now() + patience;
    const xcb_atom_t which = reader_->selectionAtom(selection);
    if (reader_->owner(which) == XCB_NONE) {
        return std::nullopt;
    }
    for (const std::string_view target : {"UTF8_STRING", "text/plain;charset=utf-8"}) {
        if (auto text = reader_->read(which, reader_->atom(target), deadline);
            text && text::isValidUtf8(*text)) {
            return text;
        }
    }
    if (auto latin1 = reader_->read(which, XCB_ATOM_STRING, deadline)) {
        return latin1ToUtf8(*latin1);
    }
    return std::nullopt;
}

std::vector<X11Clipboard::Format> X11Clipboard::readAll(Selection selection,
                                                        std::chrono::milliseconds patience) {
    const std::lock_guard lock(readerMutex_);
    const SteadyClock::time_point deadline = SteadyClock::now() + patience;
    const xcb_atom_t which = reader_->selectionAtom(selection);
    if (reader_->owner(which) == XCB_NONE) {
        return {};
    }
    const std::optional<std::string> list = reader_->read(which, reader_->atom("TARGETS"), deadline);
    if (!list) {
        return {};
    }
    std::vector<Format> formats;
    const auto* atoms = reinterpret_cast<const xcb_atom_t*>(list->data());
    for (std::size_t index = 0; index < list->size() / sizeof(xcb_atom_t); ++index) {
        std::string name = reader_->atomName(atoms[index]);
        if (name.empty() || std::ranges::find(metaTargets, name) != metaTargets.end() ||
            std::ranges::any_of(formats, [&](const Format& format) { return format.target == name; })) {
            continue;
        }
        if (std::optional<std::string> data = reader_->read(which, atoms[index], deadline)) {
            formats.push_back({std::move(name), std::move(*data)});
        }
    }
    return formats;
}

void X11Clipboard::own(Selection selection, std::vector<Format> formats) {
    owner_->own(selection, formats);
}

std::vector<X11Clipboard::Format> X11Clipboard::textFormats(const std::string& text) {
    std::vector<Format> formats = {{"UTF8_STRING", text}, {"text/plain;charset=utf-8", text}};
    if (isAscii(text)) {
        formats.push_back({"STRING", text});
        formats.push_back({"TEXT", text});
    }
    return formats;
}

} // namespace kestrune
