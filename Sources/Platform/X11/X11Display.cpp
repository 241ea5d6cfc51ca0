/*
 * Reads window and desktop state from an X server over XCB and asks the window manager for
 * changes. Opening a display connects, finds the root window of the chosen screen and interns the
 * atoms that the later calls depend on. Queries mostly go through the connection's property
 * readers, which turn a missing or mistyped property into an empty result, so callers test for
 * emptiness instead of errors. Changes go out as client messages to the root window, and no reply
 * says whether they were obeyed. That is why moving and maximising poll the window's frame until
 * it holds still or their time runs out.
 */
#include "Platform/X11/X11Display.hpp"

#include "Platform/X11/XcbReply.hpp"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <thread>
#include <xcb/randr.h>
#include <xcb/res.h>
#include <xcb/xcb.h>

namespace kestrune {

namespace {

// The order must match the Atom enumeration below, because both the names and the interned atoms
// are looked up by position. Add a name and its enumerator at the same place in both lists.
constexpr std::array atomNames = {
    "_NET_ACTIVE_WINDOW",
    "_NET_CLIENT_LIST",
    "_NET_WM_PID",
    "_NET_WM_NAME",
    "UTF8_STRING",
    "_NET_FRAME_EXTENTS",
    "_NET_WM_STATE",
    "_NET_WM_STATE_FULLSCREEN",
    "_NET_WM_STATE_MAXIMIZED_VERT",
    "_NET_WM_STATE_MAXIMIZED_HORZ",
    "_NET_MOVERESIZE_WINDOW",
    "_NET_CLOSE_WINDOW",
    "_NET_WORKAREA",
    "_NET_CURRENT_DESKTOP",
    "WM_CHANGE_STATE",
    "_XKB_RULES_NAMES",
    "_NET_SUPPORTED",
    "_NET_SHOWING_DESKTOP",
    "_NET_NUMBER_OF_DESKTOPS",
};

// Unscoped on purpose of use: an enumerator converts to the array index without a cast. atomCount
// has to stay last, since its value is the number of entries before it.
enum Atom : std::size_t {
    netActiveWindow,
    netClientList,
    netWmPid,
    netWmName,
    utf8String,
    netFrameExtents,
    netWmState,
    netWmStateFullscreen,
    netWmStateMaximizedVert,
    netWmStateMaximizedHorz,
    netMoveResizeWindow,
    netCloseWindow,
    netWorkarea,
    netCurrentDesktop,
    wmChangeState,
    xkbRulesNames,
    netSupported,
    netShowingDesktop,
    netNumberOfDesktops,
    atomCount,
};
// Compares the lengths alone. Two names in swapped places still compile, and would make a query
// read the wrong property.
static_assert(atomNames.size() == atomCount);

// Client messages from tools such as pagers, which window managers obey without focus checks.
constexpr std::uint32_t sourcePager = 2;

} // namespace

// Owns the XCB connection and holds what is fixed once open() is done: the root window and the
// atoms. The helpers are const because they change nothing here, though each one talks to the
// server.
struct X11Display::Connection {
    xcb_connection_t* xcb = nullptr;
    xcb_window_t root = 0;
    // Indexed by Atom. An entry is XCB_NONE when the server gave no reply for that name.
    std::array<xcb_atom_t, atomNames.size()> atoms{};

    // The pointer is null only until xcb_connect has run. A failed connection is still an
    // allocated object that must be released, so the error state plays no part here.
    ~Connection() {
        if (xcb) {
            xcb_disconnect(xcb);
        }
    }

    xcb_atom_t atom(Atom which) const { return atoms[which]; }

    // Reads one property in a round trip to the server. The length is counted in 32-bit units, so
    // the default covers at most 4096 bytes, or 1024 window ids, and anything beyond that is left
    // out. Type XCB_NONE in the reply means that the window lacks the property. When the property
    // has another type than the one asked for, the server sends that type with no data, which the
    // callers see as an empty value.
    XcbReply<xcb_get_property_reply_t> property(xcb_window_t window, xcb_atom_t name, xcb_atom_t type,
                                                std::uint32_t longLength = 1024) const {
        const auto cookie = xcb_get_property(xcb, 0, window, name, type, 0, longLength);
        XcbReply<xcb_get_property_reply_t> reply(xcb_get_property_reply(xcb, cookie, nullptr));
        if (!reply || reply->type == XCB_NONE) {
            return nullptr;
        }
        return reply;
    }

