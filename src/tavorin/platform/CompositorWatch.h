#pragma once

#include <tavorin/Export.h>

#include <QObject>

namespace tavorin::platform {

/// Tells when a compositing manager starts or stops for the application's screen (see hasCompositor()), so that a
/// window that is shown can change its look at once: without one its translucent pixels show black. It hears the X
/// server's reports of a new owner of the compositor's selection, which Qt's xcb platform asks for as it starts.
/// One for the process, on the GUI thread, made on first use; it hears nothing unless the application runs on X.
class TAVORIN_EXPORT CompositorWatch : public QObject
{
    Q_OBJECT

public:
    /// The application's watch, made by the first call while there is an application object; null without one.
    static CompositorWatch *instance();
    ~CompositorWatch() override;

    /// Whether a compositor ran at the last report, without asking the X server: for checks made at every motion of
    /// the pointer. Without X, false.
    [[nodiscard]] bool isRunning() const { return m_running; }

Q_SIGNALS:
    /// A compositor started (`running`) or stopped.
    void changed(bool running);

private:
    class Filter;

    CompositorWatch();
    void check();

    Filter *m_filter = nullptr;
    bool m_running = false;
};

} // namespace tavorin::platform
