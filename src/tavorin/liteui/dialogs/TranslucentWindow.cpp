#include "TranslucentWindow_p.h"

#include <tavorin/liteui/KDrawHelper.h>
#include <tavorin/platform/Compositor.h>

#include <QGraphicsEffect>
#include <QImage>
#include <QPainter>
#include <QRegion>
#include <QWidget>

namespace tavorin::liteui {
namespace {

constexpr int kOpaque = 255;

// The pixels that the outline covers whole. A pixel of a round corner that it covers in part would be painted
// translucent, and show dark.
QRegion opaqueRegion(const QSize &size, const QPainterPath &outline)
{
    QImage coverage(size, QImage::Format_Alpha8);
    coverage.fill(0);
    QPainter painter(&coverage);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(outline, Qt::black);
    painter.end();

    // One rectangle for each run of a row, in the order that QRegion::setRects() wants.
    QVector<QRect> runs;
    for (int y = 0; y < coverage.height(); ++y) {
        const uchar *row = coverage.constScanLine(y);
        for (int x = 0; x < coverage.width();) {
            if (row[x] != kOpaque) {
                ++x;
                continue;
            }
            const int start = x;
            while (x < coverage.width() && row[x] == kOpaque)
                ++x;
            runs += QRect(start, y, x - start, 1);
        }
    }
    QRegion region;
    region.setRects(runs.constData(), runs.size());
    return region;
}

} // namespace

void fitTranslucentWindow(QWidget *window, const QRect &body, int radius)
{
    const bool composited = platform::hasCompositor();
    if (QGraphicsEffect *effect = window->graphicsEffect())
        effect->setEnabled(composited);
    if (composited) {
        window->clearMask();
        return;
    }
    window->setMask(opaqueRegion(window->size(), KDrawHelper::getBoundPath(body, radius, KDrawHelper::RoundAll)));
}

} // namespace tavorin::liteui
