/*
 * Paints themed backgrounds a few pixels large and compares them with sketches, one letter for
 * each pixel. A Case joins theme items, a state and a hover progress with the expected sketch, and
 * check() turns the items into a new theme class, paints it and reads the picture back. The sketch
 * also sets the size of the control, so changing its rows or columns changes what is painted. The
 * fixture's `args` carry over from one check() to the next within a case, apart from the hover
 * progress, which each row sets.
 */
#include "Painting.h"

#include <QWidget>

#include <climits>

using namespace KDrawHelper;
using namespace tavorin::test;

namespace {

constexpr QStyle::State kRest = QStyle::State_Enabled;

struct Case
{
    const char *what;
    QString items;
    QString expected;
    QStyle::State state = kRest;
    double hoverProgress = kNoHoverAnimation;
};

class Background : public PaintingTest
{
protected:
    /// Paints each case into the whole of a picture as large as the expected one, less `margins`.
    void check(std::initializer_list<Case> cases, decltype(&drawBackGround) draw = drawBackGround,
               const QMargins &margins = {})
    {
        // A class of its own for each row keeps the items of earlier rows out, as define() adds to
        // a class and does not replace it.
        for (const Case &row : cases) {
            const QString themeClass = classOf(row.items);
            const QStyleOption option = optionIn(row.state);
            // A "?" in the sketch counts for the size too, though it stands for no particular
            // colour.
            const QRect all = imageOf(row.expected).rect();
            args.hoverProgress = row.hoverProgress;
            const QImage picture =
                paint(all.size(), [&](QPainter *painter) { draw(painter, all - margins, themeClass, &option, args); });
            EXPECT_EQ(sketchOf(picture), row.expected) << row.what;
        }
    }

    const QString fill = color("background", "red");
    const QString border = color("border", "blue");
    KDrawBackGroundExArgs args;
};

// The cases below show the modes: 0 draws once, 1 tiles across, 2 down, 3 both ways, 4 covers, 5
// stretches, 6 fits and 7 shares the main window's image. Position 9 is 1 | 8, the top left
// corner.
QString layer(const QString &sketch, int mode, int position = 9)
{
    return image("bgImage", sketch) + hint("img_repeatmode_bgImage", mode) + hint("img_position_bgImage", position);
}

} // namespace

TEST_F(Background, FillFollowsTheStateOrTheHoverAnimation)
{
    // "lime" is the pure green that the letter g stands for; the theme colour "green" would be
    // darker and read as "?".
    const QString states = fill + color("background-down", "lime") + color("background-hover", "blue");
    const QStyle::State pressed = kRest | QStyle::State_Sunken | QStyle::State_MouseOver;
    // Pressed wins over hovered, but a running animation ignores the state and blends the resting
    // colour with the hover colour. Without a hover colour the resting one stays, and a gradient
    // beats both colours and animation.
    check({
        {"at rest", states, "r"},
        {"pressed", states, "g", pressed},
        {"no variant", states, "r", QStyle::State_None},
        {"animation at its start", states, "r", pressed, 0.0},
        {"animation at its end", states, "b", pressed, 1.0},
        {"halfway", states, "?", kRest, 0.5},
        {"no hover colour", fill, "r", kRest, 0.5},
        {"no colours", "", ".", kRest, 0.5},
        {"hover colour only", color("background-hover", "blue"), ".", kRest, 0.0},
        {"gradient", states + gradient("background", "white"), "w", pressed, 0.5},
        {"gradient variant", states + gradient("background-down", "black"), "k", pressed},
        {"switched off", states + hint("disableDrawBackground", 1), "."},
    });
}

TEST_F(Background, BordersAndFocusLieInsideAFilledControl)
{
    const QString both = fill + border;
    const QString rounded = hint("roundFlags", RoundTopLeft) + hint("borderRadius", 2) + hint("RenderHints", 1);
    // With a fill, the border takes the outermost pixels of the control. Alone, its right and
    // bottom lines fall one pixel outside, so a 3 x 3 picture shows just the left and top ones.
    // The focus frame starts one pixel in and reaches the right and bottom edges. A ring of 2
    // leaves one red pixel in a control of 5, and a huge width fills the control without
    // overflowing.
    check({
        {"stroked", both, "bbbb brrb bbbb"},
        {"variant", both + color("border-disable", "lime"), "ggg grg ggg", QStyle::State_None},
        {"animated", both + color("border-hover", "lime"), "ggg grg ggg", kRest, 1.0},
        {"no width", both + hint("borderWidth", 0), "rrr rrr rrr"},
        {"no line", both + hint("borderStyle", Qt::NoPen), "rrr rrr rrr"},
        {"unknown style", both + hint("borderStyle", 99), "bbb brb bbb"},
        {"no fill", border, "bbb b.. b.."},
        {"focus", fill + color("focus", "lime"), "rrrr rggg rgrg rggg", kRest | QStyle::State_HasFocus},
        {"ring", both + rounded + hint("borderWidth", 2), "??bbb ?bbbb bbrbb bbbbb bbbbb"},
        {"ring wider than the radius", both + rounded + hint("borderWidth", 3),
         "??bbbbb ?bbbbbb bbbbbbb bbbrbbb bbbbbbb bbbbbbb bbbbbbb"},
        {"ring wider than the control", both + rounded + hint("borderWidth", INT_MAX), "??bb ?bbb bbbb bbbb"},
    });

    const QString wide = classOf(border + hint("borderWidth", 2));
    // The picture is one row high, so it shows the top line alone; a gap in a dashed line would
    // appear as ".".
    const QImage line = paint({30, 1}, [&](QPainter *painter) { drawBorder(painter, {0, 0, 30, 9}, wide, nullptr); });
    EXPECT_EQ(sketchOf(line), QString(30, u'b')) << "a wide border is not dashed";
}

