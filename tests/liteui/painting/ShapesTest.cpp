/*
 * Checks the smaller drawing helpers: outline paths, named borders, text, icons, arrows and round
 * portraits. The cases need nothing beyond the shared fixture and therefore use it under another
 * name. Most paint a tiny picture and compare its sketch; text is compared with a second painting,
 * as its pixels depend on the font.
 */
#include "Painting.h"

using namespace KDrawHelper;
using namespace tavorin::test;

using Shapes = PaintingTest;

TEST_F(Shapes, EachFlagCutsItsOwnCorner)
{
    const QRect rect(0, 0, 20, 20);
    const QPointF corners[] = {{0.5, 0.5}, {19.5, 0.5}, {0.5, 19.5}, {19.5, 19.5}};
    for (int flags = 0; flags <= RoundAll; ++flags) {
        for (const QPainterPath &path : {getBoundPath(rect, 5, flags), getBoundPath2(rect, flags)}) {
            EXPECT_EQ(path.boundingRect(), QRectF(rect)) << flags;
            // Bit n of the flags belongs to corner n in the array: flags of 5 cut the corners 0
            // and 2, the left ones. The points lie half a pixel inside the rectangle, so even the
            // smallest cut excludes them.
            for (int corner = 0; corner < 4; ++corner)
                EXPECT_EQ(path.contains(corners[corner]), !(flags >> corner & 1)) << flags << ", " << corner;
        }
    }
    // Without flags, getBoundPath2 cuts all four corners.
    EXPECT_EQ(sketchOf(paint({4, 4},
                             [](QPainter *p) {
                                 p->fillPath(getBoundPath2({0, 0, 4, 4}), Qt::red);
                             })),
              ".rr. rrrr rrrr .rr.");
}

TEST_F(Shapes, ANamedBorderFallsBackToThePlainBorder)
{
    const QString themeClass = classOf(color("border", "blue") + color("edge", "red"));
    const auto shown = [&](QStyle::State state) {
        const QStyleOption option = optionIn(state);
        return sketchOf(paint({1, 1}, [&](QPainter *painter) {
            drawBorder(painter, {0, 0, 5, 5}, themeClass, &option, 0, 0, kNoHoverAnimation, "edge");
        }));
    };
    EXPECT_EQ(shown(QStyle::State_Enabled), "r");
    // The class has no "edge" for the disabled state, and the plain border is then preferred to
    // the enabled "edge".
    EXPECT_EQ(shown(QStyle::State_None), "b");
}

TEST_F(Shapes, TextIsElidedAndTakesTheColourOfItsState)
{
    const QString themeClass = classOf(color("text", "red") + color("text-down", "blue") + color("text-hover", ""));
    const QRect rect(0, 0, 60, 20);
    const QString text = "A text that is far too long";
    const QFont font;
    const QString elided = QFontMetricsF(font).elidedText(text, Qt::ElideRight, rect.width());
    // If the text fitted, the comparison below would say nothing about eliding.
    ASSERT_NE(elided, text);

    for (const auto &row : {std::pair(QStyle::State_Sunken, Qt::blue), std::pair(QStyle::State_MouseOver, Qt::red)}) {
        const QStyleOption option = optionIn(QStyle::State_Enabled | row.first);
        const QImage themed = paint(rect.size(), [&](QPainter *painter) {
            drawText(painter, rect, text, Qt::AlignLeft, font, themeClass, &option, Qt::ElideRight);
            // The themed pen must not leak into what the caller draws next.
            EXPECT_EQ(painter->pen(), QPen());
        });
        // Two blank pictures would be equal as well; the blended pixels at the edges of the
        // letters prove that text was drawn.
        EXPECT_TRUE(sketchOf(themed).contains(u'?'));
        EXPECT_EQ(themed, paint(rect.size(), [&](QPainter *p) { drawColorText(*p, row.second, rect, 0, elided); }));
    }
}

TEST_F(Shapes, AnIconUsesOnlyTheModesThatItHas)
{
    QIcon icon(QPixmap::fromImage(imageOf("r")));
    icon.addPixmap(QPixmap::fromImage(imageOf("g")), QIcon::Active);
    const auto shown = [&](QStyle::State state) {
        const QStyleOption option = optionIn(state);
        return sketchOf(paint({1, 1}, [&](QPainter *painter) { drawIcon(painter, {0, 0, 1, 1}, icon, &option); }));
    };
    const QStyle::State hovered = QStyle::State_Enabled | QStyle::State_MouseOver;
    EXPECT_EQ(shown(hovered), "g");
    // Pressed asks for the Selected mode, which the icon lacks, and gets the normal picture rather
    // than the Active one.
    EXPECT_EQ(shown(hovered | QStyle::State_Sunken), "r");
    // Without State_Enabled the icon is disabled, and QIcon derives a greyed picture from the
    // normal one.
    EXPECT_EQ(shown(QStyle::State_MouseOver), "?");
    icon.addPixmap(QPixmap::fromImage(imageOf("b")), QIcon::Selected);
    EXPECT_EQ(shown(hovered | QStyle::State_Sunken), "b");
}

TEST_F(Shapes, ArrowsAndPortraits)
{
    // The call names no class, so the colour has to be in the class "arrow" that the helper looks
    // up.
    define(skin, "arrow", color("arrow-enable", "red"));
    // The arrow reaches one pixel past its rectangle on the right and at the bottom: a width of 2
    // from column 1 ends in column 3.
    EXPECT_EQ(sketchOf(paint({4, 5},
                             [](QPainter *painter) {
                                 drawRightArraw(*painter, {1, 0, 2, 4}, true);
                             })),
              ".r.. .rr. .rrr .rr. .r..");
    const QImage outlined = paint({9, 17}, [](QPainter *painter) {
        drawRightArraw(*painter, {0, 0, 8, 16}, QPen(Qt::blue), Qt::red);
    });
    // Three pixels from the middle row: the outline, then the filling.
    EXPECT_EQ(sketchOf(outlined.copy(0, 8, 3, 1)), "brr");

    // The circle has a radius of 20 and, less the margins, the picture one of 15. Pixel (8, 8) is
    // about 16.3 from the centre, so it lies in the white ring between them, while (7, 20) at 12.5
    // shows the picture.
    const QImage portrait = drawCirclePixmap(QPixmap::fromImage(imageOf("r")), {40, 40}, {5, 5, 5, 5}).toImage();
    EXPECT_EQ(sketchOf(portrait.copy(0, 0, 1, 1)), ".");
    EXPECT_EQ(sketchOf(portrait.copy(2, 20, 1, 1)), "w");
    EXPECT_EQ(sketchOf(portrait.copy(8, 8, 1, 1)), "w");
    EXPECT_EQ(sketchOf(portrait.copy(7, 20, 1, 1)), "r");
}
