#pragma once

#include <tavorin/Export.h>
#include <tavorin/plugin/download/KDownloadErrorInfo.h>
#include <tavorin/plugin/download/KDownloadMgr.h>

#include <QDateTime>
#include <QObject>

class KDownloadTask;

/// The request method numbers of the authorisation service: 0 "GET", 1 "PUT", 2 "DELETE", 3 "POST", 4 "HEAD", and
/// an empty text for any other.
[[nodiscard]] TAVORIN_AUTOTEST_EXPORT QString httpMethodName(int method);

/// The lower-case hexadecimal MD5 of a new UUID, with braces, and the local time to the millisecond.
[[nodiscard]] TAVORIN_AUTOTEST_EXPORT QString brisaTaskId();

/// The MIME type of the extension from the path's last "." on, "application/unknown" when it gives none, with
/// ";charset=UTF-8".
[[nodiscard]] TAVORIN_AUTOTEST_EXPORT QString brisaContentType(const QString &path);

/// An RFC 1123 date, such as "Sun, 06 Nov 1994 08:49:37 GMT", whatever the user's locale.
[[nodiscard]] TAVORIN_AUTOTEST_EXPORT QString brisaDateString(const QDateTime &time = QDateTime::currentDateTimeUtc());

/// Whether a bucket may become the first label of the storage's host name: 1 to 63 ASCII letters, digits and
/// hyphens, with no hyphen at either end. Anything else would let a page choose the host, or its path.
[[nodiscard]] TAVORIN_AUTOTEST_EXPORT bool isBrisaBucketName(const QString &bucket);

/// One transfer of a file to the cloud storage: a request for a signature token, and then what the token allows.
///
/// Each task ends with exactly one of taskSuccess() and taskFailed(), never before the event loop runs again.
/// Deleting it cancels what it has started. For the GUI thread.
class TAVORIN_AUTOTEST_EXPORT KxBrisaTask : public QObject
{
    Q_OBJECT

public:
    KxBrisaTask(QObject *parent, const QString &taskId, const QString &filePath, const QString &bucketName);

    /// Asks the authorisation service at `tokenBaseUrl`, which ends in "?", to sign this transfer. When the service
    /// or the storage is not configured, the file is not a readable file or the bucket is not a host name label,
    /// nothing is sent and the task fails.
    void requestToken(const QString &tokenBaseUrl, int method, const QString &filePath, const QString &bucketName);

Q_SIGNALS:
    void taskSuccess(const QString &taskId, const QString &url);
    void taskFailed(const QString &taskId, KDownloadErrorInfo error);
    void taskProgress(const QString &taskId, double ratio);

public Q_SLOTS:
    /// Sends the transfer with the token of the authorisation service.
    virtual void doTask(const QString &token) = 0;
    /// The number of the request method, for httpMethodName().
    virtual int method() = 0;

protected Q_SLOTS:
    void onGetTokenSuccess(TASKID id, const QString &path);
    void onGetTokenError(TASKID id, KDownloadErrorInfo error);

protected:
    static constexpr char kAccessControl[] = "x-brs-acl";
    /// The storage keeps every upload for anyone to read and replace; the service's pages rely on it.
    static constexpr char kPublicReadWrite[] = "public-read-write";

    /// "<bucket>.<storage domain>".
    [[nodiscard]] QString host() const;
    /// Emits taskFailed() with a reason of this task's own, from the event loop.
    void failLater(const QString &reason);
    /// Creates and runs a transfer in `m_downloadTask`; fails the task when it cannot start.
    void runDownload(const KDownloadParams &params);

    KDownloadTask *m_downloadTask = nullptr;
    const QString m_taskId;
    QString m_filePath;
    QString m_bucketName;
    /// "http://<bucket>.<storage domain>/<task id>.<suffix>", the suffix percent-encoded.
    QString m_uploadUrl;
    QString m_date;
    QString m_resource;
    QString m_contentType;

private:
    [[nodiscard]] QString defect(const QString &tokenBaseUrl) const;
};
