/*
 * Reads, writes and prunes the records of downloaded skins in one settings file, with a group for
 * each skin. Outside development mode, reading needs the folder to match the stored digest. The
 * two writing functions leave that digest alone, so after a change writeSkinConfigMd5() must store
 * the new one before the records can be read again.
 */
#include "PluginSkinRecords_p.h"

#include <tavorin/platform/Paths.h>
#include <tavorin/runtime/log/Log_p.h>
#include <tavorin/runtime/perf/PerfScope.h>
#include <tavorin/skin/SkinFolders_p.h>
#include <tavorin/skin/plugins/KLiteuiSkinUtil.h>

#include <QFileInfo>

namespace tavorin::skin {
namespace {

// The slash makes the skin's name the group: "blue/md5" is the key "md5" in the group "blue".
constexpr char kDigestKey[] = "/md5";
constexpr char kLimitKey[] = "/limit";
constexpr char kSkinIdKey[] = "/skinId";

QString recordsFile()
{
    return KLiteuiSkinUtil::getInstance().getSkinConfigPath() + kRecordsFileName;
}

} // namespace

std::optional<QList<KCompendSkinInfo>> readPluginSkinRecords()
{
    TAVORIN_PERF_SCOPE("BuildPluginSkinInfoData");
    KLiteuiSkinUtil &util = KLiteuiSkinUtil::getInstance();
    const QString file = recordsFile();
    // The file is tested separately, since in development mode the digest check passes without it.
    if (!QFileInfo::exists(file) || !util.isFileMd5Equal(util.getSkinConfigPath(), util.getSkinConfigMd5(), true))
        return std::nullopt;

    const IniSettings settings(file);
    QList<KCompendSkinInfo> records;
    for (const QString &name : settings.childGroups()) {
        KCompendSkinInfo record;
        record.name = name;
        record.md5 = settings.value(name + kDigestKey).toString();
        record.limit = settings.value(name + kLimitKey).toStringList();
        record.skinId = settings.value(name + kSkinIdKey).toString();
        record.valid = true;
        records += record;
    }
    return records;
}

void writePluginSkinRecord(const KCompendSkinInfo &record)
{
    // The name becomes a group, and a slash in it would split it into nested groups.
    if (!platform::isPlainFileName(record.name)) {
        logWarning(kLogTag, "KSkin: the name of a downloaded skin is no folder name: " + record.name);
        return;
    }
    IniSettings settings(recordsFile());
    settings.setValue(record.name + kDigestKey, record.md5);
    settings.setValue(record.name + kLimitKey, record.limit);
    settings.setValue(record.name + kSkinIdKey, record.skinId);
}

void keepPluginSkinRecords(const QStringList &skinNames)
{
    IniSettings settings(recordsFile());
    // childGroups() returns a finished list, so groups can be removed inside the loop. An empty
    // `skinNames` removes them all.
    for (const QString &name : settings.childGroups()) {
        if (!skinNames.contains(name))
            settings.remove(name);
    }
}

} // namespace tavorin::skin
