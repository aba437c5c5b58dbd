/*
 * Resolves the items of one theme class for a control's state and hover animation. State lookups
 * go through stateItem(), which falls back from the state's variant to the plain item and then to
 * the caller's default. The fill and border colours instead blend the plain and the hover item
 * while an animation runs, and ignore the option until it ends.
 */
#include "ThemeItems_p.h"

#include <tavorin/liteui/KDrawHelper.h>
#include <tavorin/liteui/morph/KMorphHelpFunc.h>

using namespace KDrawHelper;

namespace tavorin {
namespace {

/// Asks `lookUp` for the state's variant of an item, with the plain item as its default.
template<typename Value, typename LookUp>
Value stateItem(const ThemeItems &items, const QString &name, const Value &def, LookUp lookUp)
{
    // For "border" on a disabled control this asks for "border", then for "border-disable" with
    // the first answer as default. With no state suffix the second lookup is skipped.
    const Value plain = lookUp(items.themeClass(), name, def);
    const QString variant = attachPropState(name, items.option());
    return variant == name ? plain : lookUp(items.themeClass(), variant, plain);
}

bool isAnimating(double hoverProgress)
{
    return !qFuzzyCompare(hoverProgress, kNoHoverAnimation);
}

QColor orClear(const QColor &color)
{
    // Alpha 0 keeps a missing end of a blend invisible, whereas an invalid QColor reports opaque
    // black. fromRgba() is needed because the QColor constructor ignores the alpha of a QRgb.
    constexpr QRgb kClearWhite = 0x00ffffff;
    return color.isValid() ? color : QColor::fromRgba(kClearWhite);
}

} // namespace

// The option is borrowed, not copied, so it must outlive this object.
ThemeItems::ThemeItems(const QString &themeClass, const QStyleOption *option)
    : m_themeClass(themeClass)
    , m_option(option)
{
}

int ThemeItems::hint(const char *name, int def) const
{
    return getHintFromTheme(m_themeClass, QLatin1String(name), def);
}

QColor ThemeItems::color(const char *name) const
{
    return getColorFromTheme(m_themeClass, QLatin1String(name));
}

int ThemeItems::stateHint(const char *name, int def) const
{
    return stateItem(*this, QLatin1String(name), def, getHintFromTheme);
}

QColor ThemeItems::stateColor(const QString &name) const
{
    return stateItem(*this, name, QColor(), getColorFromTheme);
}

QGradient ThemeItems::stateGradient(const char *name) const
{
    return stateItem(*this, QLatin1String(name), noGradient(), getGradientFromTheme);
}

QColor ThemeItems::fillColor(double hoverProgress) const
{
    return isAnimating(hoverProgress) ? blendToHover(Prop_Background, hoverProgress)
                                      : stateColor(QLatin1String(Prop_Background));
}

QColor ThemeItems::borderColor(double hoverProgress, const QString &name) const
{
    if (isAnimating(hoverProgress))
        return blendToHover(Prop_Border, hoverProgress);

    // Not stateItem(), because the default comes from "border" and not from `name`: if the theme
    // lacks the variant of another name, that name's plain item is not tried.
    const QColor plain = color(Prop_Border);
    const QString variant = attachPropState(name, m_option);
    return variant == QLatin1String(Prop_Border) ? plain : getColorFromTheme(m_themeClass, variant, plain);
}

QColor ThemeItems::blendToHover(const char *name, double progress) const
{
    const QColor plain = color(name);
    const QColor hover = getColorFromTheme(m_themeClass, QLatin1String(name) + QLatin1String("-hover"), plain);
    // Otherwise orClear() would turn two missing colours into a valid transparent one, and callers
    // could not tell that the theme has none.
    if (!plain.isValid() && !hover.isValid())
        return {};
    return KMorphHelpFunc::interpolate(orClear(plain), orClear(hover), progress);
}

} // namespace tavorin
