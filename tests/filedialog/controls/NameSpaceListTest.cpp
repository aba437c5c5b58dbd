/*
 * Puts a KNameSpaceList on the fixture's window and checks its row layout, selection, activation
 * by mouse and keyboard, tool tip, scroll bar and colours. Selection and activation go by entry id
 * while layout goes by row, so tests that insert or remove rows check that the id stays selected
 * as its row changes. Sizes are mostly given in design pixels and passed through scaledLength,
 * with 42 for the height of an entry. Painting is judged from pixels of a grabbed viewport, where
 * the selected and the hovered entry each have a fill of their own.
 */
#include "ControlTest.h"

#include <support/Wait.h>

#include <tavorin/filedialog/controls/ColorRef.h>
#include <tavorin/filedialog/controls/ControlId.h>
#include <tavorin/filedialog/controls/DrawControl.h>
#include <tavorin/filedialog/controls/DrawControl_p.h>
#include <tavorin/filedialog/controls/KNameSpaceList.h>
#include <tavorin/filedialog/controls/KNameSpaceScrollBar_p.h>
#include <tavorin/i18n/MuiFiles.h>

#include <QHelpEvent>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <QTextDocument>
#include <QWheelEvent>

using namespace tavorin::test;
using namespace tavorin::filedialog;

namespace {

constexpr int kComputer = 8006;
constexpr int kDesktop = 8004;
constexpr int kDocuments = 8005;
constexpr int kRecent = 8003;
constexpr int kWidth = 150;
// The bytes stand in the order blue, green, red: 0xFFEBD6 is red 0xD6, green 0xEB and blue 0xFF, a
// light blue.
const QRgb kSelectedFill = fromColorRef(0xFFEBD6);
const QRgb kHoverFill = fromColorRef(0xFFF5E0);

class NameSpaceList : public ControlTest
{
protected:
    /// The pane on the window, `height` design pixels high.
    KNameSpaceList *makePane(int height)
    {
        auto *pane = new KNameSpaceList;
        EXPECT_TRUE(pane->create(NavigationPane,
                                 QRect(0, 0, scaledLength(kWidth, scale()), scaledLength(height, scale())), &*window,
                                 scale()));
        return pane;
    }

    /// Computer, a separator, Desktop and Documents.
    static void fillPlaces(KNameSpaceList *pane)
    {
        ASSERT_TRUE(pane->addItem(KNameSpaceList::Entry, QStringLiteral("Computer"), kComputer));
        ASSERT_TRUE(pane->addItem(KNameSpaceList::Separator, {}, 0));
        ASSERT_TRUE(pane->addItem(KNameSpaceList::Entry, QStringLiteral("Desktop"), kDesktop));
        ASSERT_TRUE(pane->addItem(KNameSpaceList::Entry, QStringLiteral("Documents"), kDocuments));
    }

