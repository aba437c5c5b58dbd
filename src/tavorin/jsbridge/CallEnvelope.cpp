#include "CallEnvelope_p.h"

#include <tavorin/jsbridge/KxWebViewJSContext.h>

#include <array>
#include <cstring>
#include <string_view>

namespace tavorin::jsbridge {
namespace {

constexpr char kCallStatus[] = "callstatus";
constexpr char kErrorMessage[] = "errormsg";
constexpr char kOk[] = "ok";
constexpr char kError[] = "error";

// Pages compare these names, misspelt as they are.
constexpr std::array kErrorNames{
    "SUCCESS",         "INVALID_JSON",        "EMPTY_FUNCTION", "FUNCTION_NOT_EXSIT", "PARAM_COUNT_UNMATCH",
    "LOST_PARAM_NAME", "INVALID_PARAM_VALUE", "NETWORK_ERROR",  "NETWORK_TIMEOUT",
};
constexpr char kUnknownErrorName[] = "UNKNOW_ERROR";
static_assert(kErrorNames.size() == NetworkTimeout + 1);

} // namespace

QString methodOf(const KxWebViewJSContext &context)
{
    return context.getValue(QStringLiteral("method")).toString();
}

QString callbackOf(const KxWebViewJSContext &context)
{
    return context.getValue(QStringLiteral("callback")).toString();
}

QVariantMap paramsOf(const KxWebViewJSContext &context)
{
    return context.getMap(QStringLiteral("params"));
}

void setCallOk(KxWebViewJSContext &context)
{
    // Every result has this member: as static strings, its name and value cost no allocation. A new result is copied
    // from one that has it, which costs jsoncpp less than making the object and then the member.
    static const Json::Value kOkResult = [] {
        Json::Value result;
        result[Json::StaticString(kCallStatus)] = Json::StaticString(kOk);
        return result;
    }();
    if (context.result.isNull())
        context.result = kOkResult;
    else
        context.result[Json::StaticString(kCallStatus)] = Json::StaticString(kOk);
}

void setCallError(KxWebViewJSContext &context, const QString &message)
{
    context.result[Json::StaticString(kCallStatus)] = Json::StaticString(kError);
    context.result[Json::StaticString(kErrorMessage)] = message.toStdString();
}

void setUnknownMethod(KxWebViewJSContext &context)
{
    setCallError(context, "the method doesn't exist or the params doesn't match");
}

bool isBareOk(const KxWebViewJSContext &context)
{
    const Json::Value &result = context.result;
    if (!result.isObject() || result.size() != 1)
        return false;
    // Compared as bytes, since comparing with a value would copy the text into a new one.
    const Json::Value *status = result.find(kCallStatus, kCallStatus + std::strlen(kCallStatus));
    const char *begin = nullptr;
    const char *end = nullptr;
    return status && status->getString(&begin, &end) && std::string_view(begin, end - begin) == kOk;
}

QString networkErrorCodeName(int code)
{
    const bool isKnown = code >= 0 && code < int(kErrorNames.size());
    return QLatin1String(isKnown ? kErrorNames[code] : kUnknownErrorName);
}

void setNetworkErrorMessage(int code, QVariantMap &result)
{
    result.insert(kErrorMessage, networkErrorCodeName(code));
}

} // namespace tavorin::jsbridge
