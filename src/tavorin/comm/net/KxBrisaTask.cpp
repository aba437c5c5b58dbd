#include "KxBrisaTask_p.h"

#include <tavorin/plugin/download/KDownloadTask.h>
#include <tavorin/runtime/config/Product.h>
#include <tavorin/runtime/json/JsonHelper.h>

#include <QCryptographicHash>
#include <QFileInfo>
#include <QJsonObject>
#include <QLocale>
#include <QMimeDatabase>
#include <QUrl>
#include <QUuid>

#include <algorithm>
#include <array>

namespace {

constexpr int kLongestLabel = 63;
/// Both numbers of a failure that is this task's own, not the download library's.
constexpr int kOwnFailure = -1;

/// The host of a bucket is its name, a dot and this, which may end in a port.
QString storageDomain()
{
    return zrt::product::serverUrl(QStringLiteral("BrisaStorageDomain"));
}

KDownloadErrorInfo ownError(const QString &reason)
{
    return {kOwnFailure, kOwnFailure, reason, {}};
}

} // namespace

QString httpMethodName(int method)
{
    static const std::array<QString, 5> kNames{"GET", "PUT", "DELETE", "POST", "HEAD"};
    return method >= 0 && method < int(kNames.size()) ? kNames[method] : QString();
}

QString brisaTaskId()
{
    const QByteArray seed = QUuid::createUuid().toString().toLatin1()
        + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddhhmmsszzz")).toLatin1();
    return QString::fromLatin1(QCryptographicHash::hash(seed, QCryptographicHash::Md5).toHex());
}

QString brisaContentType(const QString &path)
{
    // The type is that of one extension, what follows the last dot: "a.tar.gz" is gzip, and neither "Makefile" nor a
    // dot in a folder's name gives a type.
    const int dot = path.lastIndexOf('.');
    const QString extension = dot < 0 ? QString() : path.mid(dot);
    QString name = QStringLiteral("application/unknown");
    if (extension.size() > 1 && !extension.contains('/')) {
        // The database finds no type for a name that is nothing but its extension.
        const QMimeType type =
            QMimeDatabase().mimeTypeForFile(QLatin1Char('x') + extension, QMimeDatabase::MatchExtension);
        if (!type.isDefault())
            name = type.name();
    }
    return QStringLiteral("%1;charset=UTF-8").arg(name);
}

QString brisaDateString(const QDateTime &time)
{
    // The C locale, since the default one names days and months in the user's language, and the service signs them.
    return QLocale::c().toString(time.toUTC(), QStringLiteral("ddd, dd MMM yyyy HH:mm:ss")) + QLatin1String(" GMT");
}

bool isBrisaBucketName(const QString &bucket)
{
    const auto fits = [](QChar c) { return c.unicode() < 0x80 && (c.isLetterOrNumber() || c == '-'); };
    return !bucket.isEmpty() && bucket.size() <= kLongestLabel && std::all_of(bucket.begin(), bucket.end(), fits)
        && !bucket.startsWith('-') && !bucket.endsWith('-');
}

KxBrisaTask::KxBrisaTask(QObject *parent, const QString &taskId, const QString &filePath, const QString &bucketName)
    : QObject(parent)
    , m_taskId(taskId)
    , m_filePath(filePath)
    , m_bucketName(bucketName)
{
}

void KxBrisaTask::requestToken(const QString &tokenBaseUrl, int method, const QString &filePath,
                               const QString &bucketName)
{
    m_filePath = filePath;
    m_bucketName = bucketName;
    if (const QString reason = defect(tokenBaseUrl); !reason.isEmpty()) {
        failLater(reason);
        return;
    }

    // A suffix may hold anything but "/": encoded, it can neither leave the path nor break a header.
    const QString suffix = QString::fromLatin1(QUrl::toPercentEncoding(QFileInfo(filePath).suffix()));
    m_contentType = brisaContentType(filePath);
    m_resource = QStringLiteral("/%1/%2.%3").arg(bucketName, m_taskId, suffix);
    m_uploadUrl = QStringLiteral("http://%1/%2.%3").arg(host(), m_taskId, suffix);
    m_date = brisaDateString();

    // The service reads its Base64 unescaped, "+" included.
    const QString tokenUrl = tokenBaseUrl + "method=" + httpMethodName(method) + "&date=" + m_date
        + "&resource=" + QString::fromLatin1(m_resource.toUtf8().toBase64())
        + "&uri=" + QString::fromLatin1(m_uploadUrl.toUtf8().toBase64()) + "&type=" + m_contentType;

    if (!m_downloadTask) {
        m_downloadTask = new KDownloadTask(this);
        connect(m_downloadTask, &KDownloadTask::onSuccess, this, &KxBrisaTask::onGetTokenSuccess);
        connect(m_downloadTask, &KDownloadTask::onError, this, &KxBrisaTask::onGetTokenError);
    }
    runDownload(KDownloadParams()
                    .setUrl(QString::fromUtf8(QUrl(tokenUrl).toEncoded()))
                    .setSavePath({})
                    .setOperation(KDownloadParams::DownloadToMemory)
                    .setPriority(KDownloadParams::NormalPriority)
                    .setTag({})
                    .setHeader(kAccessControl, kPublicReadWrite));
}

void KxBrisaTask::onGetTokenSuccess(TASKID, const QString &)
{
    const QJsonObject answer = JsonHelper::convertByteArrayToQJson(m_downloadTask->getData());
    if (answer.isEmpty()) {
        Q_EMIT taskFailed(m_taskId, ownError(QStringLiteral("invalid json")));
        return;
    }
    const QString token = answer.value(QLatin1String("object")).toString();
    if (token.isEmpty()) {
        Q_EMIT taskFailed(m_taskId, ownError(QStringLiteral("empty token")));
        return;
    }
    doTask(token);
}

void KxBrisaTask::onGetTokenError(TASKID, KDownloadErrorInfo error)
{
    Q_EMIT taskFailed(m_taskId, error);
}

QString KxBrisaTask::host() const
{
    return QStringLiteral("%1.%2").arg(m_bucketName, storageDomain());
}

void KxBrisaTask::failLater(const QString &reason)
{
    QMetaObject::invokeMethod(
        this, [this, reason] { Q_EMIT taskFailed(m_taskId, ownError(reason)); }, Qt::QueuedConnection);
}

void KxBrisaTask::runDownload(const KDownloadParams &params)
{
    m_downloadTask->attach(KDownloadMgr::defaultInstance()->createTask(params));
    if (!m_downloadTask->run())
        failLater(QStringLiteral("the transfer cannot start"));
}

QString KxBrisaTask::defect(const QString &tokenBaseUrl) const
{
    if (tokenBaseUrl.isEmpty() || storageDomain().isEmpty())
        return QStringLiteral("no storage service");
    if (!isBrisaBucketName(m_bucketName))
        return QStringLiteral("invalid bucket");
    if (const QFileInfo file(m_filePath); m_filePath.isEmpty() || !file.isFile() || !file.isReadable())
        return QStringLiteral("invalid file");
    return {};
}

#include "moc_KxBrisaTask_p.cpp"
