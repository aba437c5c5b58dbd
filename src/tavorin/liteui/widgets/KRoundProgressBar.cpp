#include "KRoundProgressBar.h"

#include <tavorin/liteui/KLiteStyle.h>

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

// The look is the bar's own, whatever the skin: a white square with blue and grey on it.
const QColor kBackground(0xFF, 0xFF, 0xFF);
const QColor kTrackColor(222, 231, 251);
const QColor kInnerColor(103, 160, 241);
const QColor kOuterColor(91, 135, 234);
constexpr char kValueStyle[] = "QLabel{font-family:'Microsoft YaHei';font-size:%1px;font-weight:bold;color:#424242}";
constexpr char kCountStyle[] = "QLabel{font-family:'Microsoft YaHei';font-size:%1px;color:#999999}";

int scaled(double length)
{
    return static_cast<int>(KLiteStyle::dpiScaled(length));
}

/// Style sheets read pixel sizes as whole numbers and drop any other, as "62.5px" at a scale of 1.25 would be: the
/// size is truncated, as every scaled length is.
QString labelStyle(const char *style, double fontSize)
{
    return QString::fromLatin1(style).arg(scaled(fontSize));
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
    m_valueLabel->setStyleSheet(labelStyle(kValueStyle, kValueFontSize));
    m_valueLabel->setAlignment(Qt::AlignCenter);
    m_valueLabel->setFixedSize(width(), scaled(kValueHeight));
    layout->addSpacing(static_cast<int>(height() / 2 - kValueRaise * m_valueLabel->height()));
    layout->addWidget(m_valueLabel);

    m_countLabel = new QLabel(this);
    m_countLabel->setStyleSheet(labelStyle(kCountStyle, kCountFontSize));
    m_countLabel->setAlignment(Qt::AlignCenter);
    m_countLabel->setFixedWidth(width());
    layout->addWidget(m_countLabel);
    layout->addStretch();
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
    QPainter painter(this);
    painter.fillRect(rect(), kBackground);
    painter.setRenderHint(QPainter::Antialiasing);

    const int p = percent();
    const double a = kDegreesPerPercent * p;
    const int ringWidth = scaled(kRingWidth);
    const int half = ringWidth / 2;
    const QRect arcRect(half, half, width() - ringWidth, height() - ringWidth);

    const QPen trackPen(kTrackColor, ringWidth, Qt::SolidLine, Qt::SquareCap, Qt::RoundJoin);
    painter.setPen(trackPen);
    painter.drawArc(arcRect, kTrackStart * kSixteenths, qRound((kSweep - a) * kSixteenths));

    const QPointF centre(width() / 2, height() / 2);
    const double radius = width() * 0.5;
    QRadialGradient gradient(centre, radius);
    gradient.setColorAt((radius - ringWidth) / radius, kInnerColor);
    gradient.setColorAt(1.0, kOuterColor);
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

    if (m_valueLabel)
        m_valueLabel->setText(QStringLiteral("%1%").arg(p));
    if (m_countLabel)
        m_countLabel->setText(QStringLiteral("%1/%2").arg(QString::number(m_currValue), QString::number(m_totalCount)));
}

#include "moc_KRoundProgressBar.cpp"
