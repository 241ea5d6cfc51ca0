/*
 * Sends one request per question and blocks for the reply. A missing reply becomes the negative
 * answer, and the reply is freed on both paths, since free accepts null.
 */
#include "XcbQueries.hpp"

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace kestrune::test {

xcb_atom_t internAtom(xcb_connection_t* connection, const char* name) {
    // The 0 turns off only-if-exists: the server creates the atom if the name is new, so a name no
    // client has used yet still gives a usable atom.
    const auto cookie = xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name);
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    const xcb_atom_t atom = reply != nullptr ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    std::free(reply);
    return atom;
}

bool isViewable(xcb_connection_t* connection, xcb_window_t window) {
    auto* reply =
        xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, window), nullptr);
    const bool viewable = reply != nullptr && reply->map_state == XCB_MAP_STATE_VIEWABLE;
    std::free(reply);
    return viewable;
}

} // namespace kestrune::test
