#pragma once

#include <tavorin/Export.h>

#include <array>
#include <cstdint>
#include <string>

/// How a step of an update ended. The numbers follow the HRESULT convention, in which a failure is negative.
enum class UpdateResult : std::int32_t {
    Ok = 0,
    RolledBack = 1, ///< An in-place commit could not install an item, and restored the old files.
    RestartNeeded = 2, ///< An in-place commit left files that are in use to the next start.
    Failed = static_cast<std::int32_t>(0x80004005),
};

/// How far an update has come, as its callback hears it.
struct UpdateProgress
{
    /// A percentage that is not known.
    static constexpr int kUnknown = -1;
    /// Nothing done yet.
    static constexpr int kStarted = 0;
    /// All done.
    static constexpr int kFinished = 100;

    /// Of the whole update.
    int totalPercent = kUnknown;
    /// Of the item that is being worked on.
    int itemPercent = kUnknown;
    /// That item's file name.
    std::wstring name;
};

using UpdateProgressCallback = void (*)(UpdateProgress *progress);

/// One line of "Update.cfg".
struct TAVORIN_EXPORT UpdateItem
{
    /// Whether the item is a folder or a file.
    enum class Type { Dir, File };
    /// What the update does with the item; otInvalid for a line that names no operation.
    enum Op { otInvalid = -1, otAdd, otDelete, otChange, otForceAdd, otCopy };
    /// An MD5 digest.
    using Md5 = std::array<std::uint8_t, 16>;

    /// The item as an error text shows it.
    [[nodiscard]] std::wstring description() const;

    /// Folder or file.
    Type type = Type::Dir;
    /// The operation.
    Op op = otInvalid;
    Md5 oldMd5 = {}; ///< Only for `otCopy`.
    Md5 newMd5 = {}; ///< All zero, which no file matches, when the line gives none.
    std::wstring filename; ///< Relative to the folders of the update, with "/".
    std::wstring fakename; ///< For `otChange`, the name of the patch and of the file that a commit installs.
};
