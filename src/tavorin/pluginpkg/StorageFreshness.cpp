/*
 * Tells whether an installed version's files were left alone since the time in its record. It
 * turns that time into a limit and compares each file's last write with it, going down into
 * folders. examineVersionFolder() adds the steps before that: reading the record, filtering it and
 * choosing what to check.
 */
#include "StorageFreshness_p.h"

#include <tavorin/platform/FileStamp.h>
#include <tavorin/platform/Module.h>
#include <tavorin/platform/Paths.h>
#include <tavorin/plugin/KPluginFilter_p.h>
#include <tavorin/pluginpkg/AttributeFile_p.h>

#include <algorithm>
#include <chrono>
#include <filesystem>

namespace fs = std::filesystem;
using namespace tavorin;
using Limit = std::chrono::milliseconds;

namespace {

// The recorded time has no fraction, and some file systems round theirs to two seconds.
constexpr std::chrono::seconds kTolerance{2};

Limit limitOf(const QString &time)
{
    const QDateTime written = parsePluginTime(time);
    // A record of 12:00:00 allows writes up to 12:00:02.000. An invalid time gives the lowest
    // limit there is, which every real file exceeds.
    return written.isValid() ? Limit(written.toMSecsSinceEpoch()) + kTolerance : Limit::min();
}

bool isFileUnmodified(const fs::path &file, Limit limit)
{
    const auto stamp = platform::FileStamp::of(file);
    // Rounded up, because cutting the fraction off would let a write 2.0004 seconds after the
    // record pass as 2.000; it counts as 2.001. A default stamp is refused before its time is
    // looked at.
    return stamp != platform::FileStamp() && std::chrono::ceil<Limit>(stamp.modified) <= limit;
}

bool isBookkeeping(const fs::path &entry)
{
    // The name is lowered before the comparison, so "Download.7z" is skipped too, and the names
    // compared with must be in lower case. This holds at every depth of the tree.
    const QString name = platform::fromPath(entry.filename()).toLower();
    return name == u"download.7z" || name == kAttributeFileName;
}

// Stops at the first file that is too new. A folder's own time is not compared, so an empty folder
// passes.
bool isTreeUnmodified(const fs::path &folder, Limit limit)
{
    std::error_code unlistable;
    for (fs::directory_iterator entry(folder, unlistable), end; entry != end; entry.increment(unlistable)) {
        if (isBookkeeping(entry->path()))
            continue;
        // A link to a folder could lead in a circle.
        std::error_code ignored;
        const bool descend = entry->is_directory(ignored) && !entry->is_symlink(ignored);
        if (!(descend ? isTreeUnmodified(entry->path(), limit) : isFileUnmodified(entry->path(), limit)))
            return false;
    }
    return true;
}

bool isFolder(const fs::path &path)
{
    std::error_code ignored;
    return fs::is_directory(path, ignored);
}

bool isPathUnmodified(const fs::path &path, Limit limit)
{
    return isFolder(path) ? isTreeUnmodified(path, limit) : isFileUnmodified(path, limit);
}

} // namespace

bool isStorageUnmodifiedSince(const QString &folder, const QString &time, const QString &checkList)
{
    const Limit limit = limitOf(time);
    const fs::path root = platform::toPath(folder);
    if (checkList.isEmpty() || checkList == u"*.*" || !isFolder(root))
        return isPathUnmodified(root, limit);
    if (checkList.compare(u"<none>", Qt::CaseInsensitive) == 0)
        return true;

    const QStringList parts = platform::withForwardSlashes(checkList).split(u';');
    return std::all_of(parts.begin(), parts.end(), [&](const QString &part) {
        // "a.dll;res\b.dat" checks two paths below the folder, each under its native name. A part
        // that names a folder stands for its whole tree.
        return isPathUnmodified(platform::toPath(platform::nativeBinaryPath(folder + u'/' + part)), limit);
    });
}

namespace tavorin {

QString checkListOf(const Attribute &stored)
{
    // Joined with the ";" at which isStorageUnmodifiedSince() splits: the files "a.dll" and
    // "b.dat" become "a.dll;b.dat".
    return stored.check_filelist.isEmpty() ? stored.files.join(u';') : stored.check_filelist;
}

FolderState examineVersionFolder(const QString &folder, Attribute &stored)
{
    // Keeps a record from an earlier call from showing through when this one cannot be read.
    stored = {};
    if (!readPluginAttrFile(folder, stored) || !KPluginFilter().accept(stored, /*skipHostCheck=*/true))
        return FolderState::Unusable;
    const QString checkList = checkListOf(stored);
    // Must come before the check, which would take an empty list for the whole folder.
    if (checkList.isEmpty())
        return FolderState::Unusable;
    return isStorageUnmodifiedSince(folder, stored.time, checkList) ? FolderState::Intact : FolderState::Modified;
}

} // namespace tavorin
