#pragma once

#include <QStringList>

/// The user's locales as the environment names them, such as "de_DE.UTF-8". They need not be installed on the machine.
/// A name is empty when the environment sets none.
namespace tavorin::platform {

/// The languages in which the user wants messages, the most wanted first: LANGUAGE, then the locale of LC_MESSAGES.
[[nodiscard]] QStringList messageLocaleNames();

[[nodiscard]] QString numberLocaleName();
[[nodiscard]] QString textLocaleName();

} // namespace tavorin::platform
