/*
 * Paints shadows into images in memory and checks single pixels, often by their alpha alone. The
 * border and line tests fill a style option, hand it through paintShadow() to KLiteStyle and read
 * the result with alphaAt(), so the expected values follow from the sizes in the option. One test
 * renders KAppShadowBorder itself and compares it with the style's image pixel for pixel. The
 * InnerShadow tests work on widgets instead: KLiteInnerShadowMaskManager creates an overlay on a
 * host, the theme class set on the overlay supplies the ramps, and the overlay is rendered alone.
 */
#include "../painting/Painting.h"

#include <tavorin/app/KAppShadowBorder.h>
#include <tavorin/liteui/KLiteStyle.h>
#include <tavorin/liteui/shadow/KInnerShadowWindow.h>
#include <tavorin/liteui/shadow/KLiteInnerShadowMaskManager.h>
#include <tavorin/liteui/shadow/KLiteStyleOptionShadowBorder.h>
#include <tavorin/liteui/shadow/KLiteStyleOptionShadowLine.h>

#include <QStyleOptionButton>

using namespace tavorin::test;

namespace {

constexpr QSize kWindow(420, 320);
// The shadow's width on each side of the host. Ten pixels hold nine lines of the ramp: at the left
// edge these are x = 1 to 9, and x = 0 stays clear.
constexpr int kThickness = 10;

// The using-declaration makes the static function public here, so that the tests can sample a
// gradient without a style object or a painter.
struct Style : KLiteStyle
{
    using KLiteStyle::_getColorFromGradient;
};

// The option that the tests vary: a host of 400 by 300 at (10, 10), with room for the shadow on
// each side. So x = 9 is the last shadow column left of the host, and x = 410 the first one right
// of it.
KLiteStyleOptionShadowBorder shadowOption()
{
    KLiteStyleOptionShadowBorder option;
    option.rect = QRect(QPoint(0, 0), kWindow);
    option.hostRect = option.rect.adjusted(kThickness, kThickness, -kThickness, -kThickness);
    option.borderThickness = kThickness;
    option.drawShadow = true;
    return option;
}

// The image takes only its size from option.rect, so that rect has to start at (0, 0) for the
// whole shadow to land in it. The element is cast because KLiteStyle's elements are not
// enumerators of QStyle's enum.
QImage paintShadow(const QStyleOption &option,
                   QStyle::PrimitiveElement element = QStyle::PrimitiveElement(KLiteStyle::PE_KShadowBorder))
{
    const KLiteStyle style;
    return paint(option.rect.size(), [&](QPainter *painter) { style.drawPrimitive(element, &option, painter); });
}

// The point must lie in the image: for one outside, QImage::pixel() only warns and returns a
// number that says nothing about the shadow.
int alphaAt(const QImage &image, int x, int y)
{
    return qAlpha(image.pixel(x, y));
}

} // namespace

TEST(ShadowPainting, SamplesOnlyTheAlphaBetweenStops)
{
    const KLiteStyleOptionShadowBorder option;
    // The innermost of nine lines lies between the stops 0.1 and 0.5.
    EXPECT_EQ(Style::_getColorFromGradient(option.leftGradient, 1.0 - 8.0 / 9.0).alpha(), 64);
    // 1.0 is the ramp's place for the outermost line, i = 0, which is therefore fully clear.
    EXPECT_EQ(Style::_getColorFromGradient(option.leftGradient, 1.0).alpha(), 0);
    // A place below 0 still gets a valid colour. 0x42 is 66, a little more than the 64 of the
    // innermost line.
    EXPECT_EQ(Style::_getColorFromGradient(option.leftGradient, -1.0).alpha(), 0x42);
    // Having no gradient shows as an invalid colour, which a caller can tell from a valid one that
    // happens to be clear.
    EXPECT_FALSE(Style::_getColorFromGradient(tavorin::noGradient(), 0.5).isValid());
}

