#include "Compositor.h"

#include "QtX11_p.h"

#include <QByteArray>

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

namespace tavorin::platform {

bool hasCompositor()
{
    xcb_connection_t *connection = qtx11::connection();
    if (!connection)
        return false;

    const QByteArray selection = "_NET_WM_CM_S" + QByteArray::number(qtx11::screenNumber());
    const std::unique_ptr<xcb_intern_atom_reply_t, void (*)(void *)> atom(
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, false, selection.size(), selection.constData()),
                              nullptr),
        &std::free);
    if (!atom)
        return false;

    const std::unique_ptr<xcb_get_selection_owner_reply_t, void (*)(void *)> owner(
        xcb_get_selection_owner_reply(connection, xcb_get_selection_owner(connection, atom->atom), nullptr),
        &std::free);
    return owner && owner->owner != XCB_NONE;
}

} // namespace tavorin::platform
