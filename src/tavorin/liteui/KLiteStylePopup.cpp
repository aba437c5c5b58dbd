#include "KLiteStyle.h"

#include <tavorin/liteui/effects/Translucency_p.h>
#include <tavorin/platform/Compositor.h>

#include <QGraphicsDropShadowEffect>
#include <QWidget>

namespace {

constexpr int kDefaultShadowAlpha = 80;

} // namespace

void KLiteStyle::stylizePopup(QWidget *popup, const QStyle *style, bool dropShadow, int blurRadius, int alpha,
                              int windowFlags)
{
    if (!popup || !style)
        return;
    popup->setWindowFlags(windowFlags >= 0 ? Qt::WindowFlags(windowFlags) : Qt::Popup | Qt::FramelessWindowHint);
    // The window manager draws no shadow round a frameless popup, so there is none of its own to switch off. Without a
    // compositor the translucent pixels, and so the soft shadow, would show black.
    const bool composited = tavorin::platform::hasCompositor();
    tavorin::liteui::setTranslucent(popup, composited);
    if (!dropShadow || !composited)
        return;
    auto *shadow = new QGraphicsDropShadowEffect(popup);
    shadow->setBlurRadius(blurRadius >= 0 ? blurRadius : style->pixelMetric(PM_MenuPanelWidth, nullptr, nullptr));
    shadow->setColor(QColor(0, 0, 0, alpha >= 0 ? alpha : kDefaultShadowAlpha));
    shadow->setOffset(0);
    popup->setGraphicsEffect(shadow);
}
