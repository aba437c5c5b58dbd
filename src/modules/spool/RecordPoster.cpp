/*
 * Stores records before it uploads them, so that they survive a failed upload. post() only wakes
 * the application's thread, where the timer leads to send(), and the upload's outcome to
 * finishBatch() or retryLater(). Both schedule the next round. While m_batch is set, an upload is
 * under way and no other is scheduled.
 */
#include "RecordPoster.h"

#include <tavorin/runtime/config/Product.h>
#include <tavorin/runtime/settings/InfoCollect.h>

#include <QCoreApplication>
#include <QJsonDocument>

namespace tavorin::spool {
namespace {

constexpr std::chrono::minutes kRetryDelay(5);
constexpr int kHttpBadRequest = 400;
constexpr int kHttpContentTooLarge = 413;

bool hasConsent()
{
    return zrt::infocollect::isEnabled(zrt::infocollect::GlobalConsent);
}

} // namespace

RecordPoster::RecordPoster(const QString &folder, const QString &serverName, std::chrono::milliseconds delay)
    : m_spool(folder)
    , m_serverName(serverName)
    , m_url(zrt::product::serverUrl(serverName))
    , m_delay(delay)
{
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &RecordPoster::send);
    connect(&m_upload, &KDownloadTask::onSuccess, this, &RecordPoster::finishBatch);
    connect(&m_upload, &KDownloadTask::onError, this, &RecordPoster::onSendFailed);
    if (const QCoreApplication *application = QCoreApplication::instance())
        moveToThread(application->thread());
    wake();
}

RecordPoster::Result RecordPoster::post(const QJsonObject &record)
{
    if (!hasConsent())
        return Result::NoConsent;
    const bool isStored = m_spool.append(record);
    // Also after a failed append: a full spool has room again only once its records have moved on.
    wake();
    return isStored ? Result::Spooled : Result::CannotStore;
}

void RecordPoster::wake()
{
    if (!m_url.isEmpty())
        QMetaObject::invokeMethod(
            this, [this] { scheduleSending(m_delay); }, Qt::QueuedConnection);
}

// With a delay of 10 s, a record at 0 s starts the timer and one at 4 s leaves it alone, so both
// go at 10 s.
void RecordPoster::scheduleSending(std::chrono::milliseconds delay)
{
    if (!m_batch && !m_timer.isActive() && !m_spool.isEmpty())
        m_timer.start(delay);
}

void RecordPoster::send()
{
    // Consent may have been withdrawn during the delay; the records then stay in the spool.
    if (!hasConsent())
        return;
    m_batch = m_spool.takeBatch();
    if (m_batch) {
        m_upload.attach(KDownloadMgr::defaultInstance()->createTask(
            KDownloadParams()
                .setUrl(m_url)
                .setOperation(KDownloadParams::Post)
                .setTag(m_serverName)
                .setHeader("Content-Type", "application/json")
                .setUploadData(QJsonDocument(m_batch->records).toJson(QJsonDocument::Compact))));
    }
    if (!m_batch || !m_upload.run())
        retryLater();
}

void RecordPoster::onSendFailed(TASKID, const KDownloadErrorInfo &error)
{
    // A batch that the server refuses for its content would block all later ones for ever.
    if (error.httpStatus == kHttpBadRequest || error.httpStatus == kHttpContentTooLarge)
        finishBatch();
    else
        retryLater();
}

void RecordPoster::finishBatch()
{
    // Empties m_batch first, or scheduleSending() would do nothing. The batch takes its lock
    // along, which is held until the file is removed.
    m_spool.remove(*std::exchange(m_batch, std::nullopt));
    scheduleSending(m_delay);
}

void RecordPoster::retryLater()
{
    // Gives up the lock but leaves the file, so the same records are the next batch.
    m_batch.reset();
    scheduleSending(kRetryDelay);
}

} // namespace tavorin::spool
