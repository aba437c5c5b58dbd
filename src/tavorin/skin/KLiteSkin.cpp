#include "KLiteSkin.h"

#include <tavorin/liteui/painting/KDrawHelperCache_p.h>
#include <tavorin/runtime/Dirs.h>
#include <tavorin/runtime/log/Log_p.h>
#include <tavorin/runtime/perf/PerfScope.h>
#include <tavorin/skin/CurrentSkin_p.h>
#include <tavorin/skin/KLiteSkin_p.h>
#include <tavorin/skin/SkinFolders_p.h>
#include <tavorin/skin/resources/KResourceLoader_p.h>
#include <tavorin/skin/theme/KThemeLoader_p.h>

#include <QDir>
#include <QScopeGuard>

using namespace tavorin;

KLiteSkin::KLiteSkin(QObject *parent)
    : QObject(parent)
    , d(std::make_unique<KLiteSkinPrivate>(this))
{
    TAVORIN_PERF_SCOPE("KLiteSkin::KLiteSkin");
    if (!currentSkin())
        setCurrentSkin(this);
    // One emission of the inner signal serves both kinds of listener: its own are called within
    // the switch, those of skinChanged() when the event loop gets to it. If the engine is
    // destroyed before that, the second signal is never sent.
    connect(this, &KLiteSkin::inner_skinChanged, this, &KLiteSkin::skinChanged, Qt::QueuedConnection);
}

KLiteSkin::~KLiteSkin()
{
    // An engine that was made while another was current must not unregister that one.
    if (currentSkin() == this)
        setCurrentSkin(nullptr);
}

void KLiteSkin::setOfficeInfo(const KLitOfficeInfo &info)
{
    d->officeInfo = info;
}

void KLiteSkin::setDefaultBaseSkinInfo(const KLiteSkinInfo &info)
{
    d->defaultBaseSkinInfo = info;
}

void KLiteSkin::setOldVersionSkinInfo(const KLiteSkinInfo &info)
{
    d->oldVersionSkinInfo = info;
}

void KLiteSkin::setSkinChangeSlot(std::function<void()> slot)
{
    d->skinChangeSlot = std::move(slot);
}

bool KLiteSkin::switchSkin(const QString &name, bool force)
{
    TAVORIN_PERF_SCOPE("KLiteSkin::switchSkin");
    // Before the first switch the shown name is still empty; without `switched`, a request for an
    // empty name would pass for a repeat.
    if (d->switched && !force && name == d->skinInfo.name)
        return false;
    logInfo(skin::kLogTag, QStringLiteral("KLiteSkin::switchSkin:%1 %2").arg(name, QString::number(int(force))));

    const KLiteSkinInfo found = tryFindSkin(name);
    // Set up before the skin is judged, so that a refusal drops the files read ahead as well.
    const auto dropUnusedFiles = qScopeGuard([this] { d->themeLoader->dropReadAhead(); });
    if (!d->accepts(name, found))
        return false;

    d->apply(found);
    // The exchange yields the old value: false on the first switch, which therefore stays
    // unannounced, and true on later ones.
    if (std::exchange(d->switched, true))
        d->announce();
    // Those who search the logs rely on the spelling.
    logInfo(skin::kLogTag, QStringLiteral("KLiteSkin::switchSkin %1 Sucess").arg(found.name));
    return true;
}

IKThememLoader *KLiteSkin::getTheme() const
{
    return d->themeLoader;
}

IKResourceLoader *KLiteSkin::getResourceLoader() const
{
    return d->resourceLoader;
}

KLiteSkinInfo KLiteSkin::getSkinInfo() const
{
    return d->skinInfo;
}

