#include "TestFiles.h"

#include <tavorin/platform/Files.h>
#include <tavorin/platform/Paths.h>

#include <QDirIterator>
#include <QRandomGenerator>

#include <gtest/gtest.h>

namespace tavorin::test {

QString writeFile(const QString &path, const QByteArray &content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    file.remove();
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size() || !file.flush())
        ADD_FAILURE() << "Cannot write " << qPrintable(path) << ": " << qPrintable(file.errorString());
    return path;
}

QByteArray readFile(const QString &path)
{
    const auto content = platform::readFile(path);
    if (!content)
        ADD_FAILURE() << "Cannot read " << qPrintable(path);
    return content.value_or(QByteArray());
}

int modeOf(const QString &path)
{
    std::error_code error;
    const auto status = std::filesystem::symlink_status(platform::toPath(path), error);
    return error || !std::filesystem::exists(status) ? -1 : int(status.permissions() & std::filesystem::perms::mask);
}

void writeTree(const QString &folder, const FileTree &files)
{
    for (auto file = files.begin(); file != files.end(); ++file)
        writeFile(folder + u'/' + file.key(), file.value());
}

FileTree readTree(const QString &folder)
{
    FileTree files;
    for (QDirIterator entries(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories); entries.hasNext();) {
        const QString path = entries.next();
        files.insert(QDir(folder).relativeFilePath(entries.fileInfo().absoluteFilePath()), readFile(path));
    }
    return files;
}

QByteArray randomBytes(int count, quint32 seed)
{
    std::vector<quint32> words(count / sizeof(quint32) + 1);
    QRandomGenerator(seed).fillRange(words.data(), words.size());
    return {reinterpret_cast<const char *>(words.data()), count};
}

} // namespace tavorin::test