    /// The middle of row `row`'s entry band.
    static QPoint entryCentre(KNameSpaceList *pane, int row)
    {
        const QRect rect = pane->visualRect(pane->model()->index(row, 0));
        // 21 is half of an entry's 42, counted from the top of the row. The middle of the row's
        // rectangle would not do, as that may take in the gap below the entry.
        return {pane->viewport()->width() / 2, rect.top() + scaledLength(21, pane->scale())};
    }
};

class NameSpaceListAtTwo : public NameSpaceList
{
protected:
    // 192 DPI is twice 96 and gives scale 2, so each design pixel becomes two whole pixels and the
    // expected numbers need no rounding.
    void SetUp() override { setUpAt(192); }
};

TEST_F(NameSpaceListAtTwo, LaysOutRowsAndGapsAndHitsOnlyEntries)
{
    auto *pane = makePane(400);
    show();
    ASSERT_TRUE(pane->addItem(KNameSpaceList::Entry, QStringLiteral("Computer"), kComputer));
    ASSERT_TRUE(pane->addItem(KNameSpaceList::Separator, {}, 0));
    ASSERT_TRUE(pane->addItem(KNameSpaceList::Entry, QStringLiteral("Desktop"), kDesktop));
    // 84 + 14 (gap) + 14 (separator) + 14 (gap) + 84 at scale 2.
    EXPECT_EQ(pane->contentHeight(), 210);
    QTest::qWait(0);
    // The last entry starts at 126 and is 84 high, which ends the content at 210: no gap follows
    // the last row.
    EXPECT_EQ(pane->visualRect(pane->model()->index(2, 0)).top(), 126);

    struct Case
    {
        QPoint point;
        int row;
    } const cases[] = {
        {{150, 10}, 0}, // in Computer
        {{150, 90}, -1}, // the gap below it
        {{150, 105}, -1}, // the separator
        {{150, 130}, 2}, // Desktop
        {{150, 209}, 2}, // Desktop's last line
        {{23, 130}, -1}, // left of the hit area (12 design pixels)
        {{24, 130}, 2},   {{pane->viewport()->width() - 24, 130}, -1}, // right of it
        {{150, 215}, -1}, // below the rows
    };
    // An invalid index has row -1, so hits and misses are compared in the same way.
    for (const Case &c : cases)
        EXPECT_EQ(pane->indexAt(c.point).row(), c.row) << c.point.x() << "," << c.point.y();
}

TEST_F(NameSpaceList, KeepsItsSelectionAcrossChangesOfTheRows)
{
    auto *pane = new KNameSpaceList;
    EXPECT_FALSE(pane->addItem(KNameSpaceList::Entry, QStringLiteral("Computer"), kComputer)) << "before create";
    // This pane was never given a window through create(), so the test deletes it itself.
    delete pane;
    pane = makePane(300);
    // A second create() is refused and leaves the pane as the first one set it up.
    EXPECT_FALSE(pane->create(NavigationPane, QRect(0, 0, 10, 10), &*window, 1.0));
    EXPECT_EQ(pane->objectName(), "NavigationPane");
    EXPECT_FALSE(pane->addItem(KNameSpaceList::Entry, {}, 1)) << "an entry needs a text";
    fillPlaces(pane);

    EXPECT_EQ(pane->selectedId(), -1);
    // The answer tells whether the selection changed: it is false for the id already selected and
    // for an unknown one, and neither disturbs what is selected.
    EXPECT_TRUE(pane->selectItemById(kDesktop));
    EXPECT_FALSE(pane->selectItemById(kDesktop)) << "selected already";
    EXPECT_FALSE(pane->selectItemById(4711));
    EXPECT_EQ(pane->selectedId(), kDesktop);

    ASSERT_TRUE(pane->insertItem(KNameSpaceList::Entry, 0, QStringLiteral("Recent Visit"), kRecent));
    // The new first row pushes Desktop from row 2 to row 3, and the selection has to move with it.
    EXPECT_EQ(pane->indexOfId(kDesktop), 3);
    EXPECT_EQ(pane->selectedId(), kDesktop);
    EXPECT_TRUE(pane->removeItemById(kComputer));
    EXPECT_FALSE(pane->removeItemById(kComputer));
    EXPECT_EQ(pane->selectedId(), kDesktop);
    // The rows are now Recent Visit, the separator, Desktop and Documents. Row 9 is past the end
    // and gives kind 0 instead of failing.
    EXPECT_EQ(pane->itemKind(1), KNameSpaceList::Separator);
    EXPECT_EQ(pane->itemKind(9), 0);
    EXPECT_TRUE(pane->removeItemAt(1));
    // Three rows are left, 0 to 2, so 3 is just past the end.
    EXPECT_FALSE(pane->removeItemAt(3));

    // -1 stands for no entry: selecting it clears the selection, which counts as a change.
    EXPECT_TRUE(pane->selectItemById(-1));
    EXPECT_EQ(pane->selectedId(), -1);
    EXPECT_FALSE(pane->setItemIcon(kDesktop, scratchPath("missing.png")));
}

TEST_F(NameSpaceList, OpensAnEntryByMouseOrKeyboardButNotASeparator)
{
    auto *pane = makePane(300);
    fillPlaces(pane);
    show();
    QSignalSpy activated(pane, &KNameSpaceList::entryActivated);

    // entryCentre is 21 below the top of the row, deeper than a separator is high. Taking 18 off
    // leaves 3, which lies within the separator at scale 1.
    QTest::mouseClick(pane->viewport(), Qt::LeftButton, {}, entryCentre(pane, 1) - QPoint(0, 18));
    EXPECT_TRUE(activated.isEmpty()) << "the separator";
    QTest::mouseClick(pane->viewport(), Qt::LeftButton, {}, entryCentre(pane, 2));
    ASSERT_EQ(activated.size(), 1);
    // The signal carries the entry's id. takeFirst also empties the spy, so every later check can
    // expect a size of 1 again.
    EXPECT_EQ(activated.takeFirst().at(0).toInt(), kDesktop);
    EXPECT_EQ(pane->selectedId(), kDesktop);
    EXPECT_FALSE(pane->hasFocus()) << "a click leaves the focus where it was";

    // Up passes over the separator; the selection stays until Enter.
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&*window));
    pane->setFocus(Qt::TabFocusReason);
    // Moves from Desktop in row 2 straight to Computer in row 0; the current row and the selected
    // id are kept apart.
    QTest::keyClick(pane, Qt::Key_Up);
    EXPECT_EQ(pane->currentIndex().row(), 0);
    EXPECT_EQ(pane->selectedId(), kDesktop);
    QTest::keyClick(pane, Qt::Key_Return);
    ASSERT_EQ(activated.size(), 1);
    EXPECT_EQ(activated.takeFirst().at(0).toInt(), kComputer);
    EXPECT_EQ(pane->selectedId(), kComputer);
    // End makes the last row current, and Space then opens it just as Return did above.
    QTest::keyClick(pane, Qt::Key_End);
    QTest::keyClick(pane, Qt::Key_Space);
    ASSERT_EQ(activated.size(), 1);
    EXPECT_EQ(activated.takeFirst().at(0).toInt(), kDocuments);
}

