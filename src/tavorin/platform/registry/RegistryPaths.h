#pragma once

#include <tavorin/Export.h>
#include <tavorin/platform/registry/Registry.h>

#include <QString>

#include <optional>

namespace tavorin::platform {

/// Takes the root name and its backslash off `path` and answers the hive that it names, if any. A path without a
/// backslash becomes empty and has no root.
[[nodiscard]] TAVORIN_EXPORT std::optional<RegistryRoot> parseRegistryRoot(QString &path);

/// `path` with a leading "HKEY_CURRENT_USER" replaced by "HKEY_LOCAL_MACHINE"; any other path as it is.
[[nodiscard]] TAVORIN_EXPORT QString toLocalMachineRegPath(const QString &path);

/// The text of the value at a path that ends in the value's name, such as "HKCU\Software\Fennick\Version". Empty when
/// the root is unknown, or the value is absent or no text.
[[nodiscard]] TAVORIN_EXPORT std::optional<QString> readRegPathValue(const QString &path);

} // namespace tavorin::platform