TEST(ShadowPainting, FadesOutwardAndTowardTheCorners)
{
    const TestApplication application;
    const QImage image = paintShadow(shadowOption());
    const int middle = kWindow.height() / 2;
    // Each line takes one colour between its blends, from the ramp at 1 - i / 9: not the ramp's last stop.
    EXPECT_EQ(alphaAt(image, 9, middle), 64);
    // x = 5 is line i = 4, so the ramp is read at 1 - 4 / 9, about 0.56.
    EXPECT_EQ(alphaAt(image, 5, middle), 16);
    EXPECT_EQ(alphaAt(image, 1, middle), 0);
    // x = 0 lies outside the nine lines, while x = 1 is a line that takes the clear end of the
    // ramp.
    EXPECT_EQ(alphaAt(image, 0, middle), 0);
    // One pixel below the host's top, the blend toward the corner still takes away more than half
    // of the darkness.
    EXPECT_LT(alphaAt(image, 9, kThickness + 1), alphaAt(image, 9, middle) / 2);
    // The other edges, innermost line against a middle one and against its blended end.
    const int centre = kWindow.width() / 2;
    // An index means the same edge in all three arrays: top, right, bottom. Right and bottom are
    // counted from the far side: 420 - 10 = 410 is the first column past the host, whose last one
    // is 409.
    const QPoint inner[] = {{centre, 9}, {kWindow.width() - 10, middle}, {centre, kWindow.height() - 10}};
    const QPoint outer[] = {{centre, 4}, {kWindow.width() - 5, middle}, {centre, kWindow.height() - 5}};
    const QPoint end[] = {
        {kThickness + 1, 9}, {kWindow.width() - 10, kThickness + 1}, {kThickness + 1, kWindow.height() - 10}};
    for (int edge = 0; edge < 3; ++edge) {
        SCOPED_TRACE(edge);
        EXPECT_GE(alphaAt(image, inner[edge].x(), inner[edge].y()), 60);
        EXPECT_LT(alphaAt(image, outer[edge].x(), outer[edge].y()), alphaAt(image, inner[edge].x(), inner[edge].y()));
        EXPECT_LT(alphaAt(image, end[edge].x(), end[edge].y()), alphaAt(image, inner[edge].x(), inner[edge].y()));
    }
    EXPECT_GT(alphaAt(image, 5, 5), 0) << "corner";
    EXPECT_EQ(alphaAt(image, centre, middle), 0) << "host";
}

TEST(ShadowPainting, TakesTheMultiplierAndTheFrames)
{
    const TestApplication application;
    KLiteStyleOptionShadowBorder option = shadowOption();
    option.colorMultiplier = 0.5;
    option.drawFrame = true;
    const QImage image = paintShadow(option);
    // Half of the 64 that this pixel has without the multiplier.
    EXPECT_EQ(alphaAt(image, 9, kWindow.height() / 2), 32);
    // The frame lies on the host's own outermost pixels, x = 10 and x = 420 - 10 - 1 = 409, and
    // not in the shadow.
    EXPECT_EQ(image.pixel(kThickness, kWindow.height() / 2), option.frameColor.rgba());
    EXPECT_EQ(image.pixel(kWindow.width() - kThickness - 1, kWindow.height() / 2), option.frameColor.rgba());

    option.drawShadow = false;
    option.drawFrame = false;
    option.drawSplitFrame = true;
    // The upper colour covers 20 rows from the host's top at y = 10, so y = 15 is in it and y = 60
    // is in the lower part.
    option.upperFrameHeight = 20;
    const QImage split = paintShadow(option);
    EXPECT_EQ(split.pixel(kThickness, kThickness + 5), option.frameColor.rgba());
    EXPECT_EQ(split.pixel(kThickness, kThickness + 50), option.lowerFrameColor.rgba());
    EXPECT_EQ(alphaAt(split, 9, kWindow.height() / 2), 0);
}

TEST(ShadowPainting, FillsRoundCornersOnlyWithARadius)
{
    const TestApplication application;
    KLiteStyleOptionShadowBorder option = shadowOption();
    // (10, 10) is the host's corner pixel. With square corners the shadow must not reach into the
    // host.
    EXPECT_EQ(alphaAt(paintShadow(option), kThickness, kThickness), 0);
    option.radius = 6;
    const QImage image = paintShadow(option);
    EXPECT_GT(alphaAt(image, kThickness, kThickness), 0);
    // Six pixels in from both sides the rounding is over, so the fill must have ended as well.
    EXPECT_EQ(alphaAt(image, kThickness + 6, kThickness + 6), 0);
}

