#pragma once

#include <tavorin/Export.h>

#include <QTimer>

/// A timer that runs, with its current interval, while at least one user holds a reference on it.
class TAVORIN_EXPORT KReferencedTimer : public QTimer
{
    Q_OBJECT

public:
    /// Stopped, with no reference.
    explicit KReferencedTimer(QObject *parent = nullptr);

public Q_SLOTS:
    /// Adds a reference; the first one starts the timer.
    void addReference();
    /// Does not count below zero.
    void releaseReference();

private Q_SLOTS:
    // They stand in front of QTimer's slots, so that a start or stop by name is counted too.
    void start(int msec);
    void start();
    void stop();

private:
    int m_references = 0;
};
