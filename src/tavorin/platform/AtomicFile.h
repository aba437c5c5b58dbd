#pragma once

#include <tavorin/platform/File.h>
#include <tavorin/platform/Folder.h>

namespace tavorin::platform {

/// The next content of a file, written beside it and put in its place in one step.
///
/// Other processes map and read our files, so none is changed in place: they see the old content or the new, also
/// after a crash. Without commit() the target stays as it was. A link at the target is replaced, not followed.
/// The target's folder is opened once: the file beside the target and the final rename are found from it, so a link
/// put in the folder's place meanwhile leads nothing elsewhere.
class TAVORIN_EXPORT AtomicFile
{
public:
    /// The target's folder must exist.
    [[nodiscard]] static std::optional<AtomicFile> create(const std::filesystem::path &target,
                                                          std::filesystem::perms permissions = kOrdinaryFile);
    /// For the entry `name` of `folder`, which is one component. The folder need not outlive this object.
    [[nodiscard]] static std::optional<AtomicFile> create(const Folder &folder, const std::filesystem::path &name,
                                                          std::filesystem::perms permissions = kOrdinaryFile);

    /// Takes over the next content of `other`, which then commits nothing.
    AtomicFile(AtomicFile &&other) noexcept;
    ~AtomicFile();

    /// Where to write the next content.
    [[nodiscard]] File &file() { return m_file; }

    /// Syncs what was written and renames it over the target. After a failure `errno` tells the cause.
    [[nodiscard]] bool commit();

    /// As commit(), but a power loss may leave the target empty. For a file that is checked or synced before use.
    [[nodiscard]] bool commitWithoutSync();

private:
    AtomicFile(File file, Folder folder, std::filesystem::path temporary, std::filesystem::path target);
    [[nodiscard]] static std::optional<AtomicFile> createIn(Folder folder, const std::filesystem::path &name,
                                                            std::filesystem::perms permissions);

    File m_file;
    Folder m_folder;
    std::filesystem::path m_temporary; ///< Both are names in m_folder.
    std::filesystem::path m_target;
};

} // namespace tavorin::platform
