#include "KxCommonWebShadowBorder_p.h"

#include <tavorin/app/KCoreApplication.h>
#include <tavorin/liteui/KLiteStyle.h>

#include <QApplication>
#include <QEvent>
#include <QPainter>
#include <QPointer>

#include <array>

namespace {

/// The button's size at 96 dpi.
constexpr QSize kButtonSize(36, 35);

const char *const kImages[] = {
    "icon-close-normal.png",
    "icon-close-active.png",
    "icon-close-hover.png",
    "icon-close-none.png",
};
/// The images at 96 dpi, and at twice that for a scaled display.
constexpr char kImageFolder[] = ":/webdlg/img/";
constexpr char kHighDpiImageFolder[] = ":/webdlg/img/highdpi/";

/// The style that draws the shadow where the application's style is not the kit's: any other draws nothing for it.
QStyle *shadowStyle()
{
    if (qobject_cast<KLiteStyle *>(QApplication::style()))
        return nullptr;
    // One for the process, gone with the application, after the windows.
    static QPointer<KLiteStyle> style;
    if (!style) {
        style = new KLiteStyle(nullptr);
        style->setParent(QCoreApplication::instance());
    }
    return style;
}

} // namespace

KxCommonWebDlgCloseButton::KxCommonWebDlgCloseButton(QWidget *parent)
    : QAbstractButton(parent)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_Hover);
}

const QPixmap &KxCommonWebDlgCloseButton::image(int state)
{
    static const auto images = [] {
        const char *const folder = KLiteStyle::dpi() > 1 ? kHighDpiImageFolder : kImageFolder;
        std::array<QPixmap, std::size(kImages)> loaded;
        for (std::size_t index = 0; index < loaded.size(); ++index)
            loaded[index] = QPixmap(QLatin1String(folder) + QLatin1String(kImages[index]));
        return loaded;
    }();
    const bool isKnown = state >= Normal && state <= Disabled;
    return images[isKnown ? state : Normal];
}

QSize KxCommonWebDlgCloseButton::sizeHint() const
{
    return KLiteStyle::dpiScaledSize(kButtonSize);
}

void KxCommonWebDlgCloseButton::paintEvent(QPaintEvent *)
{
    const State state = isDown() ? Pressed : underMouse() ? Hovered : !isEnabled() ? Disabled : Normal;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(rect(), image(state));
}

void KxCommonWebDlgCloseButton::enterEvent(QEvent *event)
{
    update();
    QAbstractButton::enterEvent(event);
}

void KxCommonWebDlgCloseButton::leaveEvent(QEvent *event)
{
    update();
    QAbstractButton::leaveEvent(event);
}

KxCommonWebShadowBorder::KxCommonWebShadowBorder(QWidget *host, bool needResize, int thickness)
    : KLiteShadowBorder(host, host, needResize, thickness)
{
    if (QStyle *style = shadowStyle())
        setStyle(style);
    // A page draws no edge of its own: without a compositor the outline is the window's edge.
    setOutlineWithoutCompositor(true);
}

void KxCommonWebShadowBorder::makeCloseButton()
{
    m_closeButton = new KxCommonWebDlgCloseButton(host());
    m_closeButton->show();
    placeCloseButton();
}

void KxCommonWebShadowBorder::placeCloseButton()
{
    if (!m_closeButton || !host())
        return;
    const QSize size = m_closeButton->sizeHint();
    m_closeButton->setGeometry(host()->width() - size.width(), 0, size.width(), size.height());
    m_closeButton->raise();
}

bool KxCommonWebShadowBorder::eventFilter(QObject *watched, QEvent *event)
{
    // The host's pages come and go in front of the button, and a resize moves its corner.
    if (watched == host()
        && (event->type() == QEvent::Resize || event->type() == QEvent::LayoutRequest
            || event->type() == QEvent::ChildAdded || event->type() == QEvent::Show))
        placeCloseButton();
    return KLiteShadowBorder::eventFilter(watched, event);
}

QRect KxCommonWebShadowBorder::rectFromHost(const QRect &hostGeometry)
{
    const QRect plain = KLiteShadowBorder::rectFromHost(hostGeometry);
    QWidget *const hostWidget = host();
    auto *application = qobject_cast<KCoreApplication *>(QCoreApplication::instance());
    if (!isVisible() || !hostWidget || hostWidget->testAttribute(Qt::WA_TranslucentBackground) || !application)
        return plain;
    // A host may know better where a scaled display really puts the window.
    const int t = borderThickness();
    const QRect speculated = application->dpiAwareAutoSpeculatedRect(hostGeometry, hostWidget).adjusted(-t, -t, t, t);
    return speculated.isValid() ? speculated : plain;
}

bool KxCommonWebShadowBorder::isNeedHide() const
{
    return false;
}

#include "moc_KxCommonWebShadowBorder_p.cpp"
