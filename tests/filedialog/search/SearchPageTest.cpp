/*
 * Drives the dialog's search from typed text to rows, failures and opened folders, with a fake
 * engine in place of the real component. Each test first sets how the engine will behave, or that
 * there is none, then calls run, whose callback receives the frame and the search page while the
 * dialog is open. There it types a search and checks the active page, the list and the enabled
 * controls. The engine may answer from a thread, when the test tells it to, or not at all, so most
 * results are waited for rather than read at once.
 */
#include "../frame/DialogRun.h"
#include "FakeSearchEngine.h"
#include "SearchPageRun.h"

#include <support/LogCapture.h>
#include <support/Test.h>

#include <tavorin/filedialog/controls/ControlId.h>
#include <tavorin/filedialog/controls/KDrawButton.h>
#include <tavorin/filedialog/controls/KImagePlayDlg.h>
#include <tavorin/filedialog/controls/KNameSpaceList.h>
#include <tavorin/filedialog/folder/KFolderView.h>
#include <tavorin/filedialog/frame/KDialogMessageEvent.h>
#include <tavorin/filedialog/frame/KFileDialogEx_p.h>
#include <tavorin/filedialog/frame/KFileDialogFrame_p.h>
#include <tavorin/filedialog/search/KDrawSearchListCtrl_p.h>
#include <tavorin/filedialog/search/KSearchCtrl_p.h>
#include <tavorin/filedialog/search/KSearchEngine_p.h>

#include <QTest>

using namespace tavorin::filedialog;
using namespace tavorin::test;
using tavorin::filedialog::searchrules::PageState;

namespace {

// The numbers that activePage() returns for the folder view and for the results.
constexpr int kFolderViewPage = 0;
constexpr int kSearchPage = 2;
// An id of the navigation pane, which indexOfId turns into a row.
constexpr int kDesktop = 8004;

// The application is declared before the dialog, so it is built first and destroyed last. Options
// and engine behaviour must be set before run is called, as the dialog is opened there.
struct SearchPage : testing::Test
{
    SearchPage()
    {
        dialog.options().initialDir = scratchPath("docs");
        writeFile(scratchPath("docs/readme.txt"), "text");
        // The single type, *.txt, decides which results the Open button accepts in the tests
        // below.
        dialog.options().filterPairs = dialog.options().filter = QStringLiteral("Text|*.txt");
    }

    // Opens the dialog and runs the steps once the search box shows. A failed ASSERT in here
    // leaves only the lambda: the steps are skipped, the test is marked as failed, and runDialog's
    // answer is still returned for ASSERT_RAN to check.
    int run(const std::function<void(KFileDialogFrame &, KSearchEngine &)> &steps)
    {
        return runDialog(dialog, [&](KFileDialogFrame &frame) {
            KSearchEngine *page = dialog.searchEngine();
            ASSERT_TRUE(page && page->searchBox() && page->resultList());
            ASSERT_TRUE(waitForSearchBox(frame));
            steps(frame, *page);
        });
    }

    SearchApplication app;
    KFileDialogEx dialog;
};

// A macro, because ASSERT_NE returns from the function it stands in; inside a helper it would not
// end the test. The commas of the callback's parameters lie within run's parentheses, so the whole
// call counts as one argument.
#define ASSERT_RAN(result) ASSERT_NE((result), kNoRun) << "the dialog's window cannot be built here"

// Builds entries only and creates nothing on disk. A test whose result must be a real folder makes
// that folder itself.
QVector<KSearchResult> results(std::initializer_list<const char *> names, const QString &folder)
{
    QVector<KSearchResult> found;
    for (const char *name : names)
        found.append({QString::fromUtf8(name), folder});
    return found;
}

} // namespace

