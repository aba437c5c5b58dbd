/*
 * Checks KDrawCheckBox by the colour of the frame it paints and by the commands it sends. Two
 * strips, one for unchecked and one for checked, are written with a different colour per frame, so
 * one pixel tells both the check and the visual state. The tests create the box, show the window
 * and then send mouse and key events, with a spy counting the commands. A second fixture repeats
 * the layout checks at several scales.
 */
#include "ControlTest.h"

#include <tavorin/filedialog/controls/ColorRef.h>
#include <tavorin/filedialog/controls/KDrawCheckBox.h>

#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

using namespace tavorin::test;
using namespace tavorin::filedialog;

namespace {

// Both arrays are indexed by the state constants and written to the strips in the same order, so
// kOff[StateHover] is the colour expected while an unchecked box is hovered.
constexpr QRgb kOff[] = {qRgb(200, 200, 200), qRgb(150, 150, 150), qRgb(100, 100, 100), qRgb(50, 50, 50)};
constexpr QRgb kOn[] = {qRgb(40, 120, 220), qRgb(40, 90, 180), qRgb(40, 160, 250), qRgb(20, 20, 80)};
constexpr int kId = 8040; // an id without a name: its number is the object name
constexpr QSize kFrame(16, 16);

class DrawCheckBox : public ControlTest
{
protected:
    void create(const QString &text = QStringLiteral("Cloud Sync"), int frames = kStateCount)
    {
        box = new KDrawCheckBox;
        box->setScale(scale());
        // Both strips are cut to the same number of frames as is passed on, so the count holds for
        // checked and unchecked alike.
        ASSERT_TRUE(box->create(text, QPoint(20, 20), &*window, kId,
                                writeStrip("checkbox_normal.png", QList<QRgb>(kOff, kOff + frames), kFrame),
                                writeStrip("checkbox_check.png", QList<QRgb>(kOn, kOn + frames), kFrame), frames,
                                qRgb(255, 255, 255)));
        // Creation leaves the box hidden, unlike its parent's later show() might suggest, so it
        // has to be shown on its own.
        box->show();
    }

    /// The colour of the strip's frame.
    [[nodiscard]] QRgb frame() const { return grab(box).pixel(scaledLength(8, scale()), scaledLength(10, scale())); }
    [[nodiscard]] QPoint inside() const { return {box->width() / 2, box->height() / 2}; }

    KDrawCheckBox *box = nullptr;
};

TEST_F(DrawCheckBox, IsCreatedHiddenOnceAndOnlyWithBothStrips)
{
    KDrawCheckBox missing;
    // The first strip exists and the second does not, so one strip alone is not enough.
    EXPECT_FALSE(missing.create("Sync", {}, &*window, kId, writeStrip("a.png", {kOff[0]}, kFrame),
                                scratchPath("none.png"), 1, qRgb(255, 255, 255)));
    EXPECT_FALSE(missing.isCreated());

    box = new KDrawCheckBox;
    ASSERT_TRUE(box->create("Cloud Sync", QPoint(20, 20), &*window, kId,
                            writeStrip("checkbox_normal.png", QList<QRgb>(kOff, kOff + 4), kFrame),
                            writeStrip("checkbox_check.png", QList<QRgb>(kOn, kOn + 4), kFrame), kStateCount,
                            qRgb(255, 255, 255)));
    EXPECT_TRUE(box->isHidden());
    // The width is that of the text plus 16 for the frame and 4 + 2 for the gaps; the height is
    // the frame's 16 plus 4, which makes 20.
    EXPECT_EQ(box->geometry(), QRect(20, 20, box->textWidth("Cloud Sync") + 16 + 4 + 2, 16 + 4));
    EXPECT_EQ(box->objectName(), QString::number(kId));
    EXPECT_FALSE(box->create("Again", {}, &*window, 1, {}, {}, 1, 0));
    EXPECT_EQ(box->text(), "Cloud Sync");
    // A text of two lines is as wide as its longer line, not as both together.
    EXPECT_EQ(box->textWidth("Up\r\nDownward"), box->textWidth("Downward"));
}

TEST_F(DrawCheckBox, TogglesOnAReleaseInsideAndOnSpace)
{
    create();
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&*window));
    QSignalSpy commands(box, &KDrawCheckBox::command);
    EXPECT_EQ(frame(), kOff[StateNormal]);

    ASSERT_TRUE(moveMouseUntil(box, inside(), [&] { return box->visualState() == StateHover; }));
    EXPECT_EQ(frame(), kOff[StateHover]);
    QTest::mousePress(box, Qt::LeftButton, {}, inside());
    EXPECT_EQ(frame(), kOff[StatePressed]);
    QTest::mouseRelease(box, Qt::LeftButton, {}, inside());
    EXPECT_TRUE(box->isChecked());
    // The release switches to the checked strip, while the state stays hover because the pointer
    // is still inside.
    EXPECT_EQ(frame(), kOn[StateHover]);
    ASSERT_EQ(commands.count(), 1);
    EXPECT_EQ(commands[0], (QVariantList{kId, kClickedCode}));

    // A release outside neither toggles nor notifies.
    QTest::mousePress(box, Qt::LeftButton, {}, inside());
    QTest::mouseRelease(box, Qt::LeftButton, {}, QPoint(box->width() + 20, 5));
    EXPECT_TRUE(box->isChecked());
    EXPECT_EQ(box->visualState(), StateNormal);
    EXPECT_EQ(commands.count(), 1);

    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&*window));
    auto *edit = new QLineEdit(&*window);
    edit->show();
    edit->setFocus();
    // This click unchecks the box again and brings the count to 2; the space key below checks it
    // and makes 3.
    QTest::mouseClick(box, Qt::LeftButton, {}, inside());
    EXPECT_TRUE(edit->hasFocus()) << "a click leaves the focus where it was";
    EXPECT_FALSE(box->isChecked());
    EXPECT_EQ(commands.count(), 2);
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Space);
    EXPECT_TRUE(box->isChecked());
    EXPECT_EQ(commands.count(), 3);
    // The focus mark is dotted inside the text area.
    const QImage image = grab(box);
    // The text area begins after the frame and a gap of 4, at 16 + 4 = 20 for scale 1. The mark
    // starts one pixel inside, so x 21 is a dot and x 22 shows the white background.
    const int textLeft = scaledLength(16 * scale() + 4, 1);
    EXPECT_EQ(image.pixel(textLeft + 1, 1), fromColorRef(0x2A2A2A));
    EXPECT_EQ(image.pixel(textLeft + 2, 1), qRgb(255, 255, 255));

    // Setting the check from code repaints the box but sends no command, so the count stays at 3.
    // Commands tell of the user's actions.
    box->setChecked(false);
    EXPECT_EQ(commands.count(), 3);
    EXPECT_EQ(frame(), kOff[StateHover]);
}

