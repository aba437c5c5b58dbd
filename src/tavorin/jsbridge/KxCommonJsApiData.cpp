// The root object's methods for the page's store and for facts about the application.

#include "KxCommonJsApi.h"

#include <tavorin/diag/usage/KDcInfoCDetail.h>
#include <tavorin/runtime/crypto/C64Codec.h>

#include <QCoreApplication>

const QVariantMap &getAppInfo()
{
    static const QVariantMap info{
        {"guid", KDcInfoCDetail::getGuid()},           {"uuid", KDcInfoCDetail::getUuid()},
        {"hdid", KDcInfoCDetail::getHdid()},           {"dist", KDcInfoCDetail::getMC()},
        {"channelid", KDcInfoCDetail::getMC()},        {"version", KDcInfoCDetail::getVersion()},
        {"name", QCoreApplication::applicationName()},
    };
    return info;
}

namespace tavorin {
namespace {

constexpr int kBridgeVersion = 1;

} // namespace

void KxCommonJsApi::init()
{
    m_store.init(getLocalStoragePath());
}

QString KxCommonJsApi::getLocalStoragePath() const
{
    return {};
}

void KxCommonJsApi::hasLocalStorage(KxWebViewJSContext &context)
{
    setResult(context, Json::Value(true));
}

void KxCommonJsApi::localStorageSet(KxWebViewJSContext &context)
{
    const QVariantMap arguments = parseContextArgs(context);
    if (const QString value = arguments["val"].toString(); !value.isEmpty())
        m_store.webStorageAdd(arguments["key"].toString(), value, arguments["stamp"].toString());
}

void KxCommonJsApi::localStorageGet(KxWebViewJSContext &context)
{
    const QString key = parseContextArgs(context).value("key").toString();
    if (key.isEmpty())
        return;

    QString value;
    QString stamp;
    // The store answers an absent key with an empty value.
    if (m_store.webStorageGet(key, value, stamp) && !value.isEmpty())
        setResult(context, QVariantMap{{"key", key}, {"value", value}, {"stamp", stamp}});
    else
        setResult(context, Json::Value());
}

void KxCommonJsApi::localStorageRemove(KxWebViewJSContext &context)
{
    m_store.webStorageDel(parseContextArgs(context).value("key").toString());
}

QVariantMap KxCommonJsApi::getAppInfo() const
{
    return ::getAppInfo();
}

void KxCommonJsApi::getAppInfo(KxWebViewJSContext &context)
{
    setResult(context, getAppInfo());
}

void KxCommonJsApi::getDevVersion(KxWebViewJSContext &context)
{
    setResult(context, Json::Value(kBridgeVersion));
}

void KxCommonJsApi::getC64CodecEncodeData(KxWebViewJSContext &context)
{
    const QByteArray data = parseContextArgs(context).value("data").toString().toUtf8();
    Json::Value outcome;
    outcome["callstatus"] = data.isEmpty() ? "error" : "ok";
    if (!data.isEmpty())
        outcome["value"] = C64Codec::encode(data).toStdString();
    setResult(context, outcome);
}

} // namespace tavorin
