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

struct UpdateProgress
{
    static constexpr int kUnknown = -1;
    static constexpr int kStarted = 0;
    static constexpr int kFinished = 100;

    int totalPercent = kUnknown;
    int itemPercent = kUnknown;
    std::wstring name;
};

using UpdateProgressCallback = void (*)(UpdateProgress *progress);

/// One line of "Update.cfg".
struct TAVORIN_EXPORT UpdateItem
{
    enum class Type { Dir, File };
    enum Op { otInvalid = -1, otAdd, otDelete, otChange, otForceAdd, otCopy };
    using Md5 = std::array<std::uint8_t, 16>;

    /// The item as an error text shows it.
    [[nodiscard]] std::wstring description() const;

    Type type = Type::Dir;
    Op op = otInvalid;
    Md5 oldMd5 = {}; ///< Only for `otCopy`.
    Md5 newMd5 = {}; ///< All zero, which no file matches, when the line gives none.
    std::wstring filename; ///< Relative to the folders of the update, with "/".
    std::wstring fakename; ///< For `otChange`, the name of the patch and of the file that a commit installs.
};
