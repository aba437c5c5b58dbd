#pragma once

#include <QObject>

class QThread;

/// Owns the thread on which the watchdog works. The thread is idle until something is watched, and ends when the
/// application quits.
class KWatchDogCore : public QObject
{
    Q_OBJECT

public:
    explicit KWatchDogCore(QObject *parent);
    ~KWatchDogCore() override;

public Q_SLOTS:
    void stop();

private Q_SLOTS:
    void onThreadStarted();

private:
    QThread *const m_thread;
    bool m_started = false;
};
