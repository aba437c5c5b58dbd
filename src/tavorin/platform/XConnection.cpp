/*
 * Keeps one connection in step with $DISPLAY. current() checks it on each call and reopens it
 * where needed, drop() closes it, and both raise the generation, so a replacement raises it by
 * two.
 */
#include "XConnection_p.h"

namespace tavorin::platform {

XConnection::~XConnection()
{
    drop();
}

xcb_connection_t *XConnection::current()
{
    const char *display = std::getenv("DISPLAY");
    if (!display || !*display) {
        drop();
        return nullptr;
    }
    if (m_connection && !xcb_connection_has_error(m_connection) && m_display == display)
        return m_connection;

    drop();
    int screenNumber = 0;
    xcb_connection_t *connection = xcb_connect(display, &screenNumber);
    // xcb_connect() does not answer null on failure: it returns an object in an error state, which
    // still has to be disconnected.
    if (xcb_connection_has_error(connection)) {
        xcb_disconnect(connection);
        return nullptr;
    }
    // For a display such as ":0.1" the screen number is 1, so one screen is skipped.
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    for (int skipped = 0; skipped < screenNumber && screens.rem; ++skipped)
        xcb_screen_next(&screens);
    if (!screens.rem) {
        xcb_disconnect(connection);
        return nullptr;
    }
    m_connection = connection;
    m_display = display;
    m_root = screens.data->root;
    ++m_generation;
    return m_connection;
}

void XConnection::drop()
{
    if (!m_connection)
        return;
    xcb_disconnect(m_connection);
    m_connection = nullptr;
    m_display.clear();
    m_root = XCB_WINDOW_NONE;
    ++m_generation;
}

} // namespace tavorin::platform
