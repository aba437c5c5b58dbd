/*
 * Exercises a clickable text label, a label that plays a movie and a translucent mask, all driven
 * through the window that the base fixture builds. That window starts hidden, so tests that depend
 * on hovering, playback or show events call show() first. The text label is judged by its font,
 * palette and cursor, the mask by its geometry, its place among its siblings and its rendered
 * pixels. Signals are counted with spies, and some handlers delete the sender to check that
 * emitting survives it.
 */
#include "WidgetTest.h"

#include <tavorin/liteui/widgets/KLiteClickLabel.h>
#include <tavorin/liteui/widgets/KLiteMaskWidget.h>
#include <tavorin/liteui/widgets/KMovieLabel.h>

#include <QMovie>
#include <QSignalSpy>
#include <QTest>

using namespace tavorin::test;

namespace {

class Labels : public WidgetTest
{
protected:
    void SetUp() override
    {
        // Has to come first: it creates the application and the window that the label is parented
        // to.
        WidgetTest::SetUp();
        label = new KLiteClickLabel(&*window);
        label->setText("Details");
        label->setGeometry(10, 10, 100, 20);
    }

    // QWidget::palette() selects the colour group for the widget's present state, so a disabled
    // label answers with its disabled colour.
    [[nodiscard]] QColor textColor() const { return label->palette().color(QPalette::WindowText); }

