#include "IconFiles_p.h"

#include <QFile>

namespace tavorin {
namespace {

constexpr QIcon::Mode kModesOfNames[] = {QIcon::Normal, QIcon::Active, QIcon::Selected, QIcon::Disabled};

IconType typeOf(const QString &extension)
{
    for (const IconType type : {IconTypePng, IconTypeSvg}) {
        if (extension == extensionOf(type))
            return type;
    }
    return IconTypeUnknown;
}

QString resolvedFolder(const QString &folder)
{
    // "res:" tries the resources of the user's languages before the neutral ones.
    if (folder.startsWith(u':'))
        return "res" + folder;
    const bool isRelative = !folder.startsWith(u'/') && !folder.contains(u':');
    return isRelative ? ":/" + folder : folder;
}

} // namespace

QString extensionOf(IconType type)
{
    switch (type) {
    case IconTypePng:
        return QStringLiteral("png");
    case IconTypeSvg:
        return QStringLiteral("svg");
    default:
        return {};
    }
}

IconFiles findIconFiles(const QString &name, const IconSearchPaths &searchPaths)
{
    const QStringList names = name.split(u';').mid(0, std::size(kModesOfNames));
    IconFiles found;
    for (const auto &[folder, extension] : searchPaths) {
        const IconType type = typeOf(extension);
        if (!found.files.isEmpty() && type != found.type)
            continue;
        for (int i = 0; i < names.size(); ++i) {
            const QString path = resolvedFolder(folder) + u'/' + names[i] + u'.' + extension;
            if (!names[i].isEmpty() && QFile::exists(path)) {
                found.type = type;
                found.files.append({path, kModesOfNames[i]});
            }
        }
    }
    return found;
}

} // namespace tavorin