TEST_F(NameSpaceList, ShowsTheMarkupOfANameAsItStandsInItsTip)
{
    auto *pane = makePane(300);
    const QString name = QStringLiteral("<b>x</b> & y");
    ASSERT_TRUE(pane->addItem(KNameSpaceList::Entry, name, 7000));
    show();
    const QPoint point = entryCentre(pane, 0);
    // Sent by hand so that the test need not wait for the hover delay of a real tool tip.
    QHelpEvent help(QEvent::ToolTip, point, pane->viewport()->mapToGlobal(point));
    QApplication::sendEvent(pane->viewport(), &help);
    QLabel *tip = nullptr;
    ASSERT_TRUE(waitFor([&] {
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            // Qt's tip window has no public class, so it is found by class name among the visible
            // top-level widgets.
            if (widget->inherits("QTipLabel") && widget->isVisible())
                tip = qobject_cast<QLabel *>(widget);
        }
        return tip != nullptr;
    }));
    QTextDocument shown;
    // Reads the tip as the markup it is shown as. An escaped name comes back whole, whereas a raw
    // one would lose its tags and read "x & y".
    shown.setHtml(tip->text());
    EXPECT_EQ(shown.toPlainText(), name);
    EXPECT_EQ(pane->itemText(0), name);
}

TEST_F(NameSpaceList, ScrollsByItsThinBarOnlyWhenTheRowsDoNotFit)
{
    auto *pane = makePane(150);
    // The entries alone take 8 x 42 = 336 design pixels against the 150 that are visible, so the
    // bar has to appear.
    for (int i = 0; i < 8; ++i)
        ASSERT_TRUE(pane->addItem(KNameSpaceList::Entry, QStringLiteral("Folder %1").arg(i), 7000 + i));
    show();
    KNameSpaceScrollBar *bar = pane->scrollBar();
    ASSERT_TRUE(waitFor([&] { return bar->isVisible(); }));
    EXPECT_EQ(bar->width(), 10);
    // For the height check below, the content is maximum() plus pageStep(), since maximum() is the
    // scroll position at which the last page shows.
    const QRect thumb = bar->thumbRect();
    EXPECT_EQ(thumb.width(), 4);
    // The thumb is as long as the visible part is of the content.
    EXPECT_EQ(thumb.height(), bar->height() * bar->pageStep() / (bar->maximum() + bar->pageStep()));

    // One notch down moves the thumb by 5 pixels.
    QWheelEvent down(QPointF(20, 20), pane->mapToGlobal(QPoint(20, 20)), {}, QPoint(0, -120), Qt::NoButton, {},
                     Qt::NoScrollPhase, false);
    QApplication::sendEvent(pane->viewport(), &down);
    EXPECT_NEAR(bar->thumbRect().top(), 5, 1);
    EXPECT_GT(bar->value(), 0);
    // A touchpad's small deltas add up to notches, and one back takes the thumb to the top again.
    for (int i = 0; i < 8; ++i) {
        // Eight deltas of 15 make 120, one full notch. A pane that dropped whatever is below a
        // notch would not move at all.
        QWheelEvent part(QPointF(20, 20), pane->mapToGlobal(QPoint(20, 20)), {}, QPoint(0, 15), Qt::NoButton, {},
                         Qt::NoScrollPhase, false);
        QApplication::sendEvent(pane->viewport(), &part);
    }
    EXPECT_EQ(bar->thumbRect().top(), 0);
    EXPECT_EQ(bar->value(), 0);
    // Scrolls down again so that the drag starts with the thumb away from the top.
    QApplication::sendEvent(pane->viewport(), &down);

    // Dragging the thumb to the bottom shows the last rows.
    const QPoint grip = bar->thumbRect().center();
    QTest::mousePress(bar, Qt::LeftButton, {}, grip);
    EXPECT_EQ(bar->thumbState(), StatePressed);
    // Built by hand to carry the held left button and a point 50 pixels beyond the end of the bar,
    // where the thumb has to stop at the maximum.
    QMouseEvent move(QEvent::MouseMove, QPointF(grip.x(), bar->height() + 50), Qt::LeftButton, Qt::LeftButton, {});
    QApplication::sendEvent(bar, &move);
    QTest::mouseRelease(bar, Qt::LeftButton, {}, QPoint(grip.x(), bar->height() - 1));
    EXPECT_EQ(bar->value(), bar->maximum());
    // Only the pressed state is ruled out, because the pointer may still be over the thumb after
    // the release.
    EXPECT_NE(bar->thumbState(), StatePressed);
    saveScreenshot(QStringLiteral("navigation-pane-scrolled"));

    // Once everything fits, the bar goes and the rows are back at the top.
    pane->resize(pane->width(), scaledLength(600, scale()));
    ASSERT_TRUE(waitFor([&] { return !bar->isVisible(); }));
    // The pane was scrolled to the end before it grew, so a value left as it was would keep the
    // first rows out of view.
    EXPECT_EQ(bar->value(), 0);
}

