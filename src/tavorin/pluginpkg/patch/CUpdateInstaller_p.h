#pragma once

#include <tavorin/pluginpkg/patch/UpdateSupport_p.h>

#include <optional>
#include <vector>

/// Installs the files of the new folder over the old folder, with a backup in the patch folder to fall back on.
/// An object serves one commit.
class CUpdateInstaller
{
public:
    explicit CUpdateInstaller(const tavorin::update::Folders &folders);

    /// `Failed` means that no backup could be made, or that the old files could not be restored from it.
    /// After a rollback the backup stays, and so do the files that the commit had added.
    [[nodiscard]] UpdateResult commit(const std::vector<UpdateItem> &items, UpdateProgressCallback callback);

private:
    [[nodiscard]] bool backUp();
    [[nodiscard]] bool removeBackup();
    [[nodiscard]] bool rollBack();

    /// Nothing for a name that a link leads out of the old folder: the backup does not cover what lies there.
    [[nodiscard]] std::optional<std::filesystem::path> targetOf(const std::wstring &name) const;

    [[nodiscard]] bool installAll(const std::vector<UpdateItem> &items, UpdateProgressCallback callback);
    [[nodiscard]] bool installFolder(const UpdateItem &item);
    [[nodiscard]] bool installFile(const UpdateItem &item);
    [[nodiscard]] bool replaceOrDefer(const std::filesystem::path &source, const std::filesystem::path &target);

    const std::filesystem::path m_target;
    const std::filesystem::path m_source;
    const std::filesystem::path m_backup;

    /// The targets that are in use. They are scheduled only when every item is installed.
    std::vector<std::filesystem::path> m_deferred;
};
