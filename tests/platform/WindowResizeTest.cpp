#include <support/OwnDisplay.h>
#include <support/Test.h>
#include <support/TestApplication.h>

#include <tavorin/platform/WindowResize.h>

#include <QGuiApplication>
#include <QTest>
#include <QWidget>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>

using namespace tavorin::test;

namespace {

/// What a window manager announces on the root window, written from a connection of the test's own.
class Announcement
{
public:
    Announcement()
        : m_connection(xcb_connect(nullptr, nullptr), &xcb_disconnect)
    {
        m_root = xcb_setup_roots_iterator(xcb_get_setup(m_connection.get())).data->root;
    }

    /// A window of this connection that names itself, as a window manager's own does.
    xcb_window_t makeSupportWindow()
    {
        const xcb_window_t window = xcb_generate_id(m_connection.get());
        xcb_create_window(m_connection.get(), XCB_COPY_FROM_PARENT, window, m_root, 0, 0, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
        setWindow(window, window);
        return window;
    }
    void destroy(xcb_window_t window) { xcb_destroy_window(m_connection.get(), window); }

    /// The root names `window` as the window manager's, which supports moving windows on request.
    void announce(xcb_window_t window)
    {
        setWindow(m_root, window);
        const xcb_atom_t moveResize = atom("_NET_WM_MOVERESIZE");
        xcb_change_property(m_connection.get(), XCB_PROP_MODE_REPLACE, m_root, atom("_NET_SUPPORTED"), XCB_ATOM_ATOM,
                            32, 1, &moveResize);
        sync();
    }

private:
    xcb_atom_t atom(const char *name)
    {
        const std::unique_ptr<xcb_intern_atom_reply_t, void (*)(void *)> reply(
            xcb_intern_atom_reply(m_connection.get(),
                                  xcb_intern_atom(m_connection.get(), false, std::strlen(name), name), nullptr),
            &std::free);
        return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    }
    void setWindow(xcb_window_t on, xcb_window_t named)
    {
        xcb_change_property(m_connection.get(), XCB_PROP_MODE_REPLACE, on, atom("_NET_SUPPORTING_WM_CHECK"),
                            XCB_ATOM_WINDOW, 32, 1, &named);
    }
    /// Waits until the server has done all that was asked.
    void sync()
    {
        std::free(xcb_get_input_focus_reply(m_connection.get(), xcb_get_input_focus(m_connection.get()), nullptr));
    }

    std::unique_ptr<xcb_connection_t, void (*)(xcb_connection_t *)> m_connection;
    xcb_window_t m_root = XCB_WINDOW_NONE;
};

} // namespace

TEST(WindowResize, HandsAPressOnlyToAWindowManagerThatRunsAndMovesWindows)
{
    const OwnDisplay display;
    const TestApplication application;
    QWidget window;
    window.setGeometry(100, 100, 200, 150);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // The button is held over the window, as while its press is being handled.
    ASSERT_EQ(run(QStringLiteral("xdotool"), {"mousemove", "200", "175", "mousedown", "1"}).exitCode, 0);
    ASSERT_TRUE(waitFor([] { return QGuiApplication::mouseButtons() == Qt::LeftButton; }));

    // None runs.
    EXPECT_FALSE(tavorin::platform::beginWindowMove(window.winId()));
    // One that has gone leaves its announcement behind, which names a window that no longer exists.
    Announcement announcement;
    const xcb_window_t gone = announcement.makeSupportWindow();
    announcement.destroy(gone);
    announcement.announce(gone);
    EXPECT_FALSE(tavorin::platform::beginWindowMove(window.winId()));
    EXPECT_FALSE(tavorin::platform::beginWindowResize(window.winId(), Qt::LeftEdge));
    // One that runs. Nothing moves the window here, but the press is handed over: its release comes at once.
    announcement.announce(announcement.makeSupportWindow());
    EXPECT_TRUE(tavorin::platform::beginWindowMove(window.winId()));
    EXPECT_TRUE(waitFor([] { return QGuiApplication::mouseButtons() == Qt::NoButton; }));
    EXPECT_EQ(run(QStringLiteral("xdotool"), {"mouseup", "1"}).exitCode, 0);
}
