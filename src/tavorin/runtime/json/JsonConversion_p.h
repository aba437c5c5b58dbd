#pragma once

#include <QVariant>

#include <jsoncpp/json/value.h>

/// What JsonHelper and ConvertJsonHelper have in common.
namespace tavorin::json {

/// The two differ only in how they treat numbers.
enum class Dialect { JsonHelper, ConvertJsonHelper };

[[nodiscard]] QString serialize(const Json::Value &value);
[[nodiscard]] QString toPlainText(const Json::Value &value);

[[nodiscard]] QVariant toVariant(const Json::Value &value, Dialect dialect);
[[nodiscard]] QVariantMap toVariantMap(const Json::Value &value, Dialect dialect);

[[nodiscard]] Json::Value fromVariant(const QVariant &value, Dialect dialect);
[[nodiscard]] Json::Value fromVariantMap(const QVariantMap &map, Dialect dialect);

} // namespace tavorin::json
