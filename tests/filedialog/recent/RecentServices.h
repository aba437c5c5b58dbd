#pragma once

// The services that a host gives the recent page: its recent documents and a cloud service that downloads them.

#include <support/TestApplication.h>

#include <tavorin/comm/services/DravoTypes.h>
#include <tavorin/comm/services/KCloudSvrProxy.h>
#include <tavorin/comm/services/KRecentFileProxy.h>

#include <QDateTime>
#include <QStringList>
#include <QTimer>
#include <QVector>

#include <vector>

namespace tavorin::test {

/// The host's recent documents, which the test sets; loaded from the start unless the test says otherwise.
class TestRecentProxy : public KRecentFileProxy
{
public:
    bool isRecordLoaded(RecordType) override { return loaded; }
    void loadRecentRecords(RecordType type) override { loadRequests.append(type); }
    void updateRecentRoamingFiles(bool, const QString &, bool) override { ++roamingRefreshes; }
    RecordInfoList recentRecords(RecordType types, int count, bool) override
    {
        RecordInfoList answer;
        for (const RecordInfo &record : records) {
            if ((qint32(record.recordType) & qint32(types)) && answer.size() < count)
                answer.append(record);
        }
        return answer;
    }

    /// As the service ends a loading that was asked for.
    void finishLoading()
    {
        loaded = true;
        Q_EMIT sigRecentFileListChanged();
    }

    RecordInfoList records;
    bool loaded = true;
    QList<RecordType> loadRequests;
    int roamingRefreshes = 0;
};

/// A host's cloud service: it starts every download that it is asked for under the task "task-" and the file id,
/// and the test tells how each goes, as the host's service does with its own signal.
class TestCloudService : public KCloudSvrProxy
{
    Q_OBJECT

public:
    QString asyncCall(const QString &method, const QStringList &args, QObject *, const QString &) override
    {
        calls.append(QStringList{method} + args);
        return QStringLiteral("call");
    }

    QString asynCallEx(const QString &method, const QGenericArgument &argument, QObject *receiver,
                       const QString &slot) override
    {
        if (method != u"downloadFileFromCloud" || qstrcmp(argument.name(), "DownloadCloudFileArg") != 0)
            return {};
        const auto download = *static_cast<const qpx::dravo::DownloadCloudFileArg *>(argument.data());
        downloads.push_back(download);
        const DownloadCloudFileResult result{.fileId = download.fileid, .taskId = "task-" + download.fileid};
        // As the service answers: later, on the receiver's thread.
        QTimer::singleShot(0, receiver, [receiver, slot, result] {
            QMetaObject::invokeMethod(receiver, slot.toUtf8().constData(), Qt::DirectConnection, Q_ARG(bool, true),
                                      Q_ARG(QString, QStringLiteral("call")), Q_ARG(DownloadCloudFileResult, result));
        });
        return QStringLiteral("call");
    }

    bool isLogined() override { return loggedIn; }

    /// News of the download of one file.
    void tell(const QString &fileId, qpx::dravo::FileTransferState event, int progress = 0,
              const QString &localFolder = {})
    {
        qpx::dravo::CloudItem item;
        item.fileId = fileId.toStdString();
        item.event = event;
        item.progress = progress;
        item.localFolder = localFolder.toStdString();
        Q_EMIT notifyRecentFileStateChanged({item});
    }

    std::vector<qpx::dravo::DownloadCloudFileArg> downloads;
    QList<QStringList> calls;
    bool loggedIn = false;

Q_SIGNALS:
    void notifyRecentFileStateChanged(const QVector<qpx::dravo::CloudItem> &items);
};

/// A host with both services.
class RecentApplication : public TestApplication
{
public:
    using TestApplication::TestApplication;

    KRecentFileProxy *recentFileProxy() override { return &recent; }
    KCloudSvrProxy *cloudService() override { return &cloud; }

    TestRecentProxy recent;
    TestCloudService cloud;
};

/// A local file of the kind, changed at `time`.
inline RecordInfo localRecord(const QString &path, const QString &kind, const QDateTime &time, qint64 size = 0)
{
    RecordInfo record;
    record.recordType = RecordType::LocalFile;
    record.appKind = kind;
    record.name = path.mid(path.lastIndexOf(u'/') + 1);
    record.folder = path.left(path.lastIndexOf(u'/'));
    record.localPath = path;
    record.size = size;
    record.modifyTime = time;
    record.available = true;
    return record;
}

/// A cloud document of the kind in the synchronisation state `syncStatus`, with a copy here at `localPath` or none.
inline RecordInfo cloudRecord(const QString &name, const QString &fileId, const QString &kind, const QDateTime &time,
                              qint32 syncStatus, const QString &localPath = {})
{
    RecordInfo record;
    record.recordType = RecordType::CloudDocument;
    record.appKind = kind;
    record.name = name;
    record.fileId = fileId;
    record.groupId = QStringLiteral("group-") + fileId;
    record.roamingId = QStringLiteral("roaming-") + fileId;
    record.cloudPath = QStringLiteral(u"团队文档\\Team\\") + name;
    record.localPath = localPath;
    record.modifyTime = time;
    record.syncStatus = syncStatus;
    record.available = true;
    return record;
}

} // namespace tavorin::test
