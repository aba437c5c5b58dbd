// The root object's HTTP requests and network checks.

#include "KxCommonJsApi.h"

#include <tavorin/comm/net/KCheckNetworkHelper.h>
#include <tavorin/comm/net/KCommonHttpAccess.h>
#include <tavorin/jsbridge/CallEnvelope_p.h>
#include <tavorin/jsbridge/PageHttp_p.h>
#include <tavorin/jsbridge/PageInput_p.h>
#include <tavorin/runtime/config/Deployment.h>
#include <tavorin/runtime/json/ConvertJsonHelper.h>
#include <tavorin/runtime/json/JsonHelper.h>
#include <tavorin/runtime/log/Log_p.h>

#include <QNetworkAccessManager>
#include <QNetworkCookieJar>
#include <QSaveFile>

namespace tavorin {
namespace {

using namespace jsbridge;

/// The address whose robots file tells whether the network can be reached. Empty, every check fails at once.
constexpr char kCheckAddressSetting[] = "Network/CheckAddress";

constexpr char kJsonType[] = "json";
constexpr char kErrorCode[] = "error_code";
constexpr char kData[] = "data";

// The properties with which a host hands a download to onNetworkAccessFinished().
constexpr char kLocalFile[] = "LocalFile";
constexpr char kResultCallback[] = "CallJSResult";
constexpr char kProgressCallback[] = "CallJSProgress";
constexpr int kFailedDownload = -1;

QString callbackIn(const QVariantMap &arguments)
{
    return arguments.value("callback").toString();
}

/// None ends a request at once, so pages give one.
int timeoutIn(const QVariantMap &arguments)
{
    return pageTimeoutMs(arguments.value("timeout", 0));
}

/// What a request answers without a body: a JSON request gets "data" too.
QString failureAnswer(const QString &type, int code)
{
    QVariantMap answer{{kErrorCode, networkErrorCodeName(code)}};
    if (type == QLatin1String(kJsonType))
        answer.insert(kData, QString());
    return KxCommonJsApi::formatResult(answer);
}

/// Why a request is not sent: another scheme would read or write local files, and a line break in a header or a
/// cookie would add headers of the page's own.
ErrorCode refusalOf(const QVariantMap &arguments)
{
    if (!isWebUrl(QUrl(arguments.value("url").toString())))
        return NetworkError;
    if (hasLineBreakIn(arguments.value("cookie").toMap()) || hasLineBreakIn(arguments.value("header").toMap()))
        return InvalidParamValue;
    return Success;
}

} // namespace

QNetworkAccessManager &KxCommonJsApi::networkAccessManager()
{
    // Its replies and the accesses that follow them are children made after it, so they go after it.
    if (!m_network) {
        m_network = new QNetworkAccessManager(this);
        m_network->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
    }
    return *m_network;
}

void KxCommonJsApi::httpGet(KxWebViewJSContext &context)
{
    sendHttpRequest(context, Verb::Get);
}

void KxCommonJsApi::httpPost(KxWebViewJSContext &context)
{
    sendHttpRequest(context, Verb::Post);
}

void KxCommonJsApi::httpDelete(KxWebViewJSContext &context)
{
    sendHttpRequest(context, Verb::Delete);
}

void KxCommonJsApi::sendHttpRequest(KxWebViewJSContext &context, Verb verb)
{
    const QVariantMap arguments = parseContextArgs(context);
    if (arguments.isEmpty())
        return;
    if (const ErrorCode refusal = refusalOf(arguments); refusal != Success) {
        if (const QString callback = callbackIn(arguments); !callback.isEmpty())
            callbackToJS(callback, failureAnswer(arguments.value("type", kJsonType).toString(), refusal), true);
        return;
    }

    QNetworkRequest request = getNetRequest(arguments);
    QNetworkReply *reply = nullptr;
    switch (verb) {
    case Verb::Get:
        reply = networkAccessManager().get(request);
        break;
    case Verb::Delete:
        reply = networkAccessManager().deleteResource(request);
        break;
    case Verb::Post: {
        const QVariant data = arguments.value("data");
        const bool isRaw = arguments.value("bRawData", false).toBool();
        jsbridge::setFormTypeUnlessTyped(request);
        reply = networkAccessManager().post(request, isRaw ? data.toString().toUtf8() : organizePostData(data.toMap()));
        break;
    }
    }
    httpAction(reply, arguments);
}

QNetworkRequest KxCommonJsApi::getNetRequest(const QVariantMap &arguments)
{
    QNetworkRequest request(QUrl(arguments.value("url").toString()));
    if (const QVariantMap cookies = arguments.value("cookie").toMap(); !cookies.isEmpty())
        mergePageCookies(*networkAccessManager().cookieJar(), request.url(), cookies, EmptyCookie::Deletes);
    request.setRawHeader("X-Requested-With", "XMLHttpRequest");
    setPageHeaders(request, arguments.value("header").toMap());
    return request;
}

QByteArray KxCommonJsApi::organizePostData(const QVariantMap &data)
{
    return formText(data).toUtf8();
}

void KxCommonJsApi::httpAction(QNetworkReply *reply, const QVariantMap &arguments)
{
    auto *access = new KCommonHttpAccess(reply, callbackIn(arguments), arguments.value("type", kJsonType).toString(),
                                         timeoutIn(arguments));
    access->setParent(this);
    connect(access, &KCommonHttpAccess::done, this, &KxCommonJsApi::onHttpAccessDone);
    access->go();
}

void KxCommonJsApi::onHttpAccessDone(KCommonHttpAccess *access)
{
    if (!access)
        return;
    // Later, since it is still emitting; and first, since the page's callback may delete this object.
    access->deleteLater();
    handleHttpAccess(*access);
}

void KxCommonJsApi::handleHttpAccess(const KCommonHttpAccess &access)
{
    const QString &callback = access.callback();
    if (callback.isEmpty())
        return;
    int code = access.isTimeout() ? NetworkTimeout : access.isNetworkError() ? NetworkError : Success;

    if (access.type() == QLatin1String(kJsonType)) {
        Json::Value body;
        if (code == Success && !JsonHelper::parseJsonString(body, access.result())) {
            code = InvalidJson;
            body = Json::Value();
        }
        const QVariantMap answer{{kErrorCode, networkErrorCodeName(code)},
                                 {kData, ConvertJsonHelper::jsonToVariant(body)}};
        callbackToJS(callback, formatResult(answer), true);
    } else if (code == Success) {
        callbackToJSRaw(callback, access.result(), true);
    } else {
        callbackToJS(callback, failureAnswer(access.type(), code), true);
    }
}

void KxCommonJsApi::checkNetwork(KxWebViewJSContext &context)
{
    const QVariantMap arguments = parseContextArgs(context);
    if (arguments.isEmpty())
        return;
    const QUrl address(QString::fromStdString(deployment::value(kCheckAddressSetting)));
    if (address.isEmpty()) {
        // The page only learns that the network cannot be reached, which is not the cause.
        tavorin::logWarning(
            "KxCommonJsApi",
            QStringLiteral("checkNetwork fails: deployment.ini has no %1").arg(QLatin1String(kCheckAddressSetting)));
    }
    checkNetworkUrl(address, timeoutIn(arguments), callbackIn(arguments));
}

void KxCommonJsApi::checkNetworkUrl(KxWebViewJSContext &context)
{
    const QVariantMap arguments = parseContextArgs(context);
    if (arguments.isEmpty())
        return;
    checkNetworkUrl(QUrl(arguments.value("url").toString()), timeoutIn(arguments), callbackIn(arguments));
}

void KxCommonJsApi::checkNetworkUrl(const QUrl &url, int timeoutMs, const QString &callback)
{
    if (!isWebUrl(url))
        return callbackToJS(callback, formatResult(false), true);

    QNetworkReply *reply = networkAccessManager().get(QNetworkRequest(url));
    auto *probe = new KCheckNetworkHelper(this);
    connect(probe, &KCheckNetworkHelper::checkResult, this, &KxCommonJsApi::onCheckNetworkUrl);
    // The probe leaves the reply to its manager; a reply that has timed out is aborted then.
    connect(probe, &QObject::destroyed, reply, &QObject::deleteLater);
    probe->start(reply, callback, timeoutMs);
}

void KxCommonJsApi::onCheckNetworkUrl(KCheckNetworkHelper *probe, bool ok, const QString &tag)
{
    probe->deleteLater();
    callbackToJS(tag, formatResult(ok), true);
}

void KxCommonJsApi::onNetworkAccessFinished(QNetworkReply *reply)
{
    if (!reply || !reply->property(kLocalFile).isValid())
        return;
    reply->deleteLater();
    const QString path = reply->property(kLocalFile).toString();
    const QString failed = reply->property(kProgressCallback).toString();
    if (reply->error() != QNetworkReply::NoError)
        return callbackToJS(failed, formatResult(kFailedDownload), true);

    QSaveFile file(path);
    // A folder that takes no new file may still let its file be rewritten.
    file.setDirectWriteFallback(true);
    const QByteArray body = reply->readAll();
    if (!file.open(QIODevice::WriteOnly) || file.write(body) != body.size() || !file.commit())
        return callbackToJS(failed, formatResult(kFailedDownload), true);
    // The suite's pages expect the backslashes of the path doubled.
    callbackToJS(reply->property(kResultCallback).toString(), formatResult(QString(path).replace('\\', "\\\\")), true);
}

} // namespace tavorin
