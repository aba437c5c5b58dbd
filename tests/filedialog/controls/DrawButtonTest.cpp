/*
 * Drives KDrawButton through its public calls and through mouse and key events, then reads single
 * pixels of a grabbed picture to tell which frame of its strip was painted. The fixture writes a
 * strip with one plain colour per frame, so a colour at a known spot stands for a state. Tests
 * call create() first and then show() where events or the window matter; signal spies count the
 * commands and state changes that follow. A second fixture runs the same button at several scales
 * and saves a screenshot of five buttons side by side.
 */
#include "ControlTest.h"

#include <tavorin/filedialog/controls/ColorRef.h>
#include <tavorin/filedialog/controls/ControlId.h>
#include <tavorin/filedialog/controls/KDrawButton.h>

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

using namespace tavorin::test;
using namespace tavorin::filedialog;

namespace {

// Frames stand in a strip in the order normal, pressed, hover, disabled, and the lists below keep
// to it. The four colours differ from one another, so comparing one pixel is enough to name the
// frame.
constexpr QRgb kNormal = qRgb(200, 40, 40);
constexpr QRgb kPressed = qRgb(40, 160, 40);
constexpr QRgb kHover = qRgb(40, 40, 200);
constexpr QRgb kDisabled = qRgb(120, 120, 120);
constexpr int kId = 8010;
/// A pixel of the fill that no text or focus mark covers.
constexpr QPoint kFillPixel(4, 4);

class DrawButton : public ControlTest
{
protected:
    /// A button of 80 × 30 design pixels from a strip of `frames` frames.
    void create(int frames = kStateCount, const QString &text = QStringLiteral("Open"))
    {
        // The strip is cut to the frame count passed on: 4 keeps all colours, 3 drops kDisabled
        // and leaves a button with no frame for its disabled state.
        const QList<QRgb> colors = QList<QRgb>{kNormal, kPressed, kHover, kDisabled}.mid(0, frames);
        const QString strip = writeStrip(QStringLiteral("openbtn.png"), colors, QSize(80, 30));
        button = new KDrawButton;
        // The scale is set before the button is created, because creation works out a size from
        // the strip and the scale test expects that size to be scaled already.
        button->setScale(true, scale());
        // A width and height of 0 mean the size of one frame, here 80 × 30. Success makes the
        // window the button's parent, which then owns it, so the fixture holds a plain pointer and
        // does not delete it.
        ASSERT_TRUE(button->createImageButton(text, QRect(20, 20, 0, 0), &*window, kId, strip, true, frames,
                                              qRgb(255, 255, 255), {}, false, KDrawButton::WhiteText));
    }

    // Grabs the button anew on each call, so the colour belongs to the state at that moment and
    // not to an earlier picture.
    [[nodiscard]] QRgb fill() const { return grab(button).pixel(kFillPixel); }
    [[nodiscard]] QPoint middle() const { return button->rect().center(); }

