#include "TranslucentWindow_p.h"

#include <tavorin/liteui/KDrawHelper.h>
#include <tavorin/platform/Compositor.h>
#include <tavorin/platform/CompositorWatch.h>

#include <QGraphicsEffect>
#include <QImage>
#include <QPainter>
#include <QRegion>
#include <QWidget>

namespace tavorin::liteui {
namespace {

// Alpha
constexpr int kHalfCovered = 128;
// Where a window keeps the body and radius of its last fit, for a compositor that starts or stops while it is shown.
constexpr char kBodyProperty[] = "_tavorin_translucentBody";
constexpr char kRadiusProperty[] = "_tavorin_translucentRadius";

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
    // The first fit has the window follow the compositor from then on: without the fit, a shown window would be black
    // round its body once the compositor stops, until it is shown or resized again.
    const bool following = window->property(kBodyProperty).isValid();
    window->setProperty(kBodyProperty, body);
    window->setProperty(kRadiusProperty, radius);
    auto *watch = platform::CompositorWatch::instance();
    if (!following && watch) {
        QObject::connect(watch, &platform::CompositorWatch::changed, window, [window] {
            if (!window->isVisible())
                return;
            fitTranslucentWindow(window, window->property(kBodyProperty).toRect(),
                                 window->property(kRadiusProperty).toInt());
            window->update();
        });
    }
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
