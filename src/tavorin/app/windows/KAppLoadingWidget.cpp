#include "KAppLoadingWidget.h"

#include "AppWindowFrame_p.h"

#include <tavorin/liteui/KLiteStyle.h>
#include <tavorin/skin/resources/KLiteUiRes_p.h>

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int kFontPixelSize = 16;
constexpr int kSmallFontPixelSize = 12;
constexpr int kTitleHeight = 24;
constexpr int kBarWidth = 310;
constexpr int kBarHeight = 8;
constexpr int kBarRadius = 4;
constexpr int kPercentHeight = 18;
constexpr int kButtonWidth = 72;
constexpr int kButtonHeight = 28;
constexpr int kTitleToBar = 16;
constexpr int kBarToPercent = 6;
constexpr int kPercentToButton = 16;
constexpr int kWidgetHeight = 162;
constexpr QMargins kMargins(18, 28, 20, 18);
constexpr int kFull = 100;

const QColor kBarBackground(0xf0, 0xf0, 0xf0);
const QColor kBarChunk(0x50, 0x87, 0xe5);

// "g" with six significant digits, as QString::arg(double) writes by default.
QString scaledPixels(int pixels)
{
    return QString::number(KLiteStyle::dpiScaled(pixels));
}

} // namespace

KAppLoadingProgressBar::KAppLoadingProgressBar(QWidget *parent)
    : QProgressBar(parent)
{
    setAttribute(Qt::WA_Hover);
}

void KAppLoadingProgressBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.save();
    painter.setPen(Qt::transparent);
    painter.setBrush(m_background);
    const QRect area = rect();
    // A fresh or reset bar holds -1: it draws no chunk.
    const int done = qMax(value(), 0);
    if (m_xRadius > 0 || m_yRadius > 0) {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.drawRoundedRect(area, m_xRadius, m_yRadius, Qt::AbsoluteSize);
        if (done > 0) {
            painter.setBrush(m_chunk);
            const QRectF chunk(area.x(), area.y(), double(area.width()) * done / kFull, area.height());
            painter.drawRoundedRect(chunk, m_xRadius, m_yRadius, Qt::AbsoluteSize);
        }
    } else {
        painter.drawRect(area);
        if (done > 0) {
            painter.setBrush(m_chunk);
            painter.drawRect(QRect(area.x(), area.y(), int(qint64(area.width()) * done / kFull), area.height()));
        }
    }
    painter.restore();
}

KAppLoadingWidget::KAppLoadingWidget(QWidget *parent)
    : QWidget(parent)
{
    KLiteUiRes::ensure();
}

KAppLoadingWidget::~KAppLoadingWidget() = default;

void KAppLoadingWidget::initUI()
{
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    tavorin::appwindows::prepareBackground(this);
    tavorin::appwindows::attachShadow(this);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(KLiteStyle::dpiScaledMargins(kMargins));
    column->setSpacing(0);

    QFont font(QStringLiteral("Microsoft YaHei"));
    font.setPixelSize(int(KLiteStyle::dpiScaled(kFontPixelSize)));

    m_titleLabel = new QLabel(this);
    m_titleLabel->setFixedHeight(int(KLiteStyle::dpiScaled(kTitleHeight)));
    m_titleLabel->setStyleSheet(QStringLiteral("color: #262626"));
    m_titleLabel->setText(m_title);
    m_titleLabel->setFont(font);
    m_titleLabel->setFixedWidth(QFontMetrics(font).horizontalAdvance(m_title));

    m_progressBar = new KAppLoadingProgressBar(this);
    m_progressBar->setBackgroundColor(kBarBackground);
    m_progressBar->setChunkColor(kBarChunk);
    const int barRadius = int(KLiteStyle::dpiScaled(kBarRadius));
    m_progressBar->setRadius(barRadius, barRadius);
    m_progressBar->setFixedSize(KLiteStyle::dpiScaledSize(kBarWidth, kBarHeight));

    const QString small = scaledPixels(kSmallFontPixelSize);
    m_percentLabel = new QLabel(this);
    m_percentLabel->setFixedHeight(int(KLiteStyle::dpiScaled(kPercentHeight)));
    m_percentLabel->setStyleSheet(
        QStringLiteral(R"(font-family: "Microsoft YaHei"; font-size: %1px; color:#999999)").arg(small));

    m_cancelButton = new QPushButton(this);
    m_cancelButton->setFixedSize(KLiteStyle::dpiScaledSize(kButtonWidth, kButtonHeight));
    m_cancelButton->setText(tr("Cancel"));
    m_cancelButton->setStyleSheet(
        QStringLiteral("QPushButton{ border: 1px solid #cccccc; border-radius: 2px; background-color: #ffffff}"
                       "QPushButton:hover { border: 1px solid #cccccc; border-radius: 2px; background-color: #f4f4f4}"
                       "QPushButton:pressed { border: 1px solid #cccccc; border-radius: 2px; "
                       "background-color: #eeeeee}"
                       R"(QPushButton{ font-family: "Microsoft YaHei"; font-size: %1px; color: #666666 })")
            .arg(small));

    auto *buttons = new QHBoxLayout;
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->addStretch();
    buttons->addWidget(m_cancelButton);

    column->addWidget(m_titleLabel);
    column->addSpacing(int(KLiteStyle::dpiScaled(kTitleToBar)));
    column->addWidget(m_progressBar);
    column->addSpacing(int(KLiteStyle::dpiScaled(kBarToPercent)));
    column->addWidget(m_percentLabel);
    column->addSpacing(int(KLiteStyle::dpiScaled(kPercentToButton)));
    column->addLayout(buttons);

    const QMargins margins = column->contentsMargins();
    setFixedHeight(int(KLiteStyle::dpiScaled(kWidgetHeight)));
    setFixedWidth(qMax(m_progressBar->width(), m_titleLabel->width()) + margins.left() + margins.right());
}

#include "moc_KAppLoadingWidget.cpp"
