#include "Dirs.h"

#include <tavorin/platform/Paths.h>
#include <tavorin/runtime/KLockedVariantMap_p.h>
#include <tavorin/runtime/config/Info.h>
#include <tavorin/runtime/config/Product.h>

#include <QDir>
#include <QFile>

#include <map>

namespace zrt::dirs {
namespace {

/// The sub-folders of @p root that are named by a number, the highest first.
QStringList numberedFolders(const QString &root)
{
    std::map<int, QString, std::greater<>> folders;
    const QStringList names = QDir(root).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &name : names) {
        bool isNumber = false;
        if (const int number = name.toInt(&isNumber); isNumber)
            folders.emplace(number, root + u'/' + QString::number(number));
    }

    QStringList paths;
    for (const auto &[number, path] : folders)
        paths.append(path);
    return paths;
}

QStringList findMuiRoots()
{
    QStringList roots;
    if (product::isSupported("OnlineLanguagePackages")) {
        if (const QDir usersPacks(officeHome() + "/mui"); usersPacks.exists())
            roots.append(usersPacks.absolutePath());
        roots += numberedFolders(onlineLanguagePacksIntallRoot());
    }
    return roots << office() + "/mui";
}

QString findLanguageFolder(const QString &lang)
{
    if (lang == u"OEM" || lang == u"oem")
        return office() + "/oem";
    if (lang == u"default")
        return office() + "/mui/default";

    const QStringList roots = mui();
    for (const QString &root : roots) {
        if (QString folder = root + u'/' + lang; QFile::exists(folder + "/lang.conf"))
            return folder;
    }
    return {};
}

} // namespace

QString onlineLanguagePacksIntallRoot()
{
    return officeData(!info::isInstallPerUser()) + "/mui/" + info::version();
}

QStringList mui()
{
    static const auto &roots = *new QStringList(findMuiRoots());
    return roots;
}

QString language(const QString &lang)
{
    static auto &folders = *new KLockedVariantMap;
    QVariant folder = folders.value(lang);
    if (!folder.isValid()) {
        folder = findLanguageFolder(lang);
        folders.setValue(lang, folder);
    }
    return folder.toString();
}

QString language(const QString &root, const QString &lang)
{
    if (root.isEmpty())
        return language(lang);
    return QDir::cleanPath(tavorin::platform::withForwardSlashes(root) + u'/' + lang);
}

} // namespace zrt::dirs