    KDrawButton *button = nullptr;
};

TEST_F(DrawButton, IsCreatedOnceAndOnlyWithItsImages)
{
    // The same object is refused twice: first for a missing main strip, then for a good main strip
    // with a missing second one. Both refusals must leave it untouched, without a parent and not
    // counted as created.
    KDrawButton missing;
    EXPECT_FALSE(missing.createImageButton("Open", QRect(0, 0, 10, 10), &*window, kId, scratchPath("none.png"), true,
                                           kStateCount, qRgb(255, 255, 255)));
    const QString strip = writeStrip("closebtn.png", {kNormal, kPressed, kHover}, QSize(24, 36));
    EXPECT_FALSE(missing.createImageButton("Open", QRect(0, 0, 10, 10), &*window, kId, strip, true, 3,
                                           qRgb(255, 255, 255), scratchPath("none.png")));
    EXPECT_FALSE(missing.isCreated());
    EXPECT_EQ(missing.parentWidget(), nullptr);
    EXPECT_TRUE(missing.isHidden());

    create();
    // The position comes from the rectangle and the size from the frame: (20, 20, 0, 0) becomes
    // (20, 20, 80, 30).
    EXPECT_EQ(button->geometry(), QRect(20, 20, 80, 30));
    // The object name follows from the control id, not from the text or the strip: 8010 gives this
    // name, just as FileTypeCombo gives its own further down.
    EXPECT_EQ(button->objectName(), "ConfirmButton");
    EXPECT_EQ(controlId(button), kId);
    // The strip passed here exists and has its three frames, so the refusal can come only from the
    // button having been created before. Text and geometry must stay those of the first call.
    EXPECT_FALSE(
        button->createImageButton("Again", QRect(0, 0, 5, 5), &*window, FileTypeCombo, strip, false, 3, qRgb(0, 0, 0)));
    EXPECT_EQ(button->text(), "Open");
    EXPECT_EQ(button->geometry(), QRect(20, 20, 80, 30));

    // An image of the dense folder has half its pixels' size.
    KDrawButton dense;
    const QString denseStrip = writeStrip("closebtn.png", {kNormal, kPressed, kHover}, QSize(48, 72), "x2");
    ASSERT_TRUE(dense.createImageButton({}, QRect(5, 5, 0, 0), &*window, FileTypeCombo, denseStrip, true, 3,
                                        qRgb(255, 255, 255)));
    EXPECT_EQ(dense.size(), QSize(24, 36));
    EXPECT_EQ(dense.objectName(), "FileTypeCombo");
    // Creation made the window its parent, although this button lives on the stack. Detaching it
    // leaves its lifetime to the scope alone.
    dense.setParent(nullptr);
}

TEST_F(DrawButton, PaintsItsSecondStripWhenAskedAndTakesThePlaceOfAnotherButton)
{
    create();
    // This button was created without a second strip, so there is nothing to switch to and the
    // call reports false.
    EXPECT_FALSE(button->setAlternateImage(true));
    auto *second = new KDrawButton;
    // The second strip has the hover colour in all its frames. A button at rest therefore shows
    // kNormal from the first strip and kHover from the second, and the mouse need not take part.
    ASSERT_TRUE(second->createImageButton({}, QRect(20, 60, 30, 20), &*window, 8014,
                                          writeStrip("max.png", {kNormal, kPressed, kHover, kDisabled}, {30, 20}),
                                          false, kStateCount, qRgb(255, 255, 255),
                                          writeStrip("restore.png", {kHover, kHover, kHover, kHover}, {30, 20})));
    EXPECT_EQ(grab(second).pixel(kFillPixel), kNormal);
    EXPECT_TRUE(second->setAlternateImage(true));
    EXPECT_EQ(grab(second).pixel(kFillPixel), kHover);

    QWidget browser;
    auto *layout = new QHBoxLayout(&browser);
    auto *ok = new QPushButton("OK");
    ok->setProperty(kControlIdProperty, 1);
    layout->addWidget(ok);
    // The spy watches the plain button, not the drawn one that replaces it. Code connected to the
    // old button must still hear a click after the exchange.
    QSignalSpy okClicked(ok, &QPushButton::clicked);
    auto *drawn = new KDrawButton;
    // The drawn button takes over the old one's parent, its index in the layout and its text,
    // while its size hint is that of a frame, 60 × 24. The old button leaves the layout and is
    // hidden, but stays alive to pass the click on.
    ASSERT_TRUE(drawn->createBrowseButton(ok, writeStrip("okbtn.png", {kNormal, kPressed, kHover}, {60, 24}), true, 3,
                                          fromColorRef(0xF2F2F2)));
    EXPECT_EQ(drawn->parentWidget(), &browser);
    EXPECT_EQ(layout->indexOf(drawn), 0);
    EXPECT_EQ(layout->indexOf(ok), -1);
    EXPECT_EQ(drawn->text(), "OK");
    EXPECT_EQ(drawn->sizeHint(), QSize(60, 24));
    EXPECT_TRUE(ok->isHidden());
    drawn->click();
    EXPECT_EQ(okClicked.count(), 1);
}

TEST_F(DrawButton, FollowsRealMouseThroughItsStatesAndClicksOnlyOnAReleaseInside)
{
    create();
    show();
    QSignalSpy commands(button, &KDrawButton::command);
    QSignalSpy states(button, &KDrawButton::stateChanged);
    EXPECT_EQ(fill(), kNormal);

    // The condition is the button's own state and not the pointer's position, so the checks after
    // it start when the hover has really arrived.
    ASSERT_TRUE(moveMouseUntil(button, middle(), [&] { return button->state() == StateHover; }));
    EXPECT_EQ(fill(), kHover);
    QTest::mousePress(button, Qt::LeftButton, {}, middle());
    EXPECT_EQ(button->state(), StatePressed);
    EXPECT_EQ(fill(), kPressed);
    QTest::mouseRelease(button, Qt::LeftButton, {}, middle());
    // The pointer is still inside after the release, so the button goes back to hover and not to
    // normal.
    EXPECT_EQ(button->state(), StateHover);
    ASSERT_EQ(commands.count(), 1);
    // A command carries the control id first and the notification code second.
    EXPECT_EQ(commands[0], (QVariantList{kId, kClickedCode}));
    EXPECT_GT(button->lastClickTime(), 0);

    // Out and back in while pressed cancels the click.
    QTest::mousePress(button, Qt::LeftButton, {}, middle());
    // The button is 80 × 30, so (200, 150) lies well outside. The change to normal is waited for,
    // since leaving is not handled within the call that moves the mouse.
    QTest::mouseMove(button, QPoint(200, 150));
    EXPECT_TRUE(waitFor([&] { return button->state() == StateNormal; }));
    // Coming back gives hover, not pressed, although the left button was not released in between.
    // The release that follows therefore finds no press to complete, and the count stays at 1.
    ASSERT_TRUE(moveMouseUntil(button, middle(), [&] { return button->state() == StateHover; }));
    QTest::mouseRelease(button, Qt::LeftButton, {}, middle());
    EXPECT_EQ(commands.count(), 1);

    // The second press of a double click counts.
    QTest::mouseClick(button, Qt::LeftButton, {}, middle());
    // The single click before raised the count from 1 to 2. The double click stands for a press of
    // its own, which the explicit release completes, giving 3.
    QTest::mouseDClick(button, Qt::LeftButton, {}, middle());
    QTest::mouseRelease(button, Qt::LeftButton, {}, middle());
    EXPECT_EQ(commands.count(), 3);

    // A release outside goes back to normal without a click.
    QTest::mousePress(button, Qt::LeftButton, {}, middle());
    QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(200, 10));
    EXPECT_EQ(button->state(), StateNormal);
    EXPECT_EQ(commands.count(), 3);
    // Entering, pressing and releasing give three changes, and pressing, leaving and returning
    // three more; the later clicks add the rest. It is a lower bound, because a real pointer can
    // cause further changes.
    EXPECT_GE(states.count(), 8);
}

