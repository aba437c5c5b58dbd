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

// Alpha
constexpr int kHalfCovered = 128;

// The pixels that the outline covers at least half, a rounder cut than those that it covers whole. The window paints
// the ones that it covers in part opaque (fillCutWindow()).
QRegion coveredRegion(const QSize &size, const QPainterPath &outline)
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
            if (row[x] < kHalfCovered) {
                ++x;
                continue;
            }
            const int start = x;
            while (x < coverage.width() && row[x] >= kHalfCovered)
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
    window->setMask(coveredRegion(window->size(), KDrawHelper::getBoundPath(body, radius, KDrawHelper::RoundAll)));
}

void fillCutWindow(QPainter *painter, const QWidget *window, const QColor &edge)
{
    const QRegion cut = window->mask();
    if (cut.isEmpty() || !edge.isValid())
        return;
    painter->save();
    painter->setClipRegion(cut);
    painter->fillRect(cut.boundingRect(), edge);
    painter->restore();
}

} // namespace tavorin::liteui
