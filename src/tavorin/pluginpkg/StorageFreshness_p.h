#pragma once

#include <tavorin/Export.h>
#include <tavorin/pluginpkg/Attribute.h>

/// Whether all that `checkList` names in `folder` exists and was last written no later than two seconds after `time`.
///
/// The list holds relative paths, separated by ";". An empty one and "*.*" stand for the whole folder but its package
/// and attribute file, "<none>" for nothing. No file is as old as a time that does not parse.
[[nodiscard]] TAVORIN_AUTOTEST_EXPORT bool isStorageUnmodifiedSince(const QString &folder, const QString &time,
                                                                    const QString &checkList);

namespace tavorin {

/// The record's own check list, or else its files.
[[nodiscard]] QString checkListOf(const Attribute &stored);

enum class FolderState {
    Unusable, ///< No record, one that the filter refuses, or one that gives nothing to check.
    Modified,
    Intact,
};

/// Reads the record of a version folder into `stored` and holds the files against it. Whether the record has the
/// expected name and version, or is abandoned, is for the caller to ask.
[[nodiscard]] FolderState examineVersionFolder(const QString &folder, Attribute &stored);

} // namespace tavorin
