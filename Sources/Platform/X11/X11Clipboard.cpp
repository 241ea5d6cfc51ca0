/*
 * Reads and owns X selections over two separate connections, each with a hidden window of its own.
 * A read runs on the caller's thread: it asks the owner to convert the selection, waits for the
 * notification, then takes the data from a property, whole or piece by piece. Offering stores the
 * forms under a mutex and claims the selection; a background thread then answers requests from the
 * stored forms and feeds large ones out as requestors delete each piece. Handing over to a
 * clipboard manager depends on that same thread, so it has to be running until the hand-over ends.
 */
#include "Platform/X11/X11Clipboard.hpp"

#include "Platform/Text/Text.hpp"
#include "Platform/X11/XcbReply.hpp"

#include <algorithm>
#include <array>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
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

// Latin-1 byte values equal the first 256 Unicode code points, so each byte is taken as a code
// point: 0xE9 becomes the two bytes 0xC3 0xA9. The loop variable is unsigned because a signed char
// would turn 0xE9 into a negative number before the conversion.
std::string latin1ToUtf8(std::string_view bytes) {
    std::string result;
    for (const unsigned char byte : bytes) {
        text::appendUtf8(result, char32_t(byte));
    }
    return result;
}

// The unsigned parameter matters: where char is signed, bytes from 0x80 up would be negative and
// pass the comparison. Empty text counts as ASCII.
bool isAscii(std::string_view text) {
    return std::ranges::all_of(text, [](unsigned char c) { return c < 0x80; });
}

} // namespace

// One X connection with the window that requests and properties are tied to. The atom cache has no
// lock of its own: the reading side uses it under readerMutex_, the owning side in its constructor
// before the thread starts and later in Owner::own under Owner::mutex.
struct X11Clipboard::Connection {
    xcb_connection_t* xcb = nullptr;
    xcb_window_t window = 0;
    std::map<std::string, xcb_atom_t, std::less<>> atoms;

