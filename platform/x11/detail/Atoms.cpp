/*
 * Interns the program's atoms by name and keeps them for the last connection asked about, so later
 * calls with that connection are only table lookups.
 */
#include "Atoms.h"

#include <array>
#include <cstdlib>
#include <cstring>

namespace x11 {
namespace {

// In the order of Atom.
constexpr const char *kNames[] = {
    "WM_PROTOCOLS",         "WM_DELETE_WINDOW", "_NET_WM_NAME",
    "UTF8_STRING",          "_NET_SUPPORTED",   "_NET_REQUEST_FRAME_EXTENTS",
    "_NET_FRAME_EXTENTS",   "_NET_WM_DESKTOP",  "_NET_NUMBER_OF_DESKTOPS",
    "_NET_CURRENT_DESKTOP",
};
constexpr std::size_t kCount = std::size(kNames);
// Catches a name added or dropped without the enum following; it cannot catch two names that are
// swapped.
static_assert(kCount == std::size_t(Atom::NetCurrentDesktop) + 1);

} // namespace

xcb_atom_t atom(xcb_connection_t *connection, Atom name)
{
    static xcb_connection_t *internedOn = nullptr;
    static std::array<xcb_atom_t, kCount> interned{};
    // A different connection, the first call included, interns every atom again, since atom values
    // belong to one server.
    if (connection != internedOn) {
        std::array<xcb_intern_atom_cookie_t, kCount> cookies{};
        // Every request goes out before any reply is awaited. False lets the server create an atom
        // it does not know yet.
        for (std::size_t i = 0; i < kCount; ++i)
            cookies[i] = xcb_intern_atom(connection, false, static_cast<uint16_t>(std::strlen(kNames[i])), kNames[i]);
        for (std::size_t i = 0; i < kCount; ++i) {
            xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(connection, cookies[i], nullptr);
            interned[i] = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
            std::free(reply);
        }
        internedOn = connection;
    }
    return interned[std::size_t(name)];
}

} // namespace x11
