#pragma once

#include <tavorin/skin/theme/ThemeElement_p.h>

namespace tavorin {

/// The root elements of a theme file and of the files that it imports, in the order in which they apply: the file's
/// own comes last. Empty when the file itself cannot be read. An import that is missing, broken or circular is left
/// out with a warning.
[[nodiscard]] std::vector<ThemeElement> readWithImports(const QString &path);

} // namespace tavorin
