#pragma once

#include <tavorin/Export.h>

#include <QList>
#include <QString>
#include <QVariant>

/// Configuration that differs by language: the group "L10N" of "l10n/<application>.cfg" and "l10n/common.cfg" in the
/// language folders. The application's file is searched through all languages before the common one.
///
/// `lang` is the language of the look-up, not a default value; when empty, the user's languages are meant. The files
/// are read once, and again after zrt::clear(). Any thread may ask.
namespace zrt::l10n {

/// Null when no file has the key. The typed forms then answer an empty text, 0 or false.
///@{
[[nodiscard]] TAVORIN_EXPORT QVariant getValue(const QString &key, const QString &lang = {});
[[nodiscard]] TAVORIN_EXPORT QString getString(const QString &key, const QString &lang = {});
[[nodiscard]] TAVORIN_EXPORT int getInt(const QString &key, const QString &lang = {});
[[nodiscard]] TAVORIN_EXPORT unsigned int getUInt(const QString &key, const QString &lang = {});
///@}
/// Whether one of the value's words, which "|" separates, is "true" or "on" in any case. "1" and "yes" are false.
[[nodiscard]] TAVORIN_EXPORT bool getBool(const QString &key, const QString &lang = {});
/// The values of "key[1]", "key[2]" and so on, from the first file that has any.
[[nodiscard]] TAVORIN_EXPORT QList<QVariant> getArray(const QString &key, const QString &lang = {});

/// Replaces each character that has an entry in the first "config/hotkeylettermap.cfg" of the user's languages.
[[nodiscard]] TAVORIN_EXPORT QString translateHotKey(const QString &text);
/// translateHotKey() for the parts of a shortcut that are one character long, such as the "F" of "Ctrl+Shift+F".
[[nodiscard]] TAVORIN_EXPORT QString translateShortcut(const QString &shortcut);

} // namespace zrt::l10n
