#include <tavorin/liteui/KDrawHelper.h>
#include <tavorin/skin/theme/ColorText_p.h>

#include <QRegularExpression>

#include <algorithm>

namespace KDrawHelper {

QColor stringToColor(const QString &text)
{
    return tavorin::colorText::parse(text);
}

QString colorToString(const QColor &color)
{
    return tavorin::colorText::format(color);
}

QColor cssRgbaToColor(const QString &text)
{
    static const QRegularExpression pattern(
        QStringLiteral(R"(rgba\((?<r>[0-9]+),\s*(?<g>[0-9]+),\s*(?<b>[0-9]+),\s*(?<a>[0-9]*\.?[0-9]*)\s*\))"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return {};

    // Web pages supply these texts, and CSS clamps what is out of range.
    constexpr double kChannelMax = 255;
    const auto number = [&match](QStringView group, double max) {
        return std::min(match.captured(group).toDouble(), max);
    };
    QColor color(int(number(u"r", kChannelMax)), int(number(u"g", kChannelMax)), int(number(u"b", kChannelMax)));
    // As a fraction it keeps 16 bits, so that the text that comes back is the nearest to the one read.
    color.setAlphaF(number(u"a", 1.0));
    return color;
}

QString colorToCssRgba(const QColor &color)
{
    return QString::asprintf("rgba(%d, %d, %d, %g)", color.red(), color.green(), color.blue(), color.alphaF());
}

} // namespace KDrawHelper
