/*
 * Checks the list of search results against files in a scratch folder: which thread asks the file
 * system, what the cells show once a row has been read, how mouse and keys choose rows, how
 * columns are fitted and what the no-result page paints. The fixture's create() builds the list,
 * adds its columns and hands it the results. Rows are read on other threads, so tests that look at
 * size, type or time write their files first and then wait for isRead(). The last suite repeats
 * its test at several scales.
 */
#include "../controls/ControlTest.h"
#include "StatCounter.h"

#include <support/IcoFiles.h>

#include <tavorin/filedialog/controls/ColorRef.h>
#include <tavorin/filedialog/controls/ControlId.h>
#include <tavorin/filedialog/controls/DrawControl.h>
#include <tavorin/filedialog/search/KDrawSearchListCtrl_p.h>
#include <tavorin/filedialog/search/SearchResultModel_p.h>
#include <tavorin/filedialog/search/SearchRules_p.h>

#include <QApplication>
#include <QFileInfo>
#include <QHeaderView>
#include <QMouseEvent>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStyleOptionSlider>
#include <QTest>

using namespace tavorin::filedialog;
using namespace tavorin::test;
using tavorin::filedialog::searchrules::PageState;

namespace {

constexpr QRgb kIconColor = qRgb(220, 30, 30);
constexpr QRgb kIconFileText = fromColorRef(0xB0B0B0);

class SearchList : public ControlTest
{
protected:
    void create(const QVector<KSearchResult> &results)
    {
        window->resize(760, 420);
        list = new KDrawSearchListCtrl;
        list->setup(scale());
        ASSERT_TRUE(list->create(SearchResultList, QRect(0, 0, 760, 420), &*window, false));
        const int widths[] = {200, 300, 100, 100, 200};
        const char *titles[] = {"Name", "Path", "Type", "Size", "Last Modify Time"};
        for (int column = 0; column < 5; ++column)
            EXPECT_EQ(list->insertColumn(column, QString::fromUtf8(titles[column]), widths[column]), column);
        // insertColumn() returns the index of the new column, and -1 for a sixth, as the list
        // takes five.
        EXPECT_EQ(list->insertColumn(5, QStringLiteral("More"), 100), -1);
        list->setResults(results);
        list->show();
        show();
    }

    [[nodiscard]] QString cell(int row, int column) const
    {
        return list->model()->index(row, column).data().toString();
    }
    [[nodiscard]] SearchResultModel *model() const { return list->resultModel(); }
    [[nodiscard]] int lastShownRow() const
    {
        // indexAt() gives row -1 when the bottom of the viewport lies below the last row; then the
        // last result is the last one shown.
        const int row = list->indexAt(QPoint(0, list->viewport()->height() - 1)).row();
        return row < 0 ? list->resultCount() - 1 : row;
    }

    KDrawSearchListCtrl *list = nullptr;
};

/// Where the thumb of a scroll bar is.
QRect thumbOf(QScrollBar *bar)
{
    // The option is filled by hand because QScrollBar::initStyleOption() is protected. Range,
    // value and page step have to match the bar's, or the rectangle would differ from the thumb on
    // screen and a press at its centre could miss it.
    QStyleOptionSlider option;
    option.initFrom(bar);
    option.subControls = QStyle::SC_All;
    option.orientation = bar->orientation();
    option.minimum = bar->minimum();
    option.maximum = bar->maximum();
    option.sliderPosition = bar->sliderPosition();
    option.sliderValue = bar->value();
    option.singleStep = bar->singleStep();
    option.pageStep = bar->pageStep();
    return bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, bar);
}

QVector<KSearchResult> manyResults(const QString &folder, int count)
{
    QVector<KSearchResult> results;
    results.reserve(count);
    // The number is padded to six digits, so row 42 is file-000042.txt. The drag test writes its
    // files under the same pattern, and the two must stay alike.
    for (int row = 0; row < count; ++row)
        results.append({QStringLiteral("file-%1.txt").arg(row, 6, 10, QLatin1Char('0')), folder});
    return results;
}

} // namespace

