#include "Rcc.h"

#include <support/ChildProcess.h>

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace tavorin::test {

QByteArray compileRcc(const FileTree &files, const QStringList &options)
{
    const QTemporaryDir folder;
    writeTree(folder.path(), files);
    QString list;
    for (const QString &name : files.keys())
        list += "<file>" + name + "</file>";
    const QString project =
        writeFile(folder.filePath("files.qrc"), QString("<RCC><qresource>" + list + "</qresource></RCC>").toUtf8());

    const QString output = folder.filePath("files.rcc");
    EXPECT_EQ(run(TAVORIN_RCC_PROGRAM, options + QStringList{"--binary", "-o", output, project}).exitCode, 0);
    return readFile(output);
}

} // namespace tavorin::test
