#include "Files.h"

#include <tavorin/platform/AtomicFile.h>
#include <tavorin/platform/Paths.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace tavorin::platform {

std::optional<QByteArray> readFile(const QString &path)
{
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QByteArray content = file.readAll();
    if (file.error() != QFile::NoError)
        return std::nullopt;
    return content;
}

bool replaceFile(const QString &path, const QByteArray &content, std::filesystem::perms permissions)
{
    const std::filesystem::path target = toPath(path);
    std::error_code ignored; // A folder that could not be made shows in the next step.
    std::filesystem::create_directories(target.parent_path(), ignored);

    auto replacement = AtomicFile::create(target, permissions);
    return replacement && replacement->file().write(asBytes(content)) && replacement->commit();
}

bool removeTree(const QString &path)
{
    // Cleaning drops a trailing "/", with which a link would stand for its target.
    std::error_code error;
    std::filesystem::remove_all(toPath(QDir::cleanPath(path)), error);
    return !error;
}

bool hideFromFileManagers(const QString &path)
{
    const QFileInfo entry(path);
    const QString list = entry.path() + "/.hidden";
    const QByteArray name = QFile::encodeName(entry.fileName());

    QByteArrayList names = readFile(list).value_or(QByteArray()).split('\n');
    names.removeAll({});
    return names.contains(name) || replaceFile(list, (names << name).join('\n') + '\n');
}

} // namespace tavorin::platform
