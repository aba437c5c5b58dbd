#include "KxBrisaUploadTask_p.h"

#include <tavorin/plugin/download/KDownloadTask.h>

#include <QFileInfo>

#include <algorithm>

namespace {

/// Progress is reported in steps of at least this, so a transfer sends at most a thousand reports.
constexpr double kSmallestStep = 0.001;
constexpr int kPut = 1;

} // namespace

int KxBrisaUploadTask::method()
{
    return kPut;
}

void KxBrisaUploadTask::doTask(const QString &token)
{
    m_downloadTask->detach();
    disconnect(m_downloadTask, nullptr, this, nullptr);
    connect(m_downloadTask, &KDownloadTask::onSuccess, this, &KxBrisaUploadTask::onUploadSuccess);
    connect(m_downloadTask, &KDownloadTask::onError, this, &KxBrisaUploadTask::onUploadError);
    connect(m_downloadTask, &KDownloadTask::onProgress, this, &KxBrisaUploadTask::onUploadProgress);

    // The token comes from the network: the download library refuses it if it would break the header.
    runDownload(KDownloadParams()
                    .setUrl(m_uploadUrl)
                    .setSavePath({})
                    .setOperation(KDownloadParams::Upload)
                    .setPriority(KDownloadParams::NormalPriority)
                    .setTag({})
                    .setUploadFilePath(m_filePath)
                    .setHeader("Authorization", token)
                    .setHeader("Content-Length", QString::number(QFileInfo(m_filePath).size()))
                    .setHeader("Content-Type", m_contentType)
                    .setHeader("Date", m_date)
                    .setHeader("Host", host())
                    .setHeader("Resource", m_resource)
                    .setHeader(kAccessControl, kPublicReadWrite));
}

void KxBrisaUploadTask::onUploadSuccess(TASKID, const QString &)
{
    Q_EMIT taskSuccess(m_taskId, m_uploadUrl);
}

void KxBrisaUploadTask::onUploadError(TASKID, KDownloadErrorInfo error)
{
    Q_EMIT taskFailed(m_taskId, error);
}

void KxBrisaUploadTask::onUploadProgress(TASKID, long long total, long long done)
{
    if (total <= 0)
        return;
    const double ratio = double(std::clamp(done, 0LL, total)) / double(total);
    if (ratio - m_lastProgress < kSmallestStep)
        return;
    m_lastProgress = ratio;
    Q_EMIT taskProgress(m_taskId, ratio);
}

#include "moc_KxBrisaUploadTask_p.cpp"
