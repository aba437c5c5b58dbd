/*
 * Checks the size, colour and hover signals of two separator widgets, with every test run at two
 * font resolutions. The resolution is put into the environment before the base fixture creates the
 * application, and the tests derive the expected sizes from the same parameter. Painting is
 * checked by rendering a widget onto transparent pixels, so an alpha of 0 means that nothing was
 * drawn there. Theme lookups are steered through the themeClassName property.
 */
#include "WidgetTest.h"

#include <liteui/painting/Painting.h>

#include <tavorin/liteui/KLiteStyle.h>
#include <tavorin/liteui/widgets/KLiteSperatorWidget.h>
#include <tavorin/liteui/widgets/KSeparatorLine.h>

#include <QSignalSpy>
#include <QTest>

using namespace tavorin::test;

namespace {

class Separators : public WidgetTest, public testing::WithParamInterface<int>
{
protected:
    void SetUp() override
    {
        // Must precede the base SetUp(), because the application that it creates takes its font
        // resolution from this variable.
        qputenv("QT_FONT_DPI", QByteArray::number(GetParam()));
        WidgetTest::SetUp();
    }

    /// What a widget paints over transparent pixels.
    static QImage render(QWidget *widget)
    {
        QImage image(widget->size(), QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        // Leaves out DrawWindowBackground, which would otherwise cover the transparent fill.
        widget->render(&image, {}, {}, QWidget::DrawChildren);
        return image;
    }
};

TEST_P(Separators, LineFixesItsThicknessAtEachResize)
{
    // Integer division gives 1 for both parameters: 144 / 96 is 1.5, cut to 1.
    const int width = GetParam() / 96;
    // A hidden widget hears of its resizes when it is shown.
    show();
    KSeparatorLine line(&*window, Qt::Horizontal);
    line.show();
    EXPECT_EQ(line.lineWidth(), width);
    line.resize(50, 20);
    EXPECT_EQ(line.height(), width);

    line.setMargin(QMargins(5, 3, 5, 3));
    // A new margin does not change the height until the next resize, which then adds 3 above and 3
    // below.
    EXPECT_EQ(line.height(), width);
    line.resize(60, 20);
    EXPECT_EQ(line.height(), width + 6);
    const QImage image = render(&line);
    EXPECT_EQ(image.pixelColor(5, 3), themeColor("KSeparatorLine", "separator"));
    // With 5 pixels free at each end of a length of 60, the line covers x 5 to 54.
    EXPECT_EQ(image.pixelColor(54, 3), themeColor("KSeparatorLine", "separator"));
    EXPECT_EQ(image.pixelColor(4, 3).alpha(), 0);
    EXPECT_EQ(image.pixelColor(55, 3).alpha(), 0);
    EXPECT_EQ(image.pixelColor(5, 2).alpha(), 0);

    line.setOrientation(Qt::Vertical);
    EXPECT_EQ(line.getOrientation(), Qt::Vertical);
    // The horizontal line had fixed its height, so both limits must be lifted before the vertical
    // one can be made 40 high. It then covers y 3 to 36.
    line.setMinimumHeight(0);
    line.setMaximumHeight(QWIDGETSIZE_MAX);
    line.resize(line.width(), 40);
    EXPECT_EQ(line.width(), width + 10);
    EXPECT_EQ(render(&line).pixelColor(5, 36), themeColor("KSeparatorLine", "separator"));
    EXPECT_EQ(render(&line).pixelColor(5, 37).alpha(), 0);
}

TEST_P(Separators, LineTakesTheThemeOfItsClassOverItsOwnBrush)
{
    KSeparatorLine line(&*window, Qt::Horizontal);
    line.resize(10, 10);
    line.setLineColor(Qt::red);
    // The brush set by hand is only a fallback: it shows below, where the theme class is unknown
    // or has no separator entry.
    EXPECT_EQ(render(&line).pixelColor(0, 0), themeColor("KSeparatorLine", "separator"));

    line.setProperty("themeClassName", "NoSuchClass");
    EXPECT_EQ(render(&line).pixelColor(0, 0), Qt::red);
    line.setProperty("themeClassName", "common");
    EXPECT_EQ(render(&line).pixelColor(0, 0), Qt::red);

    define(*skin, "Graded", gradient("separator", "#00ff00"));
    line.setProperty("themeClassName", "Graded");
    // Qt::green is #00ff00, the colour of the class just defined, so the red brush loses again.
    EXPECT_EQ(render(&line).pixelColor(0, 0), Qt::green);
}

TEST_P(Separators, SeparatorWidgetHintsASquareOfItsLineAndMargins)
{
    const double scale = GetParam() / 96.0;
    KLiteSperatorWidget horizontal(&*window, Qt::Horizontal);
    // Each length is cut to whole pixels before the margins are doubled. At 144 the scale is 1.5:
    // the line is 3 and the margins 3 * 2, which makes 9, or 7 in thin mode. At 96 the results are
    // 6 and 5.
    const int margins = int(2 * scale) * 2;
    EXPECT_EQ(horizontal.sizeHint(), QSize(int(2 * scale) + margins, int(2 * scale) + margins));
    horizontal.setThinMode(true);
    EXPECT_EQ(horizontal.sizeHint(), QSize(int(scale) + margins, int(scale) + margins));
    EXPECT_EQ(horizontal.sizePolicy().verticalPolicy(), QSizePolicy::Fixed);

    KLiteSperatorWidget vertical(&*window, Qt::Vertical);
    // At 144 a side margin is int(4.5) = 4, so the width is 3 + 8 = 11; at 96 it is 2 + 6 = 8.
    EXPECT_EQ(vertical.sizeHint().width(), int(2 * scale) + int(3 * scale) * 2);
    EXPECT_EQ(vertical.sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);
}

TEST_P(Separators, SeparatorWidgetDrawsAGreyLineAcrossTheMiddleWithoutAGradient)
{
    KLiteSperatorWidget separator(&*window, Qt::Vertical);
    separator.setProperty("themeClassName", "common");
    separator.setMargins(QMargins(0, 0, 0, 0));
    separator.resize(9, 20);
    const QImage image = render(&separator);
    const int line = GetParam() / 96;
    // The line is 1 pixel wide at both resolutions, so only x = 4, the middle of 9, is grey.
    for (int x = 0; x < 9; ++x)
        EXPECT_EQ(image.pixelColor(x, 10), x >= 4 && x < 4 + line ? QColor(221, 221, 221) : QColor(Qt::transparent));

    // The skin's own class has a gradient.
    separator.setProperty("themeClassName", {});
    EXPECT_NE(render(&separator).pixelColor(4, 10), QColor(221, 221, 221));
}

TEST_P(Separators, SeparatorWidgetReportsTheMouseComingAndGoing)
{
    auto *separator = new KLiteSperatorWidget(&*window, Qt::Vertical);
    separator->setGeometry(10, 10, 20, 40);
    show();
    QSignalSpy hovered(separator, &KLiteSperatorWidget::hoverStateChanged);
    EXPECT_TRUE(moveMouseUntil(separator, QPoint(10, 20), [&] { return separator->underMouse(); }));
    // Entering and leaving each signal once, so an odd count means inside and an even one outside.
    // Parity tolerates extra crossings while the pointer is being moved.
    EXPECT_EQ(hovered.count() % 2, 1);
    EXPECT_TRUE(moveMouseUntil(&*window, QPoint(200, 150), [&] { return !separator->underMouse(); }));
    EXPECT_EQ(hovered.count() % 2, 0);
    EXPECT_GE(hovered.count(), 2);
}

// 96 is a scale of 1 and 144 one of 1.5, which brings out the rounding.
INSTANTIATE_TEST_SUITE_P(Dpi, Separators, testing::Values(96, 144));

} // namespace
