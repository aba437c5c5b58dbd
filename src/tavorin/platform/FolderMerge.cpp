#include "FolderMerge.h"

#include <tavorin/platform/File.h>

#include <algorithm>
#include <cerrno>
#include <vector>

#include <fcntl.h>

namespace fs = std::filesystem;

namespace tavorin::platform {
namespace {

template<typename Iterator>
std::optional<std::vector<fs::path>> entriesOf(const fs::path &folder)
{
    std::vector<fs::path> entries;
    std::error_code error;
    for (Iterator entry(folder, error), end; !error && entry != end; entry.increment(error))
        entries.push_back(entry->path());
    return error ? std::nullopt : std::optional(std::move(entries));
}

bool syncEntry(const fs::path &path)
{
    auto file = File::open(path, File::Mode::Read);
    return file && file->sync();
}

void startWriting(const fs::path &path)
{
    if (const auto file = File::open(path, File::Mode::Read))
        ::sync_file_range(file->descriptor(), 0, 0, SYNC_FILE_RANGE_WRITE);
}

bool isRealFolder(const fs::path &path)
{
    std::error_code ignored;
    return fs::is_directory(fs::symlink_status(path, ignored));
}

bool moveOver(const fs::path &source, const fs::path &target)
{
    const bool bringsFolder = isRealFolder(source);
    const bool meetsFolder = isRealFolder(target);
    if (bringsFolder && meetsFolder)
        return mergeFolder(source, target);

    std::error_code error;
    if (bringsFolder || meetsFolder) // Renaming replaces only like with like.
        fs::remove_all(target, error);
    fs::rename(source, target, error);
    return !error;
}

} // namespace

bool syncFolder(const fs::path &folder)
{
    // Some file systems cannot sync a folder, and say so with this error.
    return syncEntry(folder) || errno == EINVAL;
}

bool syncTree(const fs::path &folder)
{
    const auto entries = entriesOf<fs::recursive_directory_iterator>(folder);
    if (!entries)
        return false;
    // Started together, the files share their way to the disk and one commit of the journal.
    std::for_each(entries->begin(), entries->end(), startWriting);
    return std::all_of(entries->begin(), entries->end(), [](const fs::path &entry) {
        return isRealFolder(entry) ? syncFolder(entry) : syncEntry(entry);
    });
}

bool mergeFolder(const fs::path &source, const fs::path &target)
{
    const auto entries = entriesOf<fs::directory_iterator>(source);
    const auto move = [&](const fs::path &entry) { return moveOver(entry, target / entry.filename()); };
    return entries && std::all_of(entries->begin(), entries->end(), move) && syncFolder(target);
}

} // namespace tavorin::platform
