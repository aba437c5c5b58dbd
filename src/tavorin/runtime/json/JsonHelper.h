#pragma once

#include <tavorin/Export.h>

#include <QVariant>

#include <jsoncpp/json/value.h>

class QJsonArray;
class QJsonObject;

/// Conversions between JSON text, jsoncpp's values, Qt's JSON types and variants. For any thread; nothing throws.
/// Text is written compactly, with members sorted by name and no line feed at the end.
namespace JsonHelper {

/// Reads `text` up to its first U+0000. False when it is not JSON or nests deeper than 1000 levels; `out` then holds
/// what was read up to the fault.
TAVORIN_EXPORT bool parseJsonString(Json::Value &out, const QString &text);
/// The value as JSON text; empty when it cannot be written.
[[nodiscard]] TAVORIN_EXPORT QString jsonSerialize(const Json::Value &value);

/// A value as plain text: a string without quotes, a real with six digits, an object as JSON. Null and arrays give
/// nothing.
[[nodiscard]] TAVORIN_EXPORT QString convertJsonValueToString(const Json::Value &value);

/// Whole numbers become qlonglong, or qulonglong above its range. Null becomes an empty string. As every kind of value
/// has a variant, `defaultValue` comes back only when the conversion fails.
[[nodiscard]] TAVORIN_EXPORT QVariant jsonValueToVariant(const Json::Value &value, const QVariant &defaultValue = {});
/// Empty unless `value` is an object.
[[nodiscard]] TAVORIN_EXPORT QVariantMap jsonValueToVariantMap(const Json::Value &value);

/// Converts bool, int, uint, double, QString, QVariantList and QVariantMap. All else becomes null: QStringList, and
/// also the qlonglong of a page's whole numbers, which pages are used to. ConvertJsonHelper keeps those.
[[nodiscard]] TAVORIN_EXPORT Json::Value variantToJsonValue(const QVariant &value);
/// An empty map becomes null, not an empty object.
[[nodiscard]] TAVORIN_EXPORT Json::Value variantMapToJsonValue(const QVariantMap &map);
/// jsonSerialize() of variantMapToJsonValue(), so an empty map gives "null".
[[nodiscard]] TAVORIN_EXPORT QString variantMapSerialize(const QVariantMap &map);
/// convertJsonValueToString() of variantToJsonValue().
[[nodiscard]] TAVORIN_EXPORT QString convertVariantToString(const QVariant &value);

/// Qt's JSON as compact text.
///@{
[[nodiscard]] TAVORIN_EXPORT QString convertQJsonToString(const QJsonObject &object);
[[nodiscard]] TAVORIN_EXPORT QString convertQJsonToString(const QJsonArray &array);
///@}
/// Empty unless the text is a JSON object.
[[nodiscard]] TAVORIN_EXPORT QJsonObject convertByteArrayToQJson(const QByteArray &utf8);
/// convertByteArrayToQJson() of the text in UTF-8.
[[nodiscard]] TAVORIN_EXPORT QJsonObject convertStringToQJson(const QString &text);
/// Empty unless `value` is an object, or a string that holds one.
[[nodiscard]] TAVORIN_EXPORT QJsonObject convertJsonCppToQJson(const Json::Value &value);
/// Qt's JSON as jsoncpp's value, by way of its text.
///@{
[[nodiscard]] TAVORIN_EXPORT Json::Value convertQJsonToJsonCpp(const QJsonObject &object);
[[nodiscard]] TAVORIN_EXPORT Json::Value convertQJsonToJsonCpp(const QJsonArray &array);
///@}

} // namespace JsonHelper
