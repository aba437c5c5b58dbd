#pragma once

#include <tavorin/plugin/KPlugin.h>
#include <tavorin/plugin/KPluginVersion_p.h>

#include <memory>

class KPluginStorage;

namespace tavorin {

/// What a plug-in has learnt about difference packages, over all of its loads.
struct DiffHistory
{
    /// The old versions that are still to be tried, each with the address of its package.
    QMap<KPluginVersion, QString> candidates;
    /// For each old version that was tried, a DiffOutcome and its details.
    QMap<QString, QStringList> attempts;
    QStringList serverDiffVersions;
    bool finderStarted = false;
};

/// What a plug-in shares with the steps of its loads. Only the GUI thread touches it: work on the pool gets copies.
struct PluginData
{
    PluginData(KPlugin *plugin, Attribute record, QThreadPool *pool, bool mayFallBack);

    [[nodiscard]] bool hasOption(KPlugin::LoadOption option) const { return (options & option) != 0; }
    [[nodiscard]] bool isOnline() const;
    [[nodiscard]] bool mayDownload() const { return !terminating && !hasOption(KPlugin::NoDownload); }
    /// Sets the package of the next download. `oldVersion` is empty for the full one.
    void choosePackage(const QString &oldVersion, const QString &url);

    KPlugin *const q;
    const Attribute attribute;
    QThreadPool *const threadPool;
    const bool allowFallback;

    bool terminating = false;
    std::shared_ptr<KPluginStorage> storage; ///< Null until the first look at the disk.
    bool hasOldPlugin = false;
    DiffHistory diffs;
    QMap<QString, QByteArray> onlineData;

    // Of the last load.
    unsigned int options = 0;
    bool touchByManual = false;
    QString diffVersion;
    QString currentUrl;
    QString currentUrlSize;
    QByteArray data; ///< The package of an online plug-in.
};

} // namespace tavorin
