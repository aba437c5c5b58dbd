/*
 * Builds the application palette from the skin's common colours. The wrapped style polishes the
 * palette first, and that result stands unless the skin gives both window and base colours;
 * otherwise a new palette is derived from these two and refined role by role.
 */
#include "KLiteStyle.h"

#include <tavorin/liteui/KDrawHelper.h>

#include <QPalette>

namespace {

// What belongs to no widget in particular.
constexpr char kCommonClass[] = "common";

QColor commonColor(const char *item)
{
    return KDrawHelper::getColorFromTheme(QLatin1String(kCommonClass), QLatin1String(item));
}

// A colour the skin lacks is skipped, so the role keeps what QPalette derived from the base and
// window colours.
void setWhereValid(QPalette &palette, QPalette::ColorGroup group, QPalette::ColorRole role, const QColor &color)
{
    if (color.isValid())
        palette.setColor(group, role, color);
}

} // namespace

void KLiteStyle::polish(QPalette &palette)
{
    QProxyStyle::polish(palette);
    const QColor window = commonColor("background");
    const QColor base = commonColor("base");
    // A skin without its common colours leaves Qt's own.
    if (!window.isValid() || !base.isValid())
        return;

    // The shades of frames and bevels follow from the button and window colours, light or dark.
    QPalette skinned(base, window);
    skinned.setColor(QPalette::Base, base);
    skinned.setColor(QPalette::AlternateBase, window);
    skinned.setColor(QPalette::ToolTipBase, base);
    const QColor text = commonColor("text");
    const QColor disabledText = commonColor("text-disable");
    for (const QPalette::ColorRole role :
         {QPalette::WindowText, QPalette::Text, QPalette::ButtonText, QPalette::ToolTipText}) {
        setWhereValid(skinned, QPalette::All, role, text);
        // Must follow the line above: `All` includes the disabled group and would overwrite this
        // colour.
        setWhereValid(skinned, QPalette::Disabled, role, disabledText);
    }
    setWhereValid(skinned, QPalette::All, QPalette::PlaceholderText, commonColor("text-secondary"));
    const QColor accent = commonColor("accent");
    setWhereValid(skinned, QPalette::All, QPalette::Highlight, accent);
    setWhereValid(skinned, QPalette::All, QPalette::Link, accent);
    setWhereValid(skinned, QPalette::All, QPalette::HighlightedText, commonColor("accent-text"));
    // Replaces the palette as a whole, so nothing the wrapped style set above carries over.
    palette = skinned;
}
