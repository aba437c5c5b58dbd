#include "KLiteSkin_p.h"

#include <tavorin/platform/Paths.h>
#include <tavorin/runtime/config/Product.h>
#include <tavorin/runtime/log/Log_p.h>
#include <tavorin/skin/KStyleLoader_p.h>
#include <tavorin/skin/SkinFolders_p.h>
#include <tavorin/skin/resources/KResourceLoader_p.h>
#include <tavorin/skin/theme/KThemeLoader_p.h>

#include <QApplication>
#include <QFileInfo>
#include <QSet>

#include <algorithm>

using namespace tavorin;

namespace {

constexpr int kEducationEdition = 4;

/// Those who search the logs rely on the spelling of `reason`; `cause` says what is wrong in words.
bool refuse(const QString &name, const QString &reason, const QString &cause = {})
{
    const QString line = QStringLiteral("KLiteSkin::switchSkin %1 %2").arg(name, reason);
    logAndPrintWarning(skin::kLogTag, cause.isEmpty() ? line : line + QLatin1String(": ") + cause);
    return false;
}

} // namespace

KLiteSkinPrivate::KLiteSkinPrivate(KLiteSkin *skin)
    : q(skin)
    , iconSearchPathParser(new KIconSearchPathParser(skin))
    , fontLoader(new KFontLoader(skin))
    , resourceLoader(new KResourceLoader(skin))
    , themeLoader(new KThemeLoader(skin))
    , isEduVersion(zrt::product::versionID() == kEducationEdition)
{
    themeLoader->setIconSearchPathParser(iconSearchPathParser);
    themeLoader->setFontLoader(fontLoader);
}

bool KLiteSkinPrivate::findInSearchPaths(const QString &name, KLiteSkinInfo &info)
{
    return std::ranges::any_of(std::as_const(searchPaths), [&](const QString &folder) {
        return q->tryBuildSkin(name, skin::namedFolder(folder, name), info);
    });
}

QVector<KLiteSkinInfo> KLiteSkinPrivate::baseChain(const KLiteSkinInfo &info)
{
    QVector<KLiteSkinInfo> chain;
    QSet<QString> met{info.name};
    for (QString name = info.baseSkin; !name.isEmpty() && !met.contains(name); name = chain.constLast().baseSkin) {
        met.insert(name);
        chain += q->tryFindSkin(name);
    }
    return chain;
}

QString KLiteSkinPrivate::whyNotFound(const QString &name) const
{
    QStringList missing;
    for (const QString &folder : searchPaths) {
        const QString skinFolder = skin::namedFolder(folder, name);
        if (skinFolder.isEmpty())
            return QStringLiteral("\"%1\" is no folder name").arg(name);
        if (QFileInfo(skinFolder).isDir())
            return skin::noThemeForHost(skin::describeFolder(name, skinFolder, officeInfo), officeInfo);
        missing += skinFolder;
    }
    return missing.isEmpty() ? QStringLiteral("no folder of skins is searched")
                             : QStringLiteral("none of %1 exists").arg(missing.join(QStringLiteral(", ")));
}

QString KLiteSkinPrivate::whyNoTheme(const KLiteSkinInfo &info) const
{
    if (!info.path.isEmpty()) {
        if (!QFileInfo(info.path).isDir())
            return QStringLiteral("the skin folder %1 is missing").arg(info.path);
        return QStringLiteral("the theme file %1 is missing").arg(info.themeFile);
    }
    // A host builds its default skin from a folder of skins, and has none to give when that folder is gone.
    QStringList missing;
    for (const QString &folder : searchPaths) {
        if (!QFileInfo(folder).isDir())
            missing += folder;
    }
    // Only the default skin is found without a folder: the host gave it so, or gave none.
    const QString noFolder =
        QStringLiteral("the host's default skin, which stands in for one that is not found, has no folder");
    if (missing.isEmpty())
        return noFolder;
    return QStringLiteral("%1, and these folders of skins are missing: %2")
        .arg(noFolder, missing.join(QStringLiteral(", ")));
}

bool KLiteSkinPrivate::accepts(const QString &name, const KLiteSkinInfo &found)
{
    if (switched && found.xmlFile != skinInfo.xmlFile) {
        return refuse(
            name, "uiFile unMatch",
            QStringLiteral("it is made for %1, and the skin shown for %2").arg(found.xmlFile, skinInfo.xmlFile));
    }
    if (switched && found.name != name && !name.isEmpty())
        return refuse(name, "skin notFound", whyNotFound(name));
    if (!QFileInfo::exists(found.themeFile))
        return refuse(found.name, "Fail", whyNoTheme(found));
    return isSound(found);
}

bool KLiteSkinPrivate::isSound(const KLiteSkinInfo &info)
{
    const QVector<KLiteSkinInfo> skins = baseChain(info) << info;
    for (const KLiteSkinInfo &member : skins) {
        if (!member.baseSkin.isEmpty() && !platform::isPlainFileName(member.baseSkin)) {
            // Its next download may be sound.
            skinCache.remove(member.name);
            return refuse(info.name, "Fail: the base skin is named by a path: " + member.baseSkin);
        }
        for (const QString &file : skin::themeFiles(member)) {
            if (!themeLoader->readAhead(file))
                return refuse(info.name, "Fail: not well-formed, or imports a file that is not: " + file);
        }
    }
    return true;
}

void KLiteSkinPrivate::apply(const KLiteSkinInfo &info)
{
    q->resetXml();
    loadTheme(info);
    loadIcons(info);
    KStyleLoader::switchStyle(info.style);
    loadResources(info);
    skinInfo = info;
    q->onResourcesReplaced();
    // Widgets answer a new font at once, so all else must be in place.
    loadFont();
}

void KLiteSkinPrivate::announce()
{
    // A copy, since the slot may replace itself.
    if (const std::function<void()> slot = skinChangeSlot)
        slot();
    Q_EMIT q->inner_skinChanged();
}

void KLiteSkinPrivate::loadTheme(const KLiteSkinInfo &info)
{
    fontLoader->setSkinPath(info.path);
    iconSearchPathParser->setSkinPath(info.path);
    q->setupThemeXml(info);
}

void KLiteSkinPrivate::loadIcons(const KLiteSkinInfo &info)
{
    resourceLoader->setupIconLoader(iconSearchPathParser->searchPaths(), q->isPngPriority(info.name));
    resourceLoader->updateIconCachePaths(q->getIconCachePaths(info));
}

void KLiteSkinPrivate::loadResources(const KLiteSkinInfo &info)
{
    resourceLoader->setResourceBuilding(true);
    q->buildRccResource(info);
    resourceLoader->refreshResource();
    resourceLoader->setResourceBuilding(false);
}

void KLiteSkinPrivate::loadFont()
{
    fontLoader->loadFont();
    if (const QFont font = fontLoader->font(); font != QApplication::font())
        QApplication::setFont(font);
}
