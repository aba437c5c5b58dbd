#pragma once

#include <support/ChildProcess.h>
#include <support/OwnDisplay.h>
#include <support/TestApplication.h>

#include <QImage>
#include <QWidget>

#include <memory>
#include <optional>

struct xcb_connection_t;

namespace tavorin::test {

/// An X server of the test's own, white, with openbox and, if asked, xcompmgr, and the application on it. The test's
/// shared display would let other tests' windows and compositors in.
class Desktop
{
public:
    enum class Compositing { Off, On };

    explicit Desktop(Compositing compositing);
    ~Desktop();

    /// Ends the compositor, as a user may while the application runs.
    void stopCompositor();
    /// Starts one again.
    void startCompositor();

    /// What the screen shows.
    [[nodiscard]] QImage grab() const;
    /// Runs xdotool with these arguments, for input that comes from the server.
    static void xdotool(const QStringList &arguments);
    /// Where the X server has the window. Qt's own idea can lag behind while the window manager is busy.
    [[nodiscard]] static QRect geometryOf(const QWidget &window);
    /// Shows the window at `place`, and answers whether both the X server and Qt have it there in the end.
    ///
    /// A window placed before it shows can be misplaced in Qt's eyes for good: Qt reads a window's place from the
    /// server when it hears of a change, and can read it while the window manager, taking the window in, has put it
    /// into a frame that is not yet moved into place; it hears nothing more until the window moves. So once the window
    /// manager has the window it is placed again, in two steps, each of which the window manager reports with the place
    /// that it gave, which Qt takes as it is. Each report is waited for, so that none comes after a later move.
    [[nodiscard]] static bool showAt(QWidget &window, const QRect &place);
    /// Whether the X server shows the window. Qt calls a window minimised as soon as it asks the window manager to
    /// minimise it; the window manager does so later.
    [[nodiscard]] static bool isViewable(const QWidget &window);

    enum class Pointer { Taken, GivenBack };
    /// From now on, watches the application's shown windows for the window manager taking the pointer from them, as it
    /// does to resize a window for the mouse, and giving it back. It watches on a connection of its own and grabs
    /// nothing: a grab of the test's, made to find out, would race with the window manager's and make them fail.
    void watchPointer();
    /// Waits until the window manager has taken the pointer, or given it back, since the last call.
    [[nodiscard]] bool waitForPointer(Pointer what);

private:
    std::unique_ptr<ChildProcess> m_server;
    std::unique_ptr<WindowManager> m_windowManager;
    std::unique_ptr<ChildProcess> m_compositor;
    std::unique_ptr<TestApplication> m_application;
    /// White, below every window: a compositor paints the root grey.
    std::unique_ptr<QWidget> m_backdrop;
    std::unique_ptr<xcb_connection_t, void (*)(xcb_connection_t *)> m_watch{nullptr, nullptr};
};

} // namespace tavorin::test
