/*
 * Mixes two values by a progress; the overloads for whole numbers, points, rectangles and colors
 * all come down to the one for double.
 */
#include "KMorphHelpFunc.h"

#include <algorithm>

namespace KMorphHelpFunc {

double interpolate(double from, double to, double progress)
{
    return from + (to - from) * progress;
}

int interpolate(int from, int to, double progress)
{
    // From 0 to 10 at 0.37 this gives 3, not 4.
    return int(interpolate(double(from), double(to), progress));
}

QPoint interpolate(const QPoint &from, const QPoint &to, double progress)
{
    return {interpolate(from.x(), to.x(), progress), interpolate(from.y(), to.y(), progress)};
}

QRect interpolate(const QRect &from, const QRect &to, double progress)
{
    return {interpolate(from.topLeft(), to.topLeft(), progress),
            interpolate(from.bottomRight(), to.bottomRight(), progress)};
}

QColor interpolate(const QColor &from, const QColor &to, double progress)
{
    static constexpr int kChannelMax = 255;
    // From 200 to 255, a progress of 1.2 comes to about 266, and QColor is invalid when a channel
    // is out of range.
    const auto channel = [progress](int a, int b) { return std::clamp(interpolate(a, b, progress), 0, kChannelMax); };
    return {channel(from.red(), to.red()), channel(from.green(), to.green()), channel(from.blue(), to.blue()),
            channel(from.alpha(), to.alpha())};
}

} // namespace KMorphHelpFunc
