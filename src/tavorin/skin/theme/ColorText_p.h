#pragma once

#include <QColor>

/// Colours as theme files write them: "#rrggbb", or "#rrggbbaa" with the alpha last, where Qt would expect it first.
namespace tavorin::colorText {

/// Invalid when the first seven characters name no colour.
[[nodiscard]] QColor parse(QStringView text);

/// Always the long form, in lower case.
[[nodiscard]] QString format(const QColor &color);

} // namespace tavorin::colorText
