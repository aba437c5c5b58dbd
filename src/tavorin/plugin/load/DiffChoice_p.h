#pragma once

#include <tavorin/plugin/KPluginVersion_p.h>
#include <tavorin/pluginpkg/PoolSearch_p.h>

#include <QObject>
#include <QVariantMap>

namespace tavorin {

class PoolSteps;
struct PluginData;

/// Chooses the package to download: a difference from the newest installed version that is intact and has one, or
/// else the full package. Candidates come from the list and then, once for each plug-in, from the difference service.
class DiffChoice : public QObject
{
    Q_OBJECT

public:
    DiffChoice(PluginData &plugin, PoolSteps &steps);

    void start();
    /// Chooses again after the chosen difference package has failed.
    void tryNextDiffCandidate();

Q_SIGNALS:
    /// The choice is in the plug-in's `currentUrl` and `diffVersion`.
    void chosen();

private:
    void addCandidates(const QStringList &versions, const QString &urlTemplate);
    [[nodiscard]] QStringList candidateVersions() const;
    void tryDiffDownload();
    void onDiffCheckResult(const KPluginVersion &oldVersion, KPluginStorageChecker::Result result);
    void onFindAvailableVersionsFinished(QStringList versions);
    [[nodiscard]] bool askService(const QStringList &versions);
    void onDiffQueryResult(const QStringList &askedVersions, bool success, const QVariantMap &result);
    void giveUp(const QStringList &missedVersions);
    void prepareFullDownload();

    PluginData &m_plugin;
    PoolSteps &m_steps;
};

} // namespace tavorin
