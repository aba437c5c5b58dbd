#pragma once

#include <tavorin/comm/net/KxBrisaTask_p.h>

/// Puts a file into a bucket, where everyone may read and replace it.
class TAVORIN_AUTOTEST_EXPORT KxBrisaUploadTask : public KxBrisaTask
{
    Q_OBJECT

public:
    using KxBrisaTask::KxBrisaTask;

public Q_SLOTS:
    void doTask(const QString &token) override;
    int method() override;

protected Q_SLOTS:
    void onUploadSuccess(TASKID id, const QString &path);
    void onUploadError(TASKID id, KDownloadErrorInfo error);
    void onUploadProgress(TASKID id, long long total, long long done);

private:
    double m_lastProgress = 0.0;
};