TEST(ReadableTextColor, KeepsAColourThatReadsAndElseTakesBlackOrWhite)
{
    // A text colour that reads on its fill comes back unchanged. Otherwise the fill decides:
    // 0x202020 on the dark 0x101010 becomes white, and 0xF0F0F0 on white becomes black.
    const struct
    {
        quint32 text;
        quint32 fill;
        quint32 shown;
    } cases[] = {
        {0x666666, 0xFFEBD6, 0x666666},
        // The dialog's own blue on white, and white on it.
        {0xB88259, 0xFFFFFF, 0xB88259},
        {0xFFFFFF, 0xB88259, 0xFFFFFF},
        // A text of the colour of its fill, or nearly.
        {0xB88259, 0xBF8054, 0x000000},
        {0x202020, 0x101010, 0xFFFFFF},
        {0xF0F0F0, 0xFFFFFF, 0x000000},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(readableTextColor(fromColorRef(c.text), fromColorRef(c.fill)), fromColorRef(c.shown))
            << std::hex << c.text << " on " << c.fill;
    }
}

TEST_F(NameSpaceList, TheSelectedEntryReadsInColoursThatGiveItsTextTheFillsColour)
{
    window->resize(scaledLength(kWidth, scale()), scaledLength(200, scale()));
    auto *pane = makePane(200);
    fillPlaces(pane);
    // The dialog's colours before a host gives its palette: the selected text has the colour of the pane, and nearly
    // that of the fill.
    pane->setBackgroundColor(0xB88259);
    pane->setSelectedTextColor(0xB88259);
    pane->setItemColors(0x000000, 0xBF8054, 0xBF8054);
    pane->selectItemById(kDesktop);
    show();
    const QImage face = grab(pane->viewport());
    const QRect entry = pane->visualRect(pane->model()->index(2, 0));
    const QRgb fill = fromColorRef(0xBF8054);
    // The darkest pixel of the text's band stands out from the fill as black does.
    int darkest = 255;
    // Covers the full 42 of the entry's height and starts 26 in from the left, leaving out the
    // margins, so that nothing outside the entry can count as dark.
    for (int x = scaledLength(16 + 10, scale()); x < entry.right() - scaledLength(16, scale()); ++x) {
        for (int y = entry.top(); y < entry.top() + scaledLength(42, scale()); ++y)
            darkest = std::min(darkest, qGray(face.pixel(x, y)));
    }
    EXPECT_EQ(face.pixel(entry.right() - scaledLength(20, scale()), entry.top() + scaledLength(21, scale())), fill);
    // The fill has a grey value of 122 and the text colour that was set has 124, so without the
    // change to black nothing would come near 40.
    EXPECT_LT(darkest, 40) << "the text shows on its fill";
    saveScreenshot(QStringLiteral("navigation-pane-dialog-colours"));
}

