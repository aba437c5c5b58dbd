#pragma once

#include <tavorin/Export.h>
#include <tavorin/plugin/download/KDownloadErrorInfo.h>
#include <tavorin/plugin/download/KDownloadMgr.h>

#include <QObject>

#include <memory>

class KDownloadTaskPrivate;

/// Runs one transfer at a time in the background, and may be attached to one after another.
///
///     task->attach(KDownloadMgr::defaultInstance()->createTask(KDownloadParams().setUrl(url).setSavePath(path)));
///     if (!task->run())
///         ...
///
/// Once run() has answered true, exactly one of onSuccess() and onError() follows from the event loop of this
/// object's thread, unless the transfer is cancelled first. Deleting the object cancels, and so does quitting the
/// application. A slot may attach, run or delete the object.
class TAVORIN_EXPORT KDownloadTask : public QObject
{
    Q_OBJECT

public:
    /// The options of setOption().
    enum DownloadOption {
        ConnectTimeout = 4, ///< Seconds for each try to connect; 15 unless set.
        StallTimeout = 5, ///< Seconds for which a connection may carry nothing; 30 unless set.
    };

    /// A task with no transfer attached.
    explicit KDownloadTask(QObject *parent = nullptr);
    ~KDownloadTask() override;

    /// Detaches, and takes over the task `id` of `manager`; null is the default one. An id can be attached once.
    void attach(TASKID id, KDownloadMgr *manager = nullptr);
    /// Cancels, and forgets the task and its data.
    void detach();

    /// `value` points to a positive int. It holds for every later run() of this object.
    void setOption(DownloadOption option, const void *value);

    /// False when there is nothing to start: no valid id is attached, or it has been run already.
    bool run();
    /// Stops the transfer. No signal follows, and the file of the save path no longer changes.
    void cancel();

    /// The answer of a successful transfer that did not go into a file; otherwise empty.
    [[nodiscard]] QByteArray getData() const;

Q_SIGNALS:
    /// `path` is the save path of a transfer into a file, else empty.
    void onSuccess(TASKID id, const QString &path);
    /// The transfer has failed; a file of the save path is left as it was before.
    void onError(TASKID id, KDownloadErrorInfo error);
    /// Counts the bytes of the file for a PUT, else those of the answer. `total` is never 0, so a transfer of unknown
    /// length reports only its end.
    void onProgress(TASKID id, qint64 total, qint64 done);

private:
    const std::unique_ptr<KDownloadTaskPrivate> d;
};
