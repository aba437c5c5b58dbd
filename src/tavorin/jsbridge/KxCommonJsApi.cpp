#include "KxCommonJsApi.h"

#include <tavorin/comm/services/KCloudSvrProxy.h>
#include <tavorin/jsbridge/CallEnvelope_p.h>
#include <tavorin/runtime/HostCloudService_p.h>
#include <tavorin/runtime/json/ConvertJsonHelper.h>
#include <tavorin/webview/KxWebViewContainer.h>

#include <QMetaProperty>

#include <algorithm>

namespace tavorin {
namespace {

constexpr char kResult[] = "result";

constexpr char kCefEntryScript[] =
    R"js(.jsAsynCall=function(jsonIn){window.cefQuery({request:'jsAsynCall("'+jsonIn+'")',persistent:false});})js";

QVariantMap readableProperties(const QObject &object)
{
    QVariantMap properties;
    const QMetaObject *type = object.metaObject();
    for (int index = 0; index < type->propertyCount(); ++index) {
        if (const QMetaProperty property = type->property(index); property.isReadable())
            properties.insert(QString::fromLatin1(property.name()), property.read(&object));
    }
    return properties;
}

} // namespace

KxCommonJsApi::KxCommonJsApi(KxWebViewContainer *container)
    : KxWebViewAsynJSObject(container, container)
{
    if (const KCloudSvrProxy *cloud = hostCloudService()) {
        connect(cloud, &KCloudSvrProxy::userInfoChange, this, &KxCommonJsApi::onUserInfoChange);
        connect(cloud, &KCloudSvrProxy::sigVipInfoChanged, this, &KxCommonJsApi::onVipInfoChange);
    }
}

KxCommonJsApi::~KxCommonJsApi() = default;

void KxCommonJsApi::jsConnect()
{
    if (KxWebViewContainer *view = webViewContainer())
        view->setJavaScriptObject(getExternalName(), this);
}

QString KxCommonJsApi::getExternalName()
{
    return QStringLiteral("external");
}

void KxCommonJsApi::jsAsynCall(const QString &base64)
{
    dispatchJsonMethod(base64);
}

void KxCommonJsApi::dispatchJsonMethod(const QString &base64)
{
    fromJSAsynCallBase64(base64);
}

void KxCommonJsApi::cefInitialize(const QString &)
{
    KxWebViewContainer *view = webViewContainer();
    if (!view || view->getImplementationType() != KxWebViewImplementationType::Cef)
        return;
    const QString object = "window." + getExternalName();
    view->executeJavaScript(object + u'=' + ConvertJsonHelper::variantMapSerialize(readableProperties(*this)));
    view->executeJavaScript(object + kCefEntryScript);
}

QVariantMap KxCommonJsApi::parseContextArgs(const KxWebViewJSContext &context)
{
    const QVariantMap params = jsbridge::paramsOf(context);
    return params.isEmpty() ? context.convertToMap() : params;
}

bool KxCommonJsApi::checkParams(const QStringList &names, const QVariantMap &arguments)
{
    return std::ranges::all_of(names, [&arguments](const QString &name) { return arguments.contains(name); });
}

void KxCommonJsApi::setResult(KxWebViewJSContext &context, const Json::Value &value)
{
    context.result[kResult] = value;
}

void KxCommonJsApi::setResult(KxWebViewJSContext &context, const QVariant &value)
{
    setResult(context, ConvertJsonHelper::variantToJson(value));
}

void KxCommonJsApi::setResult(KxWebViewJSContext &context, const QVariantMap &value)
{
    setResult(context, ConvertJsonHelper::variantMapToJson(value));
}

QString KxCommonJsApi::formatResult(const QString &key, const QVariant &value)
{
    return ConvertJsonHelper::variantMapSerialize({{key, value}});
}

QString KxCommonJsApi::formatResult(const QVariant &value)
{
    return formatResult(kResult, value);
}

QString KxCommonJsApi::errorCodeString(int code)
{
    return jsbridge::networkErrorCodeName(code);
}

} // namespace tavorin

#include "moc_KxCommonJsApi.cpp"
