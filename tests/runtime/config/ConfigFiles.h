#pragma once

#include <support/Test.h>

namespace tavorin::test {

/// Writes a file of the sandbox's configuration folder: @p enciphered through the configuration writer, then @p plain.
inline void writeConfigFile(const QString &name, const QByteArray &enciphered, const QByteArray &plain = {})
{
    const QString path = installationPath("cfgs/" + name);
    const QString source = writeFile(scratchPath("source.ini"), enciphered);
    ASSERT_EQ(run("python3", {sourcePath("tools/write_config.py"), source, path}).exitCode, 0);
    writeFile(path, readFile(path) + plain);
}

} // namespace tavorin::test
