#pragma once

#include <QJsonDocument>

namespace tavorin::test {

/// JSON text without spaces and with its members sorted. Variants would not do: to them, "9" equals 9.
[[nodiscard]] inline QByteArray json(const QByteArray &text)
{
    return QJsonDocument::fromJson(text).toJson(QJsonDocument::Compact);
}

} // namespace tavorin::test
