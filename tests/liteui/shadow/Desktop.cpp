#include "Desktop.h"

#include <support/Wait.h>

#include <tavorin/platform/Compositor.h>

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QWindow>
#include <QX11Info>

#include <gtest/gtest.h>

#include <xcb/xcb.h>

#include <cstdlib>

namespace tavorin::test {

namespace {

/// What a crossing of one of the window manager's frames tells of the pointer.
std::optional<Desktop::Pointer> pointerEvent(const xcb_generic_event_t &event)
{
    const auto type = event.response_type & ~0x80;
    if (type != XCB_ENTER_NOTIFY && type != XCB_LEAVE_NOTIFY)
        return std::nullopt;
    const auto &crossing = reinterpret_cast<const xcb_enter_notify_event_t &>(event);
    const bool throughTheFrame =
        crossing.detail == XCB_NOTIFY_DETAIL_VIRTUAL || crossing.detail == XCB_NOTIFY_DETAIL_NONLINEAR_VIRTUAL;
    if (throughTheFrame && type == XCB_LEAVE_NOTIFY && crossing.mode == XCB_NOTIFY_MODE_GRAB)
        return Desktop::Pointer::Taken;
    if (throughTheFrame && type == XCB_ENTER_NOTIFY && crossing.mode == XCB_NOTIFY_MODE_UNGRAB)
        return Desktop::Pointer::GivenBack;
    return std::nullopt;
}

/// Hears the window manager's reports of where it placed a window: the configure notifications that it sends itself.
class PlaceReports : public QAbstractNativeEventFilter
{
public:
    explicit PlaceReports(const QWidget &window)
        : m_window(static_cast<xcb_window_t>(window.winId()))
    {
        QCoreApplication::instance()->installNativeEventFilter(this);
    }
    ~PlaceReports() override { QCoreApplication::instance()->removeNativeEventFilter(this); }

    /// Whether a report of this place has come in, and forgets the reports.
    [[nodiscard]] bool have(QPoint place)
    {
        const bool reported = m_places.contains(place);
        if (reported)
            m_places.clear();
        return reported;
    }

    bool nativeEventFilter(const QByteArray &, void *message, long *) override
    {
        // The bit of an event's type that marks it as sent by a client.
        constexpr uint8_t kSent = 0x80;
        const auto *event = static_cast<const xcb_generic_event_t *>(message);
        if ((event->response_type & kSent) && (event->response_type & ~kSent) == XCB_CONFIGURE_NOTIFY) {
            const auto *configure = reinterpret_cast<const xcb_configure_notify_event_t *>(event);
            if (configure->window == m_window)
                m_places.append(QPoint(configure->x, configure->y));
        }
        return false;
    }

private:
    const xcb_window_t m_window;
    QList<QPoint> m_places;
};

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
    m_windowManager = std::make_unique<WindowManager>();
    m_application = std::make_unique<TestApplication>();
    if (compositing == Compositing::On)
        startCompositor();
    m_backdrop = std::make_unique<QWidget>(
        nullptr, Qt::FramelessWindowHint | Qt::WindowStaysOnBottomHint | Qt::WindowDoesNotAcceptFocus);
    m_backdrop->setAttribute(Qt::WA_ShowWithoutActivating);
    m_backdrop->setStyleSheet(QStringLiteral("background: white"));
    m_backdrop->setGeometry(QGuiApplication::primaryScreen()->geometry());
    m_backdrop->show();
    EXPECT_TRUE(waitFor([this] { return grab().pixel(0, 0) == 0xffffffff; }));
}

Desktop::~Desktop() = default;

void Desktop::stopCompositor()
{
    m_compositor.reset();
    EXPECT_TRUE(waitFor([] { return !platform::hasCompositor(); }));
}

void Desktop::startCompositor()
{
    m_compositor = std::make_unique<ChildProcess>(QStringLiteral("xcompmgr"));
    EXPECT_TRUE(waitFor([] { return platform::hasCompositor(); }));
}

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

bool Desktop::showAt(QWidget &window, const QRect &place)
{
    window.setGeometry(place);
    window.show();
    // The window manager shows its frame only once the frame is in place.
    const bool taken = waitFor([&] {
        xcb_connection_t *connection = QX11Info::connection();
        const auto id = static_cast<xcb_window_t>(window.winId());
        xcb_query_tree_reply_t *tree = xcb_query_tree_reply(connection, xcb_query_tree(connection, id), nullptr);
        const bool framed = tree && tree->parent != tree->root;
        std::free(tree);
        return framed && isViewable(window);
    });
    if (!taken)
        return false;
    // Each step is waited for until the window manager has reported it, which it does with the place that it gave:
    // a report that came after a later move of the test's would take Qt back to a place of the past.
    PlaceReports reports(window);
    window.setGeometry(place.translated(1, 0));
    if (!waitFor([&] { return reports.have(place.topLeft() + QPoint(1, 0)); }))
        return false;
    window.setGeometry(place);
    return waitFor([&] { return reports.have(place.topLeft()) && window.geometry() == place; })
        && geometryOf(window) == place;
}

bool Desktop::isViewable(const QWidget &window)
{
    xcb_connection_t *connection = QX11Info::connection();
    xcb_get_window_attributes_reply_t *attributes = xcb_get_window_attributes_reply(
        connection, xcb_get_window_attributes(connection, static_cast<xcb_window_t>(window.winId())), nullptr);
    const bool viewable = attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
    std::free(attributes);
    return viewable;
}

void Desktop::watchPointer()
{
    m_watch = {xcb_connect(nullptr, nullptr), &xcb_disconnect};
    xcb_connection_t *connection = m_watch.get();
    ASSERT_FALSE(xcb_connection_has_error(connection));
    // Watched are the window manager's frames round our windows: the pointer passes out through one when the window
    // manager grabs it and back in when it lets go, while the grab that a press gives our window stays inside.
    const uint32_t mask = XCB_EVENT_MASK_ENTER_WINDOW | XCB_EVENT_MASK_LEAVE_WINDOW;
    for (const QWindow *window : QGuiApplication::topLevelWindows()) {
        if (!window->isVisible())
            continue;
        xcb_query_tree_reply_t *tree = xcb_query_tree_reply(
            connection, xcb_query_tree(connection, static_cast<xcb_window_t>(window->winId())), nullptr);
        if (tree && tree->parent != tree->root)
            xcb_change_window_attributes(connection, tree->parent, XCB_CW_EVENT_MASK, &mask);
        std::free(tree);
    }
    std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
}

bool Desktop::waitForPointer(Pointer what)
{
    return waitFor([&] {
        while (xcb_generic_event_t *event = xcb_poll_for_event(m_watch.get())) {
            const std::optional<Pointer> seen = pointerEvent(*event);
            std::free(event);
            if (seen == what)
                return true;
        }
        return false;
    });
}

} // namespace tavorin::test
