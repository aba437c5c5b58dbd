/*
 * Loads the images of a shadow border and paints them as a frame of a given size. Any piece may be
 * null, and the sizes of the pieces alone decide the layout: margins() reads them from the edges,
 * while paint() fits each edge between its corners.
 */
#include "BorderPieces_p.h"

#include <tavorin/filedialog/controls/DrawControl.h>
#include <tavorin/filedialog/controls/DrawControl_p.h>

#include <QPainter>

namespace tavorin::filedialog {
namespace {

QImage loadPiece(const char *name)
{
    const QString path = dialogImagePath(QStringLiteral("border_%1.png").arg(QLatin1String(name)));
    return path.isEmpty() ? QImage() : QImage(path);
}

// Without smoothing the stretch repeats the edge's pixels, so its ends stay as sharp as the corners they meet.
void drawStretched(QPainter &painter, const QRect &target, const QImage &image)
{
    if (!image.isNull() && !target.isEmpty())
        painter.drawImage(target, image);
}

} // namespace

BorderPieces BorderPieces::load()
{
    // The order must follow the declaration of the fields: all eight are images, so two swapped
    // names would still compile and draw in the wrong place.
    return {loadPiece("left"),    loadPiece("top"),        loadPiece("right"),    loadPiece("bottom"),
            loadPiece("lefttop"), loadPiece("leftbottom"), loadPiece("righttop"), loadPiece("rightbottom")};
}

QMargins BorderPieces::margins() const
{
    return {left.width(), top.height(), right.width(), bottom.height()};
}

void BorderPieces::paint(QPainter &painter, const QSize &size) const
{
    const int w = size.width();
    const int h = size.height();
    // The corners' heights limit this edge, not the top edge's: with a height of 100 and corners
    // 12 high, it starts at 12 and is 76 high. Where the corners leave no room, the rectangle is
    // empty and drawStretched() skips it.
    drawStretched(painter, QRect(0, topLeft.height(), left.width(), h - topLeft.height() - bottomLeft.height()), left);
    drawStretched(painter, QRect(topLeft.width(), 0, w - topLeft.width() - topRight.width(), top.height()), top);
    drawStretched(
        painter,
        QRect(w - right.width(), topRight.height(), right.width(), h - topRight.height() - bottomRight.height()),
        right);
    drawStretched(
        painter,
        QRect(bottomLeft.width(), h - bottom.height(), w - bottomLeft.width() - bottomRight.width(), bottom.height()),
        bottom);
    // Corners are placed from the outer sides inwards, so in a size smaller than two of them they
    // overlap.
    painter.drawImage(0, 0, topLeft);
    painter.drawImage(w - topRight.width(), 0, topRight);
    painter.drawImage(0, h - bottomLeft.height(), bottomLeft);
    painter.drawImage(w - bottomRight.width(), h - bottomRight.height(), bottomRight);
}

} // namespace tavorin::filedialog