void KLiteSkin::resetXml()
{
    TAVORIN_PERF_SCOPE("KLiteSkin::resetXml");
    // With the name gone, an unforced switch to the same skin is no longer taken for a repeat and
    // loads it again. `switched` stays true, so that switch is announced.
    d->skinInfo.name.clear();
    d->skinInfo.path.clear();
    d->iconSearchPathParser->reset();
    d->themeLoader->resetTheme();
    d->resourceLoader->resetIconLoader();
    d->fontLoader->reset();
}

QIcon KLiteSkin::generatedThemeIcon(const QObject *, const QIcon &icon)
{
    return icon;
}

QString KLiteSkin::getSkinPathInPlugins(const QString &name)
{
    const QString folder = zrt::dirs::officeData(false) + "/skinitemsv2";
    // Even a mere question for a path creates the parent folder, though not the folder of the
    // skin.
    QDir().mkpath(folder);
    return skin::namedFolder(folder, name);
}

const KLitOfficeInfo &KLiteSkin::officeInfo() const
{
    return d->officeInfo;
}

const KLiteSkinInfo &KLiteSkin::defaultBaseSkinInfo() const
{
    return d->defaultBaseSkinInfo;
}

bool KLiteSkin::isEduVersion() const
{
    return d->isEduVersion;
}

void KLiteSkin::addSearchPath(const QString &folder)
{
    // The order of the list is the order of precedence, so a folder that is added again keeps its
    // first place.
    if (!d->searchPaths.contains(folder))
        d->searchPaths += folder;
}

void KLiteSkin::removeSearchPath(const QString &folder)
{
    d->searchPaths.removeAll(folder);
}

KLiteSkinInfo KLiteSkin::tryFindSkin(const QString &name)
{
    if (const auto cached = d->skinCache.constFind(name); cached != d->skinCache.cend())
        return *cached;

    KLiteSkinInfo info = tryFindSkinImpl(name);
    if (info.name == name)
        d->skinCache.insert(name, info);
    return info;
}

bool KLiteSkin::tryBuildSkin(const QString &name, const QString &folder, KLiteSkinInfo &info)
{
    // All is gathered in a local copy, which replaces `info` only after the last step. An empty
    // folder is how the path lookups say that they know no such skin.
    KLiteSkinInfo built = skin::describeFolder(name, folder, d->officeInfo);
    if (folder.isEmpty() || !QFileInfo::exists(built.themeFile)) {
        // Most folders that are tried do not exist, since a skin is looked for in several places. One that does but
        // has no theme for this host is a skin for other applications.
        if (QFileInfo(folder).isDir())
            logAndPrintWarning(skin::kLogTag, "KLiteSkin::tryBuildSkin: " + skin::noThemeForHost(built, d->officeInfo));
        return false;
    }

    requestHdpiResInfo(name, built.hdpiResPath, built.hdpiRccFile);
    fillSkinInfoFromSkinIni(built);
    info = built;
    return true;
}

void KLiteSkin::fillSkinInfoFromSkinIni(KLiteSkinInfo &info)
{
    skin::readSkinIni(info, d->officeInfo, d->oldVersionSkinInfo);
}

void KLiteSkin::saveUserCfg(const QString &path)
{
    d->themeLoader->saveUserCfg(path);
}

void KLiteSkin::removeUserCfg(const QString &path)
{
    // The edits must go first: saving with none left is what removes the file, while saving before
    // would write them out again.
    d->themeLoader->clearUserClasses();
    d->themeLoader->saveUserCfg(path);
    KDrawHelperCache::instance()->onSkinChanged();
}

void KLiteSkin::restoreUserCfg(const QString &path)
{
    // Most users have no such file, which is not worth the parser's warning.
    if (QFileInfo::exists(path))
        d->themeLoader->restoreUserCfg(path);
    // Told even when there was no file to merge, so callers need not find out whether anything was
    // restored.
    KDrawHelperCache::instance()->onSkinChanged();
}

