/*
 * Carries theme values over to Qt's palettes, brushes, margins and layouts. Colours are looked up
 * by item name, and one that the theme lacks comes back invalid and is skipped, so that the target
 * keeps what it had. setWidgetPaletteFromTheme() chooses items by widget type, whereas
 * getPaletteFromTheme() starts from cleared roles. Margins and spacing are read as hints and can
 * be scaled for the screen's dpi.
 */
#include <tavorin/liteui/KDrawHelper.h>
#include <tavorin/liteui/KLiteStyle.h>
#include <tavorin/liteui/painting/ThemeItems_p.h>
#include <tavorin/liteui/widgets/KLiteClickLabel.h>
#include <tavorin/skin/CurrentSkin_p.h>
#include <tavorin/skin/KLiteSkin.h>

#include <QLayout>
#include <QPushButton>

#include <initializer_list>

using tavorin::ThemeItems;

namespace KDrawHelper {
namespace {

struct PaletteItem
{
    const char *name;
    QPalette::ColorRole role;
    QPalette::ColorGroup group = QPalette::All;
};

// The palette is taken by value, so the caller's own stays as it is and the changed copy is
// returned.
QPalette withItems(QPalette palette, const ThemeItems &items, std::initializer_list<PaletteItem> wanted)
{
    for (const PaletteItem &item : wanted) {
        if (const QColor color = items.color(item.name); color.isValid())
            palette.setColor(item.group, item.role, color);
    }
    return palette;
}

void setLinkColors(KLiteClickLabel *label, const ThemeItems &items)
{
    if (const QColor color = items.color(Prop_Text); color.isValid())
        label->setNormalColor(color);
    if (const QColor color = items.color("text-hover"); color.isValid())
        label->setHoverColor(color);
    if (const QColor color = items.color("text-disable"); color.isValid())
        label->setDisalbeColor(color);
}

} // namespace

QPalette getPaletteFromTheme(const QString &themeClass)
{
    QPalette palette;
    // Clearing these roles lets a caller tell by isValid() which colours the theme really has,
    // instead of reading the application's defaults.
    for (const QPalette::ColorRole role : {QPalette::Window, QPalette::WindowText, QPalette::Text, QPalette::Button,
                                           QPalette::Shadow, QPalette::Highlight})
        palette.setColor(role, QColor());
    if (!hasThemeClass(themeClass))
        return palette;

    // The colour groups stand in for mouse states here: Inactive holds the hover colour and Active
    // the pressed one. The Disabled group of Button and Highlight stays invalid.
    return withItems(palette, ThemeItems(themeClass),
                     {
                         {Prop_Background, QPalette::Window},
                         {Prop_Title, QPalette::WindowText},
                         {Prop_Text, QPalette::Text},
                         {"background-hover", QPalette::Button, QPalette::Inactive},
                         {"background-down", QPalette::Button, QPalette::Active},
                         {Prop_Border, QPalette::Shadow},
                         {"border-hover", QPalette::Highlight, QPalette::Inactive},
                         {"border-down", QPalette::Highlight, QPalette::Active},
                     });
}

void setWidgetPaletteFromTheme(QWidget *widget)
{
    const ThemeItems items(getObjectThemeClassName(widget));
    if (!widget || !hasThemeClass(items.themeClass()))
        return;

    // The first match wins, so a click label gets link colours through its own setters and not the
    // palette and font of the QLabel branch.
    if (auto *link = qobject_cast<KLiteClickLabel *>(widget)) {
        setLinkColors(link, items);
    } else if (qobject_cast<QLabel *>(widget)) {
        widget->setPalette(withItems(widget->palette(), items,
                                     {{Prop_Background, QPalette::Window}, {Prop_Text, QPalette::WindowText}}));
        widget->setFont(getFontFromTheme(items.themeClass(), QLatin1String(Prop_Text), widget->font()));
    } else if (qobject_cast<QPushButton *>(widget)) {
        widget->setPalette(withItems(widget->palette(), items,
                                     {{Prop_Background, QPalette::Button}, {Prop_Text, QPalette::ButtonText}}));
    }
}

// A gradient takes precedence over a plain colour of the same name. When the theme has neither,
// the result is false and brush is left untouched.
bool getBrushFromTheme(const QString &themeClass, const QString &name, QBrush &brush)
{
    if (const QGradient gradient = getGradientFromTheme(themeClass, name); gradient.type() != QGradient::NoGradient) {
        brush = QBrush(gradient);
        return true;
    }
    const QColor color = getColorFromTheme(themeClass, name);
    if (color.isValid())
        brush = QBrush(color);
    return color.isValid();
}

QColor getDisabledTextColor()
{
    return getColorFromTheme(QStringLiteral("common"), QStringLiteral("text-disable"), Qt::gray);
}

QMargins getMarginsFromTheme(const QString &themeClass, const QMargins &defaults, bool scaled)
{
    // Without a theme the defaults are returned as they were given, even if scaled is set.
    if (const KLiteSkin *skin = tavorin::currentSkin(); !skin || !skin->getTheme())
        return defaults;

    const ThemeItems items(themeClass);
    // Each side falls back on its own, so a theme may set only some of them.
    const QMargins margins(items.hint(Prop_MarginLeft, defaults.left()), items.hint(Prop_MarginTop, defaults.top()),
                           items.hint(Prop_MarginRight, defaults.right()),
                           items.hint(Prop_MarginBottom, defaults.bottom()));
    return scaled ? KLiteStyle::dpiScaledMargins(margins) : margins;
}

QMargins rotateMargins90(const QMargins &margins)
{
    // QMargins takes left, top, right, bottom, so this swaps the two axes: (1, 2, 3, 4) becomes
    // (2, 1, 4, 3). A second call restores the original.
    return {margins.top(), margins.left(), margins.bottom(), margins.right()};
}

void setLayoutFromTheme(QLayout *layout, const QString &themeClass)
{
    if (!layout)
        return;
    layout->setContentsMargins(getMarginsFromTheme(themeClass));
    // The cast drops the fraction that scaling may leave.
    layout->setSpacing(int(KLiteStyle::dpiScaled(ThemeItems(themeClass).hint(Prop_Spacing, 0))));
}

void resetLayout(QLayout *layout)
{
    if (!layout)
        return;
    layout->setContentsMargins({});
    // Zero has to be set explicitly, since a spacing of -1 would let the style choose.
    layout->setSpacing(0);
}

} // namespace KDrawHelper
