#pragma once

#include <tavorin/Export.h>

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

/// The read-only product configuration: "oem.ini" and "product.dat" in the configuration folder.
///
/// Keys have the form "Section/Name". A value that was found is kept for the life of the process; an absent key gives
/// the type's default and is looked for again the next time. Everything here may be called from any thread.
namespace zrt::configs {

/// Where a key is looked for; combine them with "|".
enum Source : unsigned int {
    EncipheredOem = 1, ///< The enciphered entries of "oem.ini".
    PlainOem = 2, ///< Then its plain entries.
    ProductFile = 4, ///< "product.dat", only when "oem.ini" holds no variant of the key.
    AppVariant = 8, ///< Try the section "Section.application" first.
    LanguageVariants = 16, ///< Try the name "Name[language]" for each of the user's languages first.
    AllFiles = EncipheredOem | PlainOem | ProductFile,
};

/// dirs::officeConfigs()/oem.ini
[[nodiscard]] TAVORIN_EXPORT QString oemConfigFilePath();
/// dirs::officeConfigs()/product.dat
[[nodiscard]] TAVORIN_EXPORT QString productConfigFilePath();

/// Invalid when absent. A value with commas is a list of texts.
[[nodiscard]] TAVORIN_EXPORT QVariant getValue(const QString &key, unsigned int flags = AllFiles);
/// getValue() converted as QVariant converts it; the type's default when absent.
///@{
[[nodiscard]] TAVORIN_EXPORT QString getString(const QString &key, unsigned int flags = AllFiles);
[[nodiscard]] TAVORIN_EXPORT int getInt(const QString &key, unsigned int flags = AllFiles);
[[nodiscard]] TAVORIN_EXPORT bool getBool(const QString &key, unsigned int flags = AllFiles);
[[nodiscard]] TAVORIN_EXPORT QStringList getStringList(const QString &key, unsigned int flags = AllFiles);
///@}
/// The values of "Name[1]", "Name[2]" and so on, up to the first gap. An empty answer is kept too.
[[nodiscard]] TAVORIN_EXPORT QList<QVariant> getArray(const QString &key, unsigned int flags = AllFiles);

/// The text of @p key as it stands on disk now: no cache, no variants, no lists. When no configuration file has it,
/// the version resource of "auth.dll" is asked.
[[nodiscard]] TAVORIN_EXPORT QString getRawConfig(const QString &key);

} // namespace zrt::configs
