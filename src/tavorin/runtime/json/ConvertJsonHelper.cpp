#include "ConvertJsonHelper.h"

#include <tavorin/runtime/json/JsonConversion_p.h>

namespace json = tavorin::json;

namespace ConvertJsonHelper {
namespace {

constexpr auto kDialect = json::Dialect::ConvertJsonHelper;

} // namespace

QString jsonSerialize(const Json::Value &value)
{
    return json::serialize(value);
}

QString convertJsonValueToString(const Json::Value &value)
{
    return json::toPlainText(value);
}

QVariant jsonToVariant(const Json::Value &value)
{
    return json::toVariant(value, kDialect);
}

QVariantMap jsonObjectToVariantMap(const Json::Value &value)
{
    return json::toVariantMap(value, kDialect);
}

Json::Value variantToJson(const QVariant &value)
{
    return json::fromVariant(value, kDialect);
}

Json::Value variantMapToJson(const QVariantMap &map)
{
    return json::fromVariantMap(map, kDialect);
}

QString variantMapSerialize(const QVariantMap &map)
{
    return jsonSerialize(variantMapToJson(map));
}

QString convertVariantToString(const QVariant &value)
{
    return convertJsonValueToString(variantToJson(value));
}

} // namespace ConvertJsonHelper