TEST_F(SearchPage, ASearchAskedForBeforeTheComponentStartsRunsOnceWithTheLatestText)
{
    // Holds the engine back, so that both searches are asked for before either can run.
    app.prepare = [](FakeSearchEngine &engine) { engine.startAtOnce = false; };
    ASSERT_RAN(run([&](KFileDialogFrame &frame, KSearchEngine &page) {
        searchFor(frame, QStringLiteral("alpha"));
        searchFor(frame, QStringLiteral("  beta  "));
        ASSERT_TRUE(app.engine);
        EXPECT_EQ(app.engine->initializeCalls, 2) << "each search starts a component that has not started";
        EXPECT_TRUE(app.engine->searches.isEmpty());
        // The results page is shown as soon as a search is asked for, before the engine has
        // started or answered.
        EXPECT_EQ(dialog.activePage(), kSearchPage);

        app.engine->becomeReady();
        EXPECT_EQ(app.engine->searches, QStringList{"  beta"}) << "once, without the blanks at its end";
        EXPECT_EQ(app.engine->searchType, QStringLiteral("QPXOFFICE FILE"));
        EXPECT_EQ(app.engine->searchFlags, 0);
        EXPECT_TRUE(page.isReady());
        EXPECT_EQ(page.pendingText(), QStringLiteral("  beta"));

        // Blanks alone search for nothing, and the page stays as it is.
        searchFor(frame, QStringLiteral("   "));
        // Still the one search for beta: without the blanks at its end the typed text is empty,
        // and nothing is passed on.
        EXPECT_EQ(app.engine->searches.size(), 1);
    }));
}

TEST_F(SearchPage, ResultsFromTheComponentsThreadFillTheListAndNoneSayNoResult)
{
    app.prepare = [this](FakeSearchEngine &engine) {
        engine.answerFromThread = true;
        engine.found = results({"a.txt", "b.txt", "c.pdf"}, scratchPath("docs"));
    };
    ASSERT_RAN(run([&](KFileDialogFrame &frame, KSearchEngine &page) {
        KDrawSearchListCtrl *list = page.resultList();
        searchFor(frame, QStringLiteral("a"));
        // The answer comes from another thread, so the rows need not be there when searchFor
        // returns.
        ASSERT_TRUE(waitFor([&] { return list->resultCount() == 3; }));
        EXPECT_TRUE(page.hasResults());
        EXPECT_EQ(list->state(), PageState::Rows);
        EXPECT_TRUE(list->isVisible());
        EXPECT_FALSE(frame.folderView()->isVisible());
        EXPECT_EQ(frame.control(SearchResultList), list) << "the focus order finds the list by its id";

        // The engine has been prepared already, so its own results are emptied for the next
        // search.
        app.engine->found.clear();
        searchFor(frame, QStringLiteral("nothing"));
        ASSERT_TRUE(waitFor([&] { return list->state() == PageState::NoResult; }));
        EXPECT_EQ(list->resultCount(), 0);
        // The next search has found nothing yet: it says nothing of the last one's.
        app.engine->answerSearches = false;
        searchFor(frame, QStringLiteral("more"));
        // Read without waiting: no answer will come, so starting the search must itself take the
        // list out of NoResult.
        EXPECT_EQ(list->state(), PageState::Rows);
    }));
}

TEST_F(SearchPage, ASearchThatTakesAMomentShowsAWaitThatTheUserMayEnd)
{
    app.prepare = [this](FakeSearchEngine &engine) {
        // The results are in place but not announced, which leaves the search open until the test
        // emits the signal itself.
        engine.answerSearches = false;
        engine.found = results({"late.txt"}, scratchPath("docs"));
    };
    ASSERT_RAN(run([&](KFileDialogFrame &frame, KSearchEngine &page) {
        searchFor(frame, QStringLiteral("late"));
        ASSERT_TRUE(waitFor([&] { return page.waitingAnimation() && page.waitingAnimation()->isVisible(); }));
        EXPECT_FALSE(frame.isEnabled()) << "the wait stands over the dialog";
        // Sent to the animation itself, because the frame is disabled and takes no keys.
        QTest::keyClick(page.waitingAnimation(), Qt::Key_Escape);
        EXPECT_FALSE(page.waitingAnimation()->isVisible());
        EXPECT_TRUE(frame.isEnabled());

        // What comes later still shows.
        Q_EMIT app.engine->searchDataChanged();
        // Escape ended the wait and not the search: the signal still brings in the one prepared
        // result.
        ASSERT_TRUE(waitFor([&] { return page.resultList()->resultCount() == 1; }));
    }));
}

