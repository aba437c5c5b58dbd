#pragma once

#include <QDir>
#include <QFile>
#include <QMetaObject>
#include <QObject>

#include <utility>

namespace tavorin::test {

/// Runs `read` on the thread of `object` and answers its result, for state that only that thread touches.
template<typename Read>
auto readOnThreadOf(QObject *object, Read read)
{
    decltype(read()) result{};
    QMetaObject::invokeMethod(
        object, [&] { result = read(); }, Qt::BlockingQueuedConnection);
    return result;
}

/// Whether this process has a thread of that name (at most 15 characters, as the system keeps it).
inline bool hasThreadNamed(const QByteArray &name)
{
    for (const QString &task : QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile comm(QStringLiteral("/proc/self/task/%1/comm").arg(task));
        if (comm.open(QIODevice::ReadOnly) && comm.readAll().trimmed() == name)
            return true;
    }
    return false;
}

} // namespace tavorin::test
