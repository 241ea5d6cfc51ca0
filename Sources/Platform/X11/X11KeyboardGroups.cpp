#include "Platform/X11/X11KeyboardGroups.hpp"

#include "Platform/X11/XcbReply.hpp"

#include <bit>
#include <cstdint>
#include <xcb/xcb.h>
// The XKB header names a field `explicit`, a keyword in C++ (which clang warns of).
#if defined(__clang__)
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wkeyword-macro"
#endif
// The renaming must enclose this one include. Left defined, it would also rewrite the real keyword
// in whatever is included later.
#define explicit explicit_
#include <xcb/xkb.h>
#undef explicit
#if defined(__clang__)
#pragma clang diagnostic pop
#endif

namespace kestrune {

namespace {

constexpr xcb_xkb_device_spec_t coreKeyboard = XCB_XKB_ID_USE_CORE_KBD;
constexpr std::size_t groupCount = 4;

} // namespace

struct X11KeyboardGroups::Connection {
    xcb_connection_t* xcb = nullptr;
    ~Connection() {
        if (xcb) {
            xcb_disconnect(xcb);
        }
    }
};

std::expected<std::unique_ptr<X11KeyboardGroups>, std::string>
X11KeyboardGroups::open(const std::string& display) {
    auto connection = std::make_unique<Connection>();
    connection->xcb = xcb_connect(display.empty() ? nullptr : display.c_str(), nullptr);
    if (xcb_connection_has_error(connection->xcb)) {
        return std::unexpected("could not connect to the X server " + display);
    }
    // The server expects a client to announce its XKB version before it uses the extension, so
    // this comes first on the connection.
    const XcbReply<xcb_xkb_use_extension_reply_t> extension(xcb_xkb_use_extension_reply(
        connection->xcb, xcb_xkb_use_extension(connection->xcb, XCB_XKB_MAJOR_VERSION, XCB_XKB_MINOR_VERSION),
        nullptr));
    if (!extension || !extension->supported) {
        return std::unexpected("the X server has no keyboard extension");
    }
    return std::unique_ptr<X11KeyboardGroups>(new X11KeyboardGroups(std::move(connection)));
}

X11KeyboardGroups::X11KeyboardGroups(std::unique_ptr<Connection> connection)
    : connection_(std::move(connection)) {}

X11KeyboardGroups::~X11KeyboardGroups() = default;

// Group names arrive as atoms, so a second set of requests turns them into text. These are all
// sent before the first reply is read.
std::vector<std::string> X11KeyboardGroups::names() {
    xcb_connection_t* xcb = connection_->xcb;
    const XcbReply<xcb_xkb_get_names_reply_t> reply(xcb_xkb_get_names_reply(
        xcb, xcb_xkb_get_names(xcb, coreKeyboard, XCB_XKB_NAME_DETAIL_GROUP_NAMES), nullptr));
    if (!reply) {
        return {};
    }
    xcb_xkb_get_names_value_list_t list{};
    // The layout of the value list depends on these counts and masks, so they must come from the
    // same reply.
    xcb_xkb_get_names_value_list_unpack(
        xcb_xkb_get_names_value_list(reply.get()), reply->nTypes, reply->indicators, reply->virtualMods,
        reply->groupNames, reply->nKeys, reply->nKeyAliases, reply->nRadioGroups, reply->which, &list);
    // The list holds entries for the groups in the mask alone, packed together: a mask of 0101
    // means two entries, at 0 and 1.
    const auto present = std::size_t(std::popcount(unsigned(reply->groupNames & 0x0f)));
    std::vector<xcb_get_atom_name_cookie_t> cookies;
    for (std::size_t index = 0; index < present && index < groupCount && list.groups; ++index) {
        if (list.groups[index] != XCB_NONE) {
            cookies.push_back(xcb_get_atom_name(xcb, list.groups[index]));
        }
    }
    std::vector<std::string> names;
    for (const xcb_get_atom_name_cookie_t cookie : cookies) {
        const XcbReply<xcb_get_atom_name_reply_t> name(xcb_get_atom_name_reply(xcb, cookie, nullptr));
        if (name) {
            // Atom names are not zero-terminated, so the length has to be passed.
            names.emplace_back(xcb_get_atom_name_name(name.get()),
                               std::size_t(xcb_get_atom_name_name_length(name.get())));
        }
    }
    return names;
}

std::optional<std::size_t> X11KeyboardGroups::current() {
    xcb_connection_t* xcb = connection_->xcb;
    const XcbReply<xcb_xkb_get_state_reply_t> state(
        xcb_xkb_get_state_reply(xcb, xcb_xkb_get_state(xcb, coreKeyboard), nullptr));
    if (!state) {
        return std::nullopt;
    }
    // This is the locked group, the one lock() sets, and not the effective group, which also
    // reflects latched and base groups.
    return std::size_t(state->lockedGroup);
}

bool X11KeyboardGroups::lock(std::size_t group) {
    // Checked before the narrowing below, where 256 would turn into 0.
    if (group >= groupCount) {
        return false;
    }
    xcb_connection_t* xcb = connection_->xcb;
    // The 1 enables the group lock; the zeros leave modifier locks and latches as they are.
    const xcb_void_cookie_t cookie =
        xcb_xkb_latch_lock_state_checked(xcb, coreKeyboard, 0, 0, 1, std::uint8_t(group), 0, 0, 0);
    // Waits for the server's verdict, where no error means that the request was accepted.
    const XcbReply<xcb_generic_error_t> error(xcb_request_check(xcb, cookie));
    return !error;
}

} // namespace kestrune