    // A connection that failed to open still has to be disconnected to free it, so the early error
    // return in open relies on this too.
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
        // Without this mask the window hears nothing of its own properties changing, and a read in
        // pieces would wait in vain for the next piece.
        const std::uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
        xcb_create_window(connection->xcb, XCB_COPY_FROM_PARENT, connection->window, screen->root, 0, 0, 1, 1,
                          0, XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &events);
        xcb_flush(connection->xcb);
        return connection;
    }

    // The first use of a name costs a round trip to the server, which creates the atom if it does
    // not exist yet; later uses come from the cache. A failed request is stored as XCB_NONE and
    // gives that value from then on.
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

    // Asks the server on each call, without the cache. An empty name means the lookup failed;
    // readAll passes over such targets. The name in the reply has no terminating zero, hence the
    // explicit length.
    std::string atomName(xcb_atom_t atom) {
        const XcbReply<xcb_get_atom_name_reply_t> reply(
            xcb_get_atom_name_reply(xcb, xcb_get_atom_name(xcb, atom), nullptr));
        if (!reply) {
            return {};
        }
        return {xcb_get_atom_name_name(reply.get()), std::size_t(xcb_get_atom_name_name_length(reply.get()))};
    }

    // PRIMARY is predefined by the protocol, while CLIPBOARD has to be interned. This can
    // therefore write to the atom cache and needs the same locking as atom.
    xcb_atom_t selectionAtom(Selection selection) {
        return selection == Selection::clipboard ? atom("CLIPBOARD") : xcb_atom_t(XCB_ATOM_PRIMARY);
    }

    // Blocks for a round trip. A failed reply looks the same as a selection without an owner.
    xcb_window_t owner(xcb_atom_t selection) {
        const XcbReply<xcb_get_selection_owner_reply_t> reply(
            xcb_get_selection_owner_reply(xcb, xcb_get_selection_owner(xcb, selection), nullptr));
        return reply ? reply->owner : XCB_NONE;
    }

    // The next event that `wanted` accepts, waiting until the deadline; others are dropped.
    template <class Wanted>
    XcbReply<xcb_generic_event_t> waitFor(Wanted wanted, SteadyClock::time_point deadline) {
        for (;;) {
            // The queue is emptied before the deadline is looked at, so an event that is already
            // here counts even when time is up. It also has to be emptied before sleeping: xcb may
            // have read events into its queue along with a reply, and those no longer make the
            // descriptor readable.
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
            // The cast above rounds down, so one millisecond is added: with 2.6 ms left the count
            // is 2 and the poll may last 3, instead of waking short of the deadline.
            pollfd descriptor{xcb_get_file_descriptor(xcb), POLLIN, 0};
            ::poll(&descriptor, 1, int(left.count()) + 1);
        }
    }

    // What came of asking the owner for one target: its data, nothing when the owner declined
    // to give it, or why it could not be read. `patience` bounds the wait for the answer and for
    // each piece of data sent in pieces; `budget` is the most bytes taken.
    using TargetAnswer = std::expected<std::optional<std::string>, std::string>;
    // Callers must not overlap on one connection, because each read uses the same window and
    // property and throws away the events it does not want. Patience starts anew for each piece,
    // so a long transfer may take far longer than patience in total.
    TargetAnswer read(xcb_atom_t selection, xcb_atom_t target, std::chrono::milliseconds patience,
                      std::size_t budget) {
        const xcb_atom_t property = atom("KESTRUNE_SELECTION");
        // A late answer to an earlier read that timed out could carry the same selection and
        // target and pass for the answer to this one.
        while (xcb_generic_event_t* stale = xcb_poll_for_event(xcb)) {
            std::free(stale);
        }
        // An earlier read may have left its data here, for instance when it was too large.
        // Removing it first keeps old bytes from being taken for the new answer.
        xcb_delete_property(xcb, window, property);
        xcb_convert_selection(xcb, window, selection, target, property, XCB_CURRENT_TIME);
        xcb_flush(xcb);
        const auto notified = waitFor(
            [&](xcb_generic_event_t* event) {
                // The top bit marks events sent by another client, which is how owners deliver
                // this notification; it has to be masked off before the type is compared.
                if ((event->response_type & 0x7f) != XCB_SELECTION_NOTIFY) {
                    return false;
                }
                const auto* notify = reinterpret_cast<xcb_selection_notify_event_t*>(event);
                return notify->requestor == window && notify->selection == selection &&
                       notify->target == target;
            },
            SteadyClock::now() + patience);
        if (!notified) {
            return std::unexpected("did not answer in time");
        }
        // A notification without a property is the owner's refusal. It is kept apart from an error
        // so that readText can go on to another form and readAll can leave this one out.
        if (reinterpret_cast<xcb_selection_notify_event_t*>(notified.get())->property == XCB_NONE) {
            return std::nullopt;
        }
        const auto reply = takeProperty(property, budget);
        if (!reply) {
            return std::unexpected("could not be read");
        }
        // The server deletes a property only when it was read to its end, so this one stays on the
        // window until the next read removes it.
        if (reply->bytes_after > 0) {
            return std::unexpected("is too large");
        }
        // The type INCR announces a transfer in pieces; the property's content is then just a size
        // estimate and is not used. Taking the property above has already deleted it, which asks
        // the owner for the first piece.
        if (reply->type != atom("INCR")) {
            return std::string(bytesOf(reply.get()));
        }
        // In pieces: taking (and so deleting) the property asks the owner for the next piece; an
        // empty piece ends the data.
        std::string data;
        for (;;) {
            const auto changed = waitFor(
                [&](xcb_generic_event_t* event) {
                    // The deletions made by takeProperty raise this event type as well; the check
                    // for a new value tells the owner's writes from them. The event for the INCR
                    // property itself was dropped while waiting for the selection notification,
                    // which the owner sends after writing it.
                    if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY) {
                        return false;
                    }
                    const auto* notify = reinterpret_cast<xcb_property_notify_event_t*>(event);
                    return notify->window == window && notify->atom == property &&
                           notify->state == XCB_PROPERTY_NEW_VALUE;
                },
                SteadyClock::now() + patience);
            if (!changed) {
                return std::unexpected("stopped before its end");
            }
            const auto chunk = takeProperty(property, budget - data.size());
            if (!chunk) {
                return std::unexpected("could not be read");
            }
            if (chunk->bytes_after > 0) {
                return std::unexpected("is too large");
            }
            const std::string_view piece = bytesOf(chunk.get());
            if (piece.empty()) {
                return data;
            }
            data += piece;
        }
    }

    // Reads the property and deletes it, which an owner sending in pieces waits for; a property
    // larger than `budget` is left and reports the bytes beyond it.
    XcbReply<xcb_get_property_reply_t> takeProperty(xcb_atom_t property, std::size_t budget) {
        // The 1 asks the server to delete the property once it is read to its end. The length
        // counts units of four bytes, with one added to make up for rounding down: a budget of
        // 65536 asks for 16385 units.
        const auto cookie = xcb_get_property(xcb, 1, window, property, XCB_GET_PROPERTY_TYPE_ANY, 0,
                                             std::uint32_t(budget / 4 + 1));
        return XcbReply<xcb_get_property_reply_t>(xcb_get_property_reply(xcb, cookie, nullptr));
    }

    // The view points into the reply, so it must be copied before the reply is released. The
    // length is in bytes whatever the format of the property's items.
    static std::string_view bytesOf(xcb_get_property_reply_t* reply) {
        const int length = xcb_get_property_value_length(reply);
        return {static_cast<const char*>(xcb_get_property_value(reply)), std::size_t(std::max(length, 0))};
    }
};

