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
    /// Notes the times of `paths` now.
    explicit FileTimes(const QStringList &paths);

    /// Whether any of them has another time now, has appeared or has gone.
    [[nodiscard]] bool isChanged() const;
    /// Each path followed by `infix` and its time to the second.
    [[nodiscard]] QString toString(const QString &infix = {}) const;

private:
    QVector<QPair<QString, QDateTime>> m_times;
};

} // namespace tavorin