TEST_F(SearchPage, WithoutAComponentTheFailureShowsForAWhileAndTheDialogStaysUsable)
{
    app.offersEngine = false;
    // Built before the dialog runs, so that it catches what is logged when the search fails to
    // start.
    const LogCapture log;
    ASSERT_RAN(run([&](KFileDialogFrame &frame, KSearchEngine &page) {
        searchFor(frame, QStringLiteral("report"));
        EXPECT_TRUE(log.contains("Info", "InitSoSo Failed")) << log.text();
        ASSERT_TRUE(page.failureAnimation());
        EXPECT_TRUE(page.failureAnimation()->isVisible());
        EXPECT_EQ(dialog.activePage(), kFolderViewPage) << "no results page that nothing would fill";
        EXPECT_TRUE(frame.folderView()->isVisible());
        ASSERT_TRUE(waitFor([&] { return !page.failureAnimation()->isVisible() && frame.isEnabled(); }))
            << "the failure goes by itself";
        for (const int id : {UpButton, NameCombo, ConfirmButton})
            EXPECT_TRUE(frame.control(id)->isEnabled()) << id;
        // The folder view is already the active page here, so leaving the search must change
        // nothing.
        QTest::mouseClick(page.searchBox()->clearButton(), Qt::LeftButton);
        EXPECT_EQ(dialog.activePage(), kFolderViewPage);
        EXPECT_TRUE(frame.folderView()->isVisible());
    }));
}

TEST_F(SearchPage, AComponentThatCannotSearchShowsTheFailure)
{
    // Unlike the test above, there is an engine, but it has not started. The page has therefore
    // switched to the results by the time fail() is called and has to switch back.
    app.prepare = [](FakeSearchEngine &engine) { engine.startAtOnce = false; };
    ASSERT_RAN(run([&](KFileDialogFrame &frame, KSearchEngine &page) {
        searchFor(frame, QStringLiteral("report"));
        ASSERT_TRUE(app.engine);
        app.engine->fail();
        ASSERT_TRUE(page.failureAnimation());
        EXPECT_TRUE(page.failureAnimation()->isVisible());
        EXPECT_EQ(dialog.activePage(), kFolderViewPage) << "the place shown before comes back";
        EXPECT_TRUE(frame.folderView()->isVisible());
        // The page's states also come as messages.
        sendDialogMessage(&page, FDM_SEARCHNOTIFY, KSearchEngine::FailureOver, 0);
        // Not waited for: the message ends the failure at once, where the test above lets it run
        // out.
        EXPECT_FALSE(page.failureAnimation()->isVisible());
        EXPECT_TRUE(frame.isEnabled());
    }));
}

TEST_F(SearchPage, TheOpenButtonFollowsWhetherTheSelectedResultCanBeOpened)
{
    // A result carries only a name and a folder, so "sub" has to exist on disk to be told from a
    // file without an extension, such as README.
    QDir().mkpath(scratchPath("docs/sub"));
    app.prepare = [this](FakeSearchEngine &engine) {
        engine.found = results({"notes.TXT", "scan.pdf", "sub", "README"}, scratchPath("docs"));
    };
    ASSERT_RAN(run([&](KFileDialogFrame &frame, KSearchEngine &page) {
        KDrawSearchListCtrl *list = page.resultList();
        QWidget *open = frame.control(ConfirmButton);
        searchFor(frame, QStringLiteral("s"));
        ASSERT_TRUE(waitFor([&] { return list->resultCount() == 4; }));
        const auto select = [&](int row) { list->setCurrentIndex(list->model()->index(row, 0)); };
        select(1);
        EXPECT_FALSE(open->isEnabled()) << "no type of the dialog opens a .pdf";
        select(0);
        EXPECT_TRUE(open->isEnabled()) << "the type's extension, whatever its case";
        // README leaves the button as it was, so the .pdf is selected first to disable it.
        // Straight after notes.TXT the button would still be enabled and the next check would
        // fail.
        select(1);
        select(3);
        EXPECT_FALSE(open->isEnabled()) << "a name without an extension leaves the button";
        select(2);
        EXPECT_TRUE(open->isEnabled()) << "a folder opens";
        // Disables the button once more, so that the last check shows that leaving the search
        // enables it.
        select(1);

        // Back in the folder view the button works again.
        QTest::mouseClick(page.searchBox()->clearButton(), Qt::LeftButton);
        EXPECT_EQ(dialog.activePage(), kFolderViewPage);
        EXPECT_TRUE(open->isEnabled());
    }));
}

