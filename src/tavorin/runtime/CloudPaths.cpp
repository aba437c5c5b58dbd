#include "CloudPaths.h"

#include <tavorin/comm/services/KCloudSvrProxy.h>
#include <tavorin/runtime/HostCloudService_p.h>
#include <tavorin/runtime/SystemUtils.h>

#include <QDir>

#include <algorithm>

namespace tavorin {
namespace {

constexpr QChar kCloudSeparator = u'\\';
// The cloud service knows its virtual items by this spelling.
constexpr QStringView kVirtualItemPrefix = u"0@virutal_item";

constexpr QStringView kMyDocuments = u"我的云文档";
constexpr QStringView kNetworkDisk = u"QPX网盘";
constexpr QStringView kCloudDocuments = u"云文档";
constexpr QStringView kBrandedMyDocuments = u"QPX云文档\\我的云文档";
constexpr QStringView kTeamDocuments = u"团队文档";
constexpr QStringView kSharedWithMe = u"与我共享";
constexpr QStringView kCloudBackup = u"云端备份";

/// The same text for every spelling of a path, ending with "/" so that only whole components can match.
QString comparableForm(const QString &path)
{
    const QString clean = QDir::cleanPath(path);
    return clean.endsWith(u'/') ? clean : clean + u'/';
}

bool replaceRoot(QString &path, QStringView oldRoot)
{
    if (!path.startsWith(oldRoot))
        return false;
    path.replace(0, int(oldRoot.size()), kMyDocuments.toString());
    return true;
}

} // namespace

bool checkIsCloudFile(const QString &path)
{
    KCloudSvrProxy *const service = hostCloudService();
    if (!service)
        return false;

    KDravoIpcLoginCache login;
    service->getUserLoginInfo(&login);
    const QStringList folders = QStringList{login.cachePath, login.syncFileRootPath} + login.localSyncFolderPathList;
    const QString wanted = comparableForm(path);
    return std::ranges::any_of(folders, [&](QString folder) {
        toNativeSeparators(folder);
        return !folder.isEmpty() && !path.isEmpty() && wanted.startsWith(comparableForm(folder), Qt::CaseInsensitive);
    });
}

void transCloudInfo(QString &path, QString &itemId)
{
    if (replaceRoot(path, kNetworkDisk) || replaceRoot(path, kCloudDocuments))
        return;
    if (replaceRoot(path, kBrandedMyDocuments)) {
        itemId.remove(0, int(kVirtualItemPrefix.size()));
    } else if (path.startsWith(kTeamDocuments) || path.startsWith(kSharedWithMe) || path.startsWith(kCloudBackup)) {
        path.prepend(kCloudSeparator).prepend(kMyDocuments);
        if (!itemId.startsWith(kCloudSeparator))
            itemId.prepend(kCloudSeparator);
        itemId.prepend(kVirtualItemPrefix);
    }
}

} // namespace tavorin
