#include "KLiteStyle.h"

#include <tavorin/liteui/KDrawHelper.h>
#include <tavorin/liteui/KStyleFactory.h>
#include <tavorin/liteui/shadow/KLiteStyleOptionShadowBorder.h>
#include <tavorin/liteui/shadow/KLiteStyleOptionShadowLine.h>
#include <tavorin/liteui/widgets/KLiteButton.h>
#include <tavorin/liteui/widgets/KLiteSperatorWidget.h>
#include <tavorin/liteui/widgets/KScrollWidgetArrow.h>

#include <QStyleOptionComboBox>
#include <QStyleOptionProgressBar>

#include <algorithm>

namespace {

constexpr QMargins kLiteButtonMargins(10, 5, 6, 4);
constexpr int kProgressBarOptionVersion = 2;
constexpr int kDefaultSpacing = 4;
// What a combo box's field holds beside its contents at 96 dpi: the label is drawn a pixel inside the field on each
// side, and the contents, the ink of the widest text, leave out the bearings of its first and last letters.
constexpr int kComboFieldRoom = 4;

void registerStyles()
{
    static KStyleFactoryItem<KLiteStyle> liteStyle(QStringLiteral("KLiteStyle"));
    static KStyleFactoryItem<KLiteDefaultStyle> defaultStyle(QStringLiteral("KLiteDefaultStyle"));
    KStyleFactory::registerCommand(&liteStyle);
    KStyleFactory::registerCommand(&defaultStyle);
}

// The option's own type is tested too: another one would be read as this one.
template<typename Option>
const Option *customOption(const QStyleOption *option)
{
    return option && option->type == Option::Type && option->version >= Option::Version
        ? static_cast<const Option *>(option)
        : nullptr;
}

} // namespace

Q_CONSTRUCTOR_FUNCTION(registerStyles)

KLiteStyle::KLiteStyle(QStyle *baseStyle)
    : QProxyStyle(baseStyle)
{
}

void KLiteStyle::drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                               const QWidget *widget) const
{
    switch (static_cast<int>(element)) {
    case PE_KShadowBorder:
        if (const auto *shadow = customOption<KLiteStyleOptionShadowBorder>(option))
            drawPrimitive_KShadowBorder(shadow, painter, widget);
        return;
    case PE_KShadowLine:
        if (const auto *line = customOption<KLiteStyleOptionShadowLine>(option))
            drawPrimitive_KShadowLine(line, painter, widget);
        return;
    default:
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }
}

QMargins KLiteStyle::marginsMetric(KMargnsMetric metric, const QStyleOption *, const QWidget *) const
{
    return metric == MM_LiteButton ? dpiScaledMargins(kLiteButtonMargins) : QMargins();
}

void KLiteStyle::drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                             const QWidget *widget) const
{
    // The kit's own elements lie outside the enumeration. An option of another kind draws nothing: the base style
    // would not know the element either.
    if (element == CE_KLiteButton) {
        if (const auto *button = qstyleoption_cast<const KStyleOptionLiteButton *>(option))
            drawControl_KLiteButton(button, painter, widget);
        return;
    }
    if (element == CE_KLiteSperatorWidget) {
        if (const auto *separator = qstyleoption_cast<const KLiteStyleOptionSepraratorWidget *>(option))
            drawControl_KLiteSperatorWidget(separator, painter, widget);
        return;
    }
    if (element == CE_KScrollWidgetArrow) {
        if (const auto *arrow = qstyleoption_cast<const KStyleOptionScrollWidgetArrow *>(option))
            drawControl_KScrollWidgetArrow(arrow, painter, widget);
        return;
    }
    switch (element) {
    case CE_ProgressBar:
    case CE_ProgressBarGroove:
    case CE_ProgressBarContents: {
        if (!option || option->version < kProgressBarOptionVersion || option->type != QStyleOption::SO_ProgressBar)
            return;
        const auto *bar = static_cast<const QStyleOptionProgressBar *>(option);
        if (element == CE_ProgressBar)
            drawControl_ProgressBar(bar, painter, widget);
        else if (element == CE_ProgressBarGroove)
            drawControl_ProgressBarGroove(bar, painter, widget);
        else
            drawControl_ProgressBarContents(bar, painter, widget);
        return;
    }
    case CE_Splitter:
        drawControl_Splitter(option, painter, widget);
        return;
    default:
        QProxyStyle::drawControl(element, option, painter, widget);
    }
}

int KLiteStyle::pixelMetric(PixelMetric metric, const QStyleOption *option, const QWidget *widget) const
{
    if (metric != PM_KLiteSpacing)
        return QProxyStyle::pixelMetric(metric, option, widget);
    const int spacing = widget
        ? KDrawHelper::getHintFromTheme(KDrawHelper::getObjectThemeClassName(widget),
                                        QLatin1String(KDrawHelper::Prop_Spacing), kDefaultSpacing)
        : kDefaultSpacing;
    return int(dpiScaled(spacing));
}

QSize KLiteStyle::sizeFromContents(ContentsType type, const QStyleOption *option, const QSize &size,
                                   const QWidget *widget) const
{
    if (type == CT_ProgressBar)
        return {-1, -1};
    const QSize result = QProxyStyle::sizeFromContents(type, option, size, widget);
    if (type == CT_ComboBox) {
        if (const auto *combo = qstyleoption_cast<const QStyleOptionComboBox *>(option))
            return comboBoxSize(*combo, size, result, widget);
    }
    return result;
}

QSize KLiteStyle::comboBoxSize(const QStyleOptionComboBox &option, const QSize &contents, const QSize &size,
                               const QWidget *widget) const
{
    // A base style may make room for the arrow as wide as it is at 96 dpi, while it draws the arrow at the scale of
    // the display, which leaves the field too narrow for the text: the box grows by what the field then lacks.
    QStyleOptionComboBox sized = option;
    sized.rect = QRect(QPoint(), size);
    const QSize field = proxy()->subControlRect(CC_ComboBox, &sized, SC_ComboBoxEditField, widget).size();
    const QSize wanted = contents + QSize(int(dpiScaled(kComboFieldRoom)), 0);
    return size + QSize(std::max(0, wanted.width() - field.width()), std::max(0, wanted.height() - field.height()));
}

void KLiteStyle::drawControl_Splitter(const QStyleOption *option, QPainter *painter, const QWidget *widget) const
{
    QProxyStyle::drawControl(CE_Splitter, option, painter, widget);
}

KLiteDefaultStyle::KLiteDefaultStyle(QStyle *baseStyle)
    : QProxyStyle(baseStyle)
{
}

#include "moc_KLiteStyle.cpp"
