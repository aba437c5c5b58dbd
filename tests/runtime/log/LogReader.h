#pragma once

#include <support/Test.h>

#include <QDir>

namespace tavorin::test {

inline ProcessResult runLogReader(const QStringList &arguments)
{
    return run("python3", QStringList{sourcePath("tools/read_log.py")} + arguments);
}

/// The lines that tools/read_log.py prints.
inline QStringList readLog(const QStringList &arguments)
{
    const ProcessResult result = runLogReader(arguments);
    EXPECT_EQ(result.exitCode, 0);
    return QString::fromUtf8(result.output).split(u'\n', Qt::SkipEmptyParts);
}

/// The daily files below a log folder, oldest first. A test that runs across midnight has two.
inline QStringList dailyFilesIn(const QString &logFolder)
{
    const QDir days(logFolder + "/kflog");
    QStringList files;
    for (const QString &name : readTree(days.path()).keys())
        files.append(days.filePath(name));
    return files;
}

} // namespace tavorin::test
