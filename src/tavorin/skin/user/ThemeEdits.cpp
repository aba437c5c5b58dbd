#include "ThemeEdits_p.h"

#include <tavorin/skin/theme/ColorText_p.h>
#include <tavorin/skin/theme/IKThememLoader.h>

#include <QApplication>
#include <QLinearGradient>

namespace tavorin::skin {
namespace {

enum GradientValue { Kind, StartX, StartY, EndX, EndY, FirstPosition, FirstColor };
enum FontValue { Family, PointSize, Bold, Italic };

QLinearGradient toGradient(const QStringList &values)
{
    QLinearGradient gradient(values[StartX].toDouble(), values[StartY].toDouble(), values[EndX].toDouble(),
                             values[EndY].toDouble());
    gradient.setCoordinateMode(QGradient::ObjectBoundingMode);
    for (int position = FirstPosition; position + 1 < values.size(); position += 2)
        gradient.setColorAt(values[position].toDouble(), colorText::parse(values[position + 1]));
    return gradient;
}

QFont toFont(const QStringList &values)
{
    QFont font = QApplication::font();
    font.setFamily(values[Family]);
    if (values.size() > PointSize)
        font.setPointSizeF(values[PointSize].toDouble());
    if (values.size() > Bold)
        font.setBold(values[Bold] == u"true");
    if (values.size() > Italic)
        font.setItalic(values[Italic] == u"true");
    return font;
}

void removeItem(IKThememLoader &theme, const QString &type, const QString &className, const QString &item)
{
    if (type == u"color")
        theme.removeUserColor(className, item);
    else if (type == u"gradient")
        theme.removeUserGradient(className, item);
    else if (type == u"image")
        theme.removeUserImage(className, item);
    else if (type == u"hint")
        theme.removeUserHint(className, item);
    else if (type == u"font")
        theme.removeUserFont(className, item);
}

} // namespace

bool editThemeItem(IKThememLoader &theme, const QString &type, const QString &className, const QString &item,
                   const QStringList &values)
{
    if (values.isEmpty()) {
        removeItem(theme, type, className, item);
    } else if (type == u"color") {
        theme.setUserColor(className, item, colorText::parse(values.first()));
    } else if (type == u"gradient" && values[Kind] == u"linearGradient") {
        if (values.size() <= FirstColor)
            return false;
        // QGradient holds all that a linear one has, and has no virtual destructor.
        theme.setUserGradient(className, item, new QGradient(toGradient(values)));
    } else if (type == u"image") {
        theme.setUserImage(className, item, values.first());
    } else if (type == u"hint") {
        theme.setUserHint(className, item, values.first().toInt());
    } else if (type == u"font") {
        theme.setUserFont(className, item, toFont(values));
    }
    return true;
}

} // namespace tavorin::skin
