#include "KPluginDiffQueryManager_p.h"

#include <tavorin/plugin/PluginLog_p.h>
#include <tavorin/plugin/download/KDownloadTask.h>
#include <tavorin/plugin/requests/KPluginDiffQuerySerializer_p.h>
#include <tavorin/runtime/config/Product.h>
#include <tavorin/runtime/settings/KCommonSettings.h>

#include <QCoreApplication>
#include <QTimer>

#include <atomic>

// The number in each log message is part of its fixed text, by which logs are searched.

using namespace tavorin;

namespace {

using Batch = KPluginDiffQueryManager::Batch;

constexpr char kInstanceProperty[] = "__KPluginDiffQueryManager__Instance__";
constexpr int kDefaultQuietMs = 5000;
constexpr int kTimeoutSeconds = 10;

std::atomic_bool stopped = false;

bool isStopped(const char *caller)
{
    if (stopped)
        pluginlog::error("KPluginDiffQueryManager::%1: exit for m_exit", QLatin1String(caller));
    return stopped;
}

QVariant setting(const QString &name, const QVariant &fallback)
{
    return KCommonSettings().value("PluginMgr/kpdq/" + name, fallback);
}

QString serviceUrl()
{
    const QString server = zrt::product::serverUrl("PluginDiffServer");
    return setting("url", server.isEmpty() ? QString() : server + "/v1/getDiffUrl").toString();
}

QList<KPluginDiffQueryer *> livingOf(const Batch &batch)
{
    QList<KPluginDiffQueryer *> living(batch.begin(), batch.end());
    living.removeAll(nullptr);
    return living;
}

/// No entry means failure. The receiver of an earlier result may have had the queryer deleted.
void answer(const QPointer<KPluginDiffQueryer> &queryer, const QVariantMap &entry = {})
{
    if (!queryer)
        return;
    queryer->deleteLater();
    Q_EMIT queryer->queryResult(!entry.isEmpty(), entry);
}

void deliver(const Batch &batch, const QByteArray &reply)
{
    const auto entries = KPluginDiffQuerySerializer::parse(KPluginDiffQuerySerializer::unpack(reply), livingOf(batch));
    for (const auto &queryer : batch) {
        if (queryer && !entries.contains(queryer)) {
            pluginlog::warning("KPluginDiffQueryManager::onSuccess:361: no resp for query %1, %2", queryer->name(),
                               queryer->version());
        }
        answer(queryer, entries.value(queryer));
    }
}

void fail(const Batch &batch, TASKID id, const KDownloadErrorInfo &error)
{
    pluginlog::error("KPluginDiffQueryManager::onError:403: task err %1, %2, %3, %4, %5", id, error.code,
                     error.httpStatus, error.message, error.detail);
    for (const auto &queryer : batch)
        answer(queryer);
}

} // namespace

bool isDiffQuerySwitchOn()
{
    static const bool isOn = setting("sw", true).toBool();
    return isOn;
}

KPluginDiffQueryManager *KPluginDiffQueryManager::instance()
{
    QCoreApplication *application = QCoreApplication::instance();
    if (!application || stopped || !isDiffQuerySwitchOn())
        return nullptr;
    if (auto *existing = application->property(kInstanceProperty).value<QObject *>())
        return static_cast<KPluginDiffQueryManager *>(existing);

    const QString url = serviceUrl();
    if (url.isEmpty())
        return nullptr;
    auto *manager = new KPluginDiffQueryManager(url, application);
    application->setProperty(kInstanceProperty, QVariant::fromValue<QObject *>(manager));
    return manager;
}

KPluginDiffQueryManager::KPluginDiffQueryManager(const QString &serviceUrl, QObject *parent)
    : QObject(parent)
    , m_serviceUrl(serviceUrl)
    , m_timer(new QTimer(this))
{
    connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, this, &KPluginDiffQueryManager::stopAll);
    m_timer->setSingleShot(true);
    m_timer->setInterval(std::max(0, setting("packint", kDefaultQuietMs).toInt()));
    connect(m_timer, &QTimer::timeout, this, &KPluginDiffQueryManager::packAndSend);
    pluginlog::info("KPluginDiffQueryManager::KPluginDiffQueryManager:134: switch: true, interval: %1, url: %2",
                    m_timer->interval(), m_serviceUrl);
}

KPluginDiffQueryer *KPluginDiffQueryManager::newQuery(const QString &name, const QString &version)
{
    if (isStopped("newQuery:170"))
        return nullptr;
    auto *queryer = new KPluginDiffQueryer(name, version);
    pluginlog::info("KPluginDiffQueryManager::recordQuery:421: new query %1", queryer->description());
    queryer->moveToThread(thread());
    QMetaObject::invokeMethod(this, [this, queryer] { recordQuery(queryer); });
    return queryer;
}

void KPluginDiffQueryManager::start(KPluginDiffQueryer *queryer)
{
    if (!isStopped("start:186"))
        QMetaObject::invokeMethod(this, [this, queryer] { queueQuery(queryer); });
}

void KPluginDiffQueryManager::stopAll()
{
    stopped = true;
    m_timer->stop();
    qDeleteAll(findChildren<KDownloadTask *>());
    qDeleteAll(findChildren<KPluginDiffQueryer *>());
}

void KPluginDiffQueryManager::recordQuery(KPluginDiffQueryer *queryer)
{
    queryer->setParent(this);
    if (!isStopped("recordQuery:416"))
        m_timer->start();
}

void KPluginDiffQueryManager::queueQuery(KPluginDiffQueryer *queryer)
{
    if (isStopped("queueQuery:429"))
        return;
    pluginlog::info("KPluginDiffQueryManager::queueQuery:433: queue query %1", queryer->description());
    m_queued.append(queryer);
    // The quiet time may have passed between newQuery() and start().
    if (!m_timer->isActive())
        m_timer->start();
}

void KPluginDiffQueryManager::packAndSend()
{
    const Batch batch = std::exchange(m_queued, {});
    const QList<KPluginDiffQueryer *> queryers = livingOf(batch);
    if (queryers.isEmpty()) {
        pluginlog::warning("KPluginDiffQueryManager::packAndSend:262: no need to ack");
        return;
    }

    KDownloadParams params;
    params.setUrl(m_serviceUrl).setOperation(KDownloadParams::Post).setTag("plugin_manager_diff_query");
    params.setHeader("Content-type", "application/json").setUploadData(KPluginDiffQuerySerializer::pack(queryers));
    params.setEnableRetry(false);
    const TASKID id = KDownloadMgr::defaultInstance()->createTask(params);

    KDownloadTask *task = makeTask(batch);
    task->attach(id);
    if (task->run()) {
        pluginlog::info("KPluginDiffQueryManager::packAndSend:313: newtask run %1", id);
    } else {
        delete task;
        fail(batch, id, {.message = QStringLiteral("The transfer cannot start")});
    }
}

KDownloadTask *KPluginDiffQueryManager::makeTask(const Batch &batch)
{
    auto *task = new KDownloadTask(this);
    task->setOption(KDownloadTask::ConnectTimeout, &kTimeoutSeconds);
    task->setOption(KDownloadTask::StallTimeout, &kTimeoutSeconds);
    connect(task, &KDownloadTask::onSuccess, this, [task, batch] {
        task->deleteLater();
        deliver(batch, task->getData());
    });
    connect(task, &KDownloadTask::onError, this, [task, batch](TASKID id, const KDownloadErrorInfo &error) {
        task->deleteLater();
        fail(batch, id, error);
    });
    return task;
}

#include "moc_KPluginDiffQueryManager_p.cpp"