KLiteSkinInfo KLiteSkin::tryFindSkinImpl(const QString &name)
{
    const KLiteSkinInfo &standard = d->defaultBaseSkinInfo;
    if (name == standard.name)
        return standard;

    // A name that differs from the default skin's only in case gets no education fallback.
    const bool hasEduFallback = d->isEduVersion && name.compare(standard.name, Qt::CaseInsensitive) != 0;
    KLiteSkinInfo info;
    // The first place that succeeds fills `info` and ends the search. A fallback that is found
    // keeps its own name, so the caller can tell it from the skin asked for, and the history is
    // then not consulted.
    const bool found = tryFindPluginSkin(name, info) || d->findInSearchPaths(name, info)
        || (hasEduFallback && d->findInSearchPaths(standard.eduFallbackSkin, info)) || tryFindHistroySkin(name, info);
    return found ? info : standard;
}

bool KLiteSkin::tryFindPluginSkin(const QString &name, KLiteSkinInfo &info)
{
    return tryBuildSkin(name, getSkinPathInPlugins(name), info);
}

void KLiteSkin::buildRccResource(const KLiteSkinInfo &info)
{
    d->resourceLoader->addResource(info.rccFile, info.path);

    // `wanted` is the name that the next entry of the chain must have. For a skin based on "b",
    // which is based on "c", it is "b", then "c". If the entry after "b" has another name, it
    // merely stands in for "c", and the loop ends before its files are registered.
    QString wanted = info.baseSkin;
    for (const KLiteSkinInfo &base : d->baseChain(info)) {
        if (base.name != std::exchange(wanted, base.baseSkin))
            break;
        d->resourceLoader->addResource(base.rccFile, base.path);
        if (!base.hdpiRccFile.isEmpty())
            d->resourceLoader->addResource(base.hdpiRccFile, base.hdpiResPath.isEmpty() ? base.path : base.hdpiResPath);
    }
}

QStringList KLiteSkin::getIconCachePaths(const KLiteSkinInfo &info)
{
    return skin::existingPaths({info.hdpiResPath, info.path});
}

QStringList KLiteSkin::getThemeSearchPaths(const KLiteSkinInfo &info)
{
    QStringList folders{info.hdpiResPath, info.path};
    if (!info.path.isEmpty())
        folders += info.path + "/default/" + d->officeInfo.uiName;
    if (!info.baseSkin.isEmpty()) {
        if (const KLiteSkinInfo base = tryFindSkin(info.baseSkin); base.name == info.baseSkin)
            folders += base.path;
    }
    return skin::existingPaths(folders);
}

void KLiteSkin::requestHdpiResInfo(const QString &, QString &, QString &) const { }

bool KLiteSkin::isPngPriority(const QString &) const
{
    return false;
}

void KLiteSkin::setupThemeXml(const KLiteSkinInfo &info)
{
    const auto load = [this](const KLiteSkinInfo &member, bool ownSkin) {
        // The images of a theme file are sought in the folders of the skin that the file belongs
        // to, not in those of the skin being shown.
        const QStringList imageFolders = getThemeSearchPaths(member);
        for (const QString &file : skin::themeFiles(member))
            d->themeLoader->setupXml(file, imageFolders, ownSkin);
    };

    const QVector<KLiteSkinInfo> bases = d->baseChain(info);
    // The chain starts with the nearest base, so it is walked backwards: for "a" on "b" on "c" the
    // files are read in the order c, b, a.
    for (auto base = bases.crbegin(); base != bases.crend(); ++base)
        load(*base, false);
    load(info, true);
}

QString KLiteSkin::getSkinPath(const QString &)
{
    // The empty path makes tryBuildSkin() answer false, so the history step finds nothing unless a
    // subclass supplies a folder.
    return {};
}

bool KLiteSkin::tryFindHistroySkin(const QString &name, KLiteSkinInfo &info)
{
    return tryBuildSkin(name, getSkinPath(name), info);
}

void KLiteSkin::onResourcesReplaced() { }

#include "moc_KLiteSkin.cpp"
