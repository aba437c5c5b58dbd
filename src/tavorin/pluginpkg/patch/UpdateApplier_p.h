#pragma once

#include <tavorin/pluginpkg/patch/UpdateSupport_p.h>

#include <functional>
#include <vector>

namespace tavorin::update {

/// Produces the listed files of the new version in its own folder, and checks each against its digest.
/// It changes nothing in the other two folders. A failure is recorded in CUpdatePatchStatus.
class Applier
{
public:
    enum class PatchFormat { Binary, Ensemble };

    Applier(Folders folders, PatchFormat format, UpdateProgressCallback callback);

    /// Stops at the first item that fails. A list without a file fails too. `isCancelled` may be null.
    [[nodiscard]] bool apply(const std::vector<UpdateItem> &items, const std::function<bool()> &isCancelled) const;

private:
    [[nodiscard]] bool prepareFolders() const;
    [[nodiscard]] bool produce(const UpdateItem &item, const std::filesystem::path &target) const;
    [[nodiscard]] bool add(const UpdateItem &item) const;
    /// `target` is the path of the item's file, which the progress reports name.
    [[nodiscard]] bool change(const UpdateItem &item, const std::filesystem::path &target) const;
    [[nodiscard]] bool copy(const UpdateItem &item) const;
    /// Writes the entry `newName` of `newFolder`, which the progress reports name `target`.
    [[nodiscard]] bool applyPatchFile(const std::filesystem::path &oldFile, const platform::Folder &newFolder,
                                      const std::filesystem::path &newName, const std::filesystem::path &patchFile,
                                      const std::filesystem::path &target) const;

    const Folders m_folders;
    const PatchFormat m_format;
    const UpdateProgressCallback m_callback;
};

} // namespace tavorin::update
