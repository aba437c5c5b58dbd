#pragma once

#include <spool/RecordSpool.h>

#include <tavorin/plugin/download/KDownloadTask.h>

#include <QObject>
#include <QTimer>

#include <chrono>
#include <optional>

namespace tavorin::spool {

/// Spools records, and posts them to a server in batches, each a JSON array. It does neither while the user does not
/// consent to the collection of usage data.
///
/// Any thread may make it and call post(). It sends from the application's event loop and is deleted on that thread,
/// without waiting for the network: a later process sends what is left.
class RecordPoster : public QObject
{
public:
    enum class Result { Spooled, NoConsent, CannotStore };

    /// How long a record waits for others to travel with.
    static constexpr std::chrono::milliseconds kUsualDelay{10'000};

    /// `serverName` names a "Server/..." value of the product configuration. While that is empty, nothing is sent.
    RecordPoster(const QString &folder, const QString &serverName, std::chrono::milliseconds delay = kUsualDelay);

    Result post(const QJsonObject &record);

private:
    void wake();
    void scheduleSending(std::chrono::milliseconds delay);
    void send();
    void onSendFailed(TASKID, const KDownloadErrorInfo &error);
    void finishBatch();
    void retryLater();

    const RecordSpool m_spool;
    const QString m_serverName;
    const QString m_url;
    const std::chrono::milliseconds m_delay;
    std::optional<RecordSpool::Batch> m_batch;
    QTimer m_timer{this};
    KDownloadTask m_upload{this};
};

} // namespace tavorin::spool