TEST_F(DrawButton, ClicksWithSpaceAndWithArrowsWhenAsked)
{
    create();
    show();
    // A widget has the focus in Qt's sense only while its window is active, so the window is
    // activated and waited for before setFocus() is checked.
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&*window));
    QSignalSpy commands(button, &KDrawButton::command);
    button->setFocus();
    ASSERT_TRUE(button->hasFocus());
    QTest::keyClick(button, Qt::Key_Space);
    QTest::keyClick(button, Qt::Key_Down);
    // Space clicked once and the arrow did nothing, as arrow keys click only after they are asked
    // for. From there Down and Up add two, which makes 3.
    EXPECT_EQ(commands.count(), 1);
    button->setArrowKeysClick(true);
    QTest::keyClick(button, Qt::Key_Down);
    QTest::keyClick(button, Qt::Key_Up);
    EXPECT_EQ(commands.count(), 3);

    // The focus mark is dotted one pixel inside.
    const QImage image = grab(button);
    EXPECT_EQ(image.pixel(1, 1), fromColorRef(0x2A2A2A));
    // Dots and fill alternate along the row: dark at x 1, fill at 2, dark at 3. The fill is the
    // normal colour, so the key clicks left no pressed frame behind.
    EXPECT_EQ(image.pixel(2, 1), kNormal);
    EXPECT_EQ(image.pixel(3, 1), fromColorRef(0x2A2A2A));

    // A click leaves the focus where the user was typing.
    auto *edit = new QLineEdit(&*window);
    edit->show();
    edit->setFocus();
    QTest::mouseClick(button, Qt::LeftButton, {}, middle());
    EXPECT_EQ(commands.count(), 4);
    EXPECT_TRUE(edit->hasFocus());
}

