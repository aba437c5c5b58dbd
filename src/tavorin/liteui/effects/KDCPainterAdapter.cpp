#include "KDCPainterAdapter.h"

#include "Cairo_p.h"

#include <limits>
#include <new>

using tavorin::liteui::cairo;

namespace {

constexpr qint64 kBytesPerPixel = 4;
// Both faces count the bytes of an image in an int.
constexpr qint64 kMaxBytes = std::numeric_limits<int>::max();

void freePixels(void *pixels)
{
    delete[] static_cast<uchar *>(pixels);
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
        m_dc = _getDC(m_bitmap);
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
    auto *pixels = new (std::nothrow) uchar[bytes]();
    if (!pixels)
        return;
    // Copies of the image share its pixels, and a host may keep one after the adapter has ended.
    m_image = QImage(pixels, size.width(), size.height(), int(stride), format, freePixels, pixels);
    if (m_image.isNull()) {
        freePixels(pixels);
        return;
    }
    m_bitmap = pixels;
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
    m_bitmap = nullptr;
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