// The owning side: a connection and the thread that answers other clients' requests.
struct X11Clipboard::Owner {
    // One form on offer, shared with the transfers of it that are under way: they finish even
    // once the selection changed hands.
    struct Offer {
        // The target doubles as the property type under which the data is delivered.
        xcb_atom_t target;
        std::shared_ptr<const std::string> data;
    };
    // A form going to a requestor in pieces: the next piece once it took (deleted) the last.
    struct Transfer {
        xcb_window_t requestor;
        xcb_atom_t property;
        Offer offer;
        // Bytes already written, which is also the offset of the next piece. Once it equals the
        // data's size, one empty piece is still due.
        std::size_t sent = 0;
        SteadyClock::time_point lastStep;
    };
    // Interned before the thread starts: the thread never touches the atom cache.
    struct Atoms {
        // The order of the fields must match the initialiser list in the constructor: all have the
        // same type, so a swap would compile and answer with the wrong atoms.
        xcb_atom_t clipboard, targets, multiple, incr, atomPair, manager, saveTargets, saveProperty;
    };

    // A requestor that takes no piece for this long has gone or given up.
    static constexpr auto stalledAfter = std::chrono::seconds(10);
    // 262144 bytes; step lowers this further where the server accepts less in one request.
    static constexpr std::size_t largestPiece = 256 << 10;

    // Has to stay declared ahead of atoms and wholeUpTo, whose initialisers use it, since members
    // are initialised in declaration order.
    std::unique_ptr<Connection> connection;
    std::shared_ptr<std::atomic<std::uint64_t>> changes;
    const Atoms atoms;
    // The most data one request carries: more goes in pieces.
    const std::size_t wholeUpTo;
    // An eventfd that the destructor writes to so that the thread leaves its poll. It carries no
    // other signal, so nothing needs to read it back.
    int wake = -1;
    std::mutex mutex;
    // What each owned selection offers.
    std::map<xcb_atom_t, std::vector<Offer>> offered;
    // The hand-over to the clipboard manager: its answer, and when it last asked for something.
    std::condition_variable handOverChanged;
    // Empty while the manager's answer is outstanding, false when it refused, true when it reports
    // the forms saved.
    std::optional<bool> handOverAnswer;
    // Guarded by the mutex, as the serving thread writes it and handOver derives its deadline from
    // it.
    SteadyClock::time_point lastServed;
    // The thread's own.
    std::vector<Transfer> transfers;
    // Started in the constructor's body rather than its initialiser list, so that the members it
    // uses are complete before serve runs.
    std::jthread thread;

