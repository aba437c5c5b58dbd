#include "PluginLoad_p.h"

#include <tavorin/plugin/PluginLog_p.h>
#include <tavorin/plugin/load/PluginData_p.h>
#include <tavorin/plugin/load/PluginTraits_p.h>
#include <tavorin/plugin/load/StorageChoice_p.h>
#include <tavorin/pluginpkg/KPluginStorage_p.h>

namespace tavorin {

PluginLoad::PluginLoad(PluginData &plugin)
    : m_plugin(plugin)
    , m_steps(plugin.threadPool, {&m_loadLock, &m_downloadLock})
    , m_fetch(plugin, m_steps)
{
    connect(&m_loadLock, &KPluginLoadLock::locked, this, &PluginLoad::lookAtDisk);
    connect(&m_downloadLock, &KPluginLoadLock::locked, this, &PluginLoad::lookAtDisk);
    connect(&m_fetch, &PluginFetch::progress, this, [this](qint64 totalBytes, qint64 receivedBytes) {
        if (!m_answered)
            Q_EMIT progress(totalBytes, receivedBytes);
    });
    connect(&m_fetch, &PluginFetch::finished, this, [this](bool ok) {
        const QString &name = m_plugin.attribute.name;
        pluginlog::warning("KPluginPrivate::finishedDownload %1 unlock download lock", name);
        if (!m_answered)
            pluginlog::warning("KPluginPrivate::finishedDownload %1 load %2", name,
                               QLatin1String(ok ? "success" : "failed"));
        finish(ok);
    });
}

void PluginLoad::start()
{
    if (m_loadLock.lock(lockName(u".lock")))
        lookAtDisk();
}

void PluginLoad::lookAtDisk()
{
    const auto look = [record = m_plugin.attribute, online = m_plugin.isOnline(), firstLook = !m_plugin.storage,
                       allowFallback = m_plugin.allowFallback] {
        return doPreLoad(record, online, firstLook, allowFallback);
    };
    if (m_plugin.hasOption(KPlugin::LocalOnly))
        doLoad(look());
    else
        m_steps.run(look, [this](const StorageChoice &choice) { doLoad(choice); });
}

void PluginLoad::adopt(const StorageChoice &choice)
{
    std::shared_ptr<KPluginStorage> &storage = m_plugin.storage;
    if (choice.substitute) {
        storage = choice.substitute;
        m_plugin.hasOldPlugin = true;
        return;
    }
    // The process may run code from a substitute, so it keeps that one. An abandonment may be known only in memory.
    const bool keepsSubstitute =
        storage && storage->workPath() != storage->poolPath() && storage->isValid() && !m_plugin.isOnline();
    if (!storage || !(keepsSubstitute || storage->isAbandoned()))
        storage = choice.configured;
}

void PluginLoad::doLoad(const StorageChoice &choice)
{
    adopt(choice);
    const Attribute &record = m_plugin.attribute;
    const bool mayFetch = !m_plugin.hasOption(KPlugin::LocalOnly) && !plugintraits::isOnlyLocal(record);

    if (choice.configured->isAbandoned() || m_plugin.storage->isAbandoned()) {
        Q_EMIT foundAbandoned();
        refuse("it is abandoned");
    } else if (!m_plugin.storage->isValid() && !mayFetch) {
        refuse("it has no local copy");
    } else if (m_plugin.isOnline()) {
        m_fetch.download();
    } else if (choice.configured->isInvalid()) {
        fetchMissingVersion();
    } else if (plugintraits::hasDynamicUrl(record) && m_plugin.mayDownload()) {
        // The process that has just installed it in the background may still be clearing the staging folder.
        if (lockDownload(/*tryOnce=*/false))
            m_fetch.refresh(choice.configured->lastUrl());
    } else {
        pluginlog::warning("KPluginPrivate::doLoad loadSuccess %1", record.name);
        finish(true);
    }
}

void PluginLoad::fetchMissingVersion()
{
    const bool hasSubstitute = m_plugin.storage->isValid();
    if (!m_downloadLock.isLocked()) {
        // Another process may be fetching in the background, or may just have finished: what the disk showed counts
        // only if it was seen under the lock. With a substitute there is no need to wait for that process.
        if (lockDownload(/*tryOnce=*/hasSubstitute))
            lookAtDisk();
        else if (hasSubstitute)
            finish(true);
        return;
    }
    if (!hasSubstitute) {
        m_fetch.fetch();
        return;
    }

    m_answered = true;
    m_loadLock.unlock();
    m_fetch.fetch(); // Now that the load counts as answered, no signal can come of this.
    pluginlog::warning("KPluginPrivate::doLoad loadSuccess %1", m_plugin.attribute.name);
    Q_EMIT answered(true);
}

void PluginLoad::refuse(const char *cause)
{
    pluginlog::warning("KPluginPrivate::doLoad loadFailed %1: %2", m_plugin.attribute.name, QLatin1String(cause));
    finish(false);
}

void PluginLoad::finish(bool loaded)
{
    m_downloadLock.unlock();
    m_loadLock.unlock();
    if (!std::exchange(m_answered, true))
        Q_EMIT answered(loaded);
}

bool PluginLoad::lockDownload(bool tryOnce)
{
    m_downloadLock.setTryOnce(tryOnce);
    return m_downloadLock.lock(lockName(u"_download.lock"));
}

QString PluginLoad::lockName(QStringView ending) const
{
    return QStringLiteral("%1_%2%3").arg(m_plugin.attribute.name, m_plugin.attribute.version, ending);
}

} // namespace tavorin

#include "moc_PluginLoad_p.cpp"
