/*
 * Draws a shape with a blurred, tinted and shifted shadow beneath it. The caller's function draws
 * the shape once into an off-screen image, and a blurred copy of that image becomes the shadow.
 * The theme class supplies the blur, the colour and the offset.
 */
#include <tavorin/liteui/KDrawHelper.h>
#include <tavorin/liteui/KLiteStyle.h>
#include <tavorin/runtime/perf/PerfScope.h>

#include <QPainter>

// Exported by QtWidgets, which blurs its own drop shadows with it.
Q_WIDGETS_EXPORT void qt_blurImage(QPainter *painter, QImage &blurImage, qreal radius, bool quality, bool alphaOnly,
                                   int transposed);

namespace {

constexpr int kDefaultBlur = 10;

} // namespace

void KDrawHelper::drawShadowPixmap(QPainter *painter, const QString &themeClassName, const QRect &rect,
                                   const std::function<void(QPainter *)> &drawFunction)
{
    TAVORIN_PERF_SCOPE("KDrawHelper::drawShadowPixmap");
    // Calling an empty std::function would throw, and an empty rect would give a null image that
    // no painter can open.
    if (!drawFunction || rect.isEmpty())
        return;

    QImage shape(rect.size(), QImage::Format_ARGB32_Premultiplied);
    shape.fill(Qt::transparent);
    {
        QPainter shapePainter(&shape);
        shapePainter.setCompositionMode(QPainter::CompositionMode_Source);
        drawFunction(&shapePainter);
    }

    const int blur = static_cast<int>(
        KLiteStyle::dpiScaled(getHintFromTheme(themeClassName, QString::fromLatin1(Prop_Shadow_Blur), kDefaultBlur)));
    const QString shadow = QString::fromLatin1(Prop_Shadow);
    const QPoint offset(getHintFromTheme(themeClassName, shadow + QStringLiteral("-X")),
                        getHintFromTheme(themeClassName, shadow + QStringLiteral("-Y")));
    QImage blurred(rect.size(), QImage::Format_ARGB32_Premultiplied);
    blurred.fill(Qt::transparent);
    {
        QPainter blurPainter(&blurred);
        // The copy shares its pixels with the shape until one of them is written to, so the blur
        // can work on it while the shape stays sharp for the last step.
        QImage copy = shape;
        qt_blurImage(&blurPainter, copy, blur, false, true, 0);
        // The colour takes the blurred alpha. A class without one, or no skin, gives the usual black.
        blurPainter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        blurPainter.fillRect(blurred.rect(), getColorFromTheme(themeClassName, shadow, QColor(Qt::black)));
    }
    // Only the size of rect is used, so both images are placed from the painter's origin. The
    // shadow goes first because the shape must cover it.
    painter->drawImage(offset, blurred);
    painter->drawImage(QPoint(0, 0), shape);
}
