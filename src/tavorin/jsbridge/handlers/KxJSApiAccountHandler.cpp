#include "KxJSApiAccountHandler.h"

#include <tavorin/comm/services/KCloudSvrProxy.h>
#include <tavorin/jsbridge/CallEnvelope_p.h>
#include <tavorin/jsbridge/KxWebViewAsynJSObject.h>
#include <tavorin/jsbridge/PageFiles_p.h>
#include <tavorin/runtime/HostCloudService_p.h>
#include <tavorin/runtime/json/JsonHelper.h>

#include <QJsonObject>

using namespace tavorin;

namespace {

constexpr char kLoginEvent[] = "event.account.login";
constexpr char kLogoutEvent[] = "event.account.logout";

KDravoIpcLoginCache accountOf(KCloudSvrProxy &cloud)
{
    KDravoIpcLoginCache account;
    cloud.getUserLoginInfo(&account);
    return account;
}

void writeIdentity(Json::Value &fields, const KDravoIpcLoginCache &account, bool withSessionKey)
{
    fields["userId"] = account.userID.toStdString();
    fields["userName"] = account.userName.toStdString();
    if (withSessionKey)
        fields["qpxsid"] = account.qpxKey.toStdString();
}

QString eventData(const Json::Value &fields = {})
{
    QJsonObject data = JsonHelper::convertJsonCppToQJson(fields);
    data.insert("callstatus", "ok");
    return JsonHelper::convertQJsonToString(data);
}

/// "a:1|b:2"
QString extraText(const QVariantMap &extras)
{
    QStringList pairs;
    for (auto it = extras.begin(); it != extras.end(); ++it)
        pairs += it.key() + ':' + it.value().toString();
    return pairs.join(u'|');
}

} // namespace

KxJSApiAccountHandler::KxJSApiAccountHandler(QObject *parent, KxWebViewAsynJSObject *root)
    : KxWebViewJSApiHandler(parent, root)
{
    if (const KCloudSvrProxy *cloud = hostCloudService()) {
        connect(cloud, &KCloudSvrProxy::loginStatusChanged, this, &KxJSApiAccountHandler::onLoginStatusChanged);
        connect(cloud, &KCloudSvrProxy::disconnected, this, &KxJSApiAccountHandler::onLoginDisconnected);
    }
}

void KxJSApiAccountHandler::login(KxWebViewJSContext &context)
{
    const QVariantMap params = jsbridge::paramsOf(context);
    if (KCloudSvrProxy *cloud = hostCloudService()) {
        cloud->login(KCloudSvrProxy::AdType(params.value("adType").toInt()),
                     extraText(params.value("extraParams").toMap()), params.value("source").toString());
    }
}

void KxJSApiAccountHandler::logout(KxWebViewJSContext &)
{
    if (KCloudSvrProxy *cloud = hostCloudService())
        cloud->logout();
}

void KxJSApiAccountHandler::checkLoginState(KxWebViewJSContext &context)
{
    KCloudSvrProxy *cloud = hostCloudService();
    if (!cloud)
        return;
    const bool isLoggedIn = cloud->isLogined();
    context.result["isLogined"] = isLoggedIn;
    if (isLoggedIn)
        writeIdentity(context.result, accountOf(*cloud), isTrusted());
}

void KxJSApiAccountHandler::getUserInfo(KxWebViewJSContext &context)
{
    KCloudSvrProxy *cloud = hostCloudService();
    if (!cloud)
        return;
    const KDravoIpcLoginCache account = accountOf(*cloud);
    writeIdentity(context.result, account, isTrusted());
    context.result["avatar"] = jsbridge::imageFileToPngBase64(account.thumbnail).toStdString();
    context.result["isCompanyAccount"] = account.isCompanyAccount;
    if (!isTrusted())
        return;

    const QVariantMap record = account.buildLoginInfoMap();
    for (auto it = record.begin(); it != record.end(); ++it)
        context.result["extrainfo"][it.key().toStdString()] = it.value().toString().toStdString();
}

void KxJSApiAccountHandler::onLoginStatusChanged()
{
    KCloudSvrProxy *cloud = hostCloudService();
    if (!cloud)
        return;
    const KDravoIpcLoginCache account = accountOf(*cloud);
    if (!account.isLogined) {
        onLoginDisconnected();
        return;
    }
    Json::Value fields;
    writeIdentity(fields, account, isTrusted());
    raisePageEvent(kLoginEvent, eventData(fields));
}

void KxJSApiAccountHandler::onLoginDisconnected()
{
    raisePageEvent(kLogoutEvent, eventData());
}

bool KxJSApiAccountHandler::isTrusted() const
{
    return jsObject() && jsObject()->getSecurityLevel() == KxWebViewSecurityLevel::Full;
}

#include "moc_KxJSApiAccountHandler.cpp"