    Owner(std::unique_ptr<Connection> owning, std::shared_ptr<std::atomic<std::uint64_t>> counter)
        : connection(std::move(owning))
        , changes(std::move(counter))
        , atoms{connection->atom("CLIPBOARD"),    connection->atom("TARGETS"),
                connection->atom("MULTIPLE"),     connection->atom("INCR"),
                connection->atom("ATOM_PAIR"),    connection->atom("CLIPBOARD_MANAGER"),
                connection->atom("SAVE_TARGETS"), connection->atom("KESTRUNE_SAVE_TARGETS")}
        , wholeUpTo(std::max<std::size_t>(xcb_get_maximum_request_length(connection->xcb), 1024) * 4 - 64)
        , wake(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {
        thread = std::jthread([this](std::stop_token stop) { serve(stop); });
    }

    // The stop is requested before the write, so that the thread finds it set when it wakes. The
    // descriptor is closed after the join because the thread polls it until then.
    ~Owner() {
        thread.request_stop();
        const std::uint64_t one = 1;
        [[maybe_unused]] const auto written = ::write(wake, &one, sizeof one);
        thread.join();
        ::close(wake);
    }

    // Runs on the background thread until stop is requested or the connection breaks. Each round
    // sleeps, handles the queued events and then drops stalled transfers. The handlers called here
    // are the code that changes the transfers, which is why that list needs no lock.
    void serve(std::stop_token stop) {
        xcb_connection_t* xcb = connection->xcb;
        while (!stop.stop_requested() && !xcb_connection_has_error(xcb)) {
            std::array<pollfd, 2> descriptors{{{xcb_get_file_descriptor(xcb), POLLIN, 0}, {wake, POLLIN, 0}}};
            ::poll(descriptors.data(), descriptors.size(), transfers.empty() ? -1 : 1000);
            while (xcb_generic_event_t* raw = xcb_poll_for_event(xcb)) {
                const XcbReply<xcb_generic_event_t> event(raw);
                switch (event->response_type & 0x7f) {
                case XCB_SELECTION_REQUEST:
                    answer(*reinterpret_cast<xcb_selection_request_event_t*>(event.get()));
                    break;
                case XCB_SELECTION_CLEAR:
                    lost(reinterpret_cast<xcb_selection_clear_event_t*>(event.get())->selection);
                    break;
                case XCB_PROPERTY_NOTIFY:
                    step(*reinterpret_cast<xcb_property_notify_event_t*>(event.get()));
                    break;
                case XCB_SELECTION_NOTIFY:
                    // This client makes one conversion request on this connection, the one in
                    // handOver, and its answer arrives here.
                    handedOver(*reinterpret_cast<xcb_selection_notify_event_t*>(event.get()));
                    break;
                default:
                    break;
                }
            }
            const auto now = SteadyClock::now();
            std::erase_if(transfers, [&](const Transfer& transfer) {
                const bool stalled = now - transfer.lastStep > stalledAfter;
                if (stalled) {
                    stopWatching(transfer.requestor);
                }
                return stalled;
            });
        }
    }

    void answer(const xcb_selection_request_event_t& request) {
        // A requestor that names no property is an old client: the target names it.
        const xcb_atom_t property = request.property == XCB_NONE ? request.target : request.property;
        // For MULTIPLE the property holds the list of pairs to convert, so the fallback for old
        // clients cannot apply and a request without a property is refused.
        const bool answered = request.target == atoms.multiple
                                  ? request.property != XCB_NONE && convertEach(request)
                                  : convert(request.selection, request.requestor, request.target, property);
        // Sent after the conversion because the requestor reads the property as soon as this
        // arrives. It repeats the request's selection, target and time so that the requestor can
        // match it; a property of XCB_NONE says the request was refused.
        xcb_selection_notify_event_t notify{};
        notify.response_type = XCB_SELECTION_NOTIFY;
        notify.time = request.time;
        notify.requestor = request.requestor;
        notify.selection = request.selection;
        notify.target = request.target;
        notify.property = answered ? property : XCB_NONE;
        xcb_send_event(connection->xcb, 0, request.requestor, XCB_EVENT_MASK_NO_EVENT,
                       reinterpret_cast<const char*>(&notify));
        xcb_flush(connection->xcb);
        // Any request counts as a sign of life, refused ones included, and extends the wait in
        // handOver.
        served();
    }

    // Puts one target of the selection into the requestor's property; false when it is not offered.
    bool convert(xcb_atom_t selection, xcb_window_t requestor, xcb_atom_t target, xcb_atom_t property) {
        // Copied out under the lock, sharing the data, so that own or lost may replace the offers
        // while this form is still being sent.
        std::optional<Offer> offer;
        // These two are answered by this class itself and so head the list that TARGETS returns;
        // the offered forms are added below.
        std::vector<xcb_atom_t> targets = {atoms.targets, atoms.multiple};
        {
            const std::lock_guard lock(mutex);
            const auto owned = offered.find(selection);
            if (owned == offered.end()) {
                return false;
            }
            for (const Offer& each : owned->second) {
                targets.push_back(each.target);
                if (each.target == target) {
                    // There is no break: the loop also collects the full target list, and if a
                    // target is offered twice the later one wins.
                    offer = each;
                }
            }
        }
        xcb_connection_t* xcb = connection->xcb;
        if (target == atoms.targets) {
            xcb_change_property(xcb, XCB_PROP_MODE_REPLACE, requestor, property, XCB_ATOM_ATOM, 32,
                                std::uint32_t(targets.size()), targets.data());
            return true;
        }
        if (!offer) {
            return false;
        }
        const std::string& data = *offer->data;
        if (data.size() <= wholeUpTo) {
            xcb_change_property(xcb, XCB_PROP_MODE_REPLACE, requestor, property, target, 8,
                                std::uint32_t(data.size()), data.data());
            return true;
        }
        // Too large for one request: the property names the size, and the pieces follow as the
        // requestor deletes it.
        std::erase_if(transfers, [&](const Transfer& transfer) {
            // step finds a transfer by requestor and property. An older entry for the same pair
            // would be found first and carry on with its own data instead of the new form.
            return transfer.requestor == requestor && transfer.property == property;
        });
        // Deletions must be reported before the property is written, or a quick requestor could
        // delete it unnoticed and the transfer would never start. Event masks are kept per client,
        // so the requestor's own choice of events is unaffected.
        const std::uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
        xcb_change_window_attributes(xcb, requestor, XCB_CW_EVENT_MASK, &events);
        // The item is 32 bits wide, so the announced size is capped there. step works from the
        // real size.
        const auto size = std::uint32_t(std::min<std::size_t>(data.size(), UINT32_MAX));
        xcb_change_property(xcb, XCB_PROP_MODE_REPLACE, requestor, property, atoms.incr, 32, 1, &size);
        transfers.push_back({requestor, property, std::move(*offer), 0, SteadyClock::now()});
        return true;
    }

    // MULTIPLE: the requestor's property lists (target, property) pairs; each is converted, and a
    // pair whose target is not offered gets no property.
    bool convertEach(const xcb_selection_request_event_t& request) {
        // Returns true once the list could be read, even if each single conversion failed: the
        // requestor learns of those from the list written back. The list is read without deleting
        // it, up to 65536 atoms, which is 32768 pairs.
        xcb_connection_t* xcb = connection->xcb;
        const XcbReply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
            xcb, xcb_get_property(xcb, 0, request.requestor, request.property, atoms.atomPair, 0, 1 << 16),
            nullptr));
        if (!reply || reply->format != 32) {
            return false;
        }
        const auto* given = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply.get()));
        std::vector<xcb_atom_t> pairs(given, given + xcb_get_property_value_length(reply.get()) / 4);
        // An odd atom at the end has no partner and is passed over: with five atoms, the pairs at
        // 0 and 2 are converted and the fifth is left as it is.
        for (std::size_t index = 0; index + 1 < pairs.size(); index += 2) {
            // MULTIPLE inside the list is refused here, so a request cannot nest.
            if (pairs[index] == atoms.multiple ||
                !convert(request.selection, request.requestor, pairs[index], pairs[index + 1])) {
                pairs[index + 1] = XCB_NONE;
            }
        }
        xcb_change_property(xcb, XCB_PROP_MODE_REPLACE, request.requestor, request.property, atoms.atomPair,
                            32, std::uint32_t(pairs.size()), pairs.data());
        return true;
    }

    // Sends the next piece when the requestor deletes the last one. The pieces written here raise
    // events too, with the state for a new value, and those must not count as a request for more.
    void step(const xcb_property_notify_event_t& change) {
        if (change.state != XCB_PROPERTY_DELETE) {
            return;
        }
        const auto found = std::ranges::find_if(transfers, [&](const Transfer& transfer) {
            return transfer.requestor == change.window && transfer.property == change.atom;
        });
        if (found == transfers.end()) {
            return;
        }
        const std::string& data = *found->offer.data;
        // With wholeUpTo at 262076, data of 600000 bytes goes out as 262076, 262076 and 75848
        // bytes, then as a piece of 0.
        const std::size_t piece = std::min({largestPiece, wholeUpTo, data.size() - found->sent});
        xcb_change_property(connection->xcb, XCB_PROP_MODE_REPLACE, found->requestor, found->property,
                            found->offer.target, 8, std::uint32_t(piece), data.data() + found->sent);
        // The empty piece just written tells the requestor that the data is complete, so the
        // transfer ends here and not with the last bytes.
        if (piece == 0) {
            // Copied because the erase invalidates found. The erase has to come first, or
            // stopWatching would still count this transfer and keep watching.
            const xcb_window_t requestor = found->requestor;
            transfers.erase(found);
            stopWatching(requestor);
        } else {
            found->sent += piece;
            found->lastStep = SteadyClock::now();
        }
        xcb_flush(connection->xcb);
        served();
    }

    // Stops hearing of a requestor's properties once no transfer to it is left.
    void stopWatching(xcb_window_t requestor) {
        // One requestor can have several transfers at once, for instance after MULTIPLE. Clearing
        // the mask while one remains would hide the deletions it waits for.
        if (std::ranges::none_of(transfers,
                                 [&](const Transfer& other) { return other.requestor == requestor; })) {
            const std::uint32_t none = XCB_EVENT_MASK_NO_EVENT;
            xcb_change_window_attributes(connection->xcb, requestor, XCB_CW_EVENT_MASK, &none);
        }
    }

    // Does not wake handOver: the waiter works out its deadline anew when the old one passes and
    // then sees this time. Takes the mutex itself, so it must be called without holding it.
    void served() {
        const std::lock_guard lock(mutex);
        lastServed = SteadyClock::now();
    }

    // Records the manager's answer to SAVE_TARGETS and wakes handOver. A notification without a
    // property means the manager refused.
    void handedOver(const xcb_selection_notify_event_t& notify) {
        if (notify.selection != atoms.manager || notify.target != atoms.saveTargets) {
            return;
        }
        const std::lock_guard lock(mutex);
        handOverAnswer = notify.property != XCB_NONE;
        handOverChanged.notify_all();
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

    // The lock covers the atom cache as well as the offers, and is held until the server has
    // confirmed, so a request that arrives at once waits in convert and then finds the new offers.
    void own(Selection which, std::vector<Format> formats) {
        xcb_connection_t* xcb = connection->xcb;
        const std::lock_guard lock(mutex);
        const xcb_atom_t selection = connection->selectionAtom(which);
        std::vector<Offer> offers;
        for (Format& format : formats) {
            // These targets are about the selection itself and are not offered as data. If nothing
            // else is given, the list ends up empty and the selection is cleared.
            if (std::ranges::find(metaTargets, format.type) == metaTargets.end()) {
                offers.push_back({connection->atom(format.type),
                                  std::make_shared<const std::string>(std::move(format.data))});
            }
        }
        if (offers.empty()) {
            offered.erase(selection);
            xcb_set_selection_owner(xcb, XCB_NONE, selection, XCB_CURRENT_TIME);
        } else {
            offered[selection] = std::move(offers);
            xcb_set_selection_owner(xcb, connection->window, selection, XCB_CURRENT_TIME);
        }
        // A round trip: the server has taken the change before this returns, so a client that asks
        // for the selection afterwards, on a connection of its own, finds the new owner.
        connection->owner(selection);
        ++*changes;
    }

    // Must not run on the serving thread, which has to answer the manager's requests and deliver
    // its reply while this waits. It hands over the CLIPBOARD selection and leaves PRIMARY alone.
    bool handOver(std::chrono::milliseconds patience) {
        std::vector<xcb_atom_t> targets;
        {
            const std::lock_guard lock(mutex);
            const auto owned = offered.find(atoms.clipboard);
            if (owned == offered.end()) {
                return false;
            }
            for (const Offer& offer : owned->second) {
                targets.push_back(offer.target);
            }
            // Reset before the request goes out, so that an answer from an earlier hand-over is
            // not taken for this one and a quick new answer is not wiped. The clock starts here as
            // well.
            handOverAnswer.reset();
            lastServed = SteadyClock::now();
        }
        if (connection->owner(atoms.manager) == XCB_NONE) {
            return false;
        }
        // The manager reads the targets to keep from the property, then asks for each of them.
        xcb_connection_t* xcb = connection->xcb;
        xcb_change_property(xcb, XCB_PROP_MODE_REPLACE, connection->window, atoms.saveProperty, XCB_ATOM_ATOM,
                            32, std::uint32_t(targets.size()), targets.data());
        xcb_convert_selection(xcb, connection->window, atoms.manager, atoms.saveTargets, atoms.saveProperty,
                              XCB_CURRENT_TIME);
        xcb_flush(xcb);
        std::unique_lock lock(mutex);
        // The deadline moves with each request served: with a patience of 2000 ms, one served at
        // 1500 ms moves the end to 3500 ms. The wait still wakes at 2000 ms, finds the later time
        // and goes on. It releases the mutex meanwhile, which served and handedOver need.
        while (!handOverAnswer && SteadyClock::now() < lastServed + patience) {
            handOverChanged.wait_until(lock, lastServed + patience);
        }
        // Running out of patience counts as a failed hand-over, just like a refusal.
        return handOverAnswer.value_or(false);
    }
};

