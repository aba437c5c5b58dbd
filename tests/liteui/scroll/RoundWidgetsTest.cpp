/*
 * Paints the round progress bar, the flat button and the close button, and judges them by pixels,
 * whole images, label texts and fonts. The bar's fixture paints through texts(), which also
 * samples both ends of the ring, so a test changes the bar, calls texts() and then reads startDot
 * and endDot. The skin tests repeat the same checks under several skins to show that the colours
 * do not follow them. Tests that depend on the dpi or the pointer make their application
 * themselves, once the environment or display is ready.
 */
#include <support/OwnDisplay.h>
#include <support/Test.h>
#include <support/TestApplication.h>
#include <support/skin/ShippedSkin.h>

#include <tavorin/liteui/KDrawHelper.h>
#include <tavorin/liteui/KLiteStyle.h>
#include <tavorin/liteui/widgets/CloseButton.h>
#include <tavorin/liteui/widgets/KRoundFlatButton.h>
#include <tavorin/liteui/widgets/KRoundProgressBar.h>

#include <QLabel>
#include <QTest>

using namespace tavorin::test;

namespace {

constexpr int kSide = 200;
const QRgb kTrack = qRgb(222, 231, 251);

/// Where the ring begins, on its lower left, and where it ends, on its lower right, in a bar of kSide at 96 dpi.
const QPoint kStartDot(38, 175);
const QPoint kEndDot(160, 175);

bool isProgressBlue(QRgb pixel)
{
    // The track's blue of 251 would pass, so red tells the two apart: the track has 222 against
    // the limit of 120.
    return qRed(pixel) < 120 && qBlue(pixel) > 200;
}

class RoundProgressBar : public testing::Test
{
protected:
    RoundProgressBar()
    {
        bar.resize(kSide, kSide);
        bar.show();
        QCoreApplication::processEvents(); // The texts, made at the first show, are shown after it.
    }

    /// The percentage and the count, as the labels show them after a paint.
    QStringList texts()
    {
        // The paint comes first because it brings the labels up to date; it also refreshes both
        // dots for the caller.
        const QImage image = bar.grab().toImage();
        startDot = image.pixel(kStartDot);
        endDot = image.pixel(kEndDot);
        QStringList shown;
        for (const QLabel *label : bar.findChildren<QLabel *>())
            shown << label->text();
        return shown;
    }

    TestApplication application;
    KRoundProgressBar bar;
    // Zero is fully transparent while qRgb makes kTrack opaque, so a dot read before the first
    // texts() cannot match the track by chance.
    QRgb startDot = 0;
    QRgb endDot = 0;
};

} // namespace

TEST_F(RoundProgressBar, StartsEmptyWithTheEndsInTheTrackColour)
{
    EXPECT_EQ(texts(), (QStringList{"0%", "0/1"}));
    EXPECT_EQ(startDot, kTrack);
    EXPECT_EQ(endDot, kTrack);
}

TEST_F(RoundProgressBar, ShowsTheTruncatedShareAndIgnoresValuesOutOfRange)
{
    bar.setTatolCount(3);
    bar.setCurrValue(1);
    EXPECT_EQ(texts(), (QStringList{"33%", "1/3"}));
    EXPECT_TRUE(isProgressBlue(startDot));
    EXPECT_EQ(endDot, kTrack);

    bar.setCurrValue(-1);
    // Ignored, not clamped: a clamp would have moved the count to 3/3.
    bar.setCurrValue(4);
    EXPECT_EQ(texts(), (QStringList{"33%", "1/3"}));

    bar.setCurrValue(3);
    EXPECT_EQ(texts(), (QStringList{"100%", "3/3"}));
    EXPECT_TRUE(isProgressBlue(startDot));
    EXPECT_TRUE(isProgressBlue(endDot));
}