TEST_F(DrawButton, DisabledShowsItsFrameAndGreyTextAndIgnoresTheMouse)
{
    // A row of wide letters has strokes thick enough to contain pixels of the pure text colour.
    // Thin letters might consist of blended edges alone, and the exact comparison below would
    // miss.
    create(kStateCount, QStringLiteral("WWWWWWWW"));
    show();
    QSignalSpy commands(button, &KDrawButton::command);
    QSignalSpy states(button, &KDrawButton::stateChanged);
    button->setEnabled(false);
    EXPECT_EQ(button->state(), StateDisabled);
    EXPECT_EQ(states.count(), 1);
    const QImage image = grab(button);
    EXPECT_EQ(image.pixel(kFillPixel), kDisabled);
    // The text is the lightest grey, blended at its edges with the fill.
    int lightest = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            lightest = std::max(lightest, qRed(image.pixel(x, y)));
    }
    EXPECT_EQ(lightest, qRed(fromColorRef(0xBEBEBE)));

    QTest::mouseClick(button, Qt::LeftButton, {}, middle());
    // The pointer really enters and leaves the disabled button, as underMouse() confirms both
    // ways. Neither passage may replace the disabled state with hover or normal.
    ASSERT_TRUE(moveMouseUntil(button, middle(), [&] { return button->underMouse(); }));
    QTest::mouseMove(&*window, QPoint(300, 180));
    EXPECT_TRUE(waitFor([&] { return !button->underMouse(); }));
    EXPECT_EQ(commands.count(), 0);
    EXPECT_EQ(button->state(), StateDisabled);
    button->setEnabled(true);
    // The pointer has left by now, so enabling leads to normal and not to hover.
    EXPECT_EQ(button->state(), StateNormal);
}

TEST_F(DrawButton, WithoutADisabledFrameDrawsTheNormalOne)
{
    // With three frames there is no index 3 to draw, so a disabled button falls back to frame 0.
    create(3);
    show();
    button->setEnabled(false);
    EXPECT_EQ(fill(), kNormal);
    button->setEnabled(true);
    // Holding shows the pressed frame without any mouse press.
    button->setHeld(true);
    EXPECT_EQ(fill(), kPressed);
    QTest::mouseClick(button, Qt::LeftButton, {}, middle());
    EXPECT_EQ(button->state(), StateNormal);
}

TEST_F(DrawButton, PutsTwoLinesOneInEachHalf)
{
    create(kStateCount, QStringLiteral("Up\r\nDown"));
    show();
    // White text on the red fill: count text pixels in each half.
    const QImage image = grab(button);
    // Counts the rows from top up to, but not including, bottom that hold at least one text pixel;
    // the break keeps a row from counting twice. Green separates best: 40 in the fill against 255
    // in the text, with 150 about half way.
    const auto textRows = [&](int top, int bottom) {
        int rows = 0;
        for (int y = top; y < bottom; ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (qGreen(image.pixel(x, y)) > 150) {
                    ++rows;
                    break;
                }
            }
        }
        return rows;
    };
    EXPECT_GT(textRows(0, image.height() / 2), 3);
    EXPECT_GT(textRows(image.height() / 2, image.height()), 3);
}

TEST_F(DrawButton, StartsATextTooLongForItAtItsLeft)
{
    // Centred, the text would show its middle alone; it starts as a text put at the left does.
    create(kStateCount, QStringLiteral("Save and close every window of the document"));
    show();
    const QImage centred = grab(button);
    button->setTextLeft(0);
    // Whole pictures are compared, so the text must start at the same pixel in both cases and be
    // cut at the same place.
    EXPECT_EQ(grab(button), centred);
    saveScreenshot(QStringLiteral("drawbutton-long-text"));
}

TEST_F(DrawButton, TextButtonUnderlinesOnHoverAndIconButtonDrawsItsStateIconAndFocus)
{
    auto *text = new KDrawButton;
    text->setScale(true, scale());
    ASSERT_TRUE(text->createTextButton("Last folder", QRect(10, 10, 120, 30), &*window, 8036, kStateCount,
                                       qRgb(255, 255, 255), qRgb(230, 230, 230), qRgb(240, 240, 240), false,
                                       KDrawButton::LargeFontSize, qRgb(0, 0, 0), qRgb(40, 40, 200)));
    EXPECT_EQ(text->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(text->font().pixelSize(), scaledLength(14, scale()));

    auto *icon = new KDrawButton;
    icon->setScale(true, scale());
    ASSERT_TRUE(icon->createTextButton("Mobile", QRect(10, 60, 130, 38), &*window, 8038, 3, qRgb(250, 250, 250),
                                       qRgb(200, 200, 200), qRgb(220, 220, 220)));
    icon->setIcon(writeStrip("phonepicturebtn_qpx.png", {kNormal, kPressed, kHover}, QSize(16, 16)), 5, 5);
    show();
    // The icon starts 5 from the left and is 16 wide, so 5 + 8 = 13 is its middle column. Half the
    // button's height is the middle row.
    const QPoint iconPixel(scaledLength(5 + 8, scale()), icon->height() / 2);
    EXPECT_EQ(grab(icon).pixel(iconPixel), kNormal);
    ASSERT_TRUE(moveMouseUntil(icon, QPoint(100, 19), [&] { return icon->state() == StateHover; }));
    EXPECT_EQ(grab(icon).pixel(iconPixel), kHover);
    // The three greys given at creation are for normal, pressed and hover in that order, so a
    // hovered button shows the third, 220. The spot near the right edge is clear of icon and text.
    EXPECT_EQ(grab(icon).pixel(icon->width() - 10, 3), qRgb(220, 220, 220));

    // The pointer still rests on the icon button, so this picture shows the text button in its
    // normal state.
    const QImage rest = grab(text);
    ASSERT_TRUE(moveMouseUntil(text, QPoint(60, 15), [&] { return text->state() == StateHover; }));
    EXPECT_NE(grab(text), rest);

    // Tab reaches the icon button, and shows it.
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&*window));
    icon->setFocus();
    ASSERT_TRUE(icon->hasFocus());
    EXPECT_EQ(grab(icon).pixel(5, 1), fromColorRef(0x2A2A2A));
}

