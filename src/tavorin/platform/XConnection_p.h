#pragma once

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace tavorin::platform {

/// Owns a reply or an error that xcb has allocated.
template<typename Reply>
auto owned(Reply *reply)
{
    return std::unique_ptr<Reply, void (*)(void *)>(reply, &std::free);
}

/// A connection of the library's own to the X server of $DISPLAY, for readings taken off the GUI thread and without
/// an application: Qt's connection belongs to its event loop, whose replies and events a reader must not take.
/// It opens on first use, and anew once $DISPLAY names another server or the old one has gone. Not thread-safe: its
/// owner serialises its use.
class XConnection
{
public:
    XConnection() = default;
    XConnection(const XConnection &) = delete;
    XConnection &operator=(const XConnection &) = delete;
    ~XConnection();

    /// The connection to the server of $DISPLAY now, or null when there is none. After a null result or a change of
    /// the connection, what was learnt from the old one is void: `generation()` tells.
    [[nodiscard]] xcb_connection_t *current();
    /// The root window of the display's default screen.
    [[nodiscard]] xcb_window_t root() const { return m_root; }
    /// Changes whenever current() has opened or dropped a connection.
    [[nodiscard]] unsigned generation() const { return m_generation; }

private:
    void drop();

    std::string m_display;
    xcb_connection_t *m_connection = nullptr;
    xcb_window_t m_root = XCB_WINDOW_NONE;
    unsigned m_generation = 0;
};

} // namespace tavorin::platform
