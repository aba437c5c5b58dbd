#include "Storage_p.h"

#include <QDir>
#include <QFile>
#include <QWebSettings>

namespace tavorin::webkit {

bool makePrivateFolder(const QString &path)
{
    if (QFileInfo(path).isDir())
        return true;
    return QDir().mkpath(path) && QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

void useIconDatabase(const QString &folder)
{
    const QString path = QDir(folder).absolutePath();
    if (!makePrivateFolder(path) || QFileInfo(QWebSettings::iconDatabasePath()).path() == path)
        return;
    // QtWebKit ignores a new path while a database is open.
    QWebSettings::setIconDatabasePath({});
    QWebSettings::setIconDatabasePath(path);
}

void usePersistentStorage(const QString &folder)
{
    makePrivateFolder(folder);
    // This goes first, or enablePersistentStorage() would open an icon database of its own.
    useIconDatabase(folder + "/icondb");
    if (QWebSettings::offlineWebApplicationCachePath() == folder)
        return;

    // QtWebKit would make these two readable by all.
    makePrivateFolder(folder + "/LocalStorage");
    makePrivateFolder(folder + "/Databases");
    QWebSettings::enablePersistentStorage(folder);
}

} // namespace tavorin::webkit
