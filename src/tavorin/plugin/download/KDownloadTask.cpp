#include "KDownloadTask.h"

#include <tavorin/plugin/download/TransferThread_p.h>
#include <tavorin/runtime/log/Log_p.h>

#include <QCoreApplication>

using namespace tavorin;

class KDownloadTaskPrivate
{
public:
    void finish(KDownloadTask *q, const QString &tag, const netfetch::Outcome &outcome);

    TASKID id = kInvalidTaskId;
    /// Held from attach() until the transfer starts.
    std::optional<KDownloadParams> params;
    netfetch::Timeouts timeouts;
    std::optional<netfetch::TransferThread> thread;
    QByteArray data;
};

void KDownloadTaskPrivate::finish(KDownloadTask *q, const QString &tag, const netfetch::Outcome &outcome)
{
    thread.reset();
    data = outcome.data;
    if (!outcome.error) {
        Q_EMIT q->onSuccess(id, outcome.savedPath);
        return;
    }
    const KDownloadErrorInfo &error = *outcome.error;
    logWarning(netfetch::logTag(),
               QStringLiteral("task %1 (%2) failed with code %3: %4: %5")
                   .arg(QString::number(id), tag, QString::number(error.code), error.detail, error.message));
    Q_EMIT q->onError(id, error);
}

KDownloadTask::KDownloadTask(QObject *parent)
    : QObject(parent)
    , d(std::make_unique<KDownloadTaskPrivate>())
{
    qRegisterMetaType<TASKID>("TASKID");
    qRegisterMetaType<KDownloadErrorInfo>();
    if (const auto *application = QCoreApplication::instance())
        connect(application, &QCoreApplication::aboutToQuit, this, &KDownloadTask::cancel);
}

KDownloadTask::~KDownloadTask() = default;

void KDownloadTask::attach(TASKID id, KDownloadMgr *manager)
{
    detach();
    d->id = id;
    d->params = (manager ? manager : KDownloadMgr::defaultInstance())->takeTask(id);
}

void KDownloadTask::detach()
{
    cancel();
    d->id = kInvalidTaskId;
    d->params.reset();
    d->data.clear();
}

void KDownloadTask::setOption(DownloadOption option, const void *value)
{
    const std::chrono::seconds seconds(value ? *static_cast<const int *>(value) : 0);
    if (seconds <= std::chrono::seconds::zero())
        return;
    switch (option) {
    case ConnectTimeout:
        d->timeouts.connect = seconds;
        break;
    case StallTimeout:
        d->timeouts.stall = seconds;
        break;
    }
}

bool KDownloadTask::run()
{
    const std::optional<KDownloadParams> params = std::exchange(d->params, std::nullopt);
    if (!params)
        return false;

    const netfetch::TransferThread::Handlers handlers{
        .onProgress = [this](qint64 total, qint64 done) { Q_EMIT onProgress(d->id, total, done); },
        .onEnd = [this, tag = params->tag()](const netfetch::Outcome &outcome) { d->finish(this, tag, outcome); },
    };
    std::unique_ptr<netfetch::Transfer> transfer(netfetch::transferFactory()(*params, d->timeouts));
    d->thread.emplace(std::move(transfer), this, handlers);
    return true;
}

void KDownloadTask::cancel()
{
    d->thread.reset();
}

QByteArray KDownloadTask::getData() const
{
    return d->data;
}

#include "moc_KDownloadTask.cpp"
