#pragma once

#include <support/ChildProcess.h>
#include <support/TestApplication.h>

#include <QImage>
#include <QWidget>

#include <memory>

namespace tavorin::test {

/// An X server of the test's own, white, with openbox and, if asked, xcompmgr, and the application on it. The test's
/// shared display would let other tests' windows and compositors in.
class Desktop
{
public:
    enum class Compositing { Off, On };

    explicit Desktop(Compositing compositing);
    ~Desktop();

    /// What the screen shows.
    [[nodiscard]] QImage grab() const;
    /// Runs xdotool with these arguments, for input that comes from the server.
    static void xdotool(const QStringList &arguments);
    /// Where the X server has the window. Qt's own idea can lag behind while the window manager is busy.
    [[nodiscard]] static QRect geometryOf(const QWidget &window);
    /// Whether the window manager is resizing or moving a window for the mouse.
    [[nodiscard]] static bool windowManagerResizes();

private:
    std::unique_ptr<ChildProcess> m_server;
    std::unique_ptr<ChildProcess> m_windowManager;
    std::unique_ptr<ChildProcess> m_compositor;
    std::unique_ptr<TestApplication> m_application;
    /// White, below every window: a compositor paints the root grey.
    std::unique_ptr<QWidget> m_backdrop;
};

} // namespace tavorin::test
