/*
 * Runs the dialog at two font resolutions, searches through its real search box and checks the
 * look of the results page, saving a screenshot for each resolution. The fixture takes the DPI as
 * its parameter, sets it in the environment, then builds the application and after it the dialog.
 * A fake engine hands back four prepared results. The test body is a callback of runDialog, so it
 * sees the window while it is open. Expected lengths are derived from the style's scale, which
 * lets the same checks serve both resolutions.
 */
#include "../frame/DialogRun.h"
#include "FakeSearchEngine.h"
#include "SearchPageRun.h"

#include <support/BuildPaths.h>
#include <support/Test.h>

#include <tavorin/filedialog/controls/ColorRef.h>
#include <tavorin/filedialog/controls/DrawControl.h>
#include <tavorin/filedialog/frame/KFileDialogEx_p.h>
#include <tavorin/filedialog/frame/KFileDialogFrame_p.h>
#include <tavorin/filedialog/search/KDrawSearchListCtrl_p.h>
#include <tavorin/filedialog/search/KSearchCtrl_p.h>
#include <tavorin/filedialog/search/KSearchEngine_p.h>
#include <tavorin/filedialog/search/SearchResultModel_p.h>
#include <tavorin/liteui/KLiteStyle.h>

#include <tavorin/filedialog/controls/KFolderSelCombo.h>
#include <tavorin/filedialog/folder/KFolderView.h>

#include <QDir>
#include <QFileInfo>
#include <QScreen>
#include <QScrollBar>

#include <optional>

using namespace tavorin::filedialog;
using namespace tavorin::test;

namespace {

constexpr QRgb kSelectedFill = fromColorRef(0xFFE7D0);
constexpr QRgb kSelectedUnfocusedFill = fromColorRef(0xE9E9E9);

class SearchPageLook : public testing::TestWithParam<int>
{
protected:
    void SetUp() override
    {
        // Has to be in the environment before the application is built on the next line, so that
        // it finds the value at its start.
        qputenv("QT_FONT_DPI", QByteArray::number(GetParam()));
        app.emplace();
        app->setupTranslators({});
        const QString folder = scratchPath("docs/2024");
        QVector<KSearchResult> found;
        for (const char *name : {"Budget 2024.docx", "budget notes.txt", "Budget (old).docx", "budget.ICO"}) {
            writeFile(folder + u'/' + QString::fromUtf8(name), QByteArray(3000, 'x'));
            found.append({QString::fromUtf8(name), folder});
        }
        // Captures found by value: the hook is kept in the application, while the local vector is
        // gone once SetUp returns.
        app->prepare = [found](FakeSearchEngine &engine) { engine.found = found; };
        dialog.emplace();
        dialog->options().initialDir = scratchPath("docs");
        dialog->options().title = QStringLiteral("Open");
        dialog->options().filterPairs = dialog->options().filter =
            QStringLiteral("Documents (*.docx;*.txt)|*.docx;*.txt");
    }

    // Optional, so that building waits for the DPI to be set. The dialog is declared after the
    // application and is therefore destroyed before it.
    std::optional<SearchApplication> app;
    std::optional<KFileDialogEx> dialog;
};

} // namespace

TEST_P(SearchPageLook, ShowsTheResultsOverTheFolderView)
{
    const int answer = runDialog(*dialog, [&](KFileDialogFrame &frame) {
        const double scale = KLiteStyle::dpiScaled(1.0);
        // At a scale of 2 this asks for 1860 by 1260, cut to what the screen offers, so the list
        // may be narrower than the design.
        frame.resize(QSize(int(930 * scale), int(630 * scale)).boundedTo(frame.screen()->availableSize()));
        ASSERT_TRUE(waitForSearchBox(frame));
        searchFor(frame, QStringLiteral("budget"));
        KDrawSearchListCtrl *list = dialog->searchEngine()->resultList();
        // Four rows alone are not enough: the last one, row 3, must count as read as well, since
        // the date of row 1 is used below.
        ASSERT_TRUE(waitFor([&] { return list->resultCount() == 4 && list->resultModel()->isRead(3); }));
        list->setFocus();
        list->setCurrentIndex(list->model()->index(1, 0));

        const QImage face = frame.grab().toImage();
        const QString path = buildPath(QStringLiteral("screenshots/filedialog/search-page-%1.png").arg(GetParam()));
        // QImage::save creates no folders.
        QDir().mkpath(QFileInfo(path).path());
        EXPECT_TRUE(face.save(path));

        // The list covers the folder view's place; the box stands right of the tool bar, its clear button shown.
        EXPECT_EQ(list->geometry(), frame.folderView()->geometry());
        EXPECT_TRUE(dialog->searchEngine()->searchBox()->isClearButtonShown());
        const QRect box = dialog->searchEngine()->searchBox()->geometry();
        EXPECT_EQ(box.bottom(), frame.pathBox()->geometry().bottom());
        const QRect selected = list->visualRect(list->model()->index(1, 0));
        // In front of a column's text.
        const int x =
            list->columnViewportPosition(SearchResultModel::TypeColumn) + searchrules::cellTextLeft(scale) / 2;
        const QRgb fill = list->viewport()->grab().toImage().pixel(x, selected.center().y());
        // The window system may not grant the focus asked for above, so the expected fill follows
        // what the list really has.
        EXPECT_EQ(fill, list->hasFocus() ? kSelectedFill : kSelectedUnfocusedFill);
        // The columns grow with the font: a date shows whole at every scale.
        const QString date = list->model()->index(1, SearchResultModel::ModifiedColumn).data().toString();
        ASSERT_FALSE(date.isEmpty());
        EXPECT_LE(searchrules::cellTextLeft(scale) + list->fontMetrics().horizontalAdvance(date),
                  list->columnWidth(SearchResultModel::ModifiedColumn));
        // The columns fit the list, the path giving way, so that it does not scroll sideways.
        EXPECT_FALSE(list->horizontalScrollBar()->isVisible());
        EXPECT_LT(list->columnWidth(SearchResultModel::PathColumn), scaledLength(300, scale));
        // The path shrinks first and the name only after it. With 780 available, the path drops
        // from 300 to 180 and the name keeps its 200; with 600, the path is at its least, 80, and
        // the name has shrunk to 120. So the name is sure to be whole only while the path is above
        // its minimum.
        if (list->columnWidth(SearchResultModel::PathColumn) > searchrules::minimumColumnWidth(scale)) {
            EXPECT_EQ(list->columnWidth(SearchResultModel::NameColumn), scaledLength(200, scale));
        }
        // The path box says what the page shows.
        EXPECT_EQ(frame.pathBox()->shownText(), QStringLiteral("Search Results"));
    });
    // A failed ASSERT in the callback ends only the callback, so whether the window was built is
    // checked here.
    ASSERT_NE(answer, kNoRun) << "the dialog's window cannot be built here";
}

INSTANTIATE_TEST_SUITE_P(Scales, SearchPageLook, testing::Values(96, 192));
