#pragma once

#include <QDir>
#include <QFile>
#include <QMetaObject>
#include <QObject>

#include <condition_variable>
#include <mutex>
#include <optional>
#include <utility>

namespace tavorin::test {

/// Runs `read` on the thread of `object` and answers its result, for state that only that thread touches.
///
/// The answer comes back under a lock of the standard library, not through a blocking queued call: Qt wakes the
/// caller of that one inside its own library, where ThreadSanitizer does not see the hand-over.
template<typename Read>
auto readOnThreadOf(QObject *object, Read read)
{
    using Result = decltype(read());
    std::mutex mutex;
    std::condition_variable done;
    std::optional<Result> result;
    QMetaObject::invokeMethod(
        object,
        [&] {
            Result value = read();
            const std::lock_guard lock(mutex);
            result = std::move(value);
            done.notify_one();
        },
        Qt::QueuedConnection);
    std::unique_lock lock(mutex);
    done.wait(lock, [&] { return result.has_value(); });
    return std::move(*result);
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