TEST(ShadowPainting, LeavesOutAStripShorterThanItsBlend)
{
    const TestApplication application;
    KLiteStyleOptionShadowBorder option = shadowOption();
    // The blend would be 320 long, but the host beside this edge is only 300 high. Blend lengths
    // are kept per edge, so the top edge still reaches its 64.
    option.blendLength[KLiteStyleOptionShadowBorder::LeftEdge] = kWindow.height();
    const QImage image = paintShadow(option);
    EXPECT_EQ(alphaAt(image, 9, kWindow.height() / 2), 0);
    EXPECT_EQ(alphaAt(image, kWindow.width() / 2, 9), 64);
}

TEST(ShadowPainting, LeavesOutAnEdgeOrACornerWhoseGradientHasNoStops)
{
    const TestApplication application;
    // An empty gradient reports two stops, black and white, which would paint opaque bars.
    EXPECT_FALSE(Style::_getColorFromGradient(QLinearGradient(), 0.5).isValid());
    KLiteStyleOptionShadowBorder option = shadowOption();
    // The edge and the corner are emptied in two ways, by a fresh gradient and by clearing the
    // stops of an existing one. Both have to count as empty.
    option.leftGradient = QLinearGradient();
    option.topLeftCorner.setStops({});
    const QImage image = paintShadow(option);
    EXPECT_EQ(alphaAt(image, 5, kWindow.height() / 2), 0) << "left edge";
    EXPECT_EQ(alphaAt(image, 5, 5), 0) << "top-left corner";
    // The top edge no longer blends into that corner, so its start is as dark as its middle.
    EXPECT_EQ(alphaAt(image, kThickness, 9), alphaAt(image, kWindow.width() / 2, 9));
    EXPECT_GT(alphaAt(image, kWindow.width() - 5, 5), 0) << "the other corners stay";
}

TEST(ShadowPainting, PaintsNothingWithoutAThickness)
{
    const TestApplication application;
    KLiteStyleOptionShadowBorder option = shadowOption();
    option.hostRect = option.rect;
    // Ten pixels give nine lines, so one pixel gives none. Zero is the case below that, where a
    // count of one less would be negative.
    for (const int thickness : {0, 1}) {
        option.borderThickness = thickness;
        EXPECT_EQ(paintShadow(option), paint(kWindow, [](QPainter *) {})) << thickness;
    }
}

TEST(ShadowPainting, DrawsNothingForAnOptionOfAnotherType)
{
    const TestApplication application;
    QStyleOptionButton button;
    button.rect = QRect(QPoint(0, 0), kWindow);
    // With the border option's version on the button, a check of the version alone would let it
    // pass as a border. The option's type has to turn it away.
    button.version = KLiteStyleOptionShadowBorder::Version;
    for (const int element : {KLiteStyle::PE_KShadowBorder, KLiteStyle::PE_KShadowLine}) {
        const QImage image = paintShadow(button, QStyle::PrimitiveElement(element));
        EXPECT_EQ(image, paint(kWindow, [](QPainter *) {}));
    }
}

TEST(ShadowPainting, DrawsALineDarkestAtItsFarEdge)
{
    const TestApplication application;
    KLiteStyleOptionShadowLine option;
    option.rect = QRect(0, 0, 8, 100);
    option.visible = true;
    option.side = Qt::AlignLeft;
    const auto line = QStyle::PrimitiveElement(KLiteStyle::PE_KShadowLine);
    const QImage left = paintShadow(option, line);
    EXPECT_EQ(alphaAt(left, 0, 50), 0);
    EXPECT_GT(alphaAt(left, 7, 50), alphaAt(left, 3, 50));

    // AlignCenter names no side, so the pixel that was darkest for the left side stays clear.
    option.side = Qt::AlignCenter;
    EXPECT_EQ(alphaAt(paintShadow(option, line), 7, 50), 0);
    option.side = Qt::AlignLeft;
    option.rect = QRect(0, 0, 8, 14);
    EXPECT_EQ(alphaAt(paintShadow(option, line), 7, 7), 0) << "shorter than the blend of 15";
}