std::expected<std::unique_ptr<X11Clipboard>, std::string> X11Clipboard::open(const std::string& display) {
    auto reader = Connection::open(display);
    if (!reader) {
        return std::unexpected(reader.error());
    }
    // Reading discards events it is not waiting for, which would lose other clients' requests if
    // both sides shared a connection. With two, this client can also read a selection it owns
    // itself, since the other side's thread answers.
    auto owner = Connection::open(display);
    if (!owner) {
        return std::unexpected(owner.error());
    }
    return std::unique_ptr<X11Clipboard>(new X11Clipboard(std::move(*reader), std::move(*owner)));
}

X11Clipboard::X11Clipboard(std::unique_ptr<Connection> reader, std::unique_ptr<Connection> owner)
    : changes_(std::make_shared<std::atomic<std::uint64_t>>(0))
    , reader_(std::move(reader)) {
    // Starts the serving thread. The counter is shared with it, so it has to exist before this
    // point.
    owner_ = std::make_unique<Owner>(std::move(owner), changes_);
}

X11Clipboard::~X11Clipboard() {
    // Runs in the body because owner_ and its thread are still alive here; they are destroyed
    // after it. Closing may therefore block while the manager reads.
    handOver(closingHandOverPatience);
}

std::expected<std::optional<std::string>, X11Clipboard::ReadFailure>
X11Clipboard::readText(Selection selection, std::chrono::milliseconds patience) {
    // One read at a time: the connection's window, property, event queue and atom cache are shared
    // by all readers.
    const std::lock_guard lock(readerMutex_);
    const xcb_atom_t which = reader_->selectionAtom(selection);
    if (reader_->owner(which) == XCB_NONE) {
        return std::nullopt;
    }
    // A form that did not come is the reason when no other form gives text: the owner may well
    // hold some.
    std::optional<ReadFailure> failure;
    // UTF-8 forms come first because they can hold any character. Each form waits on its own: an
    // owner that never answers, with a patience of 500 ms, costs about 1500 ms over the three
    // forms.
    for (const std::string_view target : {"UTF8_STRING", "text/plain;charset=utf-8"}) {
        auto text = reader_->read(which, reader_->atom(target), patience, maxSelectionBytes);
        // Bytes that are not valid UTF-8 are passed over like a refusal, without being recorded as
        // a failure, and the next form is tried.
        if (text && *text && text::isValidUtf8(**text)) {
            return std::move(*text);
        }
        // The first failure is kept: if UTF8_STRING timed out and the others were declined, the
        // caller is told about UTF8_STRING.
        if (!text && !failure) {
            failure = ReadFailure{std::string(target), std::move(text.error())};
        }
    }
    // STRING is Latin-1 by convention. It comes last because an owner may have had to drop
    // characters to fit it, and any byte sequence is valid in it, so no check is needed.
    auto latin1 = reader_->read(which, XCB_ATOM_STRING, patience, maxSelectionBytes);
    if (latin1 && *latin1) {
        return latin1ToUtf8(**latin1);
    }
    if (!latin1 && !failure) {
        failure = ReadFailure{"STRING", std::move(latin1.error())};
    }
    if (failure) {
        return std::unexpected(std::move(*failure));
    }
    return std::nullopt;
}