TEST_F(DrawButton, TakesTheFontOfItsTranslation)
{
    create();
    EXPECT_EQ(button->font().family(), "WenQuanYi Micro Hei");
    // font() gives the family that was asked for, while QFontInfo gives the one Qt really matched.
    // They would differ if the font were not available to the application.
    EXPECT_EQ(QFontInfo(button->font()).family(), "WenQuanYi Micro Hei");
    EXPECT_EQ(button->font().pixelSize(), 13);
}

class DrawButtonScale : public DrawButton, public testing::WithParamInterface<int>
{
protected:
    // Takes the place of the plain SetUp(), so that scale() already has the parameter's value when
    // create() and the tests read it.
    void SetUp() override { setUpAt(GetParam()); }
};

TEST_P(DrawButtonScale, ScalesItsSizeAndFont)
{
    create(kStateCount, QStringLiteral("Open"));
    auto *twoLines = new KDrawButton;
    twoLines->setScale(true, scale());
    // The caller scales the x of the position, so that neighbours keep clear of each other at
    // larger scales. Widths and heights are passed in design pixels.
    ASSERT_TRUE(
        twoLines->createImageButton("Save\r\nAs", QRect(scaledLength(120, scale()), 20, 0, 0), &*window, 8011,
                                    writeStrip("btn2.png", {kHover, kPressed, kNormal, kDisabled}, QSize(80, 40)), true,
                                    kStateCount, qRgb(255, 255, 255), {}, false, KDrawButton::WhiteText));
    auto *text = new KDrawButton;
    text->setScale(true, scale());
    ASSERT_TRUE(text->createTextButton("Last folder", QRect(20, scaledLength(90, scale()), 120, 30), &*window, 8036,
                                       kStateCount, qRgb(245, 245, 245), qRgb(230, 230, 230), qRgb(240, 240, 240),
                                       false, KDrawButton::LargeFontSize, fromColorRef(0xB88259), qRgb(0, 0, 0)));
    auto *icon = new KDrawButton;
    icon->setScale(true, scale());
    ASSERT_TRUE(icon->createTextButton("Mobile Picture",
                                       QRect(scaledLength(160, scale()), scaledLength(90, scale()), 130, 38), &*window,
                                       8038, 3, qRgb(240, 240, 240), qRgb(200, 200, 200), qRgb(220, 220, 220)));
    icon->setIcon(writeStrip("phonepicturebtn_qpx.png", {kNormal, kPressed, kHover}, QSize(16, 16)), 5, 5);
    auto *disabled = new KDrawButton;
    disabled->setScale(true, scale());
    ASSERT_TRUE(
        disabled->createImageButton("Off", QRect(scaledLength(220, scale()), 20, 60, 30), &*window, 8012,
                                    writeStrip("btn3.png", {kNormal, kPressed, kHover, kDisabled}, QSize(60, 30)),
                                    false, kStateCount, qRgb(255, 255, 255)));
    disabled->setEnabled(false);
    show();

    EXPECT_EQ(button->size(), QSize(scaledLength(80, scale()), scaledLength(30, scale())));
    EXPECT_EQ(button->font().pixelSize(), scaledLength(13, scale()));
    // In design pixels the rightmost button ends at 160 + 130 = 290 and the lowest at 90 + 38 =
    // 128, so 420 × 200 holds all five in the screenshot.
    window->resize(scaledLength(420, scale()), scaledLength(200, scale()));
    saveScreenshot(QStringLiteral("buttons-%1").arg(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(Scales, DrawButtonScale, testing::ValuesIn(kScaleDpis));

} // namespace
