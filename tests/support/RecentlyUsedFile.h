#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

namespace tavorin::test {

/// One file that a desktop program opened.
struct RecentlyUsed
{
    /// Absolute, or anything else that the address should hold.
    QString path;
    QDateTime time;
};

/// Writes the desktop's list of recent files as the desktop's toolkit does: an XBEL document whose "file://"
/// addresses percent-encode the bytes of the name that a path may not hold (spaces, non-ASCII), with the times in
/// microseconds and the metadata that the toolkit adds. Answers the file's path.
QString writeRecentlyUsed(const QList<RecentlyUsed> &files, const QString &file = {});

} // namespace tavorin::test
