#include "Paths.h"

#include <QDir>
#include <QFile>

namespace tavorin::platform {
namespace {

bool hasDriveLetter(QStringView path)
{
    return path.size() >= 2 && path[0].isLetter() && path[1] == u':';
}

bool climbs(const QString &cleanPath)
{
    return cleanPath == u".." || cleanPath.startsWith(u"../");
}

} // namespace

std::filesystem::path toPath(const QString &path)
{
    return QFile::encodeName(path).toStdString();
}

QString fromPath(const std::filesystem::path &path)
{
    return QFile::decodeName(path.c_str());
}

QString withForwardSlashes(QString path)
{
    path.replace(u'\\', u'/');
    return path;
}

bool isInside(const QString &path, const QString &folder)
{
    if (folder.isEmpty())
        return false;
    const QString cleanFolder = QDir::cleanPath(folder);
    const QString cleanPath = QDir::cleanPath(path);
    const QString prefix = cleanFolder.endsWith(u'/') ? cleanFolder : cleanFolder + u'/';
    return cleanPath == cleanFolder || (cleanPath.startsWith(prefix) && !climbs(cleanPath.mid(prefix.size())));
}

bool isPlainFileName(QStringView name)
{
    return !name.isEmpty() && name != u"." && name != u".." && !name.contains(u'/') && !name.contains(u'\\')
        && !name.contains(QChar::Null);
}

std::optional<QString> joinBelow(const QString &folder, const QString &relative)
{
    const QString clean = QDir::cleanPath(withForwardSlashes(relative));
    if (folder.isEmpty() || clean.isEmpty() || clean == u"." || clean.startsWith(u'/') || climbs(clean)
        || hasDriveLetter(clean) || relative.contains(QChar::Null))
        return std::nullopt;
    return QDir::cleanPath(folder + u'/' + clean);
}

} // namespace tavorin::platform