TEST_F(SearchPage, AFolderResultIsOpenedInTheFolderView)
{
    QDir().mkpath(scratchPath("docs/found/deeper"));
    app.prepare = [this](FakeSearchEngine &engine) { engine.found = results({"deeper"}, scratchPath("docs/found")); };
    ASSERT_RAN(run([&](KFileDialogFrame &frame, KSearchEngine &page) {
        KDrawSearchListCtrl *list = page.resultList();
        searchFor(frame, QStringLiteral("deep"));
        ASSERT_TRUE(waitFor([&] { return list->resultCount() == 1; }));
        list->setCurrentIndex(list->model()->index(0, 0));
        // Confirming a folder goes into it instead of ending the dialog: the window stays open and
        // the folder view moves from docs to docs/found/deeper.
        EXPECT_EQ(dialog.onCommand(ConfirmButton), 0);
        EXPECT_EQ(dialog.activePage(), kFolderViewPage);
        EXPECT_TRUE(frame.isVisible());
        EXPECT_TRUE(waitFor(
            [&] { return frame.folderView()->location() == Location::folder(scratchPath("docs/found/deeper")); }));
    }));
    // The folder was only entered, so it must not be returned as a chosen path.
    EXPECT_TRUE(dialog.result().paths.isEmpty());
}

TEST_F(SearchPage, TheSearchPageLeavesTheBoxesThatTheDialogHidesHidden)
{
    // Picking folders hides the type and name boxes, and switching to the results must not bring
    // them back.
    dialog.options().folderPick = true;
    app.prepare = [this](FakeSearchEngine &engine) { engine.found = results({"readme.txt"}, scratchPath("docs")); };
    ASSERT_RAN(run([&](KFileDialogFrame &frame, KSearchEngine &page) {
        searchFor(frame, QStringLiteral("read"));
        ASSERT_TRUE(waitFor([&] { return page.resultList()->resultCount() == 1; }));
        EXPECT_FALSE(frame.control(FileTypeCombo)->isVisible());
        EXPECT_FALSE(frame.control(NameCombo)->isVisible());
        EXPECT_TRUE(frame.control(PathCombo)->isVisible()) << "the tool bar stays in sight";
        // Visible but disabled while the page shows results rather than a folder.
        EXPECT_FALSE(frame.control(PathCombo)->isEnabled());
    }));
}

TEST_F(SearchPage, APlaceChosenOverTheResultsShowsInTheFolderView)
{
    // The place clicked below needs a folder to show, and the test's home may have none.
    QDir().mkpath(QDir::homePath() + QStringLiteral("/Desktop"));
    app.prepare = [this](FakeSearchEngine &engine) { engine.found = results({"readme.txt"}, scratchPath("docs")); };
    ASSERT_RAN(run([&](KFileDialogFrame &frame, KSearchEngine &page) {
        searchFor(frame, QStringLiteral("read"));
        ASSERT_TRUE(waitFor([&] { return page.resultList()->resultCount() == 1; }));
        ASSERT_EQ(dialog.activePage(), kSearchPage);

        KNameSpaceList *pane = frame.navigationPane();
        const QModelIndex desktop = pane->model()->index(pane->indexOfId(kDesktop), 0);
        const QRect row = pane->visualRect(desktop);
        // visualRect is in the viewport's coordinates, so the click goes to the viewport and not
        // to the pane.
        QTest::mouseClick(pane->viewport(), Qt::LeftButton, {}, QPoint(pane->viewport()->width() / 2, row.top() + 5));
        EXPECT_TRUE(waitFor([&] { return dialog.activePage() == kFolderViewPage; }));
        EXPECT_TRUE(frame.folderView()->isVisible());
        EXPECT_TRUE(page.searchBox()->isVisible());
        // Choosing a place ends the search as the clear button would: the box stays, its clear
        // button goes.
        EXPECT_FALSE(page.searchBox()->isClearButtonShown()) << "the search is left";
    }));
}
