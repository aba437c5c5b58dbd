#pragma once

#include <tavorin/platform/Folder.h>
#include <tavorin/platform/Unicode.h>
#include <tavorin/pluginpkg/patch/CUpdatePatchStatus.h>
#include <tavorin/pluginpkg/patch/UpdateTypes.h>

#include <filesystem>
#include <optional>

/// What the steps of an update share.
namespace tavorin::update {

struct Folders
{
    std::filesystem::path oldVersion;
    std::filesystem::path patch;
    std::filesystem::path newVersion;
};

[[nodiscard]] inline std::filesystem::path toPath(const std::wstring &path)
{
    return platform::toUtf8(path);
}

[[nodiscard]] inline std::wstring toText(const std::filesystem::path &path)
{
    return platform::toWide(path.native());
}

/// The path of an item's file. ".." is resolved in the name, as it was when the name was checked.
[[nodiscard]] inline std::filesystem::path below(const std::filesystem::path &folder, const std::wstring &name)
{
    return folder / toPath(name).lexically_normal();
}

[[nodiscard]] inline bool isFile(const std::filesystem::path &path)
{
    std::error_code ignored;
    return std::filesystem::is_regular_file(path, ignored);
}

[[nodiscard]] inline bool isFolder(const std::filesystem::path &path)
{
    std::error_code ignored;
    return std::filesystem::is_directory(path, ignored);
}

/// Whether `path` is `folder` or lies below it once links are followed. Only `folder` must exist.
[[nodiscard]] bool liesWithin(const std::filesystem::path &path, const std::filesystem::path &folder);

/// Removes a folder with all that it holds. A link is removed, not followed.
std::error_code removeFolder(const std::filesystem::path &folder);

/// Makes a folder with its ancestors, unless it exists.
inline std::error_code makeFolder(const std::filesystem::path &path)
{
    std::error_code error;
    std::filesystem::create_directories(path, error);
    return error;
}

/// Makes the folder `relative` below `folder` with its ancestors, one at a time, passes through no link on the way,
/// not even one that stays inside, and opens it. `folder` itself is the caller's and may be a link. Empty on failure,
/// with the cause in `error`.
[[nodiscard]] std::optional<platform::Folder>
makeFolderBelow(const std::filesystem::path &folder, const std::filesystem::path &relative, std::error_code &error);

/// Records the error and answers false, so that a step can end with `return fail(...)`.
inline bool fail(CUpdatePatchStatus::Error code, const std::wstring &text)
{
    CUpdatePatchStatus::recordError(code, text);
    return false;
}

/// For an error whose text ends with a number: a size or an `errno`.
inline bool fail(CUpdatePatchStatus::Error code, const std::wstring &text, std::int64_t number)
{
    return fail(code, text + L':' + std::to_wstring(number));
}

inline void report(UpdateProgressCallback callback, UpdateProgress progress)
{
    if (callback)
        callback(&progress);
}

/// The share of the work that is done once the item at `index` is.
[[nodiscard]] inline int percentAfter(std::size_t index, std::size_t count)
{
    return static_cast<int>((index + 1) * UpdateProgress::kFinished / count);
}

} // namespace tavorin::update