TEST_F(Background, TheCallerCanShapeIt)
{
    args.roundFlags = RoundTopLeft;
    // The radius is ignored in favour of getBoundPath2, which clears exactly the corner pixel.
    args.boundPathFunc = [](const QRect &rect, int, int flags) { return getBoundPath2(rect, flags); };
    const QString themed = fill + hint("roundFlags", RoundBottomRight);
    check({{"default", fill, ".rr rrr rrr"}, {"the theme wins", themed, "rrr rrr rr."}});
    // Until now the theme's flags replaced the caller's; with this set the caller's top left
    // corner is cut instead.
    args.overrideRound = true;
    check({{"overridden", themed, ".rr rrr rrr"}});
}

TEST_F(Background, ImagesArePlacedByModeAndPosition)
{
    // Tiles spread from the anchor to both sides: "rgb" at the right edge of five columns fills 2
    // to 4, and the end of the tile before it gives "gb" in 0 and 1. Of "rg" in five columns the
    // third tile would begin in the last one and is left out. Numbered layers cover the lower
    // ones, and gaps in the numbers do no harm.
    check({
        {"once", layer("rg", 0), "rg.. ...."},
        {"centred", layer("r", 0, 2 | 16), "... .r. ..."},
        {"bottom right", layer("rg", 0, 4 | 32), ".... ..rg"},
        {"across, from the anchor", layer("rgb", 1, 4 | 32), "..... gbrgb"},
        {"down", layer("r g", 2), "r. g. r. g."},
        {"both ways", layer("rg bw", 3), "rgrg bwbw rgrg bwbw"},
        {"no tile begins on the last pixel", layer("rg", 1), "rgrg."},
        {"cover", layer("r", 4), "rrrr rrrr"},
        {"stretch", layer("r", 5, 4), "rrrr rrrr"},
        {"fit", layer("r", 6, 4 | 8), "..rr ..rr"},
        {"numbered layers", layer("rrr", 0) + image("bgImage_2", "gg") + image("bgImage_9", "b"), "bgr"},
        {"unknown mode", layer("r", 8) + image("bgImage_1", "g"), "."},
        {"variant", layer("r", 0) + image("bgImage-hover", "g"), "g", kRest | QStyle::State_MouseOver},
        {"no variant", layer("r", 0), "r", kRest | QStyle::State_MouseOver},
    });
    // The control starts at (1, 1). With no position bits the image stays at the painter's origin,
    // outside the control. Tiles are anchored at column 1 but also run back to column 0, which
    // shows the "g" of the tile before.
    check({{"no position bits", layer("r", 0, 0), "r.. ... ..."},
           {"tiles begin at the origin", layer("rg", 1), "..... grgrg ....."}},
          drawBackGround, {1, 1, 0, 0});
}

TEST_F(Background, ImagesLieAboveOrBelowTheRest)
{
    const QString green = layer("g", 5);
    const QString lower = hint("imgLower", 1);
    // A fill puts the image between itself and the border; without a fill the image covers the
    // border unless `lower` is set.
    check({
        {"inside the border", fill + border + green, "bbb bgb bbb"},
        {"below the fill", fill + green + lower, "r"},
        {"over a lone border", border + green, "gg gg"},
        {"below a lone border", border + green + lower, "bb bg"},
    });
    check({{"always above the fill", fill + green + lower, "g"},
           {"always below a lone border", border + green, "bb bg"},
           {"no gradients", gradient("background", "red"), "."}},
          drawBackGroundForHelioMsgDlgBtn);
}

TEST_F(Background, AWidgetShowsItsShareOfTheMainWindowsImage)
{
    const QString unsized = layer("rgb wkr", 7);
    // The base size of 3 x 2 is what the image is scaled from when the window is larger.
    const QString sized = unsized + hint("mainWindowImgWidth", 3) + hint("mainWindowImgHeight", 2);
    check({{"no widget", sized, ".."}});

    QWidget window;
    QWidget widget(&window);
    widget.move(3, 1);
    args.mainWindow = &widget;
    // The rectangle is global, so the widget's offset of (3, 1) holds wherever the window is
    // placed.
    args.mainWindowRect = QRect(window.mapToGlobal({}), QSize(6, 3));
    // A window of 6 x 3 doubles the image to 6 x 4, with rows "rrggbb" twice and "wwkkrr" twice.
    // From (3, 1) the widget sees "gbb" and "krr"; the offset of 4 makes it start at column 1.
    // Without a base size nothing is scaled, and 3 - 2 = 1 starts at "kr" in the lower row.
    check({
        {"doubled", sized, "gbb krr"},
        {"offset", sized + hint("imgClipOffsetX", 4), "rgg wkk"},
        {"no base size", unsized + hint("imgClipOffsetX", 2), "kr. ..."},
    });
}
