#pragma once

#include <tavorin/Export.h>
#include <tavorin/diag/watchdog/KWatchDogTypes.h>

#include <QObject>
#include <QPointer>

class KWatchDogGdiWorker;

/// Tells when process `pid` holds more objects of the display server than the common setting "gdithreshold"
/// (default 8000) allows, checked every five seconds on the watchdog's thread. Make it on a thread with an event
/// loop, normally the GUI thread, where its signals come. It stays inert when it is made without the application
/// object.
class TAVORIN_EXPORT KWatchDogGdiObserver : public QObject
{
    Q_OBJECT

public:
    /// Watches nothing before start().
    explicit KWatchDogGdiObserver(DWORD pid);
    /// Stops watching.
    ~KWatchDogGdiObserver() override;

    /// The process watched.
    [[nodiscard]] DWORD getPid() const;

Q_SIGNALS:
    /// At every check while the count stays above the limit.
    void gdiObjectCountHigh(DWORD pid, DWORD count);

public Q_SLOTS:
    /// Watches the process; a second call does nothing.
    void start();
    /// Stops watching; start() may watch again.
    void stop();

protected Q_SLOTS:
    /// Logs and tells on the worker's news of this process.
    void onGdiObjectCountHigh(DWORD pid, DWORD count);

private:
    QPointer<KWatchDogGdiWorker> m_worker;
    const DWORD m_pid;
    bool m_started = false;
};
