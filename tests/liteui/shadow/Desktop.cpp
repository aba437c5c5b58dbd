#include "Desktop.h"

#include <support/Wait.h>

#include <tavorin/platform/Compositor.h>

#include <QGuiApplication>
#include <QScreen>
#include <QWindow>
#include <QX11Info>

#include <gtest/gtest.h>

#include <xcb/xcb.h>

#include <cstdlib>

namespace tavorin::test {

namespace {

bool windowManagerRuns()
{
    return run(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")})
        .output.contains("window id");
}

} // namespace

Desktop::Desktop(Compositing compositing)
{
    m_server = std::make_unique<ChildProcess>(
        QStringLiteral("Xvfb"),
        QStringList{QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"), QStringLiteral("0"),
                    QStringLiteral("1024x768x24"), QStringLiteral("-wr"), QStringLiteral("-nolisten"),
                    QStringLiteral("tcp"), QStringLiteral("-noreset")});
    const QByteArray display = m_server->nextLine();
    EXPECT_FALSE(display.isEmpty()) << "Xvfb did not start";
    qputenv("DISPLAY", ":" + display);
    qputenv("QT_QPA_PLATFORM", "xcb");
    m_windowManager = std::make_unique<ChildProcess>(QStringLiteral("openbox"));
    EXPECT_TRUE(waitFor(&windowManagerRuns));
    m_application = std::make_unique<TestApplication>();
    if (compositing == Compositing::On) {
        m_compositor = std::make_unique<ChildProcess>(QStringLiteral("xcompmgr"));
        EXPECT_TRUE(waitFor([] { return platform::hasCompositor(); }));
    }
    m_backdrop = std::make_unique<QWidget>(
        nullptr, Qt::FramelessWindowHint | Qt::WindowStaysOnBottomHint | Qt::WindowDoesNotAcceptFocus);
    m_backdrop->setAttribute(Qt::WA_ShowWithoutActivating);
    m_backdrop->setStyleSheet(QStringLiteral("background: white"));
    m_backdrop->setGeometry(QGuiApplication::primaryScreen()->geometry());
    m_backdrop->show();
    EXPECT_TRUE(waitFor([this] { return grab().pixel(0, 0) == 0xffffffff; }));
}

Desktop::~Desktop() = default;

QImage Desktop::grab() const
{
    return QGuiApplication::primaryScreen()->grabWindow(0).toImage();
}

void Desktop::xdotool(const QStringList &arguments)
{
    const ProcessResult result = run(QStringLiteral("xdotool"), arguments);
    EXPECT_EQ(result.exitCode, 0) << qPrintable(arguments.join(QLatin1Char(' ')));
}

QRect Desktop::geometryOf(const QWidget &window)
{
    xcb_connection_t *connection = QX11Info::connection();
    const auto id = static_cast<xcb_window_t>(window.winId());
    xcb_get_geometry_reply_t *geometry = xcb_get_geometry_reply(connection, xcb_get_geometry(connection, id), nullptr);
    xcb_translate_coordinates_reply_t *origin = xcb_translate_coordinates_reply(
        connection, xcb_translate_coordinates(connection, id, QX11Info::appRootWindow(), 0, 0), nullptr);
    const QRect rect =
        geometry && origin ? QRect(origin->dst_x, origin->dst_y, geometry->width, geometry->height) : QRect();
    std::free(geometry);
    std::free(origin);
    return rect;
}

bool Desktop::windowManagerResizes()
{
    // The press's own grab is of the pointer alone; the window manager takes the keyboard too while it resizes.
    xcb_connection_t *connection = QX11Info::connection();
    xcb_grab_keyboard_reply_t *reply =
        xcb_grab_keyboard_reply(connection,
                                xcb_grab_keyboard(connection, false, QX11Info::appRootWindow(), XCB_CURRENT_TIME,
                                                  XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC),
                                nullptr);
    const bool grabbed = reply && reply->status == XCB_GRAB_STATUS_ALREADY_GRABBED;
    if (reply && reply->status == XCB_GRAB_STATUS_SUCCESS)
        xcb_ungrab_keyboard(connection, XCB_CURRENT_TIME);
    xcb_flush(connection);
    std::free(reply);
    return grabbed;
}

} // namespace tavorin::test
