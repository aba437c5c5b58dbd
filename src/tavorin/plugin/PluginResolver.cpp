#include "PluginResolver.h"

#include <tavorin/plugin/AddonsPaths.h>
#include <tavorin/plugin/KPluginFilter_p.h>
#include <tavorin/plugin/PluginList_p.h>
#include <tavorin/plugin/PluginNames_p.h>
#include <tavorin/pluginpkg/StorageFreshness_p.h>

#include <QSet>
#include <QStringList>

#include <array>
#include <mutex>

using namespace tavorin;

namespace {

using Entries = std::vector<Attribute>;

/// Unlike the manager, this takes a list of any suite and index version: what is installed can be used.
std::optional<Entries> entriesOf(std::optional<QByteArray> cipherText, const KPluginFilter &filter)
{
    std::optional<PluginList> list = cipherText ? PluginList::parse(std::move(*cipherText), filter) : std::nullopt;
    if (!list || !list->applicable)
        return std::nullopt;
    return std::move(list->entries);
}

bool isPresent(const QString &name, const QString &version)
{
    Attribute stored;
    return examineVersionFolder(pluginVersionFolder(name, version), stored) == FolderState::Intact
        && stored.name == name && stored.version == version && stored.abandon.isEmpty();
}

/// What the last valid entry for the plug-in says in another application's list; empty without one.
QString versionListedFor(const QString &application, const QString &name)
{
    const KPluginFilter filter;
    const Entries entries =
        entriesOf(PluginList::readVerified(zrt::versionPluginPlgPath(application)), filter).value_or(Entries());
    QString version;
    for (const Attribute &entry : entries) {
        if (entry.name == name && filter.accept(entry, /*skipHostCheck=*/true))
            version = entry.version;
    }
    return version;
}

/// Not a KPluginVersion: this order also holds for texts with fewer parts, or with larger numbers.
using VersionNumbers = std::array<int, 4>;

VersionNumbers numbersOf(const QString &version)
{
    VersionNumbers numbers = {};
    for (int part = 0; int &number : numbers) {
        number = version.section('.', part, part).toInt();
        ++part;
    }
    return numbers;
}

QString installedShippedFolder(const QString &name)
{
    return zrt::installAddonsRootPath(zrt::AddonsShipped, /*create=*/false) + '/' + name;
}

/// The running application's list, as this process first found it.
class KPluginHelper
{
public:
    static KPluginHelper &instance()
    {
        // Never destroyed: other threads may still ask while the process exits.
        static auto &helper = *new KPluginHelper;
        return helper;
    }

    QString plgFilePath()
    {
        const std::scoped_lock lock(m_mutex);
        if (m_listPath.isEmpty() && readList())
            m_tried = false; // updatePluginPlg() will now refuse, so the next look-up has to read the list.
        return m_listPath;
    }

    bool update()
    {
        const std::scoped_lock lock(m_mutex);
        return m_listPath.isEmpty() && loadConfig();
    }

    /// The versions that may serve, the best first.
    QStringList configuredVersions(const QString &name)
    {
        const std::scoped_lock lock(m_mutex);
        if (!std::exchange(m_tried, true))
            loadConfig();
        return versionsOf(name);
    }

    /// Once true it stays so, also when the entry expires.
    bool isConfigured(const QString &name)
    {
        const std::scoped_lock lock(m_mutex);
        if (!m_configured.contains(name) && !versionsOf(name).isEmpty())
            m_configured.insert(name);
        return m_configured.contains(name);
    }

private:
    std::optional<QByteArray> readList()
    {
        const QString path = PluginList::path();
        std::optional<QByteArray> cipherText = PluginList::readVerified(path);
        if (cipherText)
            m_listPath = path;
        return cipherText;
    }

    bool loadConfig()
    {
        std::optional<Entries> entries = entriesOf(readList(), m_filter);
        if (!entries)
            return false;
        m_entries = std::move(*entries);
        m_tried = true;
        return true;
    }

    QStringList versionsOf(const QString &name) const
    {
        QStringList versions;
        for (const Attribute &entry : m_entries) {
            if (entry.name == name && m_filter.accept(entry, /*skipHostCheck=*/false))
                versions << entry.version << pluginVersionList(entry.fallback_version);
        }
        return versions;
    }

    std::mutex m_mutex;
    const KPluginFilter m_filter;
    QString m_listPath;
    bool m_tried = false;
    Entries m_entries;
    QSet<QString> m_configured;
};

} // namespace

namespace zrt {

bool hasPlugin(const QString &name, QString &path)
{
    const QStringList versions = KPluginHelper::instance().configuredVersions(name);
    for (const QString &version : versions) {
        if (isPresent(name, version)) {
            path = pluginVersionFolder(name, version);
            return true;
        }
    }
    return false;
}

QString getPluginPath(const QString &name)
{
    QString path;
    return hasPlugin(name, path) ? path : shippedPluginFolder(name);
}

QString getPluginPath2(const QString &name)
{
    QString path;
    return hasPlugin(name, path) ? path : installedShippedFolder(name);
}

QString getPluginPath3(const QString &name)
{
    QString newest;
    for (const QString &application : QStringList{"dravo", "qpx", "pzx", "vcs"}) {
        const QString version = versionListedFor(application, name);
        if (!version.isEmpty() && (newest.isEmpty() || numbersOf(newest) < numbersOf(version))
            && isPresent(name, version)) {
            newest = version;
        }
    }
    return newest.isEmpty() ? installedShippedFolder(name) : pluginVersionFolder(name, newest);
}

bool isPluginConfiged(const QString &name)
{
    return KPluginHelper::instance().isConfigured(name);
}

bool updatePluginPlg()
{
    return KPluginHelper::instance().update();
}

QString pluginPlgFilePath()
{
    return KPluginHelper::instance().plgFilePath();
}

} // namespace zrt