TEST_F(SearchList, DraggingThroughAHundredThousandResultsNeverStatsOnTheGuiThread)
{
    const QString folder = scratchPath("many");
    // Of the hundred thousand results only the first, a middle one and the last have a file; the
    // others name paths that do not exist.
    for (int row : {0, 50000, 99999})
        writeFile(folder + QStringLiteral("/file-%1.txt").arg(row, 6, 10, QLatin1Char('0')), "text");
    const StatCounter stats(folder);
    ASSERT_TRUE(QFileInfo::exists(folder + QStringLiteral("/file-000000.txt")));
    // Without this check a counter that saw nothing would let the test pass. The one stat counted
    // here is the same one that the check after the drag allows.
    ASSERT_EQ(stats.onThisThread(), 1) << "the counter sees what Qt asks of the file system";

    create(manyResults(folder, 100000));
    QScrollBar *bar = list->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0);
    const QRect thumb = thumbOf(bar);
    ASSERT_FALSE(thumb.isEmpty());
    // Pressing the thumb itself starts a drag; a press in the groove would page instead.
    QTest::mousePress(bar, Qt::LeftButton, {}, thumb.center());
    for (int y = thumb.center().y(); y < bar->height(); y += 3) {
        // With the button held, which QTest's moves do not tell.
        const QPoint position(thumb.center().x(), y);
        // In a move no button changes, so `button` is NoButton and the held one stands in
        // `buttons`. QScrollBar ignores a move without the left button there, and the thumb would
        // stay where it is.
        QMouseEvent move(QEvent::MouseMove, position, bar->mapToGlobal(position), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(bar, &move);
        // Each position is painted, as a user sees it.
        QCoreApplication::processEvents();
    }
    QTest::mouseRelease(bar, Qt::LeftButton, {}, QPoint(thumb.center().x(), bar->height() - 1));
    EXPECT_EQ(bar->value(), bar->maximum());

    // The rows where the drag ends are read, and the last file there shows its size.
    ASSERT_TRUE(waitFor([&] { return model()->isRead(lastShownRow()) && model()->isRead(99999); }));
    // The file holds 4 bytes, so a size below one kilobyte is rounded up and not shown as 0 KB.
    EXPECT_EQ(cell(99999, SearchResultModel::SizeColumn), QStringLiteral("1 KB"));
    EXPECT_TRUE(cell(99998, SearchResultModel::SizeColumn).isEmpty()) << "a file that is not there shows nothing";
    // repaint() paints before it returns, so a stat made while painting would be in the count that
    // follows.
    list->viewport()->repaint();
    EXPECT_EQ(stats.onThisThread(), 1) << "only the check above, never the list";
    EXPECT_GT(stats.onOtherThreads(), 0);
    // Reading every row passed would take about 100000 stats; the limit of 10000 leaves room for
    // the rows where the drag pauses or ends.
    EXPECT_LT(stats.onOtherThreads(), 100000 / 10) << "the list reads where it stops, not all it passes";
}

