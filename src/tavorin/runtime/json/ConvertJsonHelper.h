#pragma once

#include <tavorin/Export.h>

#include <QVariant>

#include <jsoncpp/json/value.h>

/// The conversions of JsonHelper, with one difference each way: qlonglong, qulonglong and float become numbers, not
/// null, and every whole number becomes a qlonglong, which wraps above its range. For any thread. When memory runs out,
/// these throw.
namespace ConvertJsonHelper {

/// The functions of JsonHelper of the same names, or with "Value" in place of "Json" or left out, but for the
/// differences above.
///@{
[[nodiscard]] TAVORIN_EXPORT QString jsonSerialize(const Json::Value &value);
[[nodiscard]] TAVORIN_EXPORT QString convertJsonValueToString(const Json::Value &value);

[[nodiscard]] TAVORIN_EXPORT QVariant jsonToVariant(const Json::Value &value);
[[nodiscard]] TAVORIN_EXPORT QVariantMap jsonObjectToVariantMap(const Json::Value &value);

[[nodiscard]] TAVORIN_EXPORT Json::Value variantToJson(const QVariant &value);
[[nodiscard]] TAVORIN_EXPORT Json::Value variantMapToJson(const QVariantMap &map);
[[nodiscard]] TAVORIN_EXPORT QString variantMapSerialize(const QVariantMap &map);
[[nodiscard]] TAVORIN_EXPORT QString convertVariantToString(const QVariant &value);
///@}

} // namespace ConvertJsonHelper
