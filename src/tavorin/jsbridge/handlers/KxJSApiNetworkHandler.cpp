#include "KxJSApiNetworkHandler.h"

#include "MultipartForm_p.h"

#include <tavorin/comm/net/KxJSHttpAccess_p.h>
#include <tavorin/jsbridge/CallEnvelope_p.h>
#include <tavorin/jsbridge/KxWebViewAsynJSObject.h>
#include <tavorin/jsbridge/PageHttp_p.h>
#include <tavorin/jsbridge/PageInput_p.h>
#include <tavorin/runtime/json/JsonHelper.h>

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkCookieJar>

#include <algorithm>

using namespace tavorin::jsbridge;

namespace {

enum class Kind { Get, Post, FormData, Delete, Put, Patch };

constexpr std::pair<const char *, Kind> kKinds[] = {
    {"get", Kind::Get},       {"post", Kind::Post}, {"formdata", Kind::FormData},
    {"delete", Kind::Delete}, {"put", Kind::Put},   {"patch", Kind::Patch},
};

constexpr int kDefaultTimeoutMs = 10000;
constexpr qint64 kLargestUpload = 10 * 1024 * 1024;

constexpr char kRequestedWith[] = "X-Requested-With";
constexpr char kXmlHttpRequest[] = "XMLHttpRequest";
constexpr char kJsonType[] = "application/json";
constexpr char kPatch[] = "PATCH";

constexpr char kCallStatus[] = "callstatus";
constexpr char kStatusCode[] = "statuscode";
constexpr char kData[] = "data";
constexpr char kErrorMessage[] = "errormsg";

QVariantMap refusal(ErrorCode code)
{
    QVariantMap answer;
    setNetworkErrorMessage(code, answer);
    return answer;
}

/// The page hears of a refusal through the call's own callback, as it would of the request's end.
void answerRefusal(KxWebViewJSContext &context, const QVariantMap &refused)
{
    context.result[kCallStatus] = "error";
    for (auto entry = refused.begin(); entry != refused.end(); ++entry)
        context.result[entry.key().toStdString()] = JsonHelper::variantToJsonValue(entry.value());
}

/// What a failed request answers when it had no HTTP answer.
QVariantMap networkFailure()
{
    QVariantMap answer = refusal(NetworkError);
    answer.insert(kStatusCode, 0);
    answer.insert(kData, QString());
    return answer;
}

/// Every value of the object, quoted and not escaped: pages send what they have prepared.
QString patchText(const QVariantMap &fields)
{
    QStringList members;
    members.reserve(fields.size());
    for (auto field = fields.begin(); field != fields.end(); ++field)
        members.append(QStringLiteral("\"%1\":\"%2\"").arg(field.key(), pageValueText(field.value())));
    return u'{' + members.join(u',') + u'}';
}

QString withQuery(QString url, const QVariant &data)
{
    if (data.userType() != QMetaType::QVariantMap)
        return url;
    const QVariantMap items = data.toMap();
    for (auto item = items.begin(); item != items.end(); ++item)
        url += (url.contains(u'?') ? u'&' : u'?') + item.key() + u'=' + pageValueText(item.value());
    return url;
}

QByteArray bodyOf(const QVariant &data, Kind kind)
{
    if (data.userType() != QMetaType::QVariantMap)
        return pageValueText(data).toUtf8();
    return (kind == Kind::Patch ? patchText(data.toMap()) : formText(data.toMap())).toUtf8();
}

/// Empty unless "path" names a file of an allowed size that can be read.
QByteArray uploadOf(const QString &path)
{
    const QFileInfo info(path);
    if (!info.isFile() || info.size() < 1 || info.size() > kLargestUpload)
        return {};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray content = file.read(kLargestUpload + 1);
    return content.size() <= kLargestUpload ? content : QByteArray();
}

} // namespace

struct KxJSApiNetworkHandler::Request
{
    Kind kind;
    QString url;
    QVariant data;
    int timeoutMs;
    bool toJson;
    QString callback;
    QString fileName;
    QString path;
    QVariantMap headers;
    QVariantMap cookies;
    bool isResultBase64;
};

KxJSApiNetworkHandler::KxJSApiNetworkHandler(QObject *parent, KxWebViewAsynJSObject *root)
    : KxWebViewJSApiHandler(parent, root)
{
}

QNetworkAccessManager &KxJSApiNetworkHandler::manager()
{
    if (!m_manager) {
        m_manager = new QNetworkAccessManager(this);
        m_manager->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
    }
    return *m_manager;
}

