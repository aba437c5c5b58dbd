#include "KDCPainterAdapter.h"

#include "Cairo_p.h"

#include <limits>
#include <new>

using tavorin::liteui::cairo;

namespace {

constexpr qint64 kBytesPerPixel = 4;
// Both faces count the bytes of an image in an int.
constexpr qint64 kMaxBytes = std::numeric_limits<int>::max();

/// What an image holds of the pixels, a share of them.
using PixelsShare = std::shared_ptr<uchar[]>;

void releasePixels(void *share)
{
    delete static_cast<PixelsShare *>(share);
}

} // namespace

KDCPainterAdapter::KDCPainterAdapter(QSize size, QImage::Format format)
{
    _create(size, format);
}

KDCPainterAdapter::~KDCPainterAdapter()
{
    _clear();
}

KDCPainterAdapter::HDC KDCPainterAdapter::getDC()
{
    if (!m_dc)
        m_dc = _getDC(m_bitmap.get());
    return m_dc;
}

QImage &KDCPainterAdapter::getImage()
{
    if (m_dc)
        cairo()->surfaceFlush(cairo()->getTarget(m_dc));
    return m_image;
}

void KDCPainterAdapter::_create(const QSize &size, const QImage::Format &format)
{
    if (size.isEmpty())
        return;
    const qint64 stride = size.width() * kBytesPerPixel;
    const qint64 bytes = stride * size.height();
    if (bytes > kMaxBytes)
        return;
    PixelsShare pixels(new (std::nothrow) uchar[bytes]());
    if (!pixels)
        return;
    // Copies of the image share its pixels, and a host may keep one after the adapter has ended. The context keeps a
    // share of its own: once the image is painted while a copy shares its pixels, it takes pixels of its own, and the
    // copy may let go of the ones that cairo draws into.
    auto *share = new PixelsShare(pixels);
    m_image = QImage(pixels.get(), size.width(), size.height(), int(stride), format, releasePixels, share);
    if (m_image.isNull()) {
        releasePixels(share);
        return;
    }
    m_bitmap = std::move(pixels);
    m_size = size;
}

void KDCPainterAdapter::_clear()
{
    // The context draws into the pixels, which go with the last image that shares them.
    if (m_dc) {
        cairo()->destroy(m_dc);
        m_dc = nullptr;
    }
    m_image = QImage();
    m_bitmap.reset();
    m_size = QSize();
}

KDCPainterAdapter::HDC KDCPainterAdapter::_getDC(uchar *bitmap)
{
    const tavorin::liteui::Cairo *functions = cairo();
    if (!functions)
        return nullptr;
    cairo_surface_t *surface = bitmap
        ? functions->imageSurfaceCreateForData(bitmap, CAIRO_FORMAT_ARGB32, m_size.width(), m_size.height(),
                                               int(m_size.width() * kBytesPerPixel))
        : functions->imageSurfaceCreate(CAIRO_FORMAT_ARGB32, 0, 0);
    // The context holds its own reference to the surface.
    cairo_t *context = functions->create(surface);
    functions->surfaceDestroy(surface);
    if (functions->status(context) != CAIRO_STATUS_SUCCESS) {
        functions->destroy(context);
        return nullptr;
    }
    return context;
}
