#include "Translucency_p.h"

#include <QWidget>

namespace tavorin::liteui {

namespace {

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
    if (!changed || !widget->isWindow() || !widget->testAttribute(Qt::WA_WState_Created))
        return;
    const bool visible = widget->isVisible();
    if (visible)
        widget->hide();
    // The next show or winId() makes a native window with the visual that the attribute asks for.
    (widget->*NativeWindowAccess::destroyNative)(true, true);
    if (visible)
        widget->show();
}

} // namespace tavorin::liteui
