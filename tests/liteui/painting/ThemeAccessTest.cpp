/*
 * Checks how drawing code reads a skin: which skin answers, how a state picks a name, how colours
 * become text and back, and how palettes, fonts, margins and radii reach widgets. The ThemeAccess
 * tests define a theme class in the fixture's skin, then read it back through KDrawHelper.
 * ScaledTheme uses no fixture, because it must set the font dpi before it makes its own
 * application.
 */
#include "Painting.h"

#include <tavorin/liteui/widgets/KLiteClickLabel.h>
#include <tavorin/skin/resources/IKResourceLoader.h>

#include <QHBoxLayout>
#include <QPushButton>

using namespace KDrawHelper;
using namespace tavorin::test;

using ThemeAccess = PaintingTest;

TEST_F(ThemeAccess, AScopeChoosesTheSkinOrNone)
{
    // The same hint is 1 here and 2 in the other skin, and the default asked for is 7, so the
    // number read tells which skin answered.
    define(skin, "Chosen", hint("x", 1));
    QPushButton button;
    button.setProperty(ObjectThemeClassName, "Chosen");
    {
        KLiteSkin other;
        define(other, "Chosen", hint("x", 2));
        const UpdateDrawHlpSkinScope outer(&other);
        {
            // A null skin hides the outer one instead of falling through to it: the hint comes
            // back as the default 7, and the button's class is its own type, neither its property
            // nor the fallback.
            const UpdateDrawHlpSkinScope inner(nullptr);
            EXPECT_EQ(getHintFromTheme("Chosen", "x", 7), 7);
            EXPECT_EQ(getObjectThemeClassName(&button, "fallback"), "QPushButton");
            EXPECT_TRUE(loadIcon("close").isNull() && loadIcon("close", &button).isNull());
            EXPECT_EQ(getDisabledTextColor(), QColor(Qt::gray));
        }
        EXPECT_EQ(getHintFromTheme("Chosen", "x", 7), 2);
    }
    EXPECT_EQ(getHintFromTheme("Chosen", "x", 7), 1);
    EXPECT_EQ(getObjectThemeClassName(&button), "Chosen");
    EXPECT_EQ(getObjectThemeClassName(nullptr, "fallback"), "fallback");
    EXPECT_EQ(skin.getResourceLoader()->getIconName(loadIcon(completeIconName("x"))), "x;x-hover;x-down");
}

TEST(StateNames, TheFirstStateThatAppliesWins)
{
    QStyleOption option = optionIn(QStyle::State_Enabled);
    EXPECT_EQ(attachPropState("x", &option), "x");
    for (const auto &[flag, name] :
         {std::pair(QStyle::State_HasFocus, "x-focus"), std::pair(QStyle::State_MouseOver, "x-hover"),
          std::pair(QStyle::State_Sunken, "x-down"), std::pair(QStyle::State_Selected, "x-selected"),
          std::pair(QStyle::State_Enabled, "x-disable")}) {
        // The toggles add up: focus, hover, sunken and selected are switched on in turn and stay
        // on, so each new name must beat those before it. Enabled is on from the start, so the
        // last toggle clears it.
        option.state ^= flag;
        EXPECT_EQ(attachPropState("x", &option), QLatin1String(name));
    }
}

TEST(ColorTexts, AreReadAndWrittenWithTheAlphaLast)
{
    EXPECT_EQ(stringToColor("#ff000080"), QColor(255, 0, 0, 128));
    EXPECT_EQ(colorToString({10, 11, 12}), "#0a0b0cff");
    EXPECT_EQ(colorToCssRgba(Qt::red), "rgba(255, 0, 0, 1)");
    EXPECT_EQ(colorToCssRgba({255, 0, 0, 128}), "rgba(255, 0, 0, 0.501961)");

    // Half of 255 is 127.5, read as 128. The comparison goes through rgba() because QColor keeps
    // 16 bits a channel, where 0.5 and 128/255 differ.
    EXPECT_EQ(cssRgbaToColor("color: rgba(255,0, 1,  .5 );").rgba(), QColor(255, 0, 1, 128).rgba());
    EXPECT_EQ(cssRgbaToColor("rgba(1,2,3,)"), QColor(1, 2, 3, 0));
    // 0.3 is kept as 19661 of 65535, which prints as 0.300008.
    EXPECT_EQ(colorToCssRgba(cssRgbaToColor("rgba(1,2,3,0.3)")), "rgba(1, 2, 3, 0.300008)");
    // Numbers too large are cut to the range, even one beyond an int, and an alpha of 7 counts as
    // opaque.
    EXPECT_EQ(cssRgbaToColor("rgba(99999999999,256,3,7)"), QColor(255, 255, 3));
    EXPECT_FALSE(cssRgbaToColor("rgba( 1,2,3,1)").isValid() || stringToColor("").isValid());
}

