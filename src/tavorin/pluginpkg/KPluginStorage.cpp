#include "KPluginStorage_p.h"

#include <tavorin/plugin/PluginLog_p.h>
#include <tavorin/plugin/PluginNames_p.h>
#include <tavorin/pluginpkg/AttributeFile_p.h>
#include <tavorin/pluginpkg/StorageFreshness_p.h>

#include <QDir>
#include <QFileInfo>

using namespace tavorin;

namespace {

/// Packages spell these suffixes in any case, and QDir matches its patterns so unless told otherwise.
QStringList removableEntries(const QDir &folder)
{
    return folder.entryList({"*.xml", "*.ini", "*.7z", "*.rbx", "*.rb", "*.dll", "*.so", "*.exe"});
}

QString findFallbackFolder(const Attribute &configured)
{
    for (const QString &version : pluginVersionList(configured.fallback_version)) {
        const QString folder = pluginVersionFolder(configured.name, version);
        Attribute stored;
        if (examineVersionFolder(folder, stored) == FolderState::Intact && stored.abandon.isEmpty())
            return folder;
    }
    return {};
}

} // namespace

KPluginStorage::KPluginStorage(Attribute configured)
    : m_configured(std::move(configured))
{
}

KPluginPoolStorage::KPluginPoolStorage(const Attribute &configured, bool setup, bool online)
    : KPluginStorage(configured)
    , m_folder(setup ? shippedPluginFolder(configured.name) : pluginVersionFolder(configured.name, configured.version))
    , m_setup(setup)
    , m_online(online)
{
}

void KPluginPoolStorage::ensureChecked()
{
    if (std::exchange(m_checked, true))
        return;
    if (m_online) {
        m_valid = true;
        return;
    }
    QDir().mkpath(m_folder);
    const FolderState state = examineVersionFolder(m_folder, m_stored);
    m_valid = m_setup || state == FolderState::Intact;
    m_modified = state == FolderState::Modified;
}

bool KPluginPoolStorage::isValid()
{
    return !isInvalid();
}

bool KPluginPoolStorage::isAbandoned()
{
    ensureChecked();
    return !m_stored.abandon.isEmpty();
}

bool KPluginPoolStorage::isInvalid()
{
    ensureChecked();
    return !m_valid;
}

void KPluginPoolStorage::abandon()
{
    ensureChecked();
    m_configured.abandon = m_stored.abandon = QStringLiteral("yes");
    if (!m_online && !writePluginAttrFile(m_folder, m_configured, {}))
        pluginlog::warning("KPluginPoolStorage::abandon could not write the attribute file of %1", m_folder);
}

bool KPluginPoolStorage::removeFiles()
{
    ensureChecked();
    if (m_online)
        return true;
    QDir folder(m_folder);
    for (const QString &entry : removableEntries(folder))
        folder.remove(entry);
    return removableEntries(QDir(m_folder)).isEmpty();
}

void KPluginPoolStorage::resetCheck()
{
    m_checked = false;
}

QString KPluginPoolStorage::lastUrl()
{
    ensureChecked();
    return m_stored.last_url;
}

KPluginSubstituteStorage::KPluginSubstituteStorage(const Attribute &configured, bool setup, bool online,
                                                   QString substitute)
    : KPluginPoolStorage(configured, setup, online)
    , m_substitute(std::move(substitute))
{
}

bool KPluginSubstituteStorage::isValid()
{
    return QFileInfo(m_substitute).isDir();
}

KPluginSetupStorage::KPluginSetupStorage(const Attribute &configured, bool setup, bool online)
    : KPluginSubstituteStorage(configured, setup, online, shippedPluginFolder(configured.name))
{
}

KFallBackPoolStorage::KFallBackPoolStorage(const Attribute &configured, bool setup, bool online)
    : KPluginSubstituteStorage(configured, setup, online, findFallbackFolder(configured))
{
}