TEST(ShadowPainting, AppShadowPaintsAsTheStyleDoes)
{
    const TestApplication application;
    QCommonStyle style; // A widget does not own its style, which must outlive it.
    QWidget host;
    host.setGeometry(100, 100, 400, 300);
    KAppShadowBorder shadow(&host, nullptr, false, kThickness);
    shadow.setRadius(4);
    // The host's geometry widened by 10 on each side, which is the layout of shadowOption() seen
    // from the shadow's own corner.
    shadow.setGeometry(90, 90, kWindow.width(), kWindow.height());
    // QCommonStyle does not know KLiteStyle's elements, so the shadow cannot come from the style
    // that is set on the widget.
    shadow.setStyle(&style);
    // Painting through render() skips a hidden widget: mark it visible without mapping a window.
    shadow.setAttribute(Qt::WA_WState_Visible);
    // Comparing images takes in their format, so this one needs the format that paint() produces.
    QImage own(kWindow, QImage::Format_ARGB32_Premultiplied);
    own.fill(Qt::transparent);
    shadow.render(&own, {}, {}, QWidget::RenderFlags());

    KLiteStyleOptionShadowBorder option = shadowOption();
    option.radius = 4;
    const QImage expected = paintShadow(option);
    EXPECT_EQ(own, expected);
    // Takes the mark back before the widget is destroyed, because it was never really shown.
    shadow.setAttribute(Qt::WA_WState_Visible, false);
}

namespace {

// A host, a panel in it and a child in the panel. The panel stays at (0, 0), so the child's place
// in the panel is also its place in the host and in an overlay that covers the host.
struct InnerShadow : PaintingTest
{
    InnerShadow()
    {
        host.resize(200, 150);
        child.setGeometry(20, 30, 100, 50);
    }

