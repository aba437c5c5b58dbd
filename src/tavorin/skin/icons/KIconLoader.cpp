/*
 * Makes icons on KIconEngine objects, keeps them in two hashes and passes changes of search paths,
 * colours and skin on to them. The hash by cache key reaches all of them, clones included, while
 * the one by name makes a repeated load return the first icon. A switch runs reset(), setup(),
 * updateIconCachePaths() and finishSwitch(). In between, m_isSwitching makes cacheSource() return
 * null.
 */
#include "KIconLoader_p.h"

#include <algorithm>

using namespace tavorin;

KIconLoader::KIconLoader(QObject *parent)
    : QObject(parent)
{
}

void KIconLoader::reset()
{
    m_isSwitching = true;
    m_searchPaths.clear();
    for (const KIcon &entry : std::as_const(m_iconsByKey))
        entry.engine->reset();
}

void KIconLoader::setup(const IconSearchPaths &searchPaths, bool isPngPriority)
{
    const QString preferred = extensionOf(isPngPriority ? IconTypePng : IconTypeSvg);
    m_searchPaths = m_extraSearchPaths + searchPaths;
    // The partition is stable, so within each type the extra folders stay ahead of the skin's.
    // With PNG preferred, the folders a (SVG), b (PNG), c (SVG), d (PNG) become b, d, a, c.
    std::ranges::stable_partition(m_searchPaths, [&](const auto &path) { return path.second == preferred; });
    passOnSearchPaths();

    // A copy, since the getter may ask for further icons.
    for (const KIcon &entry : m_iconsByKey.values()) {
        entry.engine->setPngPriority(isPngPriority);
        if (!m_iconSkinGetter)
            continue;
        // Where the getter leaves these untouched, they stay invalid and adjustIconColor() sets
        // them like any other colours.
        QColor baseColor;
        QColor themeColor;
        m_iconSkinGetter->getIconSkinColor(entry.icon, baseColor, themeColor);
        adjustIconColor(entry.icon.cacheKey(), baseColor, themeColor);
    }
}

void KIconLoader::updateIconCachePaths(const QStringList &paths)
{
    m_cacheSource.emplace(paths);
}

void KIconLoader::finishSwitch()
{
    // Reads and clears the flag in one step, so a second call, or one without reset(), unloads
    // nothing.
    if (!std::exchange(m_isSwitching, false))
        return;
    for (const KIcon &entry : std::as_const(m_iconsByKey))
        entry.engine->unload();
}

KCacheSource *KIconLoader::cacheSource()
{
    // The new style makes widgets measure their icons while the old skin's resources are still registered. What they
    // load then must not get into the new skin's cache.
    return m_cacheSource && !m_isSwitching ? &*m_cacheSource : nullptr;
}

void KIconLoader::addIconSearchDir(IconType type, const QString &folder)
{
    const QString extension = extensionOf(type);
    if (extension.isEmpty())
        return;
    // The new folder leads the list even if its type is not the preferred one, until the next
    // setup() sorts by type again.
    m_searchPaths.prepend({folder, extension});
    m_extraSearchPaths.prepend({folder, extension});
    passOnSearchPaths();
}

void KIconLoader::removeIconSearchDir(IconType type, const QString &folder)
{
    m_searchPaths.removeOne({folder, extensionOf(type)});
    m_extraSearchPaths.removeOne({folder, extensionOf(type)});
    passOnSearchPaths();
}

QIcon KIconLoader::loadIcon(const QString &name, const QColor &baseColor, const QColor &themeColor)
{
    // The name alone decides: for a known name the colours passed in are ignored, and only
    // adjustIconColor() changes them.
    if (const auto known = m_iconsByName.constFind(name); known != m_iconsByName.cend())
        return known->icon;

    std::unique_ptr<KIconEngine> engine = makeEngine(name);
    engine->setBaseColor(baseColor);
    engine->setThemeColor(themeColor);
    return registerIcon(std::move(engine));
}

QIcon KIconLoader::loadIconEx(const QString &name, bool isAdjustColor)
{
    if (const auto known = m_iconsByName.constFind(name); known != m_iconsByName.cend())
        return known->icon;

    std::unique_ptr<KIconEngine> engine = makeEngine(name);
    engine->setAdjustColor(isAdjustColor);
    engine->ensureLoaded();
    // An engine without an image is destroyed here and not registered, so the next call for that
    // name searches again.
    return engine->hasImage() ? registerIcon(std::move(engine)) : QIcon();
}

QIcon KIconLoader::cloneIcon(const QIcon &icon)
{
    // An unknown key yields an entry with a null engine, so an icon from elsewhere comes back
    // unchanged.
    const KIconEngine *engine = m_iconsByKey.value(icon.cacheKey()).engine;
    return engine ? registerIcon(std::unique_ptr<KIconEngine>(engine->clone())) : icon;
}

QString KIconLoader::iconName(const QIcon &icon) const
{
    const KIconEngine *engine = namedEngine(icon);
    return engine ? engine->name() : QString();
}

IconType KIconLoader::iconType(const QIcon &icon) const
{
    const KIconEngine *engine = namedEngine(icon);
    return engine ? engine->type() : IconTypeUnknown;
}

void KIconLoader::adjustIconColor(qint64 cacheKey, const QColor &baseColor, const QColor &themeColor)
{
    KIconEngine *engine = m_iconsByKey.value(cacheKey).engine;
    if (!engine || (engine->baseColor() == baseColor && engine->themeColor() == themeColor))
        return;
    engine->unload();
    engine->setBaseColor(baseColor);
    engine->setThemeColor(themeColor);
}

std::unique_ptr<KIconEngine> KIconLoader::makeEngine(const QString &name) const
{
    auto engine = std::make_unique<KIconEngine>(name);
    engine->setCacheGetter(m_self);
    engine->setSearchPaths(m_searchPaths);
    return engine;
}

QIcon KIconLoader::registerIcon(std::unique_ptr<KIconEngine> engine)
{
    // Braces evaluate from left to right: the QIcon takes ownership through get() before release()
    // lets go of the engine.
    const KIcon entry{QIcon(engine.get()), engine.release()};
    m_iconsByKey.insert(entry.icon.cacheKey(), entry);
    if (!m_iconsByName.contains(entry.engine->name()))
        m_iconsByName.insert(entry.engine->name(), entry);
    return entry.icon;
}

const KIconEngine *KIconLoader::namedEngine(const QIcon &icon) const
{
    const qint64 key = m_iconSkinGetter ? m_iconSkinGetter->getIconOriginalCacheKey(icon) : icon.cacheKey();
    const KIconEngine *engine = m_iconsByKey.value(key).engine;
    // Only the first icon of a name passes. For a later one, such as a clone that shares the name,
    // iconName() is empty and iconType() is IconTypeUnknown.
    return engine && m_iconsByName.value(engine->name()).engine == engine ? engine : nullptr;
}

void KIconLoader::passOnSearchPaths()
{
    for (const KIcon &entry : std::as_const(m_iconsByKey))
        entry.engine->setSearchPaths(m_searchPaths);
}