TEST_F(SearchList, ShowsWhatTheFileSystemSaysOnceItHasBeenRead)
{
    const QString folder = scratchPath("found");
    writeFile(folder + "/notes.txt", QByteArray(2048, 'x'));
    // The suffix is in capitals, so the list has to know an icon file whatever the case of its
    // name. Both sizes have one flat colour, which lets a single pixel identify the icon.
    writeIcoFile(folder + "/logo.ICO", {solidImage(16, kIconColor), solidImage(32, kIconColor)});
    QDir().mkpath(folder + "/drafts");
    // gone.txt is not written: its row stays in the list, but the columns that need the file
    // remain empty.
    create({{"notes.txt", folder}, {"gone.txt", folder}, {"logo.ICO", folder}, {"drafts", folder}});
    ASSERT_TRUE(waitFor([&] { return model()->isRead(0) && model()->isRead(3); }));

    EXPECT_EQ(cell(0, SearchResultModel::NameColumn), QStringLiteral("notes.txt"));
    EXPECT_EQ(cell(0, SearchResultModel::PathColumn), folder);
    EXPECT_EQ(cell(0, SearchResultModel::SizeColumn), QStringLiteral("2 KB"));
    // The time differs from run to run, so the expected text is made from the file's own time with
    // the list's rule.
    EXPECT_EQ(cell(0, SearchResultModel::ModifiedColumn),
              searchrules::modifiedText(QFileInfo(folder + "/notes.txt").lastModified()));
    EXPECT_FALSE(cell(0, SearchResultModel::TypeColumn).isEmpty());
    for (int column : {SearchResultModel::TypeColumn, SearchResultModel::SizeColumn, SearchResultModel::ModifiedColumn})
        EXPECT_TRUE(cell(1, column).isEmpty()) << "a file that has gone: " << column;
    EXPECT_TRUE(cell(3, SearchResultModel::SizeColumn).isEmpty()) << "a folder has no size";

    // An icon file shows itself, in grey.
    const QModelIndex logo = list->model()->index(2, 0);
    EXPECT_TRUE(logo.data(SearchResultModel::IconFileRole).toBool());
    const QImage icon = logo.data(Qt::DecorationRole).value<QIcon>().pixmap(16).toImage();
    EXPECT_EQ(icon.pixel(8, 8), kIconColor);

    list->setFocus();
    // Makes row 0 current, so that the colour read below comes from a row without the current
    // row's look.
    list->setCurrentIndex(list->model()->index(0, 0));
    saveScreenshot(QStringLiteral("search-list"));
    const QImage shown = grab(list->viewport());
    const QRect logoRow = list->visualRect(logo);
    bool greyText = false;
    // Scans the path column of the logo's row up to the first pixel of exactly the grey. Smoothed
    // glyph edges have blended colours, so one full match is enough.
    for (int x = list->columnViewportPosition(1); x < list->columnViewportPosition(2) && !greyText; ++x) {
        for (int y = logoRow.top(); y <= logoRow.bottom() && !greyText; ++y)
            greyText = shown.pixel(x, y) == kIconFileText;
    }
    EXPECT_TRUE(greyText) << "the icon file's folder is grey";
}

TEST_F(SearchList, ADoubleClickOpensARowButNotTheSpaceBelow)
{
    const QString folder = scratchPath("found");
    // Neither file is written; choosing a row and building its path need only the name and folder
    // in the result.
    create({{"a.txt", folder}, {"b.txt", folder}});
    QSignalSpy confirms(list, &KDrawSearchListCtrl::confirmRequested);
    // Two rows leave the bottom of the viewport empty, so a point 5 pixels above its edge lies on
    // no row.
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, QPoint(20, list->viewport()->height() - 5));
    EXPECT_TRUE(confirms.isEmpty());
    EXPECT_TRUE(list->selectedItemPath().isEmpty());

    const QRect second = list->visualRect(list->model()->index(1, 0));
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, second.center());
    EXPECT_EQ(confirms.size(), 1);
    EXPECT_EQ(list->selectedItemPath(), folder + "/b.txt");
}

TEST_F(SearchList, ThePressChoosesTheRowThatOpenTakesWhereverTheButtonIsLetGo)
{
    const QString folder = scratchPath("found");
    create({{"a.txt", folder}, {"b.txt", folder}, {"c.txt", folder}});
    const auto rowCentre = [&](int row) { return list->visualRect(list->model()->index(row, 0)).center(); };
    const auto dragThrough = [&](QPoint from, QPoint through) {
        QTest::mousePress(list->viewport(), Qt::LeftButton, {}, from);
        // A single move jumps straight to `through` with the left button held, which is what would
        // make an item view extend or shift its selection.
        QMouseEvent move(QEvent::MouseMove, through, Qt::LeftButton, Qt::LeftButton, {});
        QCoreApplication::sendEvent(list->viewport(), &move);
        QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, through);
    };
    dragThrough(rowCentre(0), rowCentre(2));
    EXPECT_EQ(list->selectedItemPath(), folder + "/a.txt") << "the row pressed, not the one let go over";
    // Pressed below the rows, the way up chooses no row that it crosses.
    dragThrough(QPoint(20, list->viewport()->height() - 5), rowCentre(1));
    // Checks just that the crossed row was not chosen, and leaves open whether the earlier choice
    // of a.txt survives.
    EXPECT_NE(list->selectedItemPath(), folder + "/b.txt");
}

