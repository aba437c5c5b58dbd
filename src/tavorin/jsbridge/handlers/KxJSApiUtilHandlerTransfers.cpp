// The transfers of KxJSApiUtilHandler: downloads through the download library, uploads into the cloud storage.

#include "KxJSApiUtilHandler.h"

#include "UtilTransfers_p.h"

#include <tavorin/comm/net/KxBrisaUploader_p.h>
#include <tavorin/jsbridge/CallEnvelope_p.h>
#include <tavorin/jsbridge/PageInput_p.h>
#include <tavorin/plugin/download/KDownloadTask.h>

#include <QFileInfo>
#include <QUrl>

using namespace tavorin::jsbridge;

namespace {

constexpr char kDownloadTag[] = "qpxcefbrowser_download";
constexpr char kCacheControl[] = "max-age=900";
// The download servers of the suite's pages expect a browser.
constexpr char kUserAgent[] = "Mozilla/5.0 (Windows NT 6.1; WOW64; rv:48.0) Gecko/20100101 Firefox/48.0";

// Pages parse these texts as they stand, the single quotes of the first among them.
const QString kDownloadStart = QStringLiteral("{'id': '%1' }");
const QString kIdOnly = QStringLiteral(R"({"id": "%1" })");
const QString kProgress = QStringLiteral(R"({"id": "%1", "progress": %2 })");
const QString kError = QStringLiteral(R"({"id": "%1" , "errorMsg": "%2", "errorCode" : %3 })");
const QString kUploadEnd = QStringLiteral(R"({"id": "%1", "url": "%2" })");

QString errorPayload(const QString &id, const KDownloadErrorInfo &error)
{
    return kError.arg(jsonStringContent(id), jsonStringContent(error.message), QString::number(error.code));
}

/// Other schemes would read local files, and a line break would end the request line.
bool isDownloadable(const QString &url)
{
    return !hasLineBreak(url) && isWebUrl(QUrl(url));
}

} // namespace

QString KxJSApiUtilHandler::downloadUrl(const QString &url, const QString &savePath)
{
    if (url.isEmpty() || !isDownloadable(url))
        return {};
    KDownloadParams params;
    params.setUrl(url)
        .setSavePath(savePath)
        .setOperation(KDownloadParams::Download)
        .setPriority(KDownloadParams::NormalPriority)
        .setTag(QLatin1String(kDownloadTag))
        .setEnableSSL(true)
        .setHeader(QStringLiteral("Cache-Control"), QLatin1String(kCacheControl))
        .setHeader(QStringLiteral("User-Agent"), QLatin1String(kUserAgent));
    const TASKID id = KDownloadMgr::defaultInstance()->createTask(params);
    if (id == kInvalidTaskId)
        return {};

    auto *task = new KDownloadTask(this);
    connect(task, &KDownloadTask::onSuccess, this, &KxJSApiUtilHandler::onDownloadUrlSuccess);
    connect(task, &KDownloadTask::onError, this, &KxJSApiUtilHandler::onDownloadUrlFailed);
    connect(task, &KDownloadTask::onProgress, this, &KxJSApiUtilHandler::onDownloadProgress);
    task->attach(id);
    if (!task->run()) {
        delete task;
        return {};
    }
    const QString key = QString::number(id);
    m_downloadTasks.insert(key, task);
    return key;
}

void KxJSApiUtilHandler::download(KxWebViewJSContext &context)
{
    const QVariantMap args = parseContextArgs(context);
    QString url = args.value(QStringLiteral("url")).toString();
    if (args.value(QStringLiteral("needencodeurl"), false).toBool())
        url = percentEncodedDownloadUrl(url);

    const QString id = downloadUrl(url, args.value(QStringLiteral("path")).toString());
    // An empty address is no error: pages call so to learn nothing.
    if (id.isEmpty() && !url.isEmpty())
        setCallError(context, networkErrorCodeName(NetworkError));
    // The listeners get the start before the call's answer.
    raisePageEvent(QStringLiteral("event.download.start"), kDownloadStart.arg(id));
    context.result["id"] = id.toStdString();
}

void KxJSApiUtilHandler::uploadToBrisa(KxWebViewJSContext &context)
{
    const QVariantMap args = parseContextArgs(context);
    const QString path = args.value(QStringLiteral("path")).toString();
    if (!QFileInfo::exists(path))
        return setCallError(context, QStringLiteral("file does not exists"));
    const QString id = getBrisaUploader()->upload(path, args.value(QStringLiteral("bucketName")).toString());
    context.result["taskID"] = id.toStdString();
}

void KxJSApiUtilHandler::onDownloadUrlSuccess(TASKID id, const QString &)
{
    raisePageEvent(QStringLiteral("event.download.end"), kIdOnly.arg(QString::number(id)));
}

void KxJSApiUtilHandler::onDownloadUrlFailed(TASKID id, KDownloadErrorInfo error)
{
    raisePageEvent(QStringLiteral("event.download.error"), errorPayload(QString::number(id), error));
}

void KxJSApiUtilHandler::onDownloadProgress(TASKID id, qint64 total, qint64 received)
{
    raisePageEvent(QStringLiteral("event.download.progress"),
                   kProgress.arg(QString::number(id), progressText(double(received), double(total))));
}

void KxJSApiUtilHandler::onUploadTaskStart(const QString &id)
{
    raisePageEvent(QStringLiteral("event.upload.start"), kIdOnly.arg(jsonStringContent(id)));
}

void KxJSApiUtilHandler::onUploadTaskSuccess(const QString &id, const QString &url)
{
    raisePageEvent(QStringLiteral("event.upload.end"), kUploadEnd.arg(jsonStringContent(id), jsonStringContent(url)));
}

void KxJSApiUtilHandler::onUploadTaskFailed(const QString &id, KDownloadErrorInfo error)
{
    raisePageEvent(QStringLiteral("event.upload.error"), errorPayload(id, error));
}

void KxJSApiUtilHandler::onUploadTaskProgress(const QString &id, double ratio)
{
    raisePageEvent(QStringLiteral("event.upload.progress"), kProgress.arg(jsonStringContent(id), progressText(ratio)));
}
