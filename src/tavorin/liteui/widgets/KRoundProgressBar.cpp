#include "KRoundProgressBar.h"

#include <tavorin/liteui/KDrawHelper.h>
#include <tavorin/liteui/KLiteStyle.h>

#include <QFontMetrics>
#include <QLabel>
#include <QPainter>
#include <QRadialGradient>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

constexpr double kSpacing = 10.0;
constexpr double kValueFontSize = 50.0;
constexpr double kValueHeight = 40.0;
constexpr double kCountFontSize = 20.0;
/// How far down the middle of the percentage lies, in its own heights above the centre of the ring.
constexpr double kValueRaise = 0.75;
constexpr double kRingWidth = 6.0;
/// The percentage keeps a ring's thickness of air on either side of the ring.
constexpr int kTextClearance = 4;

constexpr int kFullPercent = 100;
constexpr double kDegreesPerPercent = 2.8;
constexpr int kSweep = 280;
/// The open end of the ring, where the track begins, and the closed one, where the progress begins (Qt's angles).
constexpr int kTrackStart = 310;
constexpr int kProgressStart = 230;
constexpr int kSixteenths = 16;
/// The dots sit one degree inside the ends. Their angles are converted with the same rough pi, so that they meet
/// the arcs as they always have.
constexpr double kRoughPi = 3.14;
constexpr double kStraightAngle = 180.0;
constexpr double kStartDotAngle = -4.0296666666666665;
constexpr double kEndDotAngle = -5.390333333333333;

const QColor kTrackColor(222, 231, 251);
const QColor kInnerColor(103, 160, 241);
const QColor kOuterColor(91, 135, 234);
const QColor kValueColor(0x42, 0x42, 0x42);
const QColor kCountColor(0x99, 0x99, 0x99);
/// The suite's own face comes first where it is installed; elsewhere the face of the skin.
constexpr char kPreferredFamily[] = "Microsoft YaHei";

// Items of the theme class, each of which falls back to the colour above.
constexpr char kTrackItem[] = "track";
constexpr char kInnerItem[] = "content";
constexpr char kOuterItem[] = "content-edge";
constexpr char kValueItem[] = "text";
constexpr char kCountItem[] = "text-secondary";

int scaled(double length)
{
    return static_cast<int>(KLiteStyle::dpiScaled(length));
}

QColor themed(const QString &themeClass, const char *item, const QColor &fallback)
{
    return KDrawHelper::getColorFromTheme(themeClass, QLatin1String(item), fallback);
}

/// Gives the label its face and colour, touching it only where they differ: each change would lay it out again.
void dress(QLabel *label, const QFont &font, const QColor &color)
{
    if (label->font() != font)
        label->setFont(font);
    if (label->palette().color(QPalette::WindowText) != color) {
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, color);
        label->setPalette(palette);
    }
}

} // namespace

KRoundProgressBar::KRoundProgressBar(QWidget *parent)
    : QWidget(parent, Qt::FramelessWindowHint)
{
}

void KRoundProgressBar::setCurrValue(int value)
{
    if (value < 0 || value > m_totalCount)
        return;
    m_currValue = value;
    update();
}

void KRoundProgressBar::setTatolCount(int total)
{
    m_totalCount = total;
}

void KRoundProgressBar::showEvent(QShowEvent *event)
{
    init();
    QWidget::showEvent(event);
}

void KRoundProgressBar::init()
{
    if (!m_inited)
        initUi();
}

void KRoundProgressBar::initUi()
{
    m_inited = true;
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(scaled(kSpacing));

    m_valueLabel = new QLabel(this);
    m_valueLabel->setAlignment(Qt::AlignCenter);
    m_valueLabel->setFixedSize(width(), scaled(kValueHeight));
    layout->addSpacing(static_cast<int>(height() / 2 - kValueRaise * m_valueLabel->height()));
    layout->addWidget(m_valueLabel);

    m_countLabel = new QLabel(this);
    m_countLabel->setAlignment(Qt::AlignCenter);
    m_countLabel->setFixedWidth(width());
    layout->addWidget(m_countLabel);
    layout->addStretch();
    dressLabels(KDrawHelper::getObjectThemeClassName(this));
}

