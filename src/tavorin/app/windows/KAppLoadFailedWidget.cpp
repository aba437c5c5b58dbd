#include "KAppLoadFailedWidget.h"

#include "AppWindowFrame_p.h"

#include <tavorin/liteui/KLiteStyle.h>
#include <tavorin/skin/resources/KLiteUiRes_p.h>

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>

namespace {

constexpr int kSpacing = 6;
constexpr QMargins kMargins(20, 16, 20, 16);
constexpr int kIconSize = 24;
constexpr int kFontPixelSize = 16;
constexpr int kTextHeight = 24;

} // namespace

KAppLoadFailedWidget::KAppLoadFailedWidget(QWidget *parent)
    : QWidget(parent)
{
    KLiteUiRes::ensure();
}

KAppLoadFailedWidget::~KAppLoadFailedWidget() = default;

void KAppLoadFailedWidget::initUI()
{
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Maximum);
    tavorin::appwindows::prepareBackground(this);
    tavorin::appwindows::attachShadow(this);

    auto *row = new QHBoxLayout(this);
    row->setSpacing(int(KLiteStyle::dpiScaled(kSpacing)));
    row->setContentsMargins(KLiteStyle::dpiScaledMargins(kMargins));

    auto *icon = new QLabel(this);
    icon->setFixedSize(KLiteStyle::dpiScaledSize(kIconSize, kIconSize));
    icon->setPixmap(QIcon(QStringLiteral(":/kliteui/apploadfailed.svg")).pixmap(icon->size()));

    QFont font(QStringLiteral("Microsoft YaHei"));
    font.setPixelSize(int(KLiteStyle::dpiScaled(kFontPixelSize)));
    m_textLabel = new QLabel(this);
    m_textLabel->setFont(font);
    m_textLabel->setFixedHeight(int(KLiteStyle::dpiScaled(kTextHeight)));
    m_textLabel->setStyleSheet(QStringLiteral("color: #262626"));
    m_textLabel->setText(m_message);
    m_textLabel->setFixedWidth(QFontMetrics(font).horizontalAdvance(m_message));

    row->addWidget(icon);
    row->addWidget(m_textLabel);
    setStyleSheet(QStringLiteral("background-color: #ffffff"));
}

void KAppLoadFailedWidget::paintEvent(QPaintEvent *event)
{
    tavorin::appwindows::paintBody(this);
    QWidget::paintEvent(event);
}

#include "moc_KAppLoadFailedWidget.cpp"
