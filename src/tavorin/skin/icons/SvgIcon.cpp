#include "SvgIcon_p.h"

#include <tavorin/liteui/KLiteStyle.h>

#include <QBuffer>
#include <QImageReader>

#include <algorithm>

namespace tavorin {
namespace {

constexpr QImage::Format kPixelFormat = QImage::Format_ARGB32_Premultiplied;
/// An icon that is resized with its window would else keep every size that it went through.
constexpr int kMostRenderings = 16;
/// Each new size stores the whole record again, so large pixmaps stay out of it.
constexpr QSize kLargestStoredSize(128, 128);

// A record is two lists, of drawings and of pixmaps. Their items are lists of these fields.
enum RecordList { Drawings, Renderings };
enum ItemField { Mode, Size, Content };

struct RecordItem
{
    QIcon::Mode mode;
    QSize size;
    QByteArray content;
};

QVariant toVariant(const RecordItem &item)
{
    return QVariantList{static_cast<int>(item.mode), item.size, item.content};
}

QVector<RecordItem> itemsOf(const QVariant &record, RecordList list)
{
    QVector<RecordItem> items;
    for (const QVariant &item : record.toList().value(list).toList()) {
        const QVariantList fields = item.toList();
        const int mode = fields.value(Mode, -1).toInt();
        if (mode >= QIcon::Normal && mode <= QIcon::Selected)
            items.append({QIcon::Mode(mode), fields.value(Size).toSize(), fields.value(Content).toByteArray()});
    }
    return items;
}

// Drawings go through Qt's image plug-in for SVG, which loads Qt Svg only once a drawing is read.
class SvgReader
{
public:
    explicit SvgReader(const QByteArray &svg)
        : m_reader(&m_buffer, "svg")
    {
        m_buffer.setData(svg);
        m_buffer.open(QIODevice::ReadOnly);
    }

    /// The drawing's own size; invalid when the drawing is not one.
    [[nodiscard]] QSize size() { return m_reader.size(); }
    /// The drawing, stretched to `size`; null when the drawing is not one.
    [[nodiscard]] QImage read(const QSize &size)
    {
        m_reader.setScaledSize(size);
        return m_reader.read();
    }

private:
    QBuffer m_buffer;
    QImageReader m_reader;
};

bool covers(const QSize &outer, const QSize &inner)
{
    return outer.width() >= inner.width() && outer.height() >= inner.height();
}

} // namespace

void SvgIcon::addDrawing(const QByteArray &svg, QIcon::Mode mode)
{
    if (const QSize size = SvgReader(svg).size(); size.isValid())
        m_drawings.append({mode, size, svg});
}

QList<QSize> SvgIcon::availableSizes(QIcon::Mode mode) const
{
    QList<QSize> sizes;
    for (const Drawing &drawing : m_drawings) {
        if (drawing.mode == mode)
            sizes.append(deviceSize(drawing));
    }
    return sizes;
}

bool SvgIcon::isPixmapCache(const QSize &size, QIcon::Mode mode) const
{
    return isNull() || size.isEmpty() || !keptPixmap(size, drawnMode(mode)).isNull();
}

QPixmap SvgIcon::pixmap(const QSize &size, QIcon::Mode mode)
{
    if (isNull() || size.isEmpty())
        return {};

    const QIcon::Mode drawn = drawnMode(mode);
    QPixmap pixmap = keptPixmap(size, drawn);
    if (pixmap.isNull())
        pixmap = render(size, drawn);
    // A derived look depends on the palette, so it is left to Qt's own cache.
    return drawn == mode ? pixmap : QIcon(pixmap).pixmap(size, mode);
}

QVariant SvgIcon::toRecord() const
{
    QVariantList drawings;
    for (const Drawing &drawing : m_drawings)
        drawings.append(toVariant({drawing.mode, drawing.size, drawing.svg}));

    QVariantList renderings;
    for (const Rendering &rendering : m_renderings) {
        if (!covers(kLargestStoredSize, rendering.pixmap.size()))
            continue;
        // Raw pixels: decoding a PNG would cost as much as rendering the drawing again.
        const QImage image = rendering.pixmap.toImage().convertToFormat(kPixelFormat);
        const QByteArray pixels(reinterpret_cast<const char *>(image.bits()), static_cast<int>(image.sizeInBytes()));
        renderings.append(toVariant({rendering.mode, image.size(), pixels}));
    }
    return QVariantList{drawings, renderings};
}

SvgIcon SvgIcon::fromRecord(const QVariant &record)
{
    SvgIcon icon;
    for (const RecordItem &item : itemsOf(record, Drawings))
        icon.m_drawings.append({item.mode, item.size, item.content});

    for (const RecordItem &item : itemsOf(record, Renderings)) {
        QImage image(item.size.boundedTo(kLargestStoredSize), kPixelFormat);
        if (image.isNull() || image.sizeInBytes() != item.content.size())
            continue;
        std::ranges::copy(item.content, reinterpret_cast<char *>(image.bits()));
        icon.m_renderings.append({item.mode, QPixmap::fromImage(std::move(image), Qt::NoOpaqueDetection)});
    }
    return icon;
}

QIcon::Mode SvgIcon::drawnMode(QIcon::Mode mode) const
{
    for (const QIcon::Mode candidate : {mode, QIcon::Normal}) {
        if (std::ranges::count(m_drawings, candidate, &Drawing::mode) > 0)
            return candidate;
    }
    return m_drawings.first().mode;
}

QSize SvgIcon::deviceSize(const Drawing &drawing) const
{
    // Where there is a choice, a drawing made for 16 pixels is also the one for 32 on a display of twice the density.
    return m_drawings.size() > 1 ? drawing.size * std::max(1, static_cast<int>(KLiteStyle::dpi())) : drawing.size;
}

/// The smallest that is not smaller than `size`, or else the largest.
const SvgIcon::Drawing &SvgIcon::bestDrawing(const QSize &size, QIcon::Mode drawnMode) const
{
    const auto rank = [&](const Drawing &drawing) {
        const QSize own = deviceSize(drawing);
        return std::tuple(drawing.mode != drawnMode, !covers(own, size), std::abs(qint64{own.width()} - size.width()));
    };
    return *std::ranges::min_element(m_drawings.crbegin(), m_drawings.crend(), {}, rank);
}

QPixmap SvgIcon::keptPixmap(const QSize &size, QIcon::Mode drawnMode) const
{
    for (const Rendering &rendering : m_renderings) {
        if (rendering.mode == drawnMode && rendering.pixmap.size() == size)
            return rendering.pixmap;
    }
    return {};
}

QPixmap SvgIcon::render(const QSize &size, QIcon::Mode drawnMode)
{
    QImage image = SvgReader(bestDrawing(size, drawnMode).svg).read(size).convertToFormat(kPixelFormat);
    if (image.isNull()) {
        image = QImage(size, kPixelFormat);
        image.fill(Qt::transparent);
    }

    if (m_renderings.size() >= kMostRenderings)
        m_renderings.removeFirst();
    m_renderings.append({drawnMode, QPixmap::fromImage(std::move(image), Qt::NoOpaqueDetection)});
    return m_renderings.last().pixmap;
}

} // namespace tavorin
