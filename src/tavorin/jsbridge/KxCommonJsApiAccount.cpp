// The root object's methods for the cloud account.

#include "KxCommonJsApi.h"

#include <tavorin/comm/services/KCloudSvrProxy.h>
#include <tavorin/runtime/HostCloudService_p.h>
#include <tavorin/webview/CloudUser.h>

namespace tavorin {
namespace {

QString loginSource(const QVariantMap &arguments)
{
    if (arguments.isEmpty())
        return {};
    QString source = arguments["loginSrc"].toString();
    for (const QString &field : QStringList{"bizSrc", "bizSrcDetail", "qrcode", "from"})
        source += u'|' + field + u':' + arguments.value(field, QStringLiteral("-")).toString();
    return source;
}

} // namespace

void KxCommonJsApi::checkUserLogin(KxWebViewJSContext &)
{
    sendLoginState();
}

void KxCommonJsApi::login(KxWebViewJSContext &context)
{
    if (KCloudSvrProxy *cloud = hostCloudService())
        cloud->login(KCloudSvrProxy::Default, {}, loginSource(parseContextArgs(context)));
}

void KxCommonJsApi::logout(KxWebViewJSContext &)
{
    if (KCloudSvrProxy *cloud = hostCloudService())
        cloud->logout();
}

void KxCommonJsApi::getUserInfoCookie(KxWebViewJSContext &context)
{
    KCloudSvrProxy *cloud = hostCloudService();
    if (!requireSecurityLevel(context, KxWebViewSecurityLevel::Full) || !cloud)
        return;
    KDravoIpcLoginCache login;
    cloud->getUserLoginInfo(&login);
    setResult(context, QVariant(login.cookie));
}

void KxCommonJsApi::onUserInfoChange(int)
{
    announceAccountChange();
}

void KxCommonJsApi::onVipInfoChange(const QVariantMap &)
{
    announceAccountChange();
}

void KxCommonJsApi::announceAccountChange()
{
    const QPointer<QObject> alive(this);
    Q_EMIT userInfoChanged();
    if (alive)
        sendLoginState();
}

void KxCommonJsApi::sendLoginState()
{
    const bool isLoggedIn = userLogined();
    const bool getsSessionKey = isLoggedIn && getSecurityLevel() <= KxWebViewSecurityLevel::Full;
    const QVariantMap state{{"logined", isLoggedIn}, {"sid", getsSessionKey ? getUserId() : QString()}};
    callbackToJS("userStateChanged", formatResult(state), true);
}

} // namespace tavorin
