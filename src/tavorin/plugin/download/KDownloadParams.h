#pragma once

#include <tavorin/Export.h>

#include <QByteArray>
#include <QString>
#include <QVector>

#include <utility>

/// Describes one transfer for KDownloadMgr::createTask(). The setters can be chained.
class TAVORIN_EXPORT KDownloadParams
{
public:
    /// What the transfer does.
    enum Operation {
        Download = 2, ///< GET into the file of the save path; into memory when that is empty.
        Post = 3, ///< POST of the upload data. The answer is kept in memory.
        Upload = 4, ///< PUT of the upload file if there is one, else as Post.
        DownloadToMemory = 5, ///< GET into memory.
    };
    /// For setPriority(), which has no effect.
    enum Priority { NormalPriority = 2 };
    /// For setDiskIOPriority(), which has no effect.
    static constexpr int kBackgroundDiskIO = -1;

    /// A request header's name and value.
    using Header = std::pair<QString, QString>;

    /// An http or https address. Redirects are followed, but an https address never leads to plain http.
    KDownloadParams &setUrl(const QString &url);
    /// Missing folders are made. The bytes gather in "<path>.part", and the file appears or is replaced in one step
    /// when it is complete, dated by the server's Last-Modified. Transfers to the same path take turns.
    KDownloadParams &setSavePath(const QString &path);
    /// Download unless set.
    KDownloadParams &setOperation(Operation operation);
    /// Names the caller in the log.
    KDownloadParams &setTag(const QString &tag);
    /// Adds a request header. They are sent in the order of the calls.
    KDownloadParams &setHeader(const QString &name, const QString &value);
    /// The body of a Post or of an Upload without a file.
    KDownloadParams &setUploadData(const QByteArray &data);
    /// The file that an Upload sends.
    KDownloadParams &setUploadFilePath(const QString &path);
    /// On unless set: a broken connection or a busy server (408, 429, 502 to 504) gets two more tries, and a download
    /// goes on where it stopped. A POST is not repeated once the server may have acted on it.
    KDownloadParams &setEnableRetry(bool enable);
    /// Off unless set: an unfinished file outlives its task and process, and a later task with this mode, address and
    /// save path fetches only the rest, provided that the server's file is unchanged.
    KDownloadParams &setEnableForceResumeMode(bool enable);

    /// Has no effect: the scheme of the address decides, and certificates are always verified.
    KDownloadParams &setEnableSSL(bool) { return *this; }
    /// These two have no effect: no transfer is queued behind another, and the network sets the pace of the disk.
    ///@{
    KDownloadParams &setPriority(Priority) { return *this; }
    KDownloadParams &setDiskIOPriority(int) { return *this; }
    ///@}

    /// What the setters above have set.
    ///@{
    [[nodiscard]] const QString &url() const { return m_url; }
    [[nodiscard]] const QString &savePath() const { return m_savePath; }
    [[nodiscard]] Operation operation() const { return m_operation; }
    [[nodiscard]] const QString &tag() const { return m_tag; }
    [[nodiscard]] const QVector<Header> &headers() const { return m_headers; }
    [[nodiscard]] const QByteArray &uploadData() const { return m_uploadData; }
    [[nodiscard]] const QString &uploadFilePath() const { return m_uploadFilePath; }
    [[nodiscard]] bool isRetryEnabled() const { return m_retry; }
    [[nodiscard]] bool isForceResumeModeEnabled() const { return m_forceResume; }
    ///@}

private:
    QString m_url;
    QString m_savePath;
    Operation m_operation = Download;
    QString m_tag;
    QVector<Header> m_headers;
    QByteArray m_uploadData;
    QString m_uploadFilePath;
    bool m_retry = true;
    bool m_forceResume = false;
};