    // The format check matters because the bytes are reinterpreted as 32-bit values. XCB gives the
    // value's length in bytes, hence the division: 12 bytes make 3 values.
    std::vector<std::uint32_t> cardinals(xcb_window_t window, xcb_atom_t name, xcb_atom_t type) const {
        const auto reply = property(window, name, type);
        if (!reply || reply->format != 32) {
            return {};
        }
        const auto* values = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
        return {values, values + xcb_get_property_value_length(reply.get()) / 4};
    }

    // Builds the string from pointer and length, so zero bytes inside the value survive.
    // windowClass() and keyboardOptions() split their texts at those bytes.
    std::string bytes(xcb_window_t window, xcb_atom_t name, xcb_atom_t type) const {
        const auto reply = property(window, name, type);
        if (!reply || reply->format != 8) {
            return {};
        }
        const auto* data = static_cast<const char*>(xcb_get_property_value(reply.get()));
        return {data, static_cast<std::size_t>(xcb_get_property_value_length(reply.get()))};
    }

    // The event names the window it is about, but is delivered to the root, where the window
    // manager listens. The two substructure masks select the clients that manage the root's
    // children, which is how the message reaches it. The flush is needed because XCB buffers
    // requests, and this one has no reply whose reading would push it out.
    void sendToRoot(xcb_window_t window, xcb_atom_t type, std::array<std::uint32_t, 5> data) const {
        xcb_client_message_event_t event{};
        event.response_type = XCB_CLIENT_MESSAGE;
        event.format = 32;
        event.window = window;
        event.type = type;
        std::memcpy(event.data.data32, data.data(), sizeof(event.data.data32));
        xcb_send_event(xcb, 0, root,
                       XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                       reinterpret_cast<const char*>(&event));
        xcb_flush(xcb);
    }