    // A new QImage has undefined pixels, so it is cleared first. The empty render flags leave out
    // background and children: what remains is what the overlay paints itself.
    QImage paintOverlay(QWidget *overlay)
    {
        QImage image(host.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        overlay->render(&image, {}, {}, QWidget::RenderFlags());
        return image;
    }

    // The order matters: members are destroyed from the last to the first, so each widget leaves
    // its parent before the parent goes. The other way round, the parent would delete a member.
    QWidget host;
    QWidget panel{&host};
    QWidget child{&panel};
};

// A ramp from opaque black at 0 to clear at 1. Theme colours carry their alpha last, unlike
// QColor's #AARRGGBB: '#000000ff' is opaque black, and the '#ff0000ff' of the drop shadow test is
// opaque red.
QString ramp(const QString &name)
{
    return QString("<linearGradient name='%1' end='1,0'><color position='0' value='#000000ff'/>"
                   "<color position='1' value='#00000000'/></linearGradient>")
        .arg(name);
}

} // namespace

TEST_F(InnerShadow, PaintsTheSidesThatTheThemeHas)
{
    define(skin, "InnerShadow", ramp("border-left") + ramp("border-top") + ramp("border-bottom"));
    KLiteInnerShadowMaskManager manager;
    QWidget *overlay = manager.createWidget(&host);
    overlay->setProperty(KDrawHelper::ObjectThemeClassName, "InnerShadow");
    EXPECT_EQ(manager.findWidget(&host), overlay);
    EXPECT_EQ(overlay->geometry(), QRect(0, 0, 200, 150));
    // The child's parent is the panel, which has no overlay, so the manager has to look further up
    // to reach the host's.
    manager.addShodow(&child,
                      KInnerShadowWindow::TrendLeft | KInnerShadowWindow::TrendTop | KInnerShadowWindow::TrendRight
                          | KInnerShadowWindow::TrendBottom);
    // Qt holds back the resize event of a hidden widget, so the host is shown before it is
    // resized.
    host.show();
    host.resize(220, 160);
    EXPECT_EQ(overlay->size(), QSize(220, 160));

    const QImage image = paintOverlay(overlay);
    // Strips (10, 30, 10, 50), (20, 20, 100, 10) and (20, 79, 100, 10); the right one is missing from the theme.
    EXPECT_GT(alphaAt(image, 19, 55), alphaAt(image, 11, 55));
    EXPECT_EQ(alphaAt(image, 9, 55), 0);
    EXPECT_GT(alphaAt(image, 70, 29), alphaAt(image, 70, 21));
    // The bottom strip starts on the child's own last row, 30 + 50 - 1 = 79, and not below it. A
    // right strip would in the same way start at x = 119, hence the points at 119 and 125.
    EXPECT_GT(alphaAt(image, 70, 79), alphaAt(image, 70, 87));
    EXPECT_EQ(alphaAt(image, 119, 55), 0);
    EXPECT_EQ(alphaAt(image, 125, 55), 0);
    EXPECT_EQ(alphaAt(image, 70, 55), 0);
}

TEST_F(InnerShadow, PaintsNothingWithoutTheThemeOrTheWidget)
{
    KLiteInnerShadowMaskManager manager;
    QWidget *overlay = manager.createWidget(&host);
    auto *doomed = new QWidget(&panel);
    doomed->setGeometry(20, 30, 100, 50);
    manager.addShodow(&child, KInnerShadowWindow::TrendLeft);
    manager.addShodow(doomed, KInnerShadowWindow::TrendLeft);
    delete doomed;
    // An empty gradient reports two stops, black and white: those would be bars.
    const QImage empty(host.size(), QImage::Format_ARGB32_Premultiplied);
    QImage expected = empty;
    expected.fill(Qt::transparent);
    // The overlay has no theme class yet, and one of the two widgets added to it has been deleted.
    EXPECT_EQ(paintOverlay(overlay), expected);
    define(skin, "Empty", "<linearGradient name='border-left' end='1,0'/>");
    overlay->setProperty(KDrawHelper::ObjectThemeClassName, "Empty");
    EXPECT_EQ(paintOverlay(overlay), expected) << "a ramp without colours";
}

TEST_F(InnerShadow, FindsTheOverlayOfTheNearestLiveHost)
{
    KLiteInnerShadowMaskManager manager;
    manager.createWidget(&host);
    QWidget *second = manager.createWidget(&host);
    // A second overlay for the same host takes the first one's place in the lookup.
    EXPECT_EQ(manager.findWidget(&host), second);
    // findWidget() answers for this very widget and does not climb to the host, as addShodow()
    // does.
    EXPECT_EQ(manager.findWidget(&panel), nullptr);

    QWidget outsider;
    manager.addShodow(&outsider, KInnerShadowWindow::TrendLeft); // nothing to shade it in

    // A dead host's entry goes with it, so that a new widget at its address finds no overlay.
    auto *inner = new QWidget(&child);
    manager.createWidget(inner);
    delete inner;
    EXPECT_EQ(manager.findWidget(inner), nullptr);
}

TEST_F(InnerShadow, DrawsABlurredShadowAtTheThemeOffset)
{
    // The square covers 10 to 19 both ways, so its shadow, moved by (2, 3), covers 12 to 21 across
    // and 13 to 22 down. (21, 21) is then in the shadow but outside the square, and (8, 8) is
    // clear of both even with the blur of 1.
    define(skin, "Drop",
           color("shadow", "#ff0000ff") + hint("shadow-X", 2) + hint("shadow-Y", 3) + hint("shadow-Blur", 1));
    const auto square = [](QPainter *painter) { painter->fillRect(10, 10, 10, 10, Qt::green); };
    const QImage image = paint({40, 40}, [&](QPainter *painter) {
        KDrawHelper::drawShadowPixmap(painter, "Drop", QRect(0, 0, 40, 40), square);
    });
    EXPECT_EQ(image.pixel(15, 15), 0xff00ff00);
    EXPECT_GT(qRed(image.pixel(21, 21)), 200) << "the shadow beside the shape";
    EXPECT_EQ(qGreen(image.pixel(21, 21)), 0);
    EXPECT_EQ(alphaAt(image, 8, 8), 0) << "nothing up and left of the shape";
    EXPECT_EQ(alphaAt(image, 35, 35), 0);

    // Without the class: black, blurred by 10 and not moved, so as far up and left as down and right.
    const QImage plain = paint({40, 40}, [&](QPainter *painter) {
        KDrawHelper::drawShadowPixmap(painter, "NoSuchClass", QRect(0, 0, 40, 40), square);
    });
    EXPECT_EQ(plain.pixel(15, 15), 0xff00ff00);
    EXPECT_GT(alphaAt(plain, 21, 15), 0);
    EXPECT_EQ(qRed(plain.pixel(21, 15)) + qGreen(plain.pixel(21, 15)) + qBlue(plain.pixel(21, 15)), 0);
    // How many levels of alpha opposite sides may differ by. The points compared lie equally far
    // out: 8 is two before the square's first pixel, 10, and 21 is two after its last, 19.
    constexpr int kBlurUnevenness = 2;
    EXPECT_NEAR(alphaAt(plain, 8, 15), alphaAt(plain, 21, 15), kBlurUnevenness);
    EXPECT_NEAR(alphaAt(plain, 15, 8), alphaAt(plain, 15, 21), kBlurUnevenness);
}