std::expected<std::vector<X11Clipboard::Format>, X11Clipboard::ReadFailure>
X11Clipboard::readAll(Selection selection, std::chrono::milliseconds patience) {
    const std::lock_guard lock(readerMutex_);
    const xcb_atom_t which = reader_->selectionAtom(selection);
    if (reader_->owner(which) == XCB_NONE) {
        return {};
    }
    // Without its list of targets the owner's forms are unknown: nothing can be kept whole.
    constexpr std::string_view listTarget = "TARGETS";
    const auto list = reader_->read(which, reader_->atom(listTarget), patience, 1 << 16);
    if (!list || !*list) {
        // An owner that declines to list its targets is a failure here, unlike a declined form,
        // because an empty result would read as an empty selection.
        return std::unexpected(ReadFailure{std::string(listTarget), list ? "was declined" : list.error()});
    }
    std::vector<Format> formats;
    std::size_t budget = maxSelectionBytes;
    const std::string& atomBytes = **list;
    // The list arrives as raw bytes, four to an atom; a shorter rest is ignored, so 10 bytes give
    // two atoms. They are copied out with memcpy since the string's bytes are not atom objects.
    for (std::size_t offset = 0; offset + sizeof(xcb_atom_t) <= atomBytes.size();
         offset += sizeof(xcb_atom_t)) {
        xcb_atom_t target = XCB_NONE;
        std::memcpy(&target, atomBytes.data() + offset, sizeof target);
        std::string name = reader_->atomName(target);
        // Skips targets that cannot be named, those that carry no data, and names already read, so
        // a target listed twice is fetched once.
        if (name.empty() || std::ranges::find(metaTargets, name) != metaTargets.end() ||
            std::ranges::any_of(formats, [&](const Format& format) { return format.type == name; })) {
            continue;
        }
        auto data = reader_->read(which, target, patience, budget);
        // An error discards the forms read so far, so that the caller does not take a partial set
        // for the whole selection.
        if (!data) {
            return std::unexpected(ReadFailure{std::move(name), std::move(data.error())});
        }
        if (*data) {
            budget -= (*data)->size();
            formats.push_back({std::move(name), std::move(**data)});
        }
    }
    return formats;
}

void X11Clipboard::own(Selection selection, std::vector<Format> formats) {
    owner_->own(selection, std::move(formats));
}

bool X11Clipboard::handOver(std::chrono::milliseconds patience) {
    return owner_->handOver(patience);
}

std::vector<X11Clipboard::Format> X11Clipboard::textFormats(const std::string& text) const {
    std::vector<Format> formats = {{"UTF8_STRING", text}, {"text/plain;charset=utf-8", text}};
    // STRING is read as Latin-1, which agrees with UTF-8 for ASCII alone: the UTF-8 bytes 0xC3
    // 0xA9 of one accented letter would come out as two characters.
    if (isAscii(text)) {
        formats.push_back({"STRING", text});
        formats.push_back({"TEXT", text});
    }
    return formats;
}

} // namespace kestrune
