#pragma once

#include <tavorin/Export.h>
#include <tavorin/skin/KLitOfficeInfo.h>
#include <tavorin/skin/KLiteSkinInfo.h>

#include <QSettings>
#include <QStringList>

namespace tavorin::skin {

inline constexpr char kLogTag[] = "kliteui";

/// An INI file of skins or of their users. It is written back when this object ends.
class IniSettings : public QSettings
{
public:
    explicit IniSettings(const QString &path);
};

/// The folder in `parent` of a skin or a user. Names come from downloads and accounts, so it is empty for one that
/// would lead anywhere else, and also when there is no `parent`.
[[nodiscard]] QString namedFolder(const QString &parent, const QString &name);

/// The name, the folder and the theme files that a skin in `folder` would have.
[[nodiscard]] KLiteSkinInfo describeFolder(const QString &name, const QString &folder, const KLitOfficeInfo &host);

/// Why a skin folder that exists cannot be built: it lacks the host's theme file, which is named after the host.
[[nodiscard]] QString noThemeForHost(const KLiteSkinInfo &info, const KLitOfficeInfo &host);

/// Sets the four fields that "skin.ini" holds. A skin without that file gets those of `oldVersion`.
TAVORIN_AUTOTEST_EXPORT void readSkinIni(KLiteSkinInfo &info, const KLitOfficeInfo &host,
                                         const KLiteSkinInfo &oldVersion);

/// Those of a skin's theme files that exist, in the order in which they apply.
[[nodiscard]] QStringList themeFiles(const KLiteSkinInfo &info);

[[nodiscard]] QStringList existingPaths(const QStringList &paths);

} // namespace tavorin::skin
