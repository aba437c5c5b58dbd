/*
 * Drives a real KSwitchButton in the fixture's window with synthetic mouse and key events, then
 * reads back its size, selection, hover index, pixels and command signal. create() fills the
 * button with five segments, and segment() turns an index into the point to press, hover or
 * sample, so a test has to call them in that order. Hover and pixel checks also need the window
 * shown and exposed. The command arrives through the event loop, so tests let events run before
 * they count it. The parameterised suite at the end repeats the presses for each entry of
 * kScaleDpis.
 */
#include "ControlTest.h"

#include <tavorin/filedialog/controls/ColorRef.h>
#include <tavorin/filedialog/controls/ControlId.h>
#include <tavorin/filedialog/controls/DrawControl.h>
#include <tavorin/filedialog/controls/KSwitchButton.h>

#include <QSignalSpy>
#include <QTest>

using namespace tavorin::test;
using namespace tavorin::filedialog;

namespace {

class SwitchButton : public ControlTest
{
protected:
    void create()
    {
        button = new KSwitchButton;
        ASSERT_TRUE(button->create(RecentTypeSwitch, QPoint(20, 20), &*window, scale()));
        for (const char *item : {"all", "qpx", "vcs", "pzx", "pdf"})
            EXPECT_TRUE(button->addItem(QString::fromLatin1(item)));
    }

    /// The middle of a segment, or a point at its right edge.
    [[nodiscard]] QPoint segment(int index, bool rightEdge = false) const
    {
        // One segment is rounded to whole pixels before it is multiplied, so every segment starts
        // on a pixel. At scale 1, segment(2) has x = 2 * 45 + 22 = 112 and its right edge is 90 +
        // 44 = 134.
        const int width = scaledLength(45, scale());
        return {index * width + (rightEdge ? width - 1 : width / 2), button->height() / 2};
    }

    KSwitchButton *button = nullptr;
};

TEST_F(SwitchButton, IsAsWideAsItsSegments)
{
    KSwitchButton empty;
    // A button refuses items until its create() has succeeded.
    EXPECT_FALSE(empty.addItem("all"));
    create();
    EXPECT_EQ(button->size(), QSize(5 * 45, 21));
    EXPECT_EQ(button->objectName(), "RecentTypeSwitch");
    // A second create() on the same button is refused. Adding items selects none of them, and -1
    // stands for no selection.
    EXPECT_FALSE(button->create(1, {}, &*window, 1));
    EXPECT_EQ(button->selectedIndex(), -1);
}

TEST_F(SwitchButton, SelectsAPressedSegmentOnceAndFollowsTheMouse)
{
    create();
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&*window));
    QSignalSpy commands(button, &KSwitchButton::command);

    // The last pixel of segment 3, x = 135 + 44 = 179, must still count as 3 and not as 4.
    ASSERT_TRUE(moveMouseUntil(button, segment(3, true), [&] { return button->hoverIndex() == 3; }));
    QTest::mouseClick(button, Qt::LeftButton, {}, segment(2));
    // The second click lands on the segment that is already selected, so it must not add a
    // command.
    QTest::mouseClick(button, Qt::LeftButton, {}, segment(2));
    EXPECT_EQ(button->selectedIndex(), 2);
    EXPECT_EQ(commands.count(), 0) << "the command is posted";
    ASSERT_TRUE(commands.wait());
    // wait() returns at the first command; this extra round would deliver a second one before the
    // count is compared with 1.
    QCoreApplication::processEvents();
    ASSERT_EQ(commands.count(), 1);
    EXPECT_EQ(commands[0], (QVariantList{int(RecentTypeSwitch), 2}));

    const QImage image = grab(button);
    EXPECT_EQ(image.pixel(segment(2).x(), 2), fromColorRef(0xFFEBCC));
    EXPECT_EQ(image.pixel(segment(2, true).x(), 1), qRgb(255, 255, 255)) << "the pill's corner";

    // The point lies outside the 225 by 21 button, which has to reset the hover index.
    QTest::mouseMove(button, QPoint(300, 150));
    EXPECT_TRUE(waitFor([&] { return button->hoverIndex() == -1; }));
}