TEST_F(SearchList, TheKeysBeginAtTheRowInTheFrame)
{
    const QString folder = scratchPath("found");
    create({{"a.txt", folder}, {"b.txt", folder}});
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&*window));
    list->setFocus(Qt::TabFocusReason);
    QTest::keyClick(list, Qt::Key_Down);
    // Focus frames row 0 without choosing it. If the key moved on from the frame, the first Down
    // would give b.txt.
    EXPECT_EQ(list->selectedItemPath(), folder + "/a.txt") << "the first step chooses the framed row";
    QTest::keyClick(list, Qt::Key_Down);
    EXPECT_EQ(list->selectedItemPath(), folder + "/b.txt");
}

TEST_F(SearchList, ADividerDoubleClickFitsTheColumnToTheRowsShown)
{
    const QString folder = scratchPath("a folder with a rather long name to fit");
    create({{"a.txt", folder}, {"b.txt", folder}});
    // Both rows show the same folder, so its width is the widest text in the path column.
    const int widest = list->fontMetrics().horizontalAdvance(folder);
    const int rowHeight = list->visualRect(list->model()->index(0, 0)).height();
    list->autoFitColumn(SearchResultModel::PathColumn);
    EXPECT_EQ(list->columnWidth(SearchResultModel::PathColumn),
              searchrules::fittedColumnWidth(SearchResultModel::PathColumn, widest, rowHeight, scale()));
    // The files do not exist, so the size cells are empty and the fit falls back to the minimum
    // width.
    list->autoFitColumn(SearchResultModel::SizeColumn);
    EXPECT_EQ(list->columnWidth(SearchResultModel::SizeColumn), searchrules::minimumColumnWidth(scale()))
        << "no column narrower than 80 design pixels";
    // The minimum also holds for a width set through the header: 20 is raised to it.
    list->header()->resizeSection(SearchResultModel::TypeColumn, 20);
    EXPECT_EQ(list->columnWidth(SearchResultModel::TypeColumn), searchrules::minimumColumnWidth(scale()));
}

class SearchListLook : public SearchList, public testing::WithParamInterface<int>
{
protected:
    // Sets the fixture up at the suite's parameter, so scale() already has its value when create()
    // sizes the list.
    void SetUp() override { setUpAt(GetParam()); }
};

TEST_P(SearchListLook, ShowsTheNoResultPageAtItsScale)
{
    create({});
    // The state is set by hand, since no search runs here to report that nothing was found.
    list->setState(PageState::NoResult);
    const QImage page = grab(list->viewport());
    // The parameter is part of the name, so the scales do not overwrite one another's screenshot.
    saveScreenshot(QStringLiteral("search-no-result-%1").arg(GetParam()));
    // The image stands in the middle, above the text.
    const QRect area = list->viewport()->rect();
    // The background has to be white, because the scan below takes any other colour for the image.
    EXPECT_EQ(page.pixel(5, 5), qRgb(255, 255, 255));
    bool drawn = false;
    // Follows the middle column from a quarter of the height to 20 scaled pixels below the centre:
    // rows 100 to 219 for a viewport 400 high at scale 1.
    for (int y = area.height() / 4; y < area.height() / 2 + scaledLength(20, scale()) && !drawn; ++y)
        drawn = page.pixel(area.width() / 2, y) != qRgb(255, 255, 255);
    EXPECT_TRUE(drawn) << "the no-result image";
}

// Runs each TEST_P of SearchListLook once for every value in kScaleDpis; a test added to that
// suite gets the same values.
INSTANTIATE_TEST_SUITE_P(Scales, SearchListLook, testing::ValuesIn(kScaleDpis));
