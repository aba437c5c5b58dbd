#include "QtX11_p.h"

#include "XConnection_p.h"

#include <QGuiApplication>
#include <QScreen>
#include <qpa/qplatformnativeinterface.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

// Asked of Qt's platform plug-in directly, as its X11 extras library would: linking that library only for these few
// answers would cost every host its loading at start.
namespace tavorin::platform::qtx11 {
namespace {

constexpr uint8_t kFormat32 = 32;
// Enough for every atom that a window manager and a compositor announce together.
constexpr uint32_t kMaxSupportedAtoms = 4096;

QPlatformNativeInterface *xcbInterface()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return nullptr;
    return QGuiApplication::platformNativeInterface();
}

/// A value that the plug-in keeps for the primary screen, or 0 (XCB_WINDOW_NONE, XCB_CURRENT_TIME) without one.
quintptr primaryScreenResource(const QByteArray &name)
{
    QPlatformNativeInterface *native = xcbInterface();
    QScreen *screen = QGuiApplication::primaryScreen();
    if (!native || !screen)
        return 0;
    return reinterpret_cast<quintptr>(native->nativeResourceForScreen(name, screen));
}

} // namespace

xcb_connection_t *connection()
{
    QPlatformNativeInterface *native = xcbInterface();
    return native ? static_cast<xcb_connection_t *>(native->nativeResourceForIntegration("connection")) : nullptr;
}

xcb_window_t rootWindow()
{
    return static_cast<xcb_window_t>(primaryScreenResource("rootwindow"));
}

xcb_timestamp_t appTime()
{
    return static_cast<xcb_timestamp_t>(primaryScreenResource("apptime"));
}

xcb_atom_t atom(const char *name)
{
    xcb_connection_t *x = connection();
    if (!x)
        return XCB_ATOM_NONE;
    const auto reply =
        owned(xcb_intern_atom_reply(x, xcb_intern_atom(x, false, uint16_t(std::strlen(name)), name), nullptr));
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

bool hasWindowManager()
{
    xcb_connection_t *x = connection();
    const xcb_atom_t check = atom("_NET_SUPPORTING_WM_CHECK");
    if (!x || check == XCB_ATOM_NONE)
        return false;
    const auto supportWindow = [&](xcb_window_t window) -> xcb_window_t {
        // The window that a window manager named is gone once it has ended: that error is an answer here, and taken
        // so that Qt does not report it.
        xcb_generic_error_t *error = nullptr;
        const auto reply =
            owned(xcb_get_property_reply(x, xcb_get_property(x, false, window, check, XCB_ATOM_WINDOW, 0, 1), &error));
        std::free(error);
        if (!reply || reply->format != kFormat32 || xcb_get_property_value_length(reply.get()) != sizeof(xcb_window_t))
            return XCB_WINDOW_NONE;
        return *static_cast<const xcb_window_t *>(xcb_get_property_value(reply.get()));
    };
    const xcb_window_t named = supportWindow(rootWindow());
    return named != XCB_WINDOW_NONE && supportWindow(named) == named;
}

bool isAnnounced(xcb_atom_t feature)
{
    xcb_connection_t *x = connection();
    const xcb_atom_t supported = atom("_NET_SUPPORTED");
    if (!x || feature == XCB_ATOM_NONE || supported == XCB_ATOM_NONE)
        return false;
    const auto reply = owned(xcb_get_property_reply(
        x, xcb_get_property(x, false, rootWindow(), supported, XCB_ATOM_ATOM, 0, kMaxSupportedAtoms), nullptr));
    if (!reply || reply->format != kFormat32)
        return false;
    const auto *atoms = static_cast<const xcb_atom_t *>(xcb_get_property_value(reply.get()));
    const int count = xcb_get_property_value_length(reply.get()) / int(sizeof(xcb_atom_t));
    return std::find(atoms, atoms + count, feature) != atoms + count;
}

int screenNumber()
{
    QPlatformNativeInterface *native = xcbInterface();
    return native ? static_cast<int>(reinterpret_cast<qintptr>(native->nativeResourceForIntegration("x11screen"))) : 0;
}

} // namespace tavorin::platform::qtx11
