#include "Storage_p.h"

#include <tavorin/platform/File.h>
#include <tavorin/platform/Paths.h>

#include <QDir>
#include <QFileInfo>
#include <QWebSettings>

namespace tavorin::webkit {

bool makePrivateFolder(const QString &path)
{
    return platform::makePrivateFolders(platform::toPath(path));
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

    // QtWebKit would make these two readable by all, and earlier versions let it.
    platform::makeOwnFolderPrivate(platform::toPath(folder + "/LocalStorage"));
    platform::makeOwnFolderPrivate(platform::toPath(folder + "/Databases"));
    QWebSettings::enablePersistentStorage(folder);
}

} // namespace tavorin::webkit
