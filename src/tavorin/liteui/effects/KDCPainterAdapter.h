#pragma once

#include <tavorin/Export.h>

#include <QImage>
#include <QSize>

#include <memory>

typedef struct _cairo cairo_t;

/// One block of 32-bit pixels with two faces over the same bytes: a `QImage` for `QPainter`, and a drawing context of
/// cairo, the second drawing library of the desktop, for code that draws with it. What either face paints shows in the
/// other at once; nothing is copied.
///
/// The rows are top-down, width × 4 bytes each, with no padding. The format tells Qt how to read the pixels; cairo
/// reads them as premultiplied ARGB in native byte order, which is `QImage::Format_ARGB32_Premultiplied`, so callers
/// that use both faces pass that (or `Format_RGB32` for opaque pixels). Not copyable; GUI thread or any one thread.
class TAVORIN_EXPORT KDCPainterAdapter
{
public:
    /// The context of the second face. It draws into the same pixels as `getImage()`.
    using HDC = cairo_t *;

    /// Owns fresh pixels of that size, all zero. An empty or too large size gives a null image.
    KDCPainterAdapter(QSize size, QImage::Format format);
    virtual ~KDCPainterAdapter();

    /// The context, made on the first call and the same on every later one. Without pixels it draws into an empty
    /// surface. Null only when the cairo library cannot be loaded: it is loaded here, on first use, never at start-up.
    /// Where cairo reads the pixels back as a source after `QPainter` changed them, mark its target dirty first.
    [[nodiscard]] HDC getDC();
    /// The image over the pixels, with all that cairo has drawn so far; null when there are none. A copy of it shares
    /// the pixels and keeps them, also once the adapter has ended.
    [[nodiscard]] QImage &getImage();

private:
    Q_DISABLE_COPY_MOVE(KDCPainterAdapter)

    void _create(const QSize &size, const QImage::Format &format);
    void _clear();
    [[nodiscard]] HDC _getDC(uchar *bitmap);

    /// Shared by the image and its copies; the context draws into them as long as the adapter lives.
    std::shared_ptr<uchar[]> m_bitmap;
    QSize m_size;
    QImage m_image;
    HDC m_dc = nullptr;
};