TEST_F(ThemeAccess, PalettesAndBrushesTakeOnlyWhatIsDefined)
{
    const QString themeClass = classOf(color("background-down", "red") + color("border-hover", "blue")
                                       + color("both", "red") + gradient("both", "blue"));
    const QPalette palette = getPaletteFromTheme(themeClass);
    EXPECT_EQ(palette.color(QPalette::Active, QPalette::Button), QColor(Qt::red));
    EXPECT_EQ(palette.color(QPalette::Inactive, QPalette::Highlight), QColor(Qt::blue));
    EXPECT_FALSE(palette.color(QPalette::Inactive, QPalette::Button).isValid());
    EXPECT_FALSE(palette.color(QPalette::Window).isValid());
    EXPECT_EQ(palette.base(), QPalette().base());

    QBrush brush(Qt::green);
    // A miss returns false and leaves the brush as it was, so a caller can preset a default.
    EXPECT_TRUE(!getBrushFromTheme(themeClass, "missing", brush) && brush == Qt::green);
    EXPECT_TRUE(getBrushFromTheme(themeClass, "border-hover", brush) && brush == Qt::blue);
    EXPECT_TRUE(getBrushFromTheme(themeClass, "both", brush) && brush.gradient());
}

TEST_F(ThemeAccess, LabelsButtonsAndLinksTakeTheirClass)
{
    const QString themeClass = classOf(color("text", "red") + color("text-hover", "lime")
                                       + color("text-disable", "blue") + "<font name='text' pixelSize='33'/>");
    QLabel label;
    QPushButton button;
    auto *link = new KLiteClickLabel(&label);
    // The link is a child of the label and would inherit its font, so these two are checked before
    // the label takes its 33 pixels.
    for (QWidget *widget : std::initializer_list<QWidget *>{link, &button}) {
        widget->setProperty(ObjectThemeClassName, themeClass);
        setWidgetPaletteFromTheme(widget);
        EXPECT_NE(widget->font().pixelSize(), 33);
    }
    label.setProperty(ObjectThemeClassName, themeClass);
    setWidgetPaletteFromTheme(&label);
    EXPECT_EQ(label.font().pixelSize(), 33);
    EXPECT_EQ(label.palette().windowText(), Qt::red);
    EXPECT_EQ(button.palette().buttonText(), Qt::red);

    const auto colorAfter = [link](QEvent::Type type) {
        QEvent event(type);
        QCoreApplication::sendEvent(link, &event);
        return link->palette().windowText();
    };
    link->setTextFalg(KLiteClickLabel::HoverUnderline);
    EXPECT_TRUE(colorAfter(QEvent::Enter) == Qt::green && link->font().underline());
    EXPECT_TRUE(colorAfter(QEvent::Leave) == Qt::red && !link->font().underline());
    link->setEnabled(false);
    EXPECT_EQ(colorAfter(QEvent::Enter), Qt::blue);
}

TEST(ScaledTheme, LengthsFollowTheDisplay)
{
    qputenv("QT_FONT_DPI", "144");
    const TestApplication application;
    EXPECT_EQ(getMarginsFromTheme("A", {1, 2, 3, 4}, true), QMargins(1, 2, 3, 4));
    {
        class Themeless : public KLiteSkin
        {
            IKThememLoader *getTheme() const override { return nullptr; }
        } themeless;
        EXPECT_EQ(getMarginsFromTheme("A", {1, 2, 3, 4}, true), QMargins(1, 2, 3, 4));
    }

    KLiteSkin skin;
    define(skin, "A",
           hint("marginTop", 10) + hint("spacing", 3) + hint("borderRadius", 5) + color("background", "red"));
    // With a theme the defaults are scaled too: 1.5, 4.5 and 6 are cut to 1, 4 and 6, beside the
    // theme's 10 that becomes 15. Without one, above, they come back unscaled.
    EXPECT_EQ(getMarginsFromTheme("A", {1, 2, 3, 4}, true), QMargins(1, 15, 4, 6));
    // Left changes places with top, and right with bottom: (1, 10, 3, 4) becomes (10, 1, 4, 3).
    EXPECT_EQ(rotateMargins90(getMarginsFromTheme("A", {1, 2, 3, 4}, false)), QMargins(10, 1, 4, 3));
    QHBoxLayout layout;
    setLayoutFromTheme(&layout, "A");
    EXPECT_EQ(layout.contentsMargins(), QMargins(0, 15, 0, 0));
    EXPECT_EQ(layout.spacing(), 4);

    QList<int> radii;
    KDrawBackGroundExArgs args;
    args.borderRadius = 2;
    // Records the radius that drawBackGround settles on: first the theme's 5, scaled to 7.5 and
    // cut to 7, then the 2 of the arguments, taken unscaled.
    args.boundPathFunc = [&radii](const QRect &, int radius, int) {
        radii << radius;
        return QPainterPath();
    };
    for (const bool overrideRound : {false, true}) {
        args.overrideRound = overrideRound;
        std::ignore = paint({1, 1}, [&](QPainter *painter) { drawBackGround(painter, {0, 0, 9, 9}, "A", {}, args); });
    }
    EXPECT_THAT(radii, testing::ElementsAre(7, 2));
}