TEST_F(DrawCheckBox, DisabledDrawsItsLastFrameOrTheNormalOneAndIgnoresTheMouse)
{
    create();
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&*window));
    box->setEnabled(false);
    EXPECT_EQ(frame(), kOff[StateDisabled]);
    QTest::mouseClick(box, Qt::LeftButton, {}, inside());
    EXPECT_FALSE(box->isChecked());

    auto *threeFrames = new KDrawCheckBox;
    ASSERT_TRUE(threeFrames->create(
        "Sync", QPoint(20, 60), &*window, 8037, writeStrip("three_off.png", QList<QRgb>(kOff, kOff + 3), kFrame),
        writeStrip("three_on.png", QList<QRgb>(kOn, kOn + 3), kFrame), 3, qRgb(255, 255, 255)));
    threeFrames->setEnabled(false);
    // No scale was set on this box, so the middle of its frame is at (8, 10) directly. Lacking a
    // fourth frame, it draws the first one when disabled.
    EXPECT_EQ(grab(threeFrames).pixel(8, 10), kOff[StateNormal]);
}

class DrawCheckBoxScale : public DrawCheckBox, public testing::WithParamInterface<int>
{
protected:
    // Sets the scale before a box is created, as create() in the fixture passes scale() on.
    void SetUp() override { setUpAt(GetParam()); }
};

TEST_P(DrawCheckBoxScale, ScalesItsFrameAndFont)
{
    create();
    auto *twoLines = new KDrawCheckBox;
    twoLines->setScale(scale());
    ASSERT_TRUE(twoLines->create("Save encrypted\r\ndocument", QPoint(20, scaledLength(60, scale())), &*window, 8037,
                                 writeStrip("b_off.png", QList<QRgb>(kOff, kOff + 4), QSize(16, 32)),
                                 writeStrip("b_on.png", QList<QRgb>(kOn, kOn + 4), QSize(16, 32)), kStateCount,
                                 qRgb(255, 255, 255)));
    // One box is checked and the other not, so the screenshot shows both strips.
    twoLines->setChecked(true);
    twoLines->show();
    window->resize(scaledLength(300, scale()), scaledLength(120, scale()));
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&*window));
    // Only the frame grows with the scale, the margin of 4 does not: at 1.5 the height is 24 + 4 =
    // 28, not 30.
    EXPECT_EQ(box->height(), scaledLength(16 * scale() + 4, 1));
    EXPECT_EQ(box->font().pixelSize(), scaledLength(13, scale()));
    saveScreenshot(QStringLiteral("checkboxes-%1").arg(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(Scales, DrawCheckBoxScale, testing::ValuesIn(kScaleDpis));

} // namespace
