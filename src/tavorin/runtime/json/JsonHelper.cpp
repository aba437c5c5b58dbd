#include "JsonHelper.h"

#include <tavorin/runtime/json/JsonConversion_p.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <jsoncpp/json/reader.h>

#include <exception>
#include <type_traits>

namespace json = tavorin::json;

namespace JsonHelper {
namespace {

constexpr auto kDialect = json::Dialect::JsonHelper;

/// jsoncpp throws where it refuses a value, such as one that nests too deeply.
template<typename Conversion, typename Result = std::invoke_result_t<Conversion>>
Result attempt(Conversion convert, const Result &fallback = {})
{
    try {
        return convert();
    } catch (const std::exception &) {
        return fallback;
    }
}

Json::Value parsedOrNull(const QString &text)
{
    Json::Value value;
    if (!parseJsonString(value, text))
        return {};
    return value;
}

} // namespace

bool parseJsonString(Json::Value &out, const QString &text)
{
    // A reader allocates two deques as it is made, four blocks for every call of a page. parse() starts it afresh each
    // time, and nothing that it calls reads again on this thread.
    thread_local Json::Reader reader;
    return attempt([&] {
        const QByteArray utf8 = text.toUtf8();
        const char *begin = utf8.constData();
        return reader.parse(begin, begin + qstrlen(begin), out);
    });
}

QString jsonSerialize(const Json::Value &value)
{
    return attempt([&] { return json::serialize(value); });
}

QString convertJsonValueToString(const Json::Value &value)
{
    return attempt([&] { return json::toPlainText(value); });
}

QVariant jsonValueToVariant(const Json::Value &value, const QVariant &defaultValue)
{
    return attempt([&] { return json::toVariant(value, kDialect); }, defaultValue);
}

QVariantMap jsonValueToVariantMap(const Json::Value &value)
{
    return attempt([&] { return json::toVariantMap(value, kDialect); });
}

Json::Value variantToJsonValue(const QVariant &value)
{
    return attempt([&] { return json::fromVariant(value, kDialect); });
}

Json::Value variantMapToJsonValue(const QVariantMap &map)
{
    return attempt([&] { return json::fromVariantMap(map, kDialect); });
}

QString variantMapSerialize(const QVariantMap &map)
{
    return jsonSerialize(variantMapToJsonValue(map));
}

QString convertVariantToString(const QVariant &value)
{
    return convertJsonValueToString(variantToJsonValue(value));
}

QString convertQJsonToString(const QJsonObject &object)
{
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

QString convertQJsonToString(const QJsonArray &array)
{
    return QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Compact));
}

QJsonObject convertByteArrayToQJson(const QByteArray &utf8)
{
    return QJsonDocument::fromJson(utf8).object();
}

QJsonObject convertStringToQJson(const QString &text)
{
    return convertByteArrayToQJson(text.toUtf8());
}

QJsonObject convertJsonCppToQJson(const Json::Value &value)
{
    return convertStringToQJson(convertJsonValueToString(value));
}

Json::Value convertQJsonToJsonCpp(const QJsonObject &object)
{
    return parsedOrNull(convertQJsonToString(object));
}

Json::Value convertQJsonToJsonCpp(const QJsonArray &array)
{
    return parsedOrNull(convertQJsonToString(array));
}

} // namespace JsonHelper
