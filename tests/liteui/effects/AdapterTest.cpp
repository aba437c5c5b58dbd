#include <support/ChildProcess.h>
#include <support/Sandbox.h>
#include <support/Test.h>

#include <tavorin/liteui/effects/KDCPainterAdapter.h>

#include <QPainter>

#include <memory>

#include <cairo.h>

using namespace tavorin::test;

namespace {

constexpr QSize kSize(8, 6);
const QRgb kOpaqueRed = qRgb(255, 0, 0);
const QRgb kOpaqueBlue = qRgb(0, 0, 255);

} // namespace

TEST(PainterAdapter, EachFaceSeesWhatTheOtherPainted)
{
    KDCPainterAdapter adapter(kSize, QImage::Format_ARGB32_Premultiplied);
    ASSERT_EQ(adapter.getImage().size(), kSize);
    EXPECT_EQ(adapter.getImage().pixel(0, 0), 0u) << "Fresh pixels are clear";

    // Cairo paints the top half red; the image shows it without a copy.
    cairo_t *context = adapter.getDC();
    ASSERT_NE(context, nullptr);
    EXPECT_EQ(adapter.getDC(), context);
    cairo_set_source_rgb(context, 1, 0, 0);
    cairo_rectangle(context, 0, 0, kSize.width(), kSize.height() / 2);
    cairo_fill(context);
    const QImage &image = adapter.getImage();
    EXPECT_EQ(image.pixel(kSize.width() - 1, 0), kOpaqueRed) << "Row 0 is the top row";
    EXPECT_EQ(image.pixel(0, kSize.height() - 1), 0u);

    // QPainter paints the right half blue; cairo reads it back as a source.
    {
        QPainter painter(&adapter.getImage());
        painter.fillRect(QRect(kSize.width() / 2, 0, kSize.width() / 2, kSize.height()), QColor(kOpaqueBlue));
    }
    cairo_surface_t *target = cairo_get_target(context);
    cairo_surface_mark_dirty(target);
    cairo_surface_t *copy = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kSize.width(), kSize.height());
    cairo_t *reader = cairo_create(copy);
    cairo_set_source_surface(reader, target, 0, 0);
    cairo_paint(reader);
    cairo_surface_flush(copy);
    const auto *row = reinterpret_cast<const quint32 *>(cairo_image_surface_get_data(copy));
    EXPECT_EQ(row[0], kOpaqueRed);
    EXPECT_EQ(row[kSize.width() - 1], kOpaqueBlue);
    cairo_destroy(reader);
    cairo_surface_destroy(copy);

    EXPECT_EQ(cairo_image_surface_get_data(target), adapter.getImage().constBits()) << "One block of pixels";
    EXPECT_EQ(cairo_image_surface_get_stride(target), kSize.width() * 4);
}

TEST(PainterAdapter, ImageCopiesKeepThePixelsAfterTheAdapterEnds)
{
    QImage copy;
    {
        KDCPainterAdapter adapter(kSize, QImage::Format_ARGB32_Premultiplied);
        ASSERT_NE(adapter.getDC(), nullptr);
        adapter.getImage().fill(kOpaqueRed);
        copy = adapter.getImage();
    }
    // A block of the same size is where the heap puts freed pixels to use again first.
    const std::unique_ptr<uchar[]> reused(new uchar[kSize.width() * kSize.height() * 4]());
    for (int y = 0; y < kSize.height(); ++y) {
        for (int x = 0; x < kSize.width(); ++x)
            ASSERT_EQ(copy.pixel(x, y), kOpaqueRed) << x << "," << y;
    }
}

TEST(PainterAdapter, CairoKeepsItsPixelsWhenTheImageLeavesThemToACopy)
{
    // Large enough that the heap gives the pixels back to the system once they are freed.
    constexpr QSize kLarge(256, 256);
    KDCPainterAdapter adapter(kLarge, QImage::Format_ARGB32_Premultiplied);
    cairo_t *context = adapter.getDC();
    ASSERT_NE(context, nullptr);
    {
        // A host keeps a frame, and the adapter's image, painted meanwhile, takes pixels of its own.
        const QImage kept = adapter.getImage();
        QPainter(&adapter.getImage()).fillRect(QRect(QPoint(), kLarge), kOpaqueBlue);
    }
    cairo_set_source_rgb(context, 1, 0, 0);
    cairo_paint(context);
    cairo_surface_flush(cairo_get_target(context));
    EXPECT_EQ(cairo_status(context), CAIRO_STATUS_SUCCESS);
}

TEST(PainterAdapter, HasNoPixelsForAnEmptyOrHugeSize)
{
    for (const QSize size : {QSize(0, 5), QSize(-3, 4), QSize(1 << 16, 1 << 16)}) {
        KDCPainterAdapter adapter(size, QImage::Format_ARGB32_Premultiplied);
        EXPECT_TRUE(adapter.getImage().isNull()) << size.width() << "x" << size.height();
        // A context without pixels still draws, into nothing.
        cairo_t *context = adapter.getDC();
        ASSERT_NE(context, nullptr);
        cairo_paint(context);
        EXPECT_EQ(cairo_status(context), CAIRO_STATUS_SUCCESS);
    }
}

TEST(PainterAdapter, LeavesCairoOutOfStartUp)
{
    const QByteArray needed = run("readelf", {"--dynamic", installationPath("libtavorin.so")}).output;
    EXPECT_TRUE(needed.contains("libQt5Core")) << needed.constData();
    EXPECT_FALSE(needed.contains("cairo"));
    EXPECT_FALSE(needed.contains("xcb-composite"));
}
