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

int screenNumber()
{
    QPlatformNativeInterface *native = xcbInterface();
    return native ? static_cast<int>(reinterpret_cast<qintptr>(native->nativeResourceForIntegration("x11screen"))) : 0;
}

} // namespace tavorin::platform::qtx11
