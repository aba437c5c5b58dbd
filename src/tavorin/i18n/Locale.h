#pragma once

#include <tavorin/Export.h>
#include <tavorin/i18n/KLocale.h>
#include <tavorin/i18n/LocaleIds.h>

#include <QString>

/// The process's locale objects. The host calls init() before it uses them, and zrt::clear() ends them.
/// Any thread may parse numbers; the rest is meant for one thread at a time.
namespace zrt::locale {

/// Makes the user's locale current, or "en_US" when the user's is not supported. Always true; a second call does
/// nothing.
TAVORIN_EXPORT bool init();

/// Deletes every object that this namespace has handed out. Does nothing before init().
TAVORIN_EXPORT void clear();

/// Null before init().
[[nodiscard]] TAVORIN_EXPORT KLocale *current();

/// Does not take ownership. Always true.
TAVORIN_EXPORT bool setCurrent(KLocale *locale);

/// A new object, which lives until clear().
[[nodiscard]] TAVORIN_EXPORT KLocale *createLocale(const QString &name);

/// The "C" locale, for numbers in files. Both answer the same object, null before init().
///@{
[[nodiscard]] TAVORIN_EXPORT KLocale *C();
[[nodiscard]] TAVORIN_EXPORT KLocale *IO();
///@}

/// These ask or tell the current object. Without one they answer 0, an empty text and NoUnit.
///@{
[[nodiscard]] TAVORIN_EXPORT unsigned int currentLCID();
[[nodiscard]] TAVORIN_EXPORT QString currentLocale();
[[nodiscard]] TAVORIN_EXPORT KMeasurementUnit measurementUnit();
TAVORIN_EXPORT void setMeasurementUnit(KMeasurementUnit unit);
///@}

/// "en_US".
[[nodiscard]] TAVORIN_EXPORT QString defaultLocale();

/// The names of systemDefaultLCID() and userDefaultLCID(); empty for a language that has no LCID.
///@{
[[nodiscard]] TAVORIN_EXPORT QString systemDefault();
[[nodiscard]] TAVORIN_EXPORT QString userDefault();
///@}

/// True for "C" and for every name that QLocale knows.
[[nodiscard]] TAVORIN_EXPORT bool isValidLocale(const QString &name);

/// True when createLocale() would give a valid object.
[[nodiscard]] TAVORIN_EXPORT bool isSupported(const QString &name);

/// Records the category's locale for getLocale() and decimalPoint(); no object changes.
/// False for an unknown category or a name that is not valid.
///@{
TAVORIN_EXPORT bool setLocale(KLocaleCategory category, const QString &name);
TAVORIN_EXPORT bool setLocale(KLocaleCategory category, unsigned int lcid);
///@}
/// The locale that setLocale() recorded for the category; empty before that and for an unknown category.
[[nodiscard]] TAVORIN_EXPORT QString getLocale(KLocaleCategory category);

/// QLocale's decimal point for the name, or for getLocale(Numeric) when it is empty. Null for a name that is not valid.
[[nodiscard]] TAVORIN_EXPORT QChar decimalPoint(const QString &name);

/// KLocale::toDouble() in the named locale, or in the current one when \a locale is null.
///@{
TAVORIN_EXPORT double toDouble(const char *text, char **end, const char *locale);
TAVORIN_EXPORT double toDouble(const unsigned short *text, unsigned short **end, const unsigned short *locale);
///@}

} // namespace zrt::locale