TEST_F(RoundProgressBar, ShowsNoProgressWithoutATotal)
{
    // Neither total can yield a share, so the percentage stays 0 while the count shows the total
    // as it was set.
    for (const int total : {0, -5}) {
        SCOPED_TRACE(total);
        bar.setTatolCount(total);
        bar.setCurrValue(0);
        EXPECT_EQ(texts(), (QStringList{"0%", QString("0/%1").arg(total)}));
        EXPECT_EQ(startDot, kTrack);
        EXPECT_EQ(endDot, kTrack);
    }
}

TEST_F(RoundProgressBar, NeverOverrunsTheRingWhenTheTotalShrinks)
{
    bar.setTatolCount(10);
    bar.setCurrValue(10);
    // Ten of five would be 200%; the percentage stops at 100, the count does not.
    bar.setTatolCount(5);
    EXPECT_EQ(texts(), (QStringList{"100%", "10/5"}));
}

TEST_F(RoundProgressBar, KeepsTheSizeOfTheTextsFromTheFirstShow)
{
    bar.resize(2 * kSide, 2 * kSide);
    for (const QLabel *label : bar.findChildren<QLabel *>())
        EXPECT_EQ(label->width(), kSide);
}

TEST_F(RoundProgressBar, HasAFixedLookOnWhiteInEverySkin)
{
    for (const char *skinName : {"", ShippedSkin::kLight, ShippedSkin::kDark}) {
        SCOPED_TRACE(skinName);
        // Lives for one pass of the loop, so the next pass does not begin under this skin.
        std::optional<ShippedSkin> skin;
        if (*skinName)
            skin.emplace(QString::fromLatin1(skinName));
        bar.setTatolCount(2);
        bar.setCurrValue(1);
        QImage image(bar.size(), QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        // DrawChildren without DrawWindowBackground keeps Qt from filling the ground, so white on
        // this transparent image comes from the bar's own painting.
        bar.render(&image, {}, {}, QWidget::DrawChildren);

        EXPECT_EQ(image.pixel(0, 0), qRgb(255, 255, 255)) << "the whole square is white";
        EXPECT_EQ(image.pixel(kSide / 2, kSide - 2), qRgb(255, 255, 255)) << "so is the gap at the bottom of the ring";
        EXPECT_EQ(image.pixel(kEndDot), kTrack);
        EXPECT_TRUE(isProgressBlue(image.pixel(kStartDot)));

        const auto labels = bar.findChildren<QLabel *>();
        ASSERT_EQ(labels.size(), 2);
        EXPECT_EQ(labels[0]->palette().color(QPalette::WindowText), QColor(0x42, 0x42, 0x42));
        EXPECT_EQ(labels[1]->palette().color(QPalette::WindowText), QColor(0x99, 0x99, 0x99));
        EXPECT_EQ(labels[0]->font().pixelSize(), 50);
        EXPECT_TRUE(labels[0]->font().bold());
        EXPECT_EQ(labels[1]->font().pixelSize(), 20);
        EXPECT_FALSE(labels[1]->font().bold());
    }
}

namespace {

/// The screen's dots per inch, for a scale of 1.25 and one of 1.5.
class ScaledRoundProgressBar : public testing::TestWithParam<int>
{
protected:
    static constexpr double kBaseDpi = 96.0;

    /// A length as the bar scales it, truncated toward zero.
    static int scaled(double length) { return static_cast<int>(length * GetParam() / kBaseDpi); }
};

} // namespace

TEST_P(ScaledRoundProgressBar, TakesWholePixelSizesForItsTexts)
{
    // The application reads this at its start, so it is made here in the test and not as a member
    // of the fixture.
    qputenv("QT_FONT_DPI", QByteArray::number(GetParam()));
    TestApplication application;
    KRoundProgressBar bar;
    bar.resize(scaled(kSide), scaled(kSide));
    bar.show();
    QCoreApplication::processEvents();

    const auto labels = bar.findChildren<QLabel *>();
    ASSERT_EQ(labels.size(), 2);
    // At 120 dpi the scale is 1.25: 50 gives 62.5 and is cut to 62, 40 gives 50 and 20 gives 25.
    EXPECT_EQ(labels[0]->font().pixelSize(), scaled(50));
    EXPECT_EQ(labels[0]->height(), scaled(40));
    EXPECT_EQ(labels[1]->font().pixelSize(), scaled(20));
}

INSTANTIATE_TEST_SUITE_P(FractionalScales, ScaledRoundProgressBar, testing::Values(120, 144));

TEST(RoundFlatButton, DrawsItsFixedTextsOnAClearGroundInEverySkinAndKeepsItsCheckedState)
{
    TestApplication application;
    for (const char *skinName : {"", ShippedSkin::kLight, ShippedSkin::kDark}) {
        SCOPED_TRACE(skinName);
        std::optional<ShippedSkin> skin;
        if (*skinName)
            skin.emplace(QString::fromLatin1(skinName));
        KRoundFlatButton button;
        button.setCheckable(true);
        // Full blocks fill their cells, so the pixel in the middle holds the plain text colour and
        // not the gap or edge of a letter.
        button.setText("\u2588\u2588\u2588\u2588");
        button.resize(80, 30);
        button.show();

        QTest::mouseClick(&button, Qt::LeftButton);
        // A click leaves the button unchecked although it is checkable; setChecked below does
        // change it.
        EXPECT_FALSE(button.isChecked());
        const QImage atRest = button.grab().toImage();
        EXPECT_EQ(atRest.pixel(40, 15), qRgb(66, 66, 66));

        // Takes the place of a real pointer; grab() paints anew and finds the attribute set.
        button.setAttribute(Qt::WA_UnderMouse);
        const QImage hovered = button.grab().toImage();
        EXPECT_EQ(hovered.pixel(40, 15), qRgb(57, 108, 191));
        EXPECT_EQ(hovered.pixel(1, 1), atRest.pixel(1, 1)) << "the hovered ground is clear";

        button.setChecked(true);
        // The hover attribute is still set, so this also shows that the checked look wins over the
        // hovered one.
        for (const bool enabled : {true, false}) {
            button.setEnabled(enabled);
            const QImage checked = button.grab().toImage();
            EXPECT_EQ(checked.pixel(40, 15), qRgb(255, 255, 255));
            EXPECT_EQ(checked.pixel(1, 1), atRest.pixel(1, 1)) << "the checked ground is clear";
        }
    }
}

TEST(CloseButton, ShowsTheImageOfItsState)
{
    const OwnDisplay display; // The pointer is real: on a display of its own, no other test moves it.
    // Made after the display so that it connects to it, and destroyed before it.
    TestApplication application;
    QWidget window;
    auto *button = new CloseButton(&window);
    button->setGeometry(10, 10, 32, 32);
    window.resize(100, 100);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    const auto look = [&] { return button->grab().toImage(); };
    const QImage normal = look();
    // Guards the comparisons below, which would say nothing about a flat grey square.
    ASSERT_FALSE(normal.allGray() && normal.pixel(16, 16) == normal.pixel(0, 0)) << "no image drawn";

    // Pressed from outside: the mouse is not over it, so it keeps the normal image.
    button->setDown(true);
    EXPECT_EQ(look(), normal);
    button->setDown(false);

    QTest::mouseMove(button, QPoint(16, 16));
    // The move comes back through the window system, so underMouse() follows with a delay.
    ASSERT_TRUE(waitFor([&] { return button->underMouse(); }));
    const QImage hover = look();
    EXPECT_NE(hover, normal);
    QTest::mousePress(button, Qt::LeftButton, {}, QPoint(16, 16));
    const QImage pressed = look();
    EXPECT_NE(pressed, hover);
    EXPECT_NE(pressed, normal);
    QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(16, 16));

    button->setEnabled(false);
    // The pointer is still over the button here, so the disabled image has to win over the hovered
    // one; it then stays the same once the pointer leaves.
    const QImage disabled = look();
    EXPECT_NE(disabled, normal);
    EXPECT_NE(disabled, hover);
    QTest::mouseMove(&window, QPoint(90, 90));
    ASSERT_TRUE(waitFor([&] { return !button->underMouse(); }));
    EXPECT_EQ(look(), disabled);
}
