#include "Compositor.h"

#include <QByteArray>
#include <QX11Info>

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

namespace tavorin::platform {

bool hasCompositor()
{
    if (!QX11Info::isPlatformX11())
        return false;

    xcb_connection_t *connection = QX11Info::connection();
    const QByteArray selection = "_NET_WM_CM_S" + QByteArray::number(QX11Info::appScreen());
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