class NameSpaceListScale : public NameSpaceList, public testing::WithParamInterface<int>
{
protected:
    void SetUp() override { setUpAt(GetParam()); }
};

TEST_P(NameSpaceListScale, PaintsSelectionHoverIconsAndSeparators)
{
    window->resize(scaledLength(kWidth + 20, scale()), scaledLength(330, scale()));
    auto *pane = makePane(330);
    // Every scale other than 1 takes the x2 images; the small tolerance avoids comparing
    // floating-point numbers for equality.
    const QString folder = qAbs(scale() - 1.0) > 1e-8 ? "x2/" : "x1/";
    const auto icon = [&](const char *name) {
        return zrt::i18n::getFilePath("resource/filedialog/" + folder + QLatin1String(name));
    };
    fillPlaces(pane);
    ASSERT_TRUE(pane->addItem(KNameSpaceList::Entry, QStringLiteral("Work"), 7000));
    EXPECT_TRUE(pane->setItemIcon(kComputer, icon("item_computer.png")));
    EXPECT_TRUE(pane->setItemIcon(kDesktop, icon("item_desktop.png")));
    EXPECT_TRUE(pane->setItemIcon(kDocuments, icon("item_foler.png")));
    pane->selectItemById(kDesktop);
    show();
    EXPECT_EQ(pane->font().pixelSize(), scaledLength(13, scale()));

    const QPoint desktop = entryCentre(pane, 2);
    // 20 design pixels in from the right edge, a place where the fill shows without text or icon
    // over it.
    const QPoint fillPoint(pane->viewport()->width() - scaledLength(20, scale()), desktop.y());
    EXPECT_EQ(grab(pane->viewport()).pixel(fillPoint), kSelectedFill);
    // The fill keeps to its entry: below it lies the gap, which a row that is repainted alone would leave stale.
    const int belowEntry = pane->visualRect(pane->model()->index(2, 0)).top() + scaledLength(42, scale());
    EXPECT_EQ(grab(pane->viewport()).pixel(fillPoint.x(), belowEntry), qRgb(255, 255, 255));
    // The viewport is grabbed anew for each try, and the point checked is the one above moved down
    // by the distance between the two entries.
    ASSERT_TRUE(moveMouseUntil(pane->viewport(), entryCentre(pane, 3), [&] {
        return grab(pane->viewport()).pixel(fillPoint + (entryCentre(pane, 3) - desktop)) == kHoverFill;
    }));
    // The entry without an icon has its text centred: nothing is drawn where an icon would be.
    const QPoint iconPlace(scaledLength(16 + 10 + 12, scale()), entryCentre(pane, 4).y());
    EXPECT_EQ(grab(pane->viewport()).pixel(iconPlace), qRgb(255, 255, 255));
    saveScreenshot(QStringLiteral("navigation-pane-%1").arg(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(Scales, NameSpaceListScale, testing::ValuesIn(kScaleDpis));

} // namespace
