#pragma once

#include <tavorin/Export.h>

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

class QFileSystemWatcher;

/// The desktop's list of the files that its programs opened lately: the bookmarks of "recently-used.xbel" in the
/// user's data folder, which the desktop's toolkits write and replace whole.
namespace tavorin::platform {

/// One local file or folder of the list.
struct RecentlyUsedEntry
{
    /// Absolute, "/"-separated, with the bytes that the file system has (see QFile::decodeName()).
    QString path;
    /// The later of the entry's last change and last visit, or when it was added.
    QDateTime time;
};

/// "$XDG_DATA_HOME/recently-used.xbel", "~/.local/share/recently-used.xbel" by default.
[[nodiscard]] TAVORIN_EXPORT QString recentlyUsedFile();

/// The local entries of an XBEL document, newest first: only "file://" addresses of this machine, their
/// percent-encoding decoded. Entries of equal time keep the document's order. Damaged text ends the list where it
/// begins. Looks at no file.
[[nodiscard]] TAVORIN_EXPORT QList<RecentlyUsedEntry> parseRecentlyUsed(const QByteArray &xbel);

/// The entries of `file` whose files exist, newest first; at most `limit` of them unless it is negative. Empty when
/// the file cannot be read. Asks the disk about each entry until the limit is reached: not for the GUI thread when
/// the list is long.
[[nodiscard]] TAVORIN_EXPORT QList<RecentlyUsedEntry> readRecentlyUsed(int limit = -1,
                                                                       const QString &file = recentlyUsedFile());

/// Adds `file` and its folder to the watcher: a toolkit replaces the file, which changes the folder and leaves the
/// old file watched no more, so call it again after each change. The folder alone is watched while there is no file.
TAVORIN_EXPORT void watchRecentlyUsed(QFileSystemWatcher &watcher, const QString &file = recentlyUsedFile());

} // namespace tavorin::platform
