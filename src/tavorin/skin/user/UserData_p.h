#pragma once

#include <tavorin/platform/registry/RegistrySettings.h>
#include <tavorin/skin/KLitOfficeInfo.h>
#include <tavorin/skin/KLiteSkinInfo.h>

/// Who the user is, and what the user starts with.
namespace tavorin::skin {

/// The host's switches in the registry.
class SkinSwitches
{
public:
    explicit SkinSwitches(const KLitOfficeInfo &host);

    [[nodiscard]] bool isDevelopmentMode() const;
    [[nodiscard]] bool isSupportChangeColor() const;
    [[nodiscard]] bool autoSwitchSkin() const;
    void disableAutoSwitchSkin();

private:
    platform::RegistrySettings m_settings;
};

/// The account that the cloud client had last.
[[nodiscard]] QString cloudUserId(const KLitOfficeInfo &host);
[[nodiscard]] bool cloudSignsInByItself(const KLitOfficeInfo &host);

/// "default" for the empty id; empty for an id that cannot name a folder.
[[nodiscard]] QString userFolderName(const QString &userId);
/// Whether the id has a folder name. If not, the log says so.
[[nodiscard]] bool acceptUserId(const QString &userId);

/// The skin of a user who has chosen none.
[[nodiscard]] QString standardSkinName(const KLiteSkinInfo &defaultSkin, bool isEduVersion);

/// Makes `target`, and copies all of `source` into it that is neither hidden nor there already: a user can have saved
/// edits before having a history. It does nothing when either is empty.
void copyMissingFiles(const QString &source, const QString &target);

} // namespace tavorin::skin
