#pragma once

#include <tavorin/Export.h>

#include <QObject>
#include <QTimer>

#include <memory>

namespace tavorin::platform {
class NamedLock;
}

/// Lets one holder at a time, of all the user's processes, work on a set of plug-in files. It never blocks: a name
/// that is taken is tried again every half second.
class TAVORIN_AUTOTEST_EXPORT KPluginLoadLock : public QObject
{
    Q_OBJECT

public:
    explicit KPluginLoadLock(QObject *parent = nullptr);

    /// True when this object holds the name now. Another name that it held is released first.
    bool lock(const QString &name);
    /// Also stops waiting.
    void unlock();
    [[nodiscard]] bool isLocked() const { return m_held != nullptr; }
    /// Makes lock() give up instead of trying again.
    void setTryOnce(bool tryOnce) { m_tryOnce = tryOnce; }

    /// Keeps a held name taken, also after unlock(), for work that is still running on another thread.
    [[nodiscard]] std::shared_ptr<const void> share() const { return m_held; }

Q_SIGNALS:
    /// A later try has succeeded. Never emitted for a lock() that answered true.
    void locked();

private:
    void onLockCheckPoint();

    QString m_name;
    std::shared_ptr<tavorin::platform::NamedLock> m_held;
    QTimer m_retry;
    bool m_tryOnce = false;
};
