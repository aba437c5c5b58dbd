#include "FileTimes.h"

#include <QFileInfo>

#include <algorithm>

namespace tavorin {

FileTimes::FileTimes(const QStringList &paths)
{
    for (const QString &path : paths)
        m_times.append({path, QFileInfo(path).lastModified()});
}

bool FileTimes::isChanged() const
{
    return std::ranges::any_of(m_times,
                               [](const auto &entry) { return QFileInfo(entry.first).lastModified() != entry.second; });
}

QString FileTimes::toString(const QString &infix) const
{
    QString text;
    for (const auto &[path, time] : m_times)
        text += path + infix + time.toString(Qt::ISODate);
    return text;
}

} // namespace tavorin
