#pragma once

#include <QHash>
#include <QReadWriteLock>
#include <QString>
#include <QVariant>

namespace zrt {

/// Named values for several threads: readers run together, a writer runs alone.
class KLockedVariantMap
{
public:
    /// Invalid when the name is absent.
    [[nodiscard]] QVariant value(const QString &name) const
    {
        const QReadLocker locker(&m_lock);
        return m_values.value(name);
    }

    void setValue(const QString &name, const QVariant &value)
    {
        const QWriteLocker locker(&m_lock);
        m_values.insert(name, value);
    }

private:
    mutable QReadWriteLock m_lock;
    QHash<QString, QVariant> m_values;
};

} // namespace zrt
