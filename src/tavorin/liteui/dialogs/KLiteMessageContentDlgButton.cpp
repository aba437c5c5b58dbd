#include "KLiteMessageContentDlgButton_p.h"

#include <tavorin/liteui/Geometry.h>
#include <tavorin/liteui/KDrawHelper.h>
#include <tavorin/liteui/KLiteStyle.h>

#include <QPainter>
#include <QStyleOptionButton>

namespace {

const QMargins kButtonMargins(16, 7, 16, 7);
constexpr int kMinimumWidth = 72;
constexpr int kMinimumHeight = 32;
const QString kCloseThemeClass = QStringLiteral("KLiteIconButton");

void drawThemedBackground(QPainter *painter, const QRect &rect, const QString &themeClass, const QStyleOption *option)
{
    // At 96 dpi: the painting scales it.
    const int radius = KDrawHelper::getHintFromTheme(themeClass, QLatin1String(KDrawHelper::Prop_BorderRadius), 0);
    painter->setRenderHint(QPainter::Antialiasing, static_cast<int>(KLiteStyle::dpiScaled(radius)) != 0);
    KDrawHelper::KDrawBackGroundExArgs args;
    args.roundFlags = KDrawHelper::RoundAll;
    args.borderRadius = radius;
    KDrawHelper::drawBackGround(painter, rect, themeClass, option, args);
    painter->setRenderHint(QPainter::Antialiasing, false);
}

} // namespace

KLiteMessageContentDlgButton::KLiteMessageContentDlgButton(QWidget *parent)
    : QAbstractButton(parent)
{
    setAttribute(Qt::WA_Hover);
    setContentsMargins(KLiteStyle::dpiScaledMargins(kButtonMargins));
}

QSize KLiteMessageContentDlgButton::sizeHint() const
{
    const QFont font = KDrawHelper::getFontFromTheme(themeClassName(), QLatin1String(KDrawHelper::Prop_Text), QFont());
    const QSize text = QFontMetrics(font).size(Qt::TextShowMnemonic, this->text());
    const QMargins margins = contentsMargins();
    const QSize least = KLiteStyle::dpiScaledSize(kMinimumWidth, kMinimumHeight);
    return QSize(text.width() + margins.left() + margins.right(), text.height() + margins.top() + margins.bottom())
        .expandedTo(least);
}

QString KLiteMessageContentDlgButton::themeClassName() const
{
    return KDrawHelper::getObjectThemeClassName(this);
}

void KLiteMessageContentDlgButton::initStyleOption(QStyleOptionButton *option) const
{
    option->initFrom(this);
    option->text = text();
    if (isDown() || isChecked())
        option->state |= QStyle::State_Sunken;
}

void KLiteMessageContentDlgButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    const QString themeClass = themeClassName();
    drawThemedBackground(&painter, rect(), themeClass, &option);
    if (option.text.isEmpty())
        return;
    const QFont font = KDrawHelper::getFontFromTheme(themeClass, QLatin1String(KDrawHelper::Prop_Text), QFont());
    KDrawHelper::drawText(&painter, rect() - contentsMargins(), option.text, Qt::AlignCenter | Qt::TextShowMnemonic,
                          font, themeClass, &option, Qt::ElideNone, QLatin1String(KDrawHelper::Prop_Text));
}

KLiteMessageContentDlgCloseButton::KLiteMessageContentDlgCloseButton(QWidget *parent)
    : QAbstractButton(parent)
{
    setAttribute(Qt::WA_Hover);
    setProperty(KDrawHelper::ObjectThemeClassName, kCloseThemeClass);
}

void KLiteMessageContentDlgCloseButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QStyleOptionButton option;
    option.initFrom(this);
    if (isDown())
        option.state |= QStyle::State_Sunken;
    const QString themeClass = KDrawHelper::getObjectThemeClassName(this);
    drawThemedBackground(&painter, rect(), themeClass, &option);
    KDrawHelper::drawIcon(&painter, kuiopt::calcCenterRect(rect(), iconSize()), icon(), &option);
}

#include "moc_KLiteMessageContentDlgButton_p.cpp"
