#pragma once

#include <QCoreApplication>
#include <QFile>

#include <cstdio>

/// Runs the event loop until something quits it, then prints the system's figures for this process.
inline int execAndReport()
{
    const int exitCode = QCoreApplication::exec();

    // The peak that a parent is told would include what the child held of it between fork and exec.
    QFile status("/proc/self/status");
    if (status.open(QIODevice::ReadOnly))
        std::fputs(status.readAll().constData(), stdout);
    return exitCode;
}

/// Enters and leaves the event loop, then prints the system's figures for this process.
inline int quitAtOnce()
{
    QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
    return execAndReport();
}