void KxJSApiNetworkHandler::httpRequest(KxWebViewJSContext &context)
{
    const QVariantMap args = parseContextArgs(context);
    const QString type = args.value("type").toString();
    const auto kind = std::find_if(std::begin(kKinds), std::end(kKinds),
                                   [&type](const auto &known) { return type == QLatin1String(known.first); });
    if (kind == std::end(kKinds)) {
        // Nothing is sent, and a page that waits for the answer would otherwise wait for ever.
        answerRefusal(context, refusal(InvalidParamValue));
        return;
    }

    const Request request{
        .kind = kind->second,
        .url = args.value("url").toString(),
        .data = args.value("data", QString()),
        .timeoutMs = pageTimeoutMs(args.value("timeout", kDefaultTimeoutMs)),
        .toJson = args.value("toJson", true).toBool(),
        .callback = callbackOf(context),
        .fileName = args.value("name").toString(),
        .path = args.value("path").toString(),
        .headers = args.value("header").toMap(),
        .cookies = args.value("cookie").toMap(),
        .isResultBase64 = context.isResultBase64(),
    };
    const QVariantMap refused = send(request);
    if (!refused.isEmpty())
        answerRefusal(context, refused);
}

void KxJSApiNetworkHandler::httpRequestDravo(KxWebViewJSContext &context)
{
    context.result[kCallStatus] = "not implement";
}

QVariantMap KxJSApiNetworkHandler::send(const Request &request)
{
    QByteArray upload;
    if (request.kind == Kind::FormData) {
        upload = uploadOf(request.path);
        const QStringList fieldNames = request.data.toMap().keys();
        const bool hasBadName = hasLineBreak(request.fileName)
            || std::any_of(fieldNames.begin(), fieldNames.end(),
                           [](const QString &name) { return hasLineBreak(name); });
        if (upload.isEmpty() || hasBadName)
            return refusal(InvalidParamValue);
    } else if (request.url.isEmpty() || request.callback.isEmpty() || request.timeoutMs < 1) {
        return refusal(InvalidParamValue);
    }
    if (hasLineBreakIn(request.headers) || hasLineBreakIn(request.cookies))
        return refusal(InvalidParamValue);
    const QUrl url(request.kind == Kind::Get ? withQuery(request.url, request.data) : request.url);
    // Other schemes would read and write local files.
    if (!isWebUrl(url))
        return networkFailure();

    QNetworkRequest message(url);
    if (!request.cookies.isEmpty())
        mergePageCookies(*manager().cookieJar(), url, request.cookies, EmptyCookie::IsIgnored);
    if (request.kind != Kind::FormData)
        message.setRawHeader(kRequestedWith, kXmlHttpRequest);
    if (request.kind == Kind::Patch)
        message.setHeader(QNetworkRequest::ContentTypeHeader, kJsonType);
    setPageHeaders(message, request.headers);

    QNetworkReply *reply = nullptr;
    switch (request.kind) {
    case Kind::Get:
        reply = manager().get(message);
        break;
    case Kind::Delete:
        reply = manager().deleteResource(message);
        break;
    case Kind::Post:
        setFormTypeUnlessTyped(message);
        reply = manager().post(message, bodyOf(request.data, request.kind));
        break;
    case Kind::Put:
        setFormTypeUnlessTyped(message);
        reply = manager().put(message, bodyOf(request.data, request.kind));
        break;
    case Kind::Patch: {
        auto *body = new QBuffer;
        body->setData(bodyOf(request.data, request.kind));
        body->open(QIODevice::ReadWrite);
        reply = manager().sendCustomRequest(message, kPatch, body);
        // The reply reads it until it ends.
        body->setParent(reply);
        break;
    }
    case Kind::FormData: {
        const MultipartForm form = multipartForm(request.data.toMap(), request.fileName, upload);
        message.setRawHeader("Content-Type", "multipart/form-data; boundary=" + form.boundary);
        message.setRawHeader("Content-Length", QByteArray::number(form.body.size()));
        reply = manager().post(message, form.body);
        break;
    }
    }

    auto *access =
        new KxJSHttpAccess(reply, request.callback, request.timeoutMs, request.toJson, request.isResultBase64);
    access->setParent(this);
    connect(access, &KxJSHttpAccess::done, this, &KxJSApiNetworkHandler::onHttpAccessDone);
    access->go();
    return {};
}

void KxJSApiNetworkHandler::onHttpAccessDone(KxJSHttpAccess *access)
{
    // Later, since it is still emitting; and first, since the page's callback may delete this handler.
    access->deleteLater();
    handleHttpAccess(*access);
}

void KxJSApiNetworkHandler::handleHttpAccess(const KxJSHttpAccess &access)
{
    KxWebViewAsynJSObject *root = jsObject();
    if (!root || access.callback().isEmpty())
        return;

    QJsonObject answer;
    if (access.isTimeout()) {
        answer.insert(kErrorMessage, networkErrorCodeName(NetworkTimeout));
    } else {
        if (access.isNetworkError())
            answer.insert(kErrorMessage, networkErrorCodeName(NetworkError));
        answer.insert(kStatusCode, access.statusCode());
    }
    answer.insert(kCallStatus, answer.contains(kErrorMessage) ? "error" : "ok");
    const QString body = access.result();
    answer.insert(kData, body);
    if (access.isToJson()) {
        if (const QJsonDocument parsed = QJsonDocument::fromJson(body.toUtf8()); parsed.isObject())
            answer.insert(kData, parsed.object());
    }
    root->callbackToJS(access.callback(), JsonHelper::convertQJsonToString(answer), access.isResultBase64());
}

#include "moc_KxJSApiNetworkHandler.cpp"
