#include "QtX11_p.h"

#include <QGuiApplication>
#include <QScreen>
#include <qpa/qplatformnativeinterface.h>

// Asked of Qt's platform plug-in directly, as its X11 extras library would: linking that library only for these few
// answers would cost every host its loading at start.
namespace tavorin::platform::qtx11 {
namespace {

QPlatformNativeInterface *xcbInterface()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return nullptr;
    return QGuiApplication::platformNativeInterface();
}

} // namespace

xcb_connection_t *connection()
{
    QPlatformNativeInterface *native = xcbInterface();
    return native ? static_cast<xcb_connection_t *>(native->nativeResourceForIntegration("connection")) : nullptr;
}

xcb_window_t rootWindow()
{
    QPlatformNativeInterface *native = xcbInterface();
    QScreen *screen = QGuiApplication::primaryScreen();
    if (!native || !screen)
        return XCB_WINDOW_NONE;
    return static_cast<xcb_window_t>(reinterpret_cast<quintptr>(native->nativeResourceForScreen("rootwindow", screen)));
}

xcb_timestamp_t appTime()
{
    QPlatformNativeInterface *native = xcbInterface();
    QScreen *screen = QGuiApplication::primaryScreen();
    if (!native || !screen)
        return XCB_CURRENT_TIME;
    return static_cast<xcb_timestamp_t>(reinterpret_cast<quintptr>(native->nativeResourceForScreen("apptime", screen)));
}

int screenNumber()
{
    QPlatformNativeInterface *native = xcbInterface();
    return native ? static_cast<int>(reinterpret_cast<qintptr>(native->nativeResourceForIntegration("x11screen"))) : 0;
}

} // namespace tavorin::platform::qtx11
