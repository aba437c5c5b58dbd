#pragma once

#include <QGradient>

namespace tavorin {

/// The gradient that stands for "none": its type is NoGradient. Use it in place of `QGradient()`, which leaves its
/// spread undefined, so that merely copying one reads an indeterminate value.
[[nodiscard]] inline QGradient noGradient()
{
    QGradient gradient;
    gradient.setSpread(QGradient::PadSpread);
    return gradient;
}

} // namespace tavorin
