#include "DiffChoice_p.h"

#include <tavorin/plugin/AddonsPaths.h>
#include <tavorin/plugin/PluginLog_p.h>
#include <tavorin/plugin/PluginNames_p.h>
#include <tavorin/plugin/load/DiffStatistics_p.h>
#include <tavorin/plugin/load/PluginData_p.h>
#include <tavorin/plugin/load/PoolSteps_p.h>
#include <tavorin/plugin/requests/KPluginDiffQueryManager_p.h>
#include <tavorin/runtime/config/Product.h>

namespace tavorin {
namespace {

/// Where the packages lie that the difference service offers; empty when the deployment has no such server.
QString serviceUrlTemplate()
{
    const QString server = zrt::product::serverUrl("PluginDownloadServer");
    if (server.isEmpty())
        return {};
    return server + "/per-plugin/dl" + zrt::addonsPath(zrt::AddonsPool)
        + "/$plugin_name$_$plugin_diffversion$_$plugin_version$.7z";
}

} // namespace

DiffChoice::DiffChoice(PluginData &plugin, PoolSteps &steps)
    : m_plugin(plugin)
    , m_steps(steps)
{
}

void DiffChoice::start()
{
    // An online plug-in has no old version to patch: its patches would be taken for its files.
    if (m_plugin.isOnline()) {
        prepareFullDownload();
        return;
    }
    addCandidates(pluginVersionList(m_plugin.attribute.diff_list), m_plugin.attribute.url_diff);
    if (m_plugin.diffs.candidates.isEmpty()) {
        prepareFullDownload();
        return;
    }
    pluginlog::info("KPluginPrivate::tryDownload diff download versions: %1", candidateVersions().join(u';'));
    tryDiffDownload();
}

void DiffChoice::tryNextDiffCandidate()
{
    m_plugin.diffs.candidates.remove(KPluginVersion(m_plugin.diffVersion));
    tryDiffDownload();
}

void DiffChoice::addCandidates(const QStringList &versions, const QString &urlTemplate)
{
    const Attribute &record = m_plugin.attribute;
    for (const QString &text : versions) {
        const KPluginVersion version(text);
        if (!version.text().isEmpty() && text != record.version)
            m_plugin.diffs.candidates.insert(version,
                                             expandUrlTemplate(urlTemplate, record.name, record.version, text));
    }
}

QStringList DiffChoice::candidateVersions() const
{
    QStringList texts;
    for (const KPluginVersion &version : m_plugin.diffs.candidates.keys())
        texts.append(version.text());
    return texts;
}

void DiffChoice::tryDiffDownload()
{
    const QString name = m_plugin.attribute.name;
    DiffHistory &diffs = m_plugin.diffs;
    if (!diffs.candidates.isEmpty()) {
        const KPluginVersion newest = diffs.candidates.lastKey();
        pluginlog::info("KPluginPrivate::tryDiffDownload: %1 trying diff version: %2", name, newest.text());
        m_steps.run(
            [name, old = newest.text()] {
                return KPluginStorageChecker::run(name, old, pluginVersionFolder(name, old));
            },
            [this, newest](KPluginStorageChecker::Result result) { onDiffCheckResult(newest, result); });
        return;
    }

    pluginlog::warning("KPluginPrivate::tryDiffDownload: no configured diff ver available: %1", name);
    if (std::exchange(diffs.finderStarted, true)) {
        prepareFullDownload();
        return;
    }
    m_steps.run(
        [name, version = m_plugin.attribute.version] { return KPluginStorageFinder::availableVersions(name, version); },
        [this](const QStringList &versions) { onFindAvailableVersionsFinished(versions); });
}

void DiffChoice::onDiffCheckResult(const KPluginVersion &oldVersion, KPluginStorageChecker::Result result)
{
    using enum KPluginStorageChecker::Result;
    DiffHistory &diffs = m_plugin.diffs;
    if (result == Passed) {
        pluginlog::info("KPluginPrivate::onDiffCheckResult: diff check pass version: %1, diffver: %2",
                        m_plugin.attribute.name, oldVersion.text());
        m_plugin.choosePackage(oldVersion.text(), diffs.candidates.value(oldVersion));
        Q_EMIT chosen();
        return;
    }
    // That a version is not installed is no failure.
    if (result == TimeInvalid || result == Modified)
        diffs.attempts.insert(oldVersion.text(), diffAttempt(DiffOutcome::CheckFailed, {QString::number(int(result))}));
    diffs.candidates.remove(oldVersion);
    tryDiffDownload();
}

void DiffChoice::onFindAvailableVersionsFinished(QStringList versions)
{
    const Attribute &record = m_plugin.attribute;
    for (const QString &tried : pluginVersionList(record.diff_list))
        versions.removeAll(tried);
    pluginlog::info("KPluginPrivate::onFindAvailableVersionsFinished %1 not configed: %2", record.name,
                    versions.join(u';'));
    if (!versions.isEmpty() && askService(versions))
        return;

    pluginlog::warning(
        "KPluginPrivate::onFindAvailableVersionsFinished: diff query not possible, try full download %1, %2",
        record.name, record.version);
    giveUp(versions);
}

bool DiffChoice::askService(const QStringList &versions)
{
    const Attribute &record = m_plugin.attribute;
    KPluginDiffQueryManager *const manager = KPluginDiffQueryManager::instance();
    if (!manager) {
        pluginlog::info("KPluginPrivate::onFindAvailableVersionsFinished: DiffQuery abort: switch: %1, instance: 0",
                        isDiffQuerySwitchOn());
        return false;
    }
    KPluginDiffQueryer *const queryer = manager->newQuery(record.name, record.version);
    if (!queryer) {
        pluginlog::warning(
            "KPluginPrivate::onFindAvailableVersionsFinished: DiffQuery switchOn but new query failed %1,%2",
            record.name, record.version);
        return false;
    }
    queryer->setManual(m_plugin.touchByManual);
    queryer->setMissed(versions);
    connect(queryer, &KPluginDiffQueryer::queryResult, this, [this, versions](bool success, const QVariantMap &result) {
        onDiffQueryResult(versions, success, result);
    });
    manager->start(queryer);
    return true;
}

void DiffChoice::onDiffQueryResult(const QStringList &askedVersions, bool success, const QVariantMap &result)
{
    if (!success) {
        m_plugin.diffs.serverDiffVersions = askedVersions;
        giveUp(askedVersions);
    } else if (result.contains("diffpath")) {
        pluginlog::warning("KPluginPrivate::onDiffQueryResult diffpath not supported %1 %2", m_plugin.attribute.name,
                           m_plugin.attribute.version);
        giveUp(askedVersions);
    } else {
        if (const QString urlTemplate = serviceUrlTemplate(); !urlTemplate.isEmpty())
            addCandidates(result.value("diffver").toStringList(), urlTemplate);
        m_plugin.diffs.serverDiffVersions += candidateVersions();
        tryDiffDownload();
    }
}

void DiffChoice::giveUp(const QStringList &missedVersions)
{
    writeDiffUpdateStats(m_plugin, false, missedVersions);
    prepareFullDownload();
}

void DiffChoice::prepareFullDownload()
{
    m_plugin.choosePackage({}, m_plugin.attribute.url);
    Q_EMIT chosen();
}

} // namespace tavorin

#include "moc_DiffChoice_p.cpp"
