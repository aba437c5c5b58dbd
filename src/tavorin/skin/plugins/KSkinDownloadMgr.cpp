/*
 * Looks up downloaded skins by name, checks their folders against digests and hands out their
 * records. The records are read on the first request and kept once that succeeds; after a failure
 * the next request reads again.
 */
#include "KSkinDownloadMgr.h"

#include <tavorin/runtime/perf/PerfScope.h>
#include <tavorin/skin/KLiteSkin.h>
#include <tavorin/skin/plugins/KLiteuiSkinUtil.h>
#include <tavorin/skin/plugins/PluginSkinRecords_p.h>

#include <algorithm>

KSkinDownloadMgr::KSkinDownloadMgr(QObject *parent)
    : QObject(parent)
{
}

QString KSkinDownloadMgr::getSkinNamePath(const QString &skinName) const
{
    return KLiteSkin::getSkinPathInPlugins(skinName);
}

bool KSkinDownloadMgr::isFileMd5Equal(const QString &path, const QString &md5, bool recursive) const
{
    return KLiteuiSkinUtil::getInstance().isFileMd5Equal(path, md5, recursive);
}

bool KSkinDownloadMgr::isSkinMd5Equal(const QString &skinName, const QString &md5, bool recursive) const
{
    const QString folder = getSkinNamePath(skinName);
    // The folder is tested first because in development mode isFileMd5Equal() is true even for an
    // empty path.
    return !folder.isEmpty() && isFileMd5Equal(folder, md5, recursive);
}

QList<KCompendSkinInfo> KSkinDownloadMgr::getPluginSkinCompendInfoList(bool &complete)
{
    TAVORIN_PERF_SCOPE("KSkinDownloadMgr::getPluginSkinCompendInfoList");
    if (!m_infoList)
        m_infoList = tavorin::skin::readPluginSkinRecords();
    // A file without any skins still counts as complete, with an empty list.
    complete = m_infoList.has_value();
    return m_infoList.value_or(QList<KCompendSkinInfo>());
}

bool KSkinDownloadMgr::getPluginSkinCompendInfo(const QString &skinName, KCompendSkinInfo &info, bool &complete)
{
    TAVORIN_PERF_SCOPE("KSkinDownloadMgr::getPluginSkinCompendInfo");
    // When the skin is not found, `complete` tells whether it has no record or the records could
    // not be read.
    const QList<KCompendSkinInfo> records = getPluginSkinCompendInfoList(complete);
    const auto record = std::ranges::find(records, skinName, &KCompendSkinInfo::name);
    if (record == records.end())
        return false;
    info = *record;
    return true;
}

#include "moc_KSkinDownloadMgr.cpp"
