#include "KxBrisaUploader_p.h"

#include "KxBrisaUploadTask_p.h"

#include <tavorin/runtime/config/Product.h>

namespace {

/// The address of the authorisation service's token requests, to which the query is appended.
QString tokenBaseUrl()
{
    const QString server = zrt::product::serverUrl(QStringLiteral("FeedbackServer"));
    return server.isEmpty() ? QString() : server + QLatin1String("/brsAuth/generate?");
}

} // namespace

KxBrisaUploader::KxBrisaUploader(QObject *parent)
    : QObject(parent)
{
}

QString KxBrisaUploader::upload(const QString &filePath, const QString &bucketName)
{
    const QString id = brisaTaskId();
    auto *const task = new KxBrisaUploadTask(this, id, filePath, bucketName);
    connect(task, &KxBrisaTask::taskSuccess, this, &KxBrisaUploader::onTaskSuccess);
    connect(task, &KxBrisaTask::taskFailed, this, &KxBrisaUploader::onTaskFailed);
    connect(task, &KxBrisaTask::taskProgress, this, &KxBrisaUploader::onTaskProgress);

    Q_EMIT taskStart(id);
    task->requestToken(tokenBaseUrl(), task->method(), filePath, bucketName);
    return id;
}

void KxBrisaUploader::term() { }

void KxBrisaUploader::onTaskSuccess(const QString &taskId, const QString &url)
{
    sender()->deleteLater();
    Q_EMIT taskSuccess(taskId, url);
}

void KxBrisaUploader::onTaskFailed(const QString &taskId, KDownloadErrorInfo error)
{
    sender()->deleteLater();
    Q_EMIT taskFailed(taskId, error);
}

void KxBrisaUploader::onTaskProgress(const QString &taskId, double ratio)
{
    Q_EMIT taskProgress(taskId, ratio);
}

#include "moc_KxBrisaUploader_p.cpp"
