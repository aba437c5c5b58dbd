/*
 * Deletes a window's _NET_WM_STATE property from the X server, and does nothing without a
 * connection, a window or the atom.
 */
#include "WindowState.h"

#include "QtX11_p.h"

#include <xcb/xcb.h>

namespace tavorin::platform {

void clearWithdrawnState(WId window)
{
    xcb_connection_t *connection = qtx11::connection();
    const xcb_atom_t state = qtx11::atom("_NET_WM_STATE");
    if (!connection || !window || state == XCB_ATOM_NONE)
        return;
    xcb_delete_property(connection, static_cast<xcb_window_t>(window), state);
}

} // namespace tavorin::platform
