#include "KRoundFlatButton.h"

#include <tavorin/liteui/KDrawHelper.h>
#include <tavorin/liteui/KLiteStyle.h>

#include <QPainter>
#include <QStyleOptionButton>

namespace {

const QColor kClear(255, 255, 255, 0);
const QColor kCheckedText(255, 255, 255);
const QColor kHoverText(57, 108, 191);
const QColor kRestText(66, 66, 66);
// White text needs a ground of its own: on a clear one it vanishes into any light window. This is the blue of the
// hovered text, on which the white reads well.
const QColor kCheckedBackground = kHoverText;

constexpr char kRestTextItem[] = "text";
constexpr char kHoverTextItem[] = "text-hover";
constexpr char kCheckedTextItem[] = "text-selected";
constexpr char kHoverBackgroundItem[] = "background-hover";
constexpr char kCheckedBackgroundItem[] = "background-selected";

} // namespace

KRoundFlatButton::KRoundFlatButton(QWidget *parent)
    : QPushButton(parent)
    , m_stateColors{{Normal, kClear}, {Hover, kClear}, {Pressed, kClear}, {Checked, kCheckedBackground}}
{
    setAttribute(Qt::WA_Hover);
}

void KRoundFlatButton::nextCheckState() { }

void KRoundFlatButton::paintEvent(QPaintEvent *)
{
    QStyleOptionButton option;
    initStyleOption(&option);
    QPainter painter(this);

    const QString themeClass = KDrawHelper::getObjectThemeClassName(this);
    const auto themed = [&](const char *item, const QColor &fallback) {
        return KDrawHelper::getColorFromTheme(themeClass, QLatin1String(item), fallback);
    };
    const int themeRadius = static_cast<int>(KLiteStyle::dpiScaled(
        KDrawHelper::getHintFromTheme(themeClass, QLatin1String(KDrawHelper::Prop_BorderRadius), 0)));
    const double xRadius = themeRadius > 0 ? themeRadius : m_xRadius;
    const double yRadius = themeRadius > 0 ? themeRadius : m_yRadius;

    const auto drawBackgroundAndText = [&](const QColor &background, const QColor &text) {
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setPen(Qt::NoPen);
        painter.setBrush(background);
        painter.drawRoundedRect(rect(), xRadius, yRadius, Qt::AbsoluteSize);
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setPen(text);
        painter.drawText(rect(), Qt::AlignCenter, option.text);
    };

    QIcon::Mode iconMode = QIcon::Active;
    if (option.state & QStyle::State_On) {
        drawBackgroundAndText(themed(kCheckedBackgroundItem, m_stateColors.value(Checked)),
                              themed(kCheckedTextItem, kCheckedText));
    } else if (option.state & QStyle::State_MouseOver) {
        drawBackgroundAndText(themed(kHoverBackgroundItem, m_stateColors.value(Hover)),
                              themed(kHoverTextItem, kHoverText));
    } else {
        painter.setPen(themed(kRestTextItem, kRestText));
        painter.drawText(rect(), Qt::AlignCenter, option.text);
        iconMode = QIcon::Normal;
    }

    if (!option.icon.isNull()) {
        QRect iconRect(QPoint(), option.iconSize);
        iconRect.moveCenter(rect().center());
        option.icon.paint(&painter, iconRect, Qt::AlignCenter, iconMode, QIcon::On);
    }
}

#include "moc_KRoundFlatButton.cpp"
