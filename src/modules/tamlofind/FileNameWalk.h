#pragma once

#include <QString>

#include <atomic>
#include <string>

namespace tavorin::tamlofind {

class NameMatch;

/// Where a walk hands what it finds, on the walk's thread.
class WalkSink
{
public:
    virtual ~WalkSink() = default;
    /// A file named `name`, in `folder`, whose name matched.
    virtual void found(const QString &folder, const QString &name) = 0;
    /// One folder has been read.
    virtual void folderRead() = 0;
};

/// Finds the files below `root` (a path as bytes on disk) whose names match: regular files, and symbolic links to
/// them. The walk, like a file manager's view, passes over hidden entries, those whose names begin with a dot; it
/// follows no symbolic link to a folder, stays on the file system of `root`, so that a network or removable volume
/// mounted below it neither stalls nor floods the search, and reads each folder once, also where a bind mount shows
/// it twice. A folder that cannot be read is passed over. The walk ends at the next entry once `cancelled` is set.
void walkFiles(const std::string &root, const NameMatch &match, const std::atomic<bool> &cancelled, WalkSink &sink);

} // namespace tavorin::tamlofind
