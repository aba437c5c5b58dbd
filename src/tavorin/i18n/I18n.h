#pragma once

#include <tavorin/Export.h>

#include <QStringList>

/// The languages of the user interface.
///
/// A language is named like the folder of its pack, "zh_CN", and the case matters. A list holds the most wanted
/// language first, and after each language its fallbacks: the "FallBack" of its lang.conf, or else its name without the
/// country. Fallbacks need not be installed.
///
/// Any thread may call these functions, but not before zrt::init(). Unless a function says otherwise, its first answer
/// is kept: packs and settings that change later are seen by the next process.
namespace zrt::i18n {

/// How a language's name is written.
enum LangFormat : int {
    UnderscoreSeparated = 1, ///< "zh_CN"
    HyphenSeparated = 2, ///< "zh-CN"
};

/// The order that every localised look-up follows: userLanguages(), then "default". The hyphen form lacks "default".
[[nodiscard]] TAVORIN_EXPORT QStringList languages(LangFormat format = UnderscoreSeparated);

/// The current language. Null when no language is installed.
[[nodiscard]] TAVORIN_EXPORT QString language(LangFormat format = UnderscoreSeparated);

/// languages() without the pseudo-languages.
[[nodiscard]] TAVORIN_EXPORT QStringList userLanguages();

/// The LCID of language(), or 0.
[[nodiscard]] TAVORIN_EXPORT unsigned int displayLCID();

/// The installed ones among the names in the setting "languages" (separated by ";"), with their fallbacks. Without the
/// setting, systemUiLanguages() are wanted. When none of them is installed, "en_US" or any installed language is taken.
/// Reads the setting on every call.
[[nodiscard]] TAVORIN_EXPORT QStringList userSettingLanguages();

/// The first of userSettingLanguages(), or null.
[[nodiscard]] TAVORIN_EXPORT QString userSettingLanguage();

/// The list that starts from the LCID "UILanguage", which the installer writes to the registry or to setup.cfg. It
/// begins with "OEM" when that folder exists and ends with "default". Needs the application object.
[[nodiscard]] TAVORIN_EXPORT QStringList uiLanguages();

/// The first real language of uiLanguages(), or null.
[[nodiscard]] TAVORIN_EXPORT QString uiLanguage();

/// The language of the user's desktop, installed or not.
[[nodiscard]] TAVORIN_EXPORT QStringList systemUiLanguages();

/// The packs whose lang.conf does not forbid their use as the display language.
[[nodiscard]] TAVORIN_EXPORT QStringList installedLanguages();

/// Each language followed by its fallbacks, without repeats. Reads the packs on every call.
[[nodiscard]] TAVORIN_EXPORT QStringList getFallbackLangList(const QStringList &languages);

/// "en_US". The suite's modules link against this spelling.
[[nodiscard]] TAVORIN_EXPORT QString defautLanguage();

/// "OEM", the pseudo-language whose folder holds a distributor's customisation.
[[nodiscard]] TAVORIN_EXPORT QString oemLangName();

/// "default", the pseudo-language whose folder holds what all languages share.
[[nodiscard]] TAVORIN_EXPORT QString defaultLangName();

/// The build of the suite that language packs must match, or 0.
[[nodiscard]] TAVORIN_EXPORT unsigned int languagePacksBuildNumber();

} // namespace zrt::i18n
