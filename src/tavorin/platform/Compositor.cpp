/*
 * Asks the X server who owns the compositor's selection for the application's screen; a missing
 * connection, atom or reply counts as no compositor.
 */
#include "Compositor.h"

#include "QtX11_p.h"
#include "XConnection_p.h"

#include <QByteArray>

#include <xcb/xcb.h>

namespace tavorin::platform {

bool hasCompositor()
{
    xcb_connection_t *connection = qtx11::connection();
    if (!connection)
        return false;

    // The name carries the screen number, so screen 0 gives _NET_WM_CM_S0.
    const QByteArray selection = "_NET_WM_CM_S" + QByteArray::number(qtx11::screenNumber());
    const xcb_atom_t atom = qtx11::atom(selection.constData());
    if (atom == XCB_ATOM_NONE)
        return false;

    const auto owner =
        owned(xcb_get_selection_owner_reply(connection, xcb_get_selection_owner(connection, atom), nullptr));
    return owner && owner->owner != XCB_NONE;
}

} // namespace tavorin::platform
