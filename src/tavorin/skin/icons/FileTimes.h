#pragma once

#include <tavorin/Export.h>

#include <QDateTime>
#include <QStringList>
#include <QVector>

namespace tavorin {

/// When some files or folders had last been modified, as of the construction. They need not exist.
class TAVORIN_EXPORT FileTimes
{
public:
    FileTimes() = default;
    explicit FileTimes(const QStringList &paths);

    [[nodiscard]] bool isChanged() const;
    /// Each path followed by `infix` and its time to the second.
    [[nodiscard]] QString toString(const QString &infix = {}) const;

private:
    QVector<QPair<QString, QDateTime>> m_times;
};

} // namespace tavorin
