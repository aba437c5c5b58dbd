#pragma once

#include <tavorin/Export.h>
#include <tavorin/plugin/download/KDownloadErrorInfo.h>

#include <QObject>

/// Uploads files into buckets of the maker's cloud storage, over plain HTTP, with a token of its authorisation
/// service. The two are the product settings "Server/FeedbackServer" and "Server/BrisaStorageDomain".
///
/// Each upload gets an id and reports taskStart() at once, then progress, and last exactly one of taskSuccess() and
/// taskFailed(), never before the event loop runs again. For the GUI thread.
class TAVORIN_AUTOTEST_EXPORT KxBrisaUploader : public QObject
{
    Q_OBJECT

public:
    explicit KxBrisaUploader(QObject *parent);

    /// Starts to upload the file into the bucket, and answers the upload's id. An object of the storage is named
    /// after the id and the file's suffix.
    QString upload(const QString &filePath, const QString &bucketName);

Q_SIGNALS:
    void taskStart(const QString &taskId);
    /// `url` is the object's address in the storage.
    void taskSuccess(const QString &taskId, const QString &url);
    void taskFailed(const QString &taskId, KDownloadErrorInfo error);
    /// Between 0 and 1, rising by at least a thousandth from one report to the next.
    void taskProgress(const QString &taskId, double ratio);

public Q_SLOTS:
    /// Does nothing: the uploads end with their owner.
    void term();

private Q_SLOTS:
    void onTaskSuccess(const QString &taskId, const QString &url);
    void onTaskFailed(const QString &taskId, KDownloadErrorInfo error);
    void onTaskProgress(const QString &taskId, double ratio);
};
