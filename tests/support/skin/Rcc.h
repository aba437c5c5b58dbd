#pragma once

#include <support/TestFiles.h>

#include <QStringList>

namespace tavorin::test {

/// A compiled resource file with these files, made by Qt's rcc with any further `options`.
[[nodiscard]] QByteArray compileRcc(const FileTree &files, const QStringList &options = {});

} // namespace tavorin::test
