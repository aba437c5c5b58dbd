#include "TranslucentWindow_p.h"

#include <tavorin/liteui/KDrawHelper.h>
#include <tavorin/platform/Compositor.h>

#include <QGraphicsEffect>
#include <QRegion>
#include <QWidget>

namespace tavorin::liteui {

void fitTranslucentWindow(QWidget *window, const QRect &body, int radius)
{
    const bool composited = platform::hasCompositor();
    if (QGraphicsEffect *effect = window->graphicsEffect())
        effect->setEnabled(composited);
    if (composited) {
        window->clearMask();
        return;
    }
    const QPainterPath outline = KDrawHelper::getBoundPath(body, radius, KDrawHelper::RoundAll);
    window->setMask(QRegion(outline.toFillPolygon().toPolygon()));
}

} // namespace tavorin::liteui
