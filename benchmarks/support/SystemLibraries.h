#pragma once

#include <support/TestFiles.h>

#include <QDir>
#include <QLibraryInfo>

namespace tavorin::bench {

/// Shared libraries of this machine that come to just over `totalSize` bytes: data that packs as plug-ins do.
[[nodiscard]] inline test::FileTree systemLibraries(qint64 totalSize)
{
    constexpr qint64 kLargestSize = 10'000'000;

    test::FileTree files;
    qint64 total = 0;
    const QDir folder(QLibraryInfo::location(QLibraryInfo::LibrariesPath));
    for (const QFileInfo &file : folder.entryInfoList({"lib*.so.*"}, QDir::Files | QDir::NoSymLinks, QDir::Name)) {
        if (total < totalSize && file.size() <= kLargestSize)
            total += files.insert(file.fileName(), test::readFile(file.filePath()))->size();
    }
    return files;
}

} // namespace tavorin::bench
