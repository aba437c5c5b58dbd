#include "PageFiles_p.h"

#include <tavorin/platform/KnownFolders.h>
#include <tavorin/platform/Paths.h>
#include <tavorin/runtime/SpecialFolder_p.h>

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QProcessEnvironment>

namespace tavorin::jsbridge {
namespace {

QString variableValue(const QString &name)
{
    const auto is = [&name](QStringView other) { return name.compare(other, Qt::CaseInsensitive) == 0; };
    if (is(u"TEMP"))
        return platform::fromPath(platform::folders::privateTemp());
    if (is(u"APPDATA"))
        return desktopFolder(SpecialFolder::AppData);
    if (is(u"USERPROFILE"))
        return platform::fromPath(platform::folders::home());

    const QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    if (environment.contains(name))
        return environment.value(name);
    for (const QString &key : environment.keys()) {
        if (is(key))
            return environment.value(key);
    }
    return {};
}

QString withVariableExpanded(const QString &path)
{
    const int end = path.lastIndexOf(u'%');
    if (!path.startsWith(u'%') || end == 0)
        return path;
    return variableValue(path.mid(1, end - 1)) + path.mid(end + 1);
}

/// Cleaning gathers at the front all the steps that would lead out, so it must come first.
QString withoutStepsUp(const QString &relative)
{
    QStringList steps = QDir::cleanPath(relative).split(u'/');
    steps.removeAll(QStringLiteral(".."));
    return steps.join(u'/');
}

} // namespace

QString resolveJsPath(const QString &path, const QString &baseFolder)
{
    const QString given = platform::withForwardSlashes(path);
    if (QDir::isAbsolutePath(given))
        return given;
    const QString expanded = withVariableExpanded(withoutStepsUp(given));
    if (QDir::isAbsolutePath(expanded))
        return expanded;
    // An empty variable can uncover a further step, as in "%%../file".
    return QDir::cleanPath(baseFolder) + u'/' + withoutStepsUp(expanded);
}

QByteArray imageFileToPngBase64(const QString &path)
{
    QImage image;
    QBuffer png;
    if (path.isEmpty() || !image.load(path) || !image.save(&png, "PNG"))
        return {};
    return png.data().toBase64();
}

} // namespace tavorin::jsbridge
