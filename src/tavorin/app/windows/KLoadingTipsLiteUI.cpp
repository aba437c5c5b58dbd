#include "KLoadingTipsLiteUI.h"

#include <tavorin/liteui/KLiteStyle.h>
#include <tavorin/liteui/widgets/KRoundFlatButton.h>
#include <tavorin/platform/Compositor.h>
#include <tavorin/platform/CompositorWatch.h>
#include <tavorin/skin/resources/KLiteUiRes_p.h>

#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QMovie>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>

namespace {

constexpr int kIconSize = 16;
constexpr int kWidth = 260;
constexpr int kHeight = 30;
constexpr double kRadius = 3.0;
constexpr int kBodyAlpha = 114;
constexpr int kFailureTextDelayMs = 1000;

QString loadingText()
{
    return KLoadingTipsLiteUI::tr("Loading the Resurgo.Please wait...");
}

QSize iconSize()
{
    const int side = int(KLiteStyle::dpiScaled(kIconSize));
    return {side, side};
}

} // namespace

KLoadingTipsLiteUI::KLoadingTipsLiteUI(QWidget *parent)
    : QWidget(parent, Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setMouseTracking(true);
    // Before the native window exists, which is made with an alpha channel only then.
    setAttribute(Qt::WA_TranslucentBackground);
    KLiteUiRes::ensure();
    // Shown, it turns opaque as soon as a compositor stops, and back as one starts.
    if (auto *watch = tavorin::platform::CompositorWatch::instance()) {
        connect(watch, &tavorin::platform::CompositorWatch::changed, this, [this] {
            if (isVisible())
                fitToCompositor();
        });
    }

    m_textLabel = new QLabel(loadingText(), this);
    QPalette palette = m_textLabel->palette();
    palette.setColor(QPalette::WindowText, Qt::white);
    m_textLabel->setPalette(palette);

    auto *spinnerLabel = new QLabel(this);
    m_spinner = new QMovie(QStringLiteral(":/kliteui/loading_resurgo.gif"), {}, this);
    spinnerLabel->setAlignment(Qt::AlignCenter);
    spinnerLabel->setFixedSize(iconSize());
    m_spinner->setScaledSize(spinnerLabel->size());
    spinnerLabel->setMovie(m_spinner);

    auto *closeButton = new KRoundFlatButton(this);
    closeButton->setFixedSize(iconSize());
    // The icon fills the button at every scale.
    closeButton->setIconSize(iconSize());
    closeButton->setIcon(QIcon(QStringLiteral(":/kliteui/icon_close_resurgo.svg")));
    connect(closeButton, &QPushButton::clicked, this, &KLoadingTipsLiteUI::onCloseBtnClicked);

    auto *row = new QHBoxLayout(this);
    row->addWidget(m_textLabel);
    row->addWidget(spinnerLabel);
    row->addWidget(closeButton);
    row->setSizeConstraint(QLayout::SetFixedSize);
    resize(KLiteStyle::dpiScaledSize(kWidth, kHeight));
}

KLoadingTipsLiteUI::~KLoadingTipsLiteUI() = default;

void KLoadingTipsLiteUI::setTipsText(const QString &text)
{
    m_textLabel->setText(text);
}

void KLoadingTipsLiteUI::setFailure(Failure failure)
{
    m_failure = failure;
}

void KLoadingTipsLiteUI::onDownloadFailed()
{
    QTimer::singleShot(kFailureTextDelayMs, this, &KLoadingTipsLiteUI::onSetDefaultTextForFailed);
}

void KLoadingTipsLiteUI::onSetDefaultTextForFailed()
{
    setTipsText(m_failure == Failure::Unverified ? tr("Installer Not Verified,Load Failed!")
                                                 : tr("Network Error,Load Failed!"));
}

void KLoadingTipsLiteUI::onCloseBtnClicked()
{
    hide();
    setTipsText(loadingText());
    Q_EMIT closeTips();
}

void KLoadingTipsLiteUI::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QColor shade(0, 0, 0, kBodyAlpha);
    if (!m_composited) {
        // The mask cuts the corners, and each pixel shows as painted: the shade as it would fall on the application's
        // windows.
        const QColor under = palette().color(QPalette::Window);
        const double kept = 1.0 - shade.alphaF();
        painter.fillRect(rect(), QColor::fromRgbF(under.redF() * kept, under.greenF() * kept, under.blueF() * kept));
        return;
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(shade);
    painter.setRenderHint(QPainter::Antialiasing);
    const double radius = KLiteStyle::dpiScaled(kRadius);
    painter.drawRoundedRect(rect(), radius, radius, Qt::AbsoluteSize);
}

void KLoadingTipsLiteUI::fitToCompositor()
{
    // Without a compositor the translucent pixels would show black: keep only the body, and paint it opaque.
    m_composited = tavorin::platform::hasCompositor();
    if (m_composited) {
        clearMask();
    } else {
        QPainterPath body;
        const double radius = KLiteStyle::dpiScaled(kRadius);
        body.addRoundedRect(rect(), radius, radius, Qt::AbsoluteSize);
        setMask(QRegion(body.toFillPolygon().toPolygon()));
    }
    update();
}

void KLoadingTipsLiteUI::showEvent(QShowEvent *event)
{
    fitToCompositor();
    m_spinner->start();
    QWidget::showEvent(event);
}

void KLoadingTipsLiteUI::hideEvent(QHideEvent *event)
{
    m_spinner->stop();
    QWidget::hideEvent(event);
}

#include "moc_KLoadingTipsLiteUI.cpp"