    // Owned by the window. A test may still delete it early, since a dying child removes itself
    // from its parent.
    KLiteClickLabel *label = nullptr;
};

TEST_F(Labels, ClickLabelUnderlinesAndColoursItselfWhileTheMouseIsOver)
{
    EXPECT_FALSE(label->font().underline());
    EXPECT_FALSE(label->font().bold());
    EXPECT_EQ(label->cursor().shape(), Qt::PointingHandCursor);
    label->setTextFalg(KLiteClickLabel::HoverUnderline);
    label->setNormalColor(Qt::blue);
    label->setHoverColor(Qt::red);
    label->setActiveColor(Qt::green);
    // Only the normal colour shows at once; the hover and active colours wait for the mouse.
    EXPECT_EQ(textColor(), Qt::blue);
    EXPECT_FALSE(label->font().underline());

    show();
    EXPECT_TRUE(moveMouseUntil(label, QPoint(20, 10), [&] { return label->underMouse(); }));
    EXPECT_TRUE(label->font().underline());
    EXPECT_EQ(textColor(), Qt::red);
    // Pressing replaces the hover look although the pointer is still inside, and releasing leads
    // to the normal colour, not back to hover: blue, red, green, blue.
    QTest::mousePress(label, Qt::LeftButton, {}, QPoint(20, 10));
    EXPECT_EQ(textColor(), Qt::green);
    EXPECT_FALSE(label->font().underline());
    QTest::mouseRelease(label, Qt::LeftButton, {}, QPoint(20, 10));
    EXPECT_EQ(textColor(), Qt::blue);

    // The label covers x 10 to 109 and y 10 to 29 of the window, so this point is well outside it.
    EXPECT_TRUE(moveMouseUntil(&*window, QPoint(200, 150), [&] { return !label->underMouse(); }));
    EXPECT_FALSE(label->font().underline());
    EXPECT_EQ(textColor(), Qt::blue);

    label->setEnableHoverCursor(false);
    EXPECT_EQ(label->cursor().shape(), Qt::ArrowCursor);
}

TEST_F(Labels, ClickLabelFlagsAddUpAndTheClearingOnesWin)
{
    label->setTextFalg(KLiteClickLabel::Bold);
    EXPECT_TRUE(label->font().bold());
    label->setTextFalg(KLiteClickLabel::Underline);
    EXPECT_TRUE(label->font().underline());
    // A later call adds to the flags set before; bold goes only when NormalWeight is passed.
    EXPECT_TRUE(label->font().bold());
    label->setTextFalg(KLiteClickLabel::NormalWeight);
    EXPECT_FALSE(label->font().bold());
    label->setTextFalg(KLiteClickLabel::Underline | KLiteClickLabel::NoUnderline);
    EXPECT_FALSE(label->font().underline());
}

TEST_F(Labels, ClickLabelReportsEveryReleaseAndMayCloseOnIt)
{
    QSignalSpy clicked(label, &KLiteClickLabel::labelClicked);
    // The label is 100 by 20, so this release lies outside it, comes from the right button and
    // follows no press. It still counts as a click.
    QTest::mouseRelease(label, Qt::RightButton, {}, QPoint(-30, 50));
    EXPECT_EQ(clicked.count(), 1);
    // Deletes the sender in the middle of its own signal, so the label must not touch its members
    // after emitting. The pointer dangles from here on, and nothing below uses it.
    QObject::connect(label, &KLiteClickLabel::labelClicked, label, [&] { delete label; });
    QTest::mouseClick(label, Qt::LeftButton);
}

TEST_F(Labels, ClickLabelTakesItsDisabledColourFromTheSkinItShows)
{
    // A lambda, so that each comparison reads the window's palette as it is at that moment.
    const auto inherited = [&] { return window->palette().color(QPalette::WindowText); };
    EXPECT_EQ(textColor(), inherited());
    label->setEnabled(false);
    EXPECT_EQ(textColor(), themeColor("KLiteClickLabel", "text-disable"));
    const QColor light = textColor();
    ASSERT_TRUE(skin->switchSkin(ShippedSkin::kDark, false));
    EXPECT_EQ(textColor(), themeColor("KLiteClickLabel", "text-disable"));
    // Without this difference between the two skins, the check above would also pass if the label
    // had kept its old colour.
    EXPECT_NE(textColor(), light);

    // Without a normal colour the text goes back to the one it inherits, and follows it.
    label->setEnabled(true);
    EXPECT_EQ(textColor(), inherited());
    QPalette palette = window->palette();
    palette.setColor(QPalette::WindowText, Qt::darkGreen);
    window->setPalette(palette);
    EXPECT_EQ(textColor(), Qt::darkGreen);

    // A disabled colour set by hand takes precedence over the theme and outlasts a skin switch.
    // The normal colour set while disabled is only remembered: it shows once the label is enabled
    // again.
    label->setDisalbeColor(Qt::gray);
    label->setEnabled(false);
    label->setNormalColor(Qt::blue);
    EXPECT_EQ(textColor(), Qt::gray);
    ASSERT_TRUE(skin->switchSkin(ShippedSkin::kLight, false));
    EXPECT_EQ(textColor(), Qt::gray);
    label->setEnabled(true);
    EXPECT_EQ(textColor(), Qt::blue);
}

/// Two frames of one pixel that loop for ever.
QByteArray twoFrameGif()
{
    const QByteArray header = QByteArray::fromHex("47494638396101000100800000000000ffffff");
    const QByteArray loop = QByteArray::fromHex("21ff0b4e45545343415045322e300301000000");
    const QByteArray frame = QByteArray::fromHex("21f90400050000002c00000000010001000002024401"
                                                 "00");
    // Both frames are the same bytes, so only the movie's signals, not its pixels, can tell that
    // it advances.
    return header + loop + frame + frame + QByteArray::fromHex("3b");
}

TEST_F(Labels, MovieLabelPlaysWhileShownScaledToItsSize)
{
    const QString file = writeFile(scratchPath("busy.gif"), twoFrameGif());
    auto *movieLabel = new KMovieLabel(&*window, file);
    QMovie *movie = movieLabel->movie();
    ASSERT_TRUE(movie);
    EXPECT_TRUE(movie->isValid());
    movieLabel->setMovieFile(file);
    // Neither the same file again nor an empty name replaces the movie or its file.
    movieLabel->setMovieFile({});
    EXPECT_EQ(movieLabel->movie(), movie);
    EXPECT_EQ(movie->fileName(), file);

    EXPECT_EQ(movie->state(), QMovie::NotRunning);
    // Showing the window shows the label with it, and that starts the movie.
    show();
    EXPECT_EQ(movie->state(), QMovie::Running);
    movieLabel->resize(30, 20);
    EXPECT_EQ(movie->scaledSize(), QSize(30, 20));
    movieLabel->hide();
    EXPECT_EQ(movie->state(), QMovie::NotRunning);
    movieLabel->show();
    EXPECT_EQ(movie->state(), QMovie::Running);

    // Another file plays at once, and a label that had its size before its file scales the frames too.
    QSignalSpy frames(movie, &QMovie::frameChanged);
    movieLabel->setMovieFile(writeFile(scratchPath("other.gif"), twoFrameGif()));
    // The spy is tied to the movie object of the first file, so this also requires setMovieFile()
    // to reuse that object. No event loop runs between creating the spy and changing the file, so
    // the frames counted belong to the new file.
    EXPECT_TRUE(waitFor([&] { return frames.count() >= 2; }));
    auto *late = new KMovieLabel(&*window);
    late->resize(40, 10);
    // This label is never shown, so its resize event is still pending; the size has to be taken
    // when the file is set.
    late->setMovieFile(file);
    EXPECT_EQ(late->movie()->scaledSize(), QSize(40, 10));
}

TEST_F(Labels, MaskFollowsItsParentOnlyWhileShown)
{
    auto *parent = new QWidget(&*window);
    parent->setGeometry(10, 10, 100, 80);
    auto *sibling = new QWidget(parent);
    auto *mask = new KLiteMaskWidget(parent);
    // A child created after the mask, so that the mask is not the last one until showMask() raises
    // it.
    new QWidget(parent);
    EXPECT_EQ(mask->geometry(), QRect(0, 0, 100, 80));
    EXPECT_EQ(mask->getMaskAlpha(), 120);
    show();
    EXPECT_FALSE(mask->isVisible());

    // The parent grows while the mask is hidden, and the mask keeps its 100 by 80. showMask() does
    // not refit it either, nor apply the new margins: both wait for the next resize of the parent.
    parent->resize(120, 90);
    EXPECT_EQ(mask->geometry(), QRect(0, 0, 100, 80));
    mask->setMargin(QMargins(2, 3, -4, -5));
    mask->showMask();
    EXPECT_TRUE(mask->isVisible());
    EXPECT_EQ(parent->children().last(), mask);
    EXPECT_EQ(mask->geometry(), QRect(0, 0, 100, 80));
    parent->resize(60, 50);
    // Right and bottom margins are added to the edges, so negative values move them inwards: the
    // width is 60 - 2 - 4 = 54 and the height 50 - 3 - 5 = 42.
    EXPECT_EQ(mask->geometry(), QRect(2, 3, 54, 42));

    parent->hide();
    parent->show();
    // Hiding the parent ends the masking, so showing the parent again does not bring the mask back
    // by itself.
    EXPECT_FALSE(mask->isVisible());
    sibling->raise();
    mask->showMask();
    parent->hide();
    // Puts the sibling on top while the parent is hidden; showing the parent must move the mask
    // back to the end of the child order.
    sibling->raise();
    parent->show();
    EXPECT_EQ(parent->children().last(), mask);

    mask->hideMask();
    parent->resize(80, 80);
    EXPECT_EQ(mask->geometry(), QRect(2, 3, 54, 42));

    mask->showMask();
    // Deletes the parent while its mask is still shown and following it.
    delete parent;
}

TEST_F(Labels, MaskPaintsTranslucentBlackAndReportsClicks)
{
    auto *mask = new KLiteMaskWidget(&*window, 200);
    mask->showMask();
    QImage image(mask->size(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    // DrawChildren alone leaves out the window background, so the pixel holds just what the mask
    // paints: black with the alpha of 200 given to the constructor.
    mask->render(&image, {}, {}, QWidget::DrawChildren);
    EXPECT_EQ(image.pixelColor(5, 5), QColor(0, 0, 0, 200));

    QSignalSpy clicked(mask, &KLiteMaskWidget::clicked);
    // Connected after the spy, so the spy has counted the signal before the mask is deleted. The
    // signal comes with the press; no release is sent.
    QObject::connect(mask, &KLiteMaskWidget::clicked, mask, [mask] { delete mask; });
    QTest::mousePress(mask, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(clicked.count(), 1);
}

TEST_F(Labels, MaskWithoutAParentOnlyShowsAndHides)
{
    // With no parent to cover, the mask is a window of its own. It lives on the stack, so it is
    // gone before the fixture takes down the application.
    KLiteMaskWidget mask;
    EXPECT_TRUE(mask.isHidden());
    mask.showMask();
    EXPECT_TRUE(mask.isVisible());
    EXPECT_TRUE(mask.isWindow());
    mask.hideMask();
    EXPECT_TRUE(mask.isHidden());
}

} // namespace
