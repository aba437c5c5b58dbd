#pragma once

#include <tavorin/Export.h>

#include <QByteArray>
#include <QSet>

namespace tavorin::platform {

/// The language identifiers of the keyboard layouts that the user can switch between, such as 1033 for "us".
/// Empty unless the application runs on an X server.
[[nodiscard]] TAVORIN_EXPORT QSet<unsigned int> keyboardLanguages();

/// The same for a value of the root window's property _XKB_RULES_NAMES. Unknown layouts are left out.
[[nodiscard]] TAVORIN_EXPORT QSet<unsigned int> keyboardLanguagesOf(const QByteArray &rulesNames);

} // namespace tavorin::platform
