#pragma once

#include <QString>

namespace tavorin::test {

/// A file of the source tree, such as "tools/read_log.py".
[[nodiscard]] QString sourcePath(const QString &relative);

/// A file of the build tree, such as "stage/suite6".
[[nodiscard]] QString buildPath(const QString &relative);

} // namespace tavorin::test
