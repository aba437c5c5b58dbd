#include "Translucency_p.h"

#include <QWidget>
#include <QWindow>

namespace tavorin::liteui {

namespace {

constexpr int kAlphaBits = 8;
constexpr int kNoAlpha = -1;

// Reaches the protected QWidget::destroy() of any widget through a pointer to the member, which is legal.
struct NativeWindowAccess : QWidget
{
    static constexpr void (QWidget::*destroyNative)(bool, bool) = &NativeWindowAccess::destroy;
};

} // namespace

void setTranslucent(QWidget *widget, bool translucent)
{
    const bool changed = widget->testAttribute(Qt::WA_TranslucentBackground) != translucent;
    widget->setAttribute(Qt::WA_TranslucentBackground, translucent);
    widget->setAttribute(Qt::WA_NoSystemBackground, translucent);
    QWindow *window = widget->windowHandle();
    if (!changed || !widget->isWindow() || !window || !window->handle())
        return;
    if (!widget->testAttribute(Qt::WA_WState_Created)) {
        // New window flags leave the widget uncreated but keep its native window, which its next show would take up.
        QSurfaceFormat format = window->requestedFormat();
        format.setAlphaBufferSize(translucent ? kAlphaBits : kNoAlpha);
        window->setFormat(format);
        window->destroy();
        return;
    }
    const bool visible = widget->isVisible();
    if (visible)
        widget->hide();
    // The next show or winId() makes a native window with the visual that the attribute asks for.
    (widget->*NativeWindowAccess::destroyNative)(true, true);
    if (visible)
        widget->show();
}

} // namespace tavorin::liteui
