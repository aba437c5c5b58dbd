#include "KAeroManager.h"

#include "Translucency_p.h"

#include <tavorin/platform/Compositor.h>
#include <tavorin/platform/QtX11_p.h>
#include <tavorin/platform/WindowEffects.h>

#include <QApplication>
#include <QPalette>
#include <QWidget>

using tavorin::liteui::setTranslucent;
namespace platform = tavorin::platform;

bool KAeroManager::resolveLibs()
{
    static const bool onX11 = platform::qtx11::connection() != nullptr;
    return onX11;
}

bool KAeroManager::isSupportBlurWindow()
{
    return resolveLibs() && platform::isBlurBehindSupported();
}

bool KAeroManager::isCompositionEnabled()
{
    return resolveLibs() && platform::hasCompositor();
}

bool KAeroManager::extendFrameIntoClientArea(QWidget *widget, int, int, int, int)
{
    if (!widget)
        return false;
    const bool translucent = isCompositionEnabled();
    setTranslucent(widget, translucent);
    return translucent;
}

bool KAeroManager::extendFrameIntoClientArea(QWidget *widget, QMargins margins)
{
    return extendFrameIntoClientArea(widget, margins.left(), margins.right(), margins.top(), margins.bottom());
}

bool KAeroManager::extendFrameIntoClientArea(WId window, int, int, int, int)
{
    return window && isCompositionEnabled() && platform::hasAlphaChannel(window);
}

QColor KAeroManager::colorizatinColor() const
{
    QColor color = QApplication::palette().color(QPalette::Window);
    color.setAlpha(255);
    return color;
}

bool KAeroManager::setBlurCompositionAttribute(QWidget *widget, bool enable)
{
    return platform::setBlurBehind(widget->winId(), enable);
}

bool KAeroManager::enableBlurBehindWindow(QWidget *widget, bool enable)
{
    if (!widget || !isCompositionEnabled() || !isSupportBlurWindow())
        return false;
    const bool wasTranslucent = widget->testAttribute(Qt::WA_TranslucentBackground);
    const bool hadNoBackground = widget->testAttribute(Qt::WA_NoSystemBackground);
    // First the translucency, since changing it may give the widget a new native window.
    setTranslucent(widget, enable);
    if (setBlurCompositionAttribute(widget, enable))
        return true;
    setTranslucent(widget, wasTranslucent);
    widget->setAttribute(Qt::WA_NoSystemBackground, hadNoBackground);
    return false;
}

QRect KAeroManager::getWindowSystemButtonRect(QWidget *)
{
    return {};
}

void *KAeroManager::getSharedSurfaceHandle(WId window)
{
    if (!window || !isCompositionEnabled())
        return nullptr;
    return reinterpret_cast<void *>(quintptr(platform::windowContentsPixmap(window)));
}

bool KAeroManager::DwmDefWindowProc(WId, unsigned int, quintptr, qintptr, qintptr *)
{
    return false;
}
