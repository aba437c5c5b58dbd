/*
 * Searches the add-ons pool for a plug-in's versions and judges whether one of them can be
 * patched. Both searches start from the same folder listing: one needs a record that can be read,
 * the other takes the version from the folder's name. The checker then holds a single folder
 * against its record and its files' times.
 */
#include "PoolSearch_p.h"

#include <tavorin/plugin/AddonsPaths.h>
#include <tavorin/plugin/PluginLog_p.h>
#include <tavorin/pluginpkg/AttributeFile_p.h>
#include <tavorin/pluginpkg/StorageFreshness_p.h>

#include <QDirIterator>
#include <QRegularExpression>

#include <algorithm>
#include <array>

using namespace tavorin;

namespace {

/// The pool's folders whose names begin with the plug-in's name and "_". A name is never used as a pattern.
QFileInfoList poolFoldersOf(const QString &name)
{
    const QString prefix = name + u'_';
    QFileInfoList folders;
    QDirIterator entries(zrt::addonsRootPath(zrt::AddonsPool, false), QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
    while (entries.hasNext()) {
        entries.next();
        if (entries.fileName().startsWith(prefix))
            folders.append(entries.fileInfo());
    }
    return folders;
}

} // namespace

bool hasOtherLocalVersion(const QString &name, const QString &version)
{
    const QFileInfoList folders = poolFoldersOf(name);
    return std::any_of(folders.begin(), folders.end(), [excluded = name + u'_' + version](const QFileInfo &folder) {
        Attribute stored;
        return folder.fileName() != excluded && readPluginAttrFile(folder.filePath(), stored);
    });
}

QStringList KPluginStorageFinder::availableVersions(const QString &name, const QString &excludedVersion)
{
    const QRegularExpression versionAtEnd(QStringLiteral(R"(_(\d+(\.\d+){3})\z)"));
    QStringList versions;
    for (const QFileInfo &folder : poolFoldersOf(name)) {
        const QString version = versionAtEnd.match(folder.fileName()).captured(1);
        // Only the file's existence is asked, so a version listed here can still fail
        // KPluginStorageChecker::run().
        if (!version.isEmpty() && version != excludedVersion && QFileInfo::exists(attributeFilePath(folder.filePath())))
            versions.append(version);
    }
    return versions;
}

namespace KPluginStorageChecker {
namespace {

/// In the order of Result.
constexpr std::array kResultNames = {
    "",
    "STORAGE_CHECK_DIR_NOT_EXISTS",
    "STORAGE_CHECK_GET_ATTR_FAILED",
    "STORAGE_CHECK_NAME_MISMATCH",
    "STORAGE_CHECK_VERSION_MISMATCH",
    "STORAGE_CHECK_TIME_INVALID",
    "STORAGE_CHECK_MODIFIED",
};

// The first failing test names the result, so the order matters. The time is tested before the
// files because no file is as old as an invalid time, and the result would otherwise be Modified
// instead of TimeInvalid.
Result check(const QString &name, const QString &version, const QString &folder)
{
    Attribute record;
    if (!QFileInfo::exists(folder))
        return Result::DirNotExists;
    if (!readPluginAttrFile(folder, record))
        return Result::GetAttrFailed;
    if (record.name != name)
        return Result::NameMismatch;
    if (record.version != version)
        return Result::VersionMismatch;
    if (!parsePluginTime(record.time).isValid())
        return Result::TimeInvalid;
    return isStorageUnmodifiedSince(folder, record.time, checkListOf(record)) ? Result::Passed : Result::Modified;
}

} // namespace

Result run(const QString &name, const QString &version, const QString &folder)
{
    const Result result = check(name, version, folder);
    if (result != Result::Passed) {
        // The result is the index into kResultNames. A new Result needs its name at the same
        // place, or at() throws for one past the end.
        pluginlog::info("KPluginStorageChecker::run check failed: %1, %2, %3", version, folder,
                        QLatin1String(kResultNames.at(std::size_t(result))));
    }
    return result;
}

} // namespace KPluginStorageChecker