void KRoundProgressBar::dressLabels(const QString &themeClass)
{
    if (!m_valueLabel || !m_countLabel)
        return;
    QFont font = this->font();
    font.setFamilies({QString::fromLatin1(kPreferredFamily), font.family()});
    font.setPixelSize(scaled(kCountFontSize));
    dress(m_countLabel, font, themed(themeClass, kCountItem, kCountColor));
    font.setPixelSize(scaled(kValueFontSize));
    font.setBold(true);
    // A face wider than the suite's own would reach into the ring with "100%": it is made as small as it must be.
    const int room = m_valueLabel->width() - kTextClearance * scaled(kRingWidth);
    const int widest = QFontMetrics(font).horizontalAdvance(QStringLiteral("%1%").arg(kFullPercent));
    if (widest > room && room > 0)
        font.setPixelSize(std::max(1, font.pixelSize() * room / widest));
    dress(m_valueLabel, font, themed(themeClass, kValueItem, kValueColor));
}

int KRoundProgressBar::percent() const
{
    // Without a total there is nothing to be part of. A total lowered below the value must not overrun the ring.
    if (m_totalCount <= 0)
        return 0;
    const auto exact = static_cast<int>(static_cast<double>(m_currValue) / m_totalCount * kFullPercent);
    return std::clamp(exact, 0, kFullPercent);
}

void KRoundProgressBar::paintEvent(QPaintEvent *)
{
    // Only the ring is drawn: it lies on its owner's background, which follows the skin as its colours do.
    const QString themeClass = KDrawHelper::getObjectThemeClassName(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);

    const int p = percent();
    const double a = kDegreesPerPercent * p;
    const int ringWidth = scaled(kRingWidth);
    const int half = ringWidth / 2;
    const QRect arcRect(half, half, width() - ringWidth, height() - ringWidth);

    const QPen trackPen(themed(themeClass, kTrackItem, kTrackColor), ringWidth, Qt::SolidLine, Qt::SquareCap,
                        Qt::RoundJoin);
    painter.setPen(trackPen);
    painter.drawArc(arcRect, kTrackStart * kSixteenths, qRound((kSweep - a) * kSixteenths));

    const QPointF centre(width() / 2, height() / 2);
    const double radius = width() * 0.5;
    QRadialGradient gradient(centre, radius);
    gradient.setColorAt((radius - ringWidth) / radius, themed(themeClass, kInnerItem, kInnerColor));
    gradient.setColorAt(1.0, themed(themeClass, kOuterItem, kOuterColor));
    const QPen progressPen(QBrush(gradient), ringWidth, Qt::SolidLine, Qt::SquareCap, Qt::RoundJoin);
    painter.setPen(progressPen);
    painter.drawArc(arcRect, qRound((kProgressStart - a) * kSixteenths), qRound(a * kSixteenths));

    const int quarter = ringWidth / 4;
    const double dotRadius = width() * 0.5 - half;
    const auto drawDot = [&](double angle, const QPen &pen) {
        const auto x = static_cast<int>(width() / 2 + dotRadius * std::cos(angle));
        const auto y = static_cast<int>(height() / 2 + dotRadius * std::sin(angle));
        QPen dotPen = pen;
        dotPen.setWidth(half);
        painter.setPen(dotPen);
        painter.drawEllipse(QRect(x - quarter, y - quarter, half, half));
    };
    drawDot(kStartDotAngle, p > 0 ? progressPen : trackPen);
    if (p > 0)
        drawDot(((kProgressStart - a) - 1) * kRoughPi / -kStraightAngle, progressPen);
    drawDot(kEndDotAngle, p == kFullPercent ? progressPen : trackPen);

    dressLabels(themeClass);
    if (m_valueLabel)
        m_valueLabel->setText(QStringLiteral("%1%").arg(p));
    if (m_countLabel)
        m_countLabel->setText(QStringLiteral("%1/%2").arg(QString::number(m_currValue), QString::number(m_totalCount)));
}

#include "moc_KRoundProgressBar.cpp"
