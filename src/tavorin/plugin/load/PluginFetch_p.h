#pragma once

#include <tavorin/plugin/download/KDownloadTask.h>
#include <tavorin/plugin/load/DiffChoice_p.h>

namespace tavorin {

struct FlowAnswer;
struct UpdateOutcome;

/// Gets a plug-in's package and has it installed:
///
///     pre-downloaded package ---------------------------------------> update -> finished()
///     choice of the package -> flow query, if asked for -> download -> update -> finished()
///
/// A difference package that fails leads back to the choice. Each of the three ways in ends in one finished().
class PluginFetch : public QObject
{
    Q_OBJECT

public:
    PluginFetch(PluginData &plugin, PoolSteps &steps);

    /// Takes a pre-downloaded package where that is allowed and there is one, and else downloads.
    void fetch();
    void download();
    /// Asks the flow server whether the installed version, which came from `lastUrl`, is still current, and installs
    /// it again if not.
    void refresh(const QString &lastUrl);

Q_SIGNALS:
    void progress(qint64 totalBytes, qint64 receivedBytes);
    void finished(bool ok);

private:
    void startDownload();
    void onCheckCurrStorageFinished(bool isCurrent, const FlowAnswer &answer, const QString &lastUrl);
    void doDownload(const QString &url);
    void onDownloadSuccess();
    void onDownloadError(const KDownloadErrorInfo &error);
    void startUpdate(bool alreadyVerified);
    void onUpdateFinished(const UpdateOutcome &outcome);
    void dropDiffPackage(const QStringList &attempt);
    /// `message` is logged, with the plug-in's name for "%1".
    void finishedDownload(bool ok, const char *message);

    PluginData &m_plugin;
    PoolSteps &m_steps;
    DiffChoice m_choice;
    KDownloadTask m_task;
    QString m_downloadUrl;
    qint64 m_receivedBytes = 0;
};

} // namespace tavorin