    // _NET_WM_STATE is a list of atoms, one for each state that is set. A window without the
    // property therefore counts as having none of them.
    bool hasState(xcb_window_t window, Atom state) const {
        const auto states = cardinals(window, atom(netWmState), XCB_ATOM_ATOM);
        return std::ranges::find(states, atom(state)) != states.end();
    }
};

// The connection object exists before xcb_connect is called, so each early return below also
// disconnects.
std::expected<std::unique_ptr<X11Display>, std::string> X11Display::open(const std::string& name) {
    auto connection = std::make_unique<Connection>();
    int screenNumber = 0;
    connection->xcb = xcb_connect(name.empty() ? nullptr : name.c_str(), &screenNumber);
    // xcb_connect returns an object even when it fails, so a null check would miss the error.
    if (xcb_connection_has_error(connection->xcb)) {
        const char* display = name.empty() ? std::getenv("DISPLAY") : name.c_str();
        return std::unexpected(std::string("cannot connect to the X display ") +
                               (display && *display ? display : "(DISPLAY is not set)"));
    }
    const xcb_setup_t* setup = xcb_get_setup(connection->xcb);
    auto screens = xcb_setup_roots_iterator(setup);
    // The screen number comes from the display name: for ":0.1" it is 1, and the iterator takes
    // one step. When the screens run out first, rem reaches 0 and the check below reports it.
    for (int index = 0; index < screenNumber && screens.rem > 0; ++index) {
        xcb_screen_next(&screens);
    }
    if (screens.rem == 0) {
        return std::unexpected(std::string("the X display has no screen ") + std::to_string(screenNumber));
    }
    connection->root = screens.data->root;

    std::array<xcb_intern_atom_cookie_t, atomNames.size()> cookies{};
    // Sends all requests before reading a reply, so that the names share about one round trip
    // instead of taking one each. The 0 passed as only-if-exists creates missing atoms, so they
    // are valid even when no window manager has used them yet.
    for (std::size_t index = 0; index < atomNames.size(); ++index) {
        cookies[index] = xcb_intern_atom(
            connection->xcb, 0, static_cast<std::uint16_t>(std::strlen(atomNames[index])), atomNames[index]);
    }
    for (std::size_t index = 0; index < atomNames.size(); ++index) {
        XcbReply<xcb_intern_atom_reply_t> reply(
            xcb_intern_atom_reply(connection->xcb, cookies[index], nullptr));
        connection->atoms[index] = reply ? reply->atom : XCB_NONE;
    }
    // The constructor is private, which puts it out of reach of std::make_unique.
    return std::unique_ptr<X11Display>(new X11Display(std::move(connection)));
}

X11Display::X11Display(std::unique_ptr<Connection> connection)
    : connection_(std::move(connection)) {}

// Defined here, where Connection is a complete type, as the unique_ptr needs that to delete it.
X11Display::~X11Display() = default;

X11Window X11Display::root() const {
    return connection_->root;
}

// The descriptor belongs to XCB and must not be closed by the caller. Reading a reply can also
// move events into XCB's own queue, leaving the descriptor quiet while events are pending, so call
// drainEvents() before waiting on it.
int X11Display::fileDescriptor() const {
    return xcb_get_file_descriptor(connection_->xcb);
}

// XCB keeps the error once it is set, so a broken connection does not recover and needs a new
// open().
bool X11Display::isConnected() const {
    return xcb_connection_has_error(connection_->xcb) == 0;
}

std::optional<X11Window> X11Display::activeWindow() {
    // The window manager names the next active window only once it has handled the focus's move, a
    // moment after the keyboard's focus went there: _NET_ACTIVE_WINDOW then still names the window
    // before, or none, while a key pressed goes to the focused window, and so does what it asks of it.
    if (const std::optional<X11Window> focused = focusedClient()) {
        return focused;
    }
    const auto values = connection_->cardinals(root(), connection_->atom(netActiveWindow), XCB_ATOM_WINDOW);
    // A window manager may write XCB_NONE into the property instead of removing it when no window
    // is active.
    if (values.empty() || values.front() == XCB_NONE) {
        return std::nullopt;
    }
    return values.front();
}

// Asks the server for the focus and climbs the window tree from there, with one round trip for
// each level. If the focused window is 0x32, its parent 0x31 and 0x31 is in the client list, the
// result is 0x31.
std::optional<X11Window> X11Display::focusedClient() {
    xcb_connection_t* xcb = connection_->xcb;
    XcbReply<xcb_get_input_focus_reply_t> focus(
        xcb_get_input_focus_reply(xcb, xcb_get_input_focus(xcb), nullptr));
    if (!focus) {
        return std::nullopt;
    }
    // An app may give the focus to a window inside its own: the client is the first listed on the way
    // up to the root.
    const std::vector<X11Window> clients = clientWindows();
    // No focus and pointer-root focus are special values, not windows, so there is no tree to
    // climb from them. Reaching the root means that no listed client holds the focus.
    for (xcb_window_t window = focus->focus;
         window != XCB_NONE && window != XCB_INPUT_FOCUS_POINTER_ROOT && window != root();) {
        if (std::ranges::find(clients, window) != clients.end()) {
            return window;
        }
        XcbReply<xcb_query_tree_reply_t> tree(
            xcb_query_tree_reply(xcb, xcb_query_tree(xcb, window), nullptr));
        // The window can be destroyed between two steps of the climb.
        if (!tree) {
            return std::nullopt;
        }
        window = tree->parent;
    }
    return std::nullopt;
}

std::vector<X11Window> X11Display::clientWindows() {
    return connection_->cardinals(root(), connection_->atom(netClientList), XCB_ATOM_WINDOW);
}

// WM_CLASS holds two texts, each ended by a zero byte. For "xterm\0XTerm\0" the split is at 5, the
// instance is "xterm" and the rest, cut at its own zero, gives "XTerm". Without a zero byte the
// whole value becomes the instance and the class name stays empty.
std::optional<X11WindowClass> X11Display::windowClass(X11Window window) {
    const std::string value = connection_->bytes(window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING);
    if (value.empty()) {
        return std::nullopt;
    }
    const std::size_t split = value.find('\0');
    X11WindowClass result;
    result.instance = value.substr(0, split);
    if (split != std::string::npos) {
        const std::string rest = value.substr(split + 1);
        result.className = rest.substr(0, rest.find('\0'));
    }
    return result;
}

std::optional<std::int32_t> X11Display::windowProcess(X11Window window) {
    const auto pid = connection_->cardinals(window, connection_->atom(netWmPid), XCB_ATOM_CARDINAL);
    // A process id of 0 is taken as not set, so the server is asked instead.
    if (!pid.empty() && pid.front() > 0) {
        return static_cast<std::int32_t>(pid.front());
    }
    // Apps that set no _NET_WM_PID: the server knows the process of a local client.
    const xcb_res_client_id_spec_t spec{window, XCB_RES_CLIENT_ID_MASK_LOCAL_CLIENT_PID};
    const auto cookie = xcb_res_query_client_ids(connection_->xcb, 1, &spec);
    XcbReply<xcb_res_query_client_ids_reply_t> reply(
        xcb_res_query_client_ids_reply(connection_->xcb, cookie, nullptr));
    if (!reply) {
        return std::nullopt;
    }
    for (auto ids = xcb_res_query_client_ids_ids_iterator(reply.get()); ids.rem > 0;
         xcb_res_client_id_value_next(&ids)) {
        // The reply may carry other kinds of id, so the mask is tested, and the length too before
        // the first value is read.
        if ((ids.data->spec.mask & XCB_RES_CLIENT_ID_MASK_LOCAL_CLIENT_PID) != 0 &&
            xcb_res_client_id_value_value_length(ids.data) >= 1) {
            return static_cast<std::int32_t>(*xcb_res_client_id_value_value(ids.data));
        }
    }
    return std::nullopt;
}

// Prefers the UTF-8 title. The older WM_NAME is requested as STRING, so one stored in another type
// reads as empty, and its bytes are returned without conversion.
std::string X11Display::windowTitle(X11Window window) {
    std::string title =
        connection_->bytes(window, connection_->atom(netWmName), connection_->atom(utf8String));
    if (title.empty()) {
        title = connection_->bytes(window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING);
    }
    return title;
}

// Translating the point 0, 0 gives the root position of the client area, inside border and
// decorations, and these are then added on each side. With an origin of 105, 130, a size of 800 by
// 600, no border and extents 5, 5, 30, 5, the result is 100, 100, 810 by 635. Both requests are
// sent before either reply is read, which saves a round trip.
std::optional<Rect> X11Display::frame(X11Window window) {
    xcb_connection_t* xcb = connection_->xcb;
    const auto geometryCookie = xcb_get_geometry(xcb, window);
    const auto originCookie = xcb_translate_coordinates(xcb, window, root(), 0, 0);
    XcbReply<xcb_get_geometry_reply_t> geometry(xcb_get_geometry_reply(xcb, geometryCookie, nullptr));
    XcbReply<xcb_translate_coordinates_reply_t> origin(
        xcb_translate_coordinates_reply(xcb, originCookie, nullptr));
    if (!geometry || !origin) {
        return std::nullopt;
    }
    // left, right, top, bottom
    auto extents = connection_->cardinals(window, connection_->atom(netFrameExtents), XCB_ATOM_CARDINAL);
    // A window without frame extents is treated as undecorated. The padding also makes the four
    // indexed reads below valid.
    extents.resize(4, 0);
    // As a double, the border turns the sums below into floating point. In integer arithmetic the
    // unsigned extents would wrap for a window at a negative position.
    const double border = geometry->border_width;
    return Rect{origin->dst_x - border - extents[0], origin->dst_y - border - extents[2],
                geometry->width + 2 * border + extents[0] + extents[1],
                geometry->height + 2 * border + extents[2] + extents[3]};
}

bool X11Display::isFullScreen(X11Window window) {
    return connection_->hasState(window, netWmStateFullscreen);
}

bool X11Display::isResizable(X11Window window) {
    // WM_SIZE_HINTS: flags, then x, y, width, height, min width, min height, max width, max height…
    constexpr std::uint32_t minSize = 1u << 4;
    constexpr std::uint32_t maxSize = 1u << 5;
    const auto hints = connection_->cardinals(window, XCB_ATOM_WM_NORMAL_HINTS, XCB_ATOM_WM_SIZE_HINTS);
    // Indexes up to 8 are read below, so nine values are needed. The flags tell whether the
    // minimum and maximum were really set; without both, nothing fixes the size.
    if (hints.size() < 9 || (hints[0] & minSize) == 0 || (hints[0] & maxSize) == 0) {
        return true;
    }
    // One dimension that can vary is enough. A minimum of 400 by 300 with a maximum of 400 by 900
    // counts as resizable.
    return hints[5] != hints[7] || hints[6] != hints[8];
}

std::optional<Rect> X11Display::moveResize(X11Window window, const Rect& outerFrame,
                                           std::chrono::milliseconds patience) {
    // Serves as the test that the window still exists and as the baseline for noticing that it
    // moved.
    const std::optional<Rect> before = frame(window);
    if (!before) {
        return std::nullopt;
    }
    // A maximised window keeps its place until it leaves that state.
    if (connection_->hasState(window, netWmStateMaximizedVert) ||
        connection_->hasState(window, netWmStateMaximizedHorz)) {
        constexpr std::uint32_t remove = 0;
        connection_->sendToRoot(window, connection_->atom(netWmState),
                                {remove, connection_->atom(netWmStateMaximizedVert),
                                 connection_->atom(netWmStateMaximizedHorz), sourcePager, 0});
    }
    // The caller gives the outer frame but the message carries the client's size, so the
    // decorations are taken off. An outer size of 810 by 635 with extents 5, 5, 30, 5 asks for 800
    // by 600.
    auto extents = connection_->cardinals(window, connection_->atom(netFrameExtents), XCB_ATOM_CARDINAL);
    extents.resize(4, 0);
    // The message holds unsigned words. Going through a signed integer keeps negative positions,
    // with -5 sent as 0xFFFFFFFB, whereas converting a negative double straight to unsigned is
    // undefined. Fractions are dropped.
    const auto whole = [](double value) {
        return static_cast<std::uint32_t>(static_cast<std::int32_t>(value));
    };
    // X windows cannot have a zero size, so a frame smaller than its decorations still asks for
    // one pixel.
    const double clientWidth = std::max(1.0, outerFrame.width - extents[0] - extents[1]);
    const double clientHeight = std::max(1.0, outerFrame.height - extents[2] - extents[3]);
    // North-west gravity: x and y place the outer frame's top-left corner; the size is the client's.
    constexpr std::uint32_t northWest = 1;
    // Bits 8 to 11 say that x, y, width and height are all present, and the source goes in from
    // bit 12. Together with the gravity the word is 0x2F01.
    constexpr std::uint32_t allFields = 0xF << 8;
    connection_->sendToRoot(window, connection_->atom(netMoveResizeWindow),
                            {northWest | allFields | (sourcePager << 12), whole(outerFrame.x),
                             whole(outerFrame.y), whole(clientWidth), whole(clientHeight)});

    // The window manager answers in its own time and may round the size to the app's size steps:
    // wait until the frame reaches the target, or has stopped changing after it moved.
    const auto deadline = std::chrono::steady_clock::now() + patience;
    std::optional<Rect> last = before;
    int unchanged = 0;
    while (std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        const std::optional<Rect> now = frame(window);
        if (!now) {
            return std::nullopt;
        }
        // An exact match ends the wait at once, also for a window that was there from the start.
        if (*now == outerFrame) {
            return now;
        }
        // Counts equal readings in a row, and any change starts again from 0.
        unchanged = *now == *last ? unchanged + 1 : 0;
        last = now;
        // The comparison with the old frame keeps a slow window manager from being mistaken for a
        // finished one. If the size was rounded, the first reading of the new frame counts 0 and
        // five equal ones after it end the wait, about 50 ms later. A window that does not move at
        // all uses up the whole patience.
        if (*now != *before && unchanged >= 5) {
            return now;
        }
    }
    // Time ran out, so this is the latest reading, which may be the unchanged frame or one still
    // in motion.
    return last;
}

void X11Display::iconify(X11Window window) {
    constexpr std::uint32_t iconicState = 3;
    connection_->sendToRoot(window, connection_->atom(wmChangeState), {iconicState, 0, 0, 0, 0});
}

// Here the timestamp comes before the source; activate() sends the same two the other way round,
// as each message has its own layout.
void X11Display::close(X11Window window) {
    connection_->sendToRoot(window, connection_->atom(netCloseWindow),
                            {XCB_CURRENT_TIME, sourcePager, 0, 0, 0});
}

// Support is checked first, so that none means not offered, while a supported but unset property
// reads as false.
std::optional<bool> X11Display::showsDesktop() {
    const auto supported = connection_->cardinals(root(), connection_->atom(netSupported), XCB_ATOM_ATOM);
    if (std::ranges::find(supported, connection_->atom(netShowingDesktop)) == supported.end()) {
        return std::nullopt;
    }
    const auto shown =
        connection_->cardinals(root(), connection_->atom(netShowingDesktop), XCB_ATOM_CARDINAL);
    return !shown.empty() && shown.front() != 0;
}

void X11Display::showDesktop(bool shown) {
    connection_->sendToRoot(root(), connection_->atom(netShowingDesktop), {shown ? 1U : 0U, 0, 0, 0, 0});
}

void X11Display::activate(X11Window window) {
    connection_->sendToRoot(window, connection_->atom(netActiveWindow),
                            {sourcePager, XCB_CURRENT_TIME, 0, 0, 0});
}

// Starts from the server's active monitors and ends with the primary ones moved to the front. The
// partition is stable, so the others keep the server's order: A, B (primary), C becomes B, A, C.
std::vector<X11Monitor> X11Display::monitors() {
    std::vector<X11Monitor> result;
    const auto cookie = xcb_randr_get_monitors(connection_->xcb, root(), 1);
    XcbReply<xcb_randr_get_monitors_reply_t> reply(
        xcb_randr_get_monitors_reply(connection_->xcb, cookie, nullptr));
    if (reply) {
        for (auto monitors = xcb_randr_get_monitors_monitors_iterator(reply.get()); monitors.rem > 0;
             xcb_randr_monitor_info_next(&monitors)) {
            const xcb_randr_monitor_info_t& info = *monitors.data;
            // The id is the atom of the monitor's name, which is unlike the fallback below, where
            // the root window's id is used.
            result.push_back({info.name,
                              Rect{static_cast<double>(info.x), static_cast<double>(info.y),
                                   static_cast<double>(info.width), static_cast<double>(info.height)},
                              info.primary != 0});
        }
    }
    // Covers both a failed request and an empty list, so the result is empty only when the root's
    // geometry cannot be read either.
    if (result.empty()) {
        XcbReply<xcb_get_geometry_reply_t> geometry(
            xcb_get_geometry_reply(connection_->xcb, xcb_get_geometry(connection_->xcb, root()), nullptr));
        if (geometry) {
            result.push_back(
                {root(),
                 Rect{0, 0, static_cast<double>(geometry->width), static_cast<double>(geometry->height)},
                 true});
        }
    }
    // The primary monitor first, as the desktop's main screen.
    std::stable_partition(result.begin(), result.end(),
                          [](const X11Monitor& monitor) { return monitor.primary; });
    return result;
}

// The property holds x, y, width and height for each desktop in turn. Desktop 2 uses values 8 to
// 11 and so needs at least 12. Without a current desktop the first one is used.
std::optional<Rect> X11Display::workArea() {
    const auto areas = connection_->cardinals(root(), connection_->atom(netWorkarea), XCB_ATOM_CARDINAL);
    const auto desktop =
        connection_->cardinals(root(), connection_->atom(netCurrentDesktop), XCB_ATOM_CARDINAL);
    const std::size_t index = desktop.empty() ? 0 : desktop.front();
    if (areas.size() < (index + 1) * 4) {
        return std::nullopt;
    }
    return Rect{static_cast<double>(areas[index * 4]), static_cast<double>(areas[index * 4 + 1]),
                static_cast<double>(areas[index * 4 + 2]), static_cast<double>(areas[index * 4 + 3])};
}

std::vector<std::string> X11Display::keyboardOptions() {
    // rules, model, layout, variant, options: five texts, each ended by a zero byte.
    const std::string names = connection_->bytes(root(), connection_->atom(xkbRulesNames), XCB_ATOM_STRING);
    // Keeps empty pieces between separators, so that an empty variant does not shift the options
    // out of fifth place, and adds no piece after a final separator. The pieces are views into the
    // given text, so `names` must outlive them; the options are copied into strings before it
    // goes.
    const auto pieces = [](std::string_view text, char separator) {
        std::vector<std::string_view> result;
        while (!text.empty()) {
            const std::size_t end = text.find(separator);
            result.push_back(text.substr(0, end));
            text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        }
        return result;
    };
    const std::vector<std::string_view> fields = pieces(names, '\0');
    std::vector<std::string> options;
    if (fields.size() >= 5) {
        for (std::string_view option : pieces(fields[4], ',')) {
            if (!option.empty()) {
                options.emplace_back(option);
            }
        }
    }
    return options;
}

// The event mask belongs to this connection, so other clients keep theirs, but it replaces any
// mask set earlier here on the root. A further event type must be added to this same mask.
void X11Display::watchActiveWindow() {
    const std::uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_change_window_attributes(connection_->xcb, root(), XCB_CW_EVENT_MASK, &mask);
    xcb_flush(connection_->xcb);
}

// Empties the queue without blocking and drops whatever is not a property change, including errors
// from earlier unchecked requests. It goes on after a match, so several changes are reported as
// one.
bool X11Display::drainEvents() {
    bool changed = false;
    while (xcb_generic_event_t* raw = xcb_poll_for_event(connection_->xcb)) {
        XcbReply<xcb_generic_event_t> event(raw);
        // The top bit marks events sent by another client and is masked off to compare the type
        // alone.
        if ((event->response_type & 0x7F) == XCB_PROPERTY_NOTIFY) {
            const auto* notify = reinterpret_cast<const xcb_property_notify_event_t*>(event.get());
            changed =
                changed || (notify->window == root() && notify->atom == connection_->atom(netActiveWindow));
        }
    }
    return changed;
}

// Unlike moveResize(), this does not require the frame to change, since a window may already fill
// the area. Counting begins only once both maximised states have been seen.
bool X11Display::maximize(X11Window window, std::chrono::milliseconds patience) {
    const std::optional<Rect> before = frame(window);
    constexpr std::uint32_t add = 1;
    connection_->sendToRoot(window, connection_->atom(netWmState),
                            {add, connection_->atom(netWmStateMaximizedVert),
                             connection_->atom(netWmStateMaximizedHorz), sourcePager, 0});
    // The window manager says so in the state, and then gives the window its frame, in steps (it
    // moves it, then drops its borders): done once the frame holds still a while, whether it moved
    // or was as large already.
    const auto deadline = std::chrono::steady_clock::now() + patience;
    bool maximized = false;
    std::optional<Rect> last = before;
    int unchanged = 0;
    while (std::chrono::steady_clock::now() < deadline) {
        // Stays true once seen, which also spares the state queries in later rounds.
        maximized = maximized || (connection_->hasState(window, netWmStateMaximizedVert) &&
                                  connection_->hasState(window, netWmStateMaximizedHorz));
        if (maximized) {
            const std::optional<Rect> now = frame(window);
            unchanged = now == last ? unchanged + 1 : 0;
            last = now;
            if (unchanged >= 5) {
                return true;
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // True here means that the state was reported but the frame had not held still long enough
    // before the deadline.
    return maximized;
}

// The window manager flips the state itself, so the current one need not be read first. True means
// that the request was sent, not that the window has changed.
bool X11Display::toggleFullScreen(X11Window window) {
    const auto supported = connection_->cardinals(root(), connection_->atom(netSupported), XCB_ATOM_ATOM);
    if (std::ranges::find(supported, connection_->atom(netWmStateFullscreen)) == supported.end()) {
        return false;
    }
    constexpr std::uint32_t toggle = 2;
    connection_->sendToRoot(window, connection_->atom(netWmState),
                            {toggle, connection_->atom(netWmStateFullscreen), 0, sourcePager, 0});
    return true;
}

// Both properties are needed, and a count of 0 is treated like a missing one.
std::optional<X11Desktops> X11Display::desktops() {
    const auto count =
        connection_->cardinals(root(), connection_->atom(netNumberOfDesktops), XCB_ATOM_CARDINAL);
    const auto current =
        connection_->cardinals(root(), connection_->atom(netCurrentDesktop), XCB_ATOM_CARDINAL);
    if (count.empty() || current.empty() || count.front() == 0) {
        return std::nullopt;
    }
    return X11Desktops{current.front(), count.front()};
}

// Addressed to the root, as it concerns no single window. It does not wait, so desktops() may
// report the previous desktop for a moment.
void X11Display::switchToDesktop(std::uint32_t index) {
    connection_->sendToRoot(root(), connection_->atom(netCurrentDesktop), {index, XCB_CURRENT_TIME, 0, 0, 0});
}

} // namespace kestrune
