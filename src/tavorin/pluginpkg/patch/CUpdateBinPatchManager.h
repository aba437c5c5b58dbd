#pragma once

#include <tavorin/pluginpkg/patch/UpdateTypes.h>

#include <functional>
#include <vector>

/// Turns the files of an old version and a patch folder into the files of a new version.
class TAVORIN_EXPORT CUpdateBinDiffPatchManager
{
public:
    /// The `patchType` for changes that are ensemble patches. Any other number stands for "BSDIFF40" patches.
    static constexpr int kEnsemblePatches = 1;

    virtual ~CUpdateBinDiffPatchManager() = default;

    /// Runs the update on the calling thread. `callback` may be null. CUpdatePatchStatus tells why it failed.
    [[nodiscard]] virtual UpdateResult run(UpdateProgressCallback callback, int patchType) = 0;

protected:
    /// The folders of the new version, the old version and the patch.
    ///@{
    std::wstring m_newDir;
    std::wstring m_oldDir;
    std::wstring m_patchDir;
    ///@}
};

/// Follows the list "Update.cfg" of the patch folder: each file of the new version is added from the patch folder,
/// copied from the old folder or patched, and then checked against its MD5.
///
/// In patch-only mode that is all, and the old folder is never touched. Otherwise the files are then installed over
/// the old folder, which is restored if that fails, and the new folder is deleted.
class TAVORIN_EXPORT CUpdateBinPatchManager : public CUpdateBinDiffPatchManager
{
public:
    /// The folder must exist.
    UpdateResult setOldDir(const std::wstring &folder);
    /// The folder is made when it is missing.
    UpdateResult setPatchDir(const std::wstring &folder);
    /// The folder must exist. run() refuses one that is the old folder or holds it, under any spelling or link.
    UpdateResult setNewDir(const std::wstring &folder);
    /// Patch-only mode, off unless set: see the class.
    void setPatchOnly(bool patchOnly);
    /// Asked before each file is produced; true fails the run without recording an error. A commit is never stopped.
    void setCancelCheck(std::function<bool()> isCancelled);

    [[nodiscard]] UpdateResult run(UpdateProgressCallback callback, int patchType) override;

    /// Sets `files` to the relative paths of the files that the list of the last run() produces.
    void patchedFiles(std::vector<std::wstring> &files) const;

private:
    bool m_patchOnly = false;
    std::function<bool()> m_isCancelled;
    std::vector<UpdateItem> m_items;
};