TEST_F(SwitchButton, TakesItsOwnersColoursAndSelectionWithoutACommand)
{
    create();
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&*window));
    QSignalSpy commands(button, &KSwitchButton::command);
    constexpr QRgb kAccent = fromColorRef(0xB88259);
    constexpr QRgb kText = fromColorRef(0x000000);
    button->setColors(kAccent, kText);
    // With five segments the accepted indexes run from -1, which clears the selection, to 4.
    EXPECT_FALSE(button->setSelectedIndex(5));
    EXPECT_FALSE(button->setSelectedIndex(-2));
    ASSERT_TRUE(button->setSelectedIndex(0));
    EXPECT_EQ(button->selectedIndex(), 0);
    const QImage image = grab(button);
    EXPECT_EQ(image.pixel(segment(0).x(), 2), kAccent);
    EXPECT_EQ(image.pixel(segment(1, true).x(), 1), qRgb(255, 255, 255)) << "no pill where nothing is selected";
    // A posted command would be delivered here, so the zero below shows that the setter is silent
    // rather than late.
    QCoreApplication::processEvents();
    EXPECT_EQ(commands.count(), 0);
    EXPECT_TRUE(button->setSelectedIndex(-1));
}

TEST_F(SwitchButton, IsReachedByTabAndStepsWithTheArrows)
{
    create();
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&*window));
    EXPECT_EQ(button->focusPolicy(), Qt::TabFocus);
    QSignalSpy commands(button, &KSwitchButton::command);
    button->setFocus();
    ASSERT_TRUE(button->hasFocus());

    // From none selected, Left takes the last; at either end the arrow does nothing.
    const std::pair<int, int> steps[] = {{Qt::Key_Left, 4}, {Qt::Key_Right, 4}, {Qt::Key_Left, 3}};
    for (const auto &[key, selected] : steps) {
        QTest::keyClick(button, Qt::Key(key));
        EXPECT_EQ(button->selectedIndex(), selected);
    }
    // Three keys make two changes, -1 to 4 and 4 to 3. Right on the last segment posts nothing, so
    // commands[1] is the step to 3.
    ASSERT_TRUE(waitFor([&] { return commands.count() == 2; }));
    EXPECT_EQ(commands[1], (QVariantList{int(RecentTypeSwitch), 3}));

    // The focus mark: dotted one pixel inside.
    const QImage image = grab(button);
    // The dots fall on odd columns, and "| 1" makes the column odd whatever the middle is. Here it
    // is 45 + 22 = 67, a dot, and 68 is the gap after it.
    EXPECT_EQ(image.pixel(segment(1).x() | 1, 1), fromColorRef(0x2A2A2A));
    EXPECT_EQ(image.pixel((segment(1).x() | 1) + 1, 1), qRgb(255, 255, 255));
}

// Calls setUpAt() with the parameter in place of the inherited SetUp(), so the helpers that go
// through scale() run at each DPI.
class SwitchButtonScale : public SwitchButton, public testing::WithParamInterface<int>
{
protected:
    void SetUp() override { setUpAt(GetParam()); }
};

TEST_P(SwitchButtonScale, ScalesItsSegments)
{
    create();
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&*window));
    QTest::mouseClick(button, Qt::LeftButton, {}, segment(1));
    ASSERT_TRUE(moveMouseUntil(button, segment(3), [&] { return button->hoverIndex() == 3; }));
    // The total is scaled in one go and rounded once, so it may differ from five rounded segments:
    // at 1.5 it is 337.5 before rounding, while one segment is 67.5.
    EXPECT_EQ(button->width(), scaledLength(5 * 45 * scale(), 1));
    EXPECT_EQ(button->height(), scaledLength(21, scale()));
    // A press hits the segment painted under it, also on its first pixel at a fractional scale.
    for (int index : {4, 3, 0}) {
        // Segment 1 is selected before the loop and each index differs from the one before it, so
        // every press has to change the selection.
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(index * scaledLength(45, scale()), 5));
        EXPECT_EQ(button->selectedIndex(), index);
    }
    QTest::mouseClick(button, Qt::LeftButton, {}, segment(1));
    window->resize(scaledLength(300, scale()), scaledLength(60, scale()));
    saveScreenshot(QStringLiteral("switch-%1").arg(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(Scales, SwitchButtonScale, testing::ValuesIn(kScaleDpis));

} // namespace
