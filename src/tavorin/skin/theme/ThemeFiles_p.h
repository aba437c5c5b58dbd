#pragma once

#include <tavorin/skin/theme/ThemeElement_p.h>

namespace tavorin {

/// A theme file and the files that it imports.
struct ThemeFiles
{
    /// In the order in which they apply: the file's own comes last. Empty when the file itself cannot be read.
    std::vector<ThemeElement> roots;
    /// Whether every one of them that exists could be parsed.
    bool isIntact = false;
};

/// An import that is missing, broken or circular is left out with a warning.
[[nodiscard]] ThemeFiles readWithImports(const QString &path);

} // namespace tavorin
