#pragma once

#include <tavorin/Export.h>

#include <QStringList>

/// The user's locales as the environment names them, such as "de_DE.UTF-8". They need not be installed on the machine.
/// A name is empty when the environment sets none.
namespace tavorin::platform {

/// The languages in which the user wants messages, the most wanted first: LANGUAGE, then the locale of LC_MESSAGES.
[[nodiscard]] TAVORIN_EXPORT QStringList messageLocaleNames();

/// The locale of numbers, from LC_NUMERIC.
[[nodiscard]] TAVORIN_EXPORT QString numberLocaleName();
/// The locale of characters, from LC_CTYPE.
[[nodiscard]] TAVORIN_EXPORT QString textLocaleName();

} // namespace tavorin::platform
