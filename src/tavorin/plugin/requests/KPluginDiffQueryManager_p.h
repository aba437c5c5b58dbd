#pragma once

#include <tavorin/Export.h>
#include <tavorin/plugin/requests/KPluginDiffQueryer_p.h>

#include <QList>
#include <QObject>
#include <QPointer>

class KDownloadTask;
class QTimer;

/// The registry's switch for the difference service, read once.
[[nodiscard]] TAVORIN_AUTOTEST_EXPORT bool isDiffQuerySwitchOn();

/// Gathers the plug-ins' questions to the difference service until none has come for a while, and sends them in one
/// request. It lives on the GUI thread; newQuery() and start() may be called from any.
class TAVORIN_AUTOTEST_EXPORT KPluginDiffQueryManager : public QObject
{
    Q_OBJECT

public:
    using Batch = QList<QPointer<KPluginDiffQueryer>>;

    /// Null without an application object, while the switch is off or no service is configured, and after stopAll().
    [[nodiscard]] static KPluginDiffQueryManager *instance();

    /// A question about the wanted version of a plug-in. The manager owns it. Null after stopAll().
    [[nodiscard]] KPluginDiffQueryer *newQuery(const QString &name, const QString &version);

    /// The queryer emits queryResult() once, from the event loop, and is then deleted.
    void start(KPluginDiffQueryer *queryer);

    /// Ends the service for the process, and deletes all queryers without a signal.
    void stopAll();

private:
    KPluginDiffQueryManager(const QString &serviceUrl, QObject *parent);

    void recordQuery(KPluginDiffQueryer *queryer);
    void queueQuery(KPluginDiffQueryer *queryer);
    void packAndSend();
    [[nodiscard]] KDownloadTask *makeTask(const Batch &batch);

    const QString m_serviceUrl;
    QTimer *const m_timer;
    Batch m_queued;
};
