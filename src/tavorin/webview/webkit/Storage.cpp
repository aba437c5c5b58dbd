#include "Storage_p.h"

#include <tavorin/platform/File.h>
#include <tavorin/platform/Paths.h>

#include <QDir>
#include <QFileInfo>
#include <QScopeGuard>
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
    // This goes last, also when persistent storage is on already: enablePersistentStorage() opens the icon database
    // in the storage folder itself.
    const auto useOwnIconFolder = qScopeGuard([&folder] { useIconDatabase(folder + "/icondb"); });
    if (QWebSettings::offlineWebApplicationCachePath() == folder)
        return;

    // QtWebKit would make these two readable by all, and earlier versions let it.
    platform::makeOwnFolderPrivate(platform::toPath(folder + "/LocalStorage"));
    platform::makeOwnFolderPrivate(platform::toPath(folder + "/Databases"));
    QWebSettings::enablePersistentStorage(folder);
}

} // namespace tavorin::webkit
