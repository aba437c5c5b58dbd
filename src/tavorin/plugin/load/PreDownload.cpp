#include "PreDownload_p.h"

#include <tavorin/plugin/AddonsPaths.h>
#include <tavorin/plugin/PluginLog_p.h>
#include <tavorin/plugin/load/KxPluginUpdate_p.h>
#include <tavorin/plugin/load/PluginTraits_p.h>
#include <tavorin/runtime/SystemUtils.h>

#include <QFile>

namespace tavorin {
namespace {

struct Source
{
    QStringView folder;
    bool (*isAllowed)(const Attribute &record);
    bool (*transfer)(const QString &from, const QString &to);
    KPluginReport::SuccessCode code;
};

// What is shared with peers stays where it is, for them to fetch.
constexpr Source kSources[] = {
    {u"update", plugintraits::hasPreDownload, QFile::rename, KPluginReport::SUCCESS_PREDOWNLOAD_UPDATE},
    {u"normal", plugintraits::hasPreDownload, QFile::rename, KPluginReport::SUCCESS_PREDOWNLOAD_NORMAL},
    {u"mutual", plugintraits::hasPeerPreDownload, QFile::copy, KPluginReport::SUCCESS_PREDOWNLOAD_MUTUAL},
};

template<typename... Values>
void log(const char *text, const Values &...values)
{
    logInfo("KPlugin", pluginlog::format(text, values...));
}

bool takePreDownloadedPackage(const Attribute &record, const Source &source)
{
    const QString package =
        QStringLiteral("%1/predownload/%2/%3_%4.7z")
            .arg(zrt::addonsRootPath(zrt::AddonsData, false), source.folder, record.name, record.version);
    if (!QFile::exists(package))
        return false;

    const PluginStaging staging(record);
    staging.remove();
    if (!makePath(staging.root()) || !source.transfer(package, staging.packagePath())) {
        log("doPreDownload. %1 copy failed", package);
        return false;
    }
    const bool isSigned = verifyStagedPackage(record);
    log("doPreDownload. %1 verify %2", package, isSigned);
    return isSigned;
}

} // namespace

std::optional<KPluginReport::SuccessCode> doPreDownload(const Attribute &record)
{
    log("doPreDownload. %1", record.name);
    for (const Source &source : kSources) {
        if (source.isAllowed(record) && takePreDownloadedPackage(record, source))
            return source.code;
    }
    return std::nullopt;
}

} // namespace tavorin
