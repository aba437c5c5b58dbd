#pragma once

#include <tavorin/Export.h>

#include <QString>

/// Locale names, written "en_US", and the numeric locale identifiers (LCIDs) that documents and settings store.
/// Names are found whatever the case of their letters. Any thread may call these functions, except keyboardLCID().
namespace zrt::locale {

/// The character between a name's language and its country.
[[nodiscard]] constexpr char nameSeparator()
{
    return '_';
}

/// The LCID of a locale name; `defaultLCID` for a name that has none.
[[nodiscard]] TAVORIN_EXPORT unsigned int toLCID(const QString &name, unsigned int defaultLCID);

/// LCID 0 is the locale "C".
[[nodiscard]] TAVORIN_EXPORT QString toLocaleName(unsigned int lcid, const QString &defaultName);

/// The locale's name in its own language. Null for "C".
[[nodiscard]] TAVORIN_EXPORT QString toNativeName(unsigned int lcid, const QString &defaultName);

/// The locale of text (LC_CTYPE), or the nearest one that has an LCID. The "C" locale counts as "en_US".
[[nodiscard]] TAVORIN_EXPORT unsigned int systemDefaultLCID();

/// The same for the locale of numbers (LC_NUMERIC).
[[nodiscard]] TAVORIN_EXPORT unsigned int userDefaultLCID();

/// The language that the input method reports; userDefaultLCID() when it reports none. For the GUI thread.
[[nodiscard]] TAVORIN_EXPORT unsigned int keyboardLCID();

/// The name of QLocale::system() at the first call.
[[nodiscard]] TAVORIN_EXPORT QString system();

/// The LCID of exactly system(), or 0.
[[nodiscard]] TAVORIN_EXPORT unsigned int systemLCID();

/// The LCID of "en_US".
[[nodiscard]] TAVORIN_EXPORT unsigned int defaultLCID();

} // namespace zrt::locale

/// The same locales under their BCP 47 names, written "en-US".
namespace zrt::lang {

/// The character between a name's language and its country.
[[nodiscard]] constexpr char nameSeparator()
{
    return '-';
}

/// The default is given hyphens too.
[[nodiscard]] TAVORIN_EXPORT QString toName(unsigned int lcid, const QString &defaultName);

/// The LCID of a BCP 47 name; `defaultLCID` for a name that has none.
[[nodiscard]] TAVORIN_EXPORT unsigned int toLCID(const QString &name, unsigned int defaultLCID);

/// The locale's main script as an ISO 15924 code, such as "Latn".
[[nodiscard]] TAVORIN_EXPORT QString script(unsigned int lcid, const QString &defaultScript);

/// True for the Chinese, Japanese and Korean locales.
[[nodiscard]] TAVORIN_EXPORT bool isUseCJKScript(unsigned int lcid);

} // namespace zrt::lang
