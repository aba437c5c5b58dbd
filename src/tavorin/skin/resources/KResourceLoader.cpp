/*
 * Keeps the compiled resource files of a skin registered, and passes icon requests on to an icon
 * loader. The table maps a pair of file name and folder to all registrations made for it, so that
 * the pair can be withdrawn as a whole. While resource building is on, additions and removals only
 * edit a pending list, and refreshResource() then puts that list in place of the table. The three
 * icon getters tell the hooks first and ask the icon loader afterwards.
 */
#include "KResourceLoader_p.h"

#include <tavorin/i18n/MuiFiles.h>
#include <tavorin/runtime/perf/PerfScope.h>
#include <tavorin/skin/icons/KIconLoader_p.h>

#include <algorithm>
#include <functional>

using namespace tavorin;

namespace {

bool hasFile(const QVector<RccRegistration> &registrations, const RccFile &file)
{
    return std::ranges::count(registrations, file.path, &RccRegistration::path) > 0;
}

void withdraw(const QVector<RccRegistration> &registrations)
{
    std::ranges::for_each(registrations, &RccRegistration::withdraw);
}

} // namespace

KResourceLoader::KResourceLoader(QObject *parent)
    : QObject(parent)
    , m_iconLoader(new KIconLoader(this))
{
    TAVORIN_PERF_SCOPE("KResourceLoader::KResourceLoader");
    zrt::i18n::initMuiResource();
}

void KResourceLoader::resetIconLoader()
{
    m_iconLoader->reset();
}

void KResourceLoader::setupIconLoader(const IconSearchPaths &searchPaths, bool isPngPriority)
{
    TAVORIN_PERF_SCOPE("KResourceLoader::setupIconLoader");
    m_iconLoader->setup(searchPaths, isPngPriority);
}

void KResourceLoader::updateIconCachePaths(const QStringList &paths)
{
    m_iconLoader->updateIconCachePaths(paths);
}

void KResourceLoader::refreshResource()
{
    TAVORIN_PERF_SCOPE("KResourceLoader::refreshStyleResource");
    // Both members are emptied before their old contents are worked through, so the new files go
    // into an empty table and the next build starts with an empty list.
    std::ranges::for_each(std::exchange(m_resources, {}), &withdraw);
    // Calls registerResource() and not addResource(), which would only put the entry back on the
    // list while building is still on.
    for (const Resource &resource : std::exchange(m_pendingResources, {}))
        registerResource(resource);
    // Comes last, when the new resources can already be found.
    m_iconLoader->finishSwitch();
}

bool KResourceLoader::addResource(const QString &rccName, const QString &folder)
{
    const Resource resource(rccName, folder);
    if (!m_isResourceBuilding)
        return registerResource(resource);
    // No file has been looked at yet, so the answer is true even for a missing one. That shows
    // only in refreshResource(), which drops the result.
    if (!m_pendingResources.contains(resource))
        m_pendingResources.append(resource);
    return true;
}

void KResourceLoader::removeResource(const QString &rccName, const QString &folder)
{
    // What is already registered stays so until refreshResource(). Outside a build, take() answers
    // an empty list for an unknown pair, and nothing is withdrawn.
    if (m_isResourceBuilding)
        m_pendingResources.removeOne({rccName, folder});
    else
        withdraw(m_resources.take({rccName, folder}));
}

bool KResourceLoader::isHasResource(const QString &rccName, const QString &folder)
{
    // Compares paths, not pairs: "b.rcc" in "/s/a" counts as present when "a/b.rcc" was added for
    // "/s", since both give "/s/a/b.rcc". Pending resources do not count.
    for (const RccFile &file : rccFilesOf(rccName, folder)) {
        if (std::ranges::any_of(std::as_const(m_resources), [&](const auto &each) { return hasFile(each, file); }))
            return true;
    }
    return false;
}

bool KResourceLoader::registerResource(const Resource &resource)
{
    // Makes an entry even when no file can be used. A repeated call tries only the files that are
    // not registered yet, and answers true if an earlier call had success.
    QVector<RccRegistration> &registrations = m_resources[resource];
    for (const RccFile &file : rccFilesOf(resource.first, resource.second)) {
        // Qt counts registrations, so a second one would outlast removeResource().
        if (hasFile(registrations, file))
            continue;
        if (const std::optional<RccRegistration> registration = RccRegistration::make(file))
            registrations.append(*registration);
    }
    return !registrations.isEmpty();
}

void KResourceLoader::addIconSearchDir(IconType type, const QString &folder)
{
    m_iconLoader->addIconSearchDir(type, folder);
}

void KResourceLoader::removeIconSearchDir(IconType type, const QString &folder)
{
    m_iconLoader->removeIconSearchDir(type, folder);
}

// Calls one operation on the hooks in the order of their installation and drops the answers. A
// hook that is removed during the round is still called if it is alive.
template<typename Operation, typename... Arguments>
void KResourceLoader::tellHooks(Operation operation, const Arguments &...arguments) const
{
    // A copy, since a hook may install or remove hooks.
    const auto hooks = m_hooks;
    for (const QWeakPointer<IKResourceLoaderHook> &entry : hooks) {
        // The strong reference keeps the hook alive during its call. Entries of destroyed hooks
        // are passed over but stay in the list.
        if (const QSharedPointer<IKResourceLoaderHook> hook = entry.toStrongRef())
            std::invoke(operation, *hook, arguments...);
    }
}

QIcon KResourceLoader::getIcon(const QString &name)
{
    tellHooks(&IKResourceLoaderHook::onGetIcon, name);
    return m_iconLoader->loadIcon(name, {}, {});
}

QIcon KResourceLoader::getIconEx(const QString &name, bool isAdjustColor)
{
    tellHooks(&IKResourceLoaderHook::onGetIconEx, name);
    return m_iconLoader->loadIconEx(name, isAdjustColor);
}

QIcon KResourceLoader::getIconBias(const QString &name, const QColor &baseColor, const QColor &themeColor)
{
    tellHooks(&IKResourceLoaderHook::onGetIconBias, name, baseColor, themeColor);
    return m_iconLoader->loadIcon(name, baseColor, themeColor);
}

QString KResourceLoader::getIconName(const QIcon &icon) const
{
    return m_iconLoader->iconName(icon);
}

IconType KResourceLoader::getIconType(const QIcon &icon) const
{
    return m_iconLoader->iconType(icon);
}

void KResourceLoader::setIconSkinGetter(IKSkinIconColorGetter *getter)
{
    m_iconLoader->setIconSkinGetter(getter);
}

void KResourceLoader::adjustIconColor(qint64 cacheKey, const QColor &baseColor, const QColor &themeColor)
{
    m_iconLoader->adjustIconColor(cacheKey, baseColor, themeColor);
}

QIcon KResourceLoader::cloneIcon(const QIcon &icon)
{
    return m_iconLoader->cloneIcon(icon);
}

void KResourceLoader::installHook(QSharedPointer<IKResourceLoaderHook> hook)
{
    // Only a weak reference is stored, so the caller has to hold the hook. A null hook makes an
    // entry that tellHooks() skips.
    m_hooks.append(hook.toWeakRef());
}

void KResourceLoader::removeHook(QSharedPointer<IKResourceLoaderHook> hook)
{
    // Takes out one entry, so a hook that was installed twice is still called once.
    m_hooks.removeOne(hook.toWeakRef());
}

#include "moc_KResourceLoader_p.cpp"
