#include "KPayTypeRequest_p.h"

#include <tavorin/comm/services/KCloudSvrProxy.h>
#include <tavorin/runtime/HostCloudService_p.h>
#include <tavorin/runtime/config/Deployment.h>
#include <tavorin/webview/widgets/KxTamloUnifyPayDlg.h>

#include <QCryptographicHash>
#include <QEventLoop>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QUrl>

namespace tavorin::jsbridge::pay {
namespace {

constexpr char kAccessIdSetting[] = "OrderService/AccessId";
constexpr char kOrderKeySetting[] = "OrderService/Key";

constexpr char kOrderServicePath[] = "/vas_open/v1/order/get_department";
constexpr char kCloudPagePath[] = "/vcl_svr/static/qpxpay?billno=%1&platform=pc";
constexpr char kTemplateStorePagePath[] = "/vcl_svr/static/tamlopay?billno=%1&platform=pc";

QString setting(const char *key)
{
    return QString::fromStdString(deployment::value(key));
}

/// The order id goes into addresses and forms percent-encoded, so that it cannot add items of its own.
QString pageAddress(const char *pathTemplate, const QString &orderId)
{
    return host() + QLatin1String(pathTemplate).arg(QString::fromLatin1(QUrl::toPercentEncoding(orderId)));
}

} // namespace

QString host()
{
    return tamloPayOrigin();
}

QString cloudPageAddress(const QString &orderId)
{
    return pageAddress(kCloudPagePath, orderId);
}

QString templateStorePageAddress(const QString &orderId)
{
    return pageAddress(kTemplateStorePagePath, orderId);
}

} // namespace tavorin::jsbridge::pay

namespace {

constexpr char kUserAgent[] = "Mozilla/5.0 (Windows NT 10.0; WOW64) AppleWebKit/537.36 (KHTML, like Gecko) "
                              "Chrome/66.0.3359.139 Safari/537.36";
constexpr char kContentType[] = "application/x-www-form-urlencoded";

QString hexDigest(const QByteArray &data, QCryptographicHash::Algorithm algorithm)
{
    return QString::fromLatin1(QCryptographicHash::hash(data, algorithm).toHex());
}

QString sessionKey()
{
    KCloudSvrProxy *cloud = tavorin::hostCloudService();
    if (!cloud)
        return {};
    KDravoIpcLoginCache account;
    cloud->getUserLoginInfo(&account);
    return account.qpxKey;
}

KDownloadParams orderQuery(const QString &orderId)
{
    using namespace tavorin::jsbridge;
    const QByteArray body = "billno=" + QUrl::toPercentEncoding(orderId);
    const QString date = KPayTypeRequest::dateText(QDateTime::currentDateTime());
    const QString bodyDigest = hexDigest(body, QCryptographicHash::Md5);
    const QString signedText = pay::setting(pay::kOrderKeySetting) + bodyDigest + QLatin1String(kContentType) + date;
    const QString signature = hexDigest(signedText.toUtf8(), QCryptographicHash::Sha1);

    KDownloadParams params;
    params.setUrl(pay::host() + QLatin1String(pay::kOrderServicePath))
        .setSavePath({})
        .setOperation(KDownloadParams::Post)
        .setUploadData(body)
        .setPriority(KDownloadParams::NormalPriority)
        .setHeader("User-Agent", kUserAgent)
        .setHeader("X-Requested-With", "XMLHttpRequest")
        .setHeader("Date", date)
        .setHeader("Content-Md5", bodyDigest)
        .setHeader("Content-Type", kContentType)
        .setHeader("Authorization", pay::setting(pay::kAccessIdSetting) + u':' + signature)
        .setHeader("Cookie", "qpx_sid=" + sessionKey());
    return params;
}

} // namespace

QByteArray KPayTypeRequest::request(const QString &orderId)
{
    m_department = kDefaultDepartment;
    if (tavorin::jsbridge::pay::host().isEmpty())
        return m_department;

    delete m_task;
    m_task = new KDownloadTask(this);
    connect(m_task, &KDownloadTask::onSuccess, this, &KPayTypeRequest::onRequestSuccess);
    connect(m_task, &KDownloadTask::onError, this, &KPayTypeRequest::onRequestError);
    m_task->attach(KDownloadMgr::defaultInstance()->createTask(orderQuery(orderId)));
    if (!m_task->run())
        return m_department;

    QEventLoop loop;
    connect(this, &KPayTypeRequest::finished, &loop, &QEventLoop::quit);
    loop.exec();
    return m_department;
}

QString KPayTypeRequest::dateText(const QDateTime &time)
{
    const QLocale english = QLocale::c();
    const QDate date = time.date();
    return QStringLiteral("%1, %2 %3 %4 %5 GMT")
        .arg(english.dayName(date.dayOfWeek(), QLocale::ShortFormat), QString::number(date.day()),
             english.monthName(date.month(), QLocale::ShortFormat), QString::number(date.year()),
             time.time().toString(QStringLiteral("hh:mm:ss")));
}

QByteArray KPayTypeRequest::departmentOf(const QByteArray &answer)
{
    const QJsonObject object = QJsonDocument::fromJson(answer).object();
    const QJsonValue data = object.value(QLatin1String("data"));
    if (object.value(QLatin1String("result")).toString().compare(QLatin1String("ok"), Qt::CaseInsensitive) != 0
        || !data.isObject())
        return kDefaultDepartment;
    const QStringList parts =
        data.toObject().value(QLatin1String("department")).toString().split(u';', Qt::SkipEmptyParts);
    return parts.isEmpty() ? QByteArray(kDefaultDepartment) : parts.first().toUtf8();
}

void KPayTypeRequest::onRequestSuccess(TASKID, const QString &)
{
    m_department = departmentOf(m_task->getData());
    Q_EMIT finished();
}

void KPayTypeRequest::onRequestError(TASKID, KDownloadErrorInfo)
{
    Q_EMIT finished();
}

#include "moc_KPayTypeRequest_p.cpp"
