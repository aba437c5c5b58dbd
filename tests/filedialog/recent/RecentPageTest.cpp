#include "../frame/DialogRun.h"
#include "RecentServices.h"

#include <support/OwnDisplay.h>
#include <support/RecentlyUsedFile.h>
#include <support/Test.h>

#include <tavorin/filedialog/controls/ControlId.h>
#include <tavorin/filedialog/controls/KDrawComboBox.h>
#include <tavorin/filedialog/controls/KNameSpaceList.h>
#include <tavorin/filedialog/controls/KSwitchButton.h>
#include <tavorin/filedialog/folder/KFolderModel.h>
#include <tavorin/filedialog/folder/KFolderView.h>
#include <tavorin/filedialog/recent/KDrawRecentListCtrl_p.h>
#include <tavorin/filedialog/recent/KRecentvisitContainter_p.h>
#include <tavorin/runtime/config/Product.h>
#include <tavorin/runtime/settings/Settings.h>

#include <QAbstractItemView>
#include <QTest>

using namespace tavorin::filedialog;
using namespace tavorin::test;
using qpx::dravo::FileTransferState;

namespace {

constexpr int kRecentVisit = 8003;
constexpr int kDesktop = 8004;
/// Of a switch at the scale 1: the tabs are this wide.
constexpr int kTabWidth = 45;

const QDateTime kStart(QDate(2024, 5, 1), QTime(9, 0), Qt::UTC);

class RecentDialog : public testing::Test
{
protected:
    // All of this is set before the run starts. The product value makes cloud documents show their
    // state, and the filter lets files of every suffix through.
    void SetUp() override
    {
        setProductValue("Support/EnableCloudDocs", true);
        dialog.options().initialDir = scratchPath();
        dialog.options().filter = QStringLiteral("All|*.*");
        dialog.options().title = QStringLiteral("Open");
        dialog.setAppName(QStringLiteral("qpxoffice"));
    }

    /// A document here, of the kind, changed `minutes` after the start.
    QString addDocument(const QString &name, const QString &kind, int minutes)
    {
        // Unlike a mere record, the file really exists, since the dialog looks for the document
        // before it confirms it.
        const QString path = writeFile(scratchPath("docs/" + name), "x");
        // The page reads this list when it fills. A document added while the dialog is open also
        // has to be announced with sigRecentRecordsAdded.
        application.recent.records.append(localRecord(path, kind, kStart.addSecs(minutes * 60)));
        return path;
    }

    /// Opens the recent place and answers its page, shown.
    static KRecentvisitContainter *openRecent(KFileDialogFrame &frame)
    {
        frame.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&frame));
        clickEntry(frame.navigationPane(), kRecentVisit);
        auto *page = qobject_cast<KRecentvisitContainter *>(frame.control(RecentPage));
        // An ASSERT cannot be used in a function that returns a value, so this goes on after a
        // failure and may answer null. Callers check the page themselves.
        EXPECT_TRUE(page && page->isVisible());
        return page;
    }

    static void press(KDrawRecentListCtrl *list, Qt::Key key)
    {
        // The key goes to the list whichever control had the focus before. If the list has it
        // already, this line changes nothing.
        list->setFocus(Qt::TabFocusReason);
        QTest::keyClick(list, key);
    }

    // The keyboard needs the dialog to stay the active window, which a window of another test may take.
    OwnDisplay display;
    RecentApplication application;
    // Declared last, so it is destroyed first, while the application and the display are still
    // there.
    KFileDialogEx dialog;
};

} // namespace

TEST_F(RecentDialog, OpensTheRowThatTheTabAndTheArrowsChose)
{
    QStringList vcs;
    for (int minutes = 1; minutes <= 40; ++minutes) {
        // Each fourth of the 40 documents is a "vcs" one, which makes ten.
        const bool sheet = minutes % 4 == 0;
        const QString path = addDocument(QStringLiteral("doc %1.%2").arg(minutes).arg(sheet ? "vcs" : "qpx"),
                                         sheet ? "vcs" : "qpx", minutes);
        // Put at the front, because the page lists the newest first: the list begins with "doc
        // 40.vcs" and ends with "doc 4.vcs".
        if (sheet)
            vcs.prepend(path);
    }
    // Filled in during the run and checked after it, so that a run that never started is reported
    // as such.
    bool covered = false;
    const int result = runDialog(dialog, [&](KFileDialogFrame &frame) {
        KRecentvisitContainter *page = openRecent(frame);
        ASSERT_TRUE(page);
        KDrawRecentListCtrl *list = page->list();
        covered = !frame.folderView()->isVisible() && !frame.control(ViewMenuButton)->isEnabled();
        EXPECT_EQ(list->itemCount(), 40);
        EXPECT_EQ(page->filterValue(), "all") << "the shell's tab";

        // A 41st, older than all, is not kept; a newer one is, and the oldest goes.
        Q_EMIT application.recent.sigRecentRecordsAdded({localRecord(scratchPath("docs/old.qpx"), "qpx", kStart)});
        // The record has the time of the start, a minute before "doc 1", so the full list turns it
        // away.
        EXPECT_EQ(list->itemCount(), 40);
        const QString newest = addDocument("newest.vcs", "vcs", 60);
        // The document pushed out is "doc 1.qpx", so all ten earlier "vcs" documents stay and the
        // new one makes eleven.
        Q_EMIT application.recent.sigRecentRecordsAdded({application.recent.records.last()});
        vcs.prepend(newest);
        EXPECT_EQ(list->itemCount(), 40);
        EXPECT_EQ(list->model()->index(0, 0).data().toString(), "newest.vcs");

        const QRect tabs = page->kindSwitch()->rect();
        // Clicks at 2 * 45 + 22 = 112 pixels from the left, in the middle of the third tab, which
        // shows the "vcs" documents.
        QTest::mouseClick(page->kindSwitch(), Qt::LeftButton, {},
                          QPoint(2 * kTabWidth + kTabWidth / 2, tabs.center().y()));
        // The rows follow the click on the tab with some delay, so the test waits for their
        // number.
        ASSERT_TRUE(waitFor([&] { return list->itemCount() == vcs.size(); }));

        press(list, Qt::Key_Home);
        press(list, Qt::Key_Down);
        // Home and Down lead to the second row. That is "doc 40.vcs", since "newest.vcs" stands
        // above it.
        const QString chosen = QFileInfo(vcs.at(1)).fileName();
        // The name box takes the chosen name later than the key press; Return is pressed only
        // after it has arrived.
        EXPECT_TRUE(waitFor([&] { return frame.fileNameText() == chosen; })) << frame.fileNameText();
        press(list, Qt::Key_Return);
    });
    ASSERT_NE(result, kNoRun) << "the dialog's window cannot be built";
    EXPECT_TRUE(covered) << "the page takes the folder view's place, and the view menu is off";
    EXPECT_EQ(result, KFileDialogEx::kConfirmed);
    EXPECT_EQ(dialog.result().paths, QStringList{vcs.at(1)});
}

TEST_F(RecentDialog, ADeletedDocumentIsToldToTheHostsCallback)
{
    const QString gone = addDocument("gone.qpx", "qpx", 1);
    // The record stays in the service's list while the file is gone, as when a document is deleted
    // elsewhere.
    ASSERT_TRUE(QFile::remove(gone));
    QString told;
    dialog.options().notFound = [&](const QObject *, QWidget *, const QString &path) {
        told = path;
        return 2; // cancels
    };
    const int result = runDialog(dialog, [&](KFileDialogFrame &frame) {
        KRecentvisitContainter *page = openRecent(frame);
        ASSERT_TRUE(page);
        press(page->list(), Qt::Key_Home);
        press(page->list(), Qt::Key_Return);
    });
    ASSERT_NE(result, kNoRun);
    // The callback gets the full path, and its answer 2 ends the run without a result.
    EXPECT_EQ(told, gone);
    EXPECT_EQ(result, KFileDialogEx::kCancelled);
    EXPECT_TRUE(dialog.result().paths.isEmpty());
}

TEST_F(RecentDialog, APathTypedIntoTheNameBoxGoesBeforeTheChosenRow)
{
    addDocument("chosen.qpx", "qpx", 1);
    // Lies in another folder and has no record, so the list cannot be what leads to it.
    const QString typed = writeFile(scratchPath("elsewhere/typed.qpx"), "t");
    const int result = runDialog(dialog, [&](KFileDialogFrame &frame) {
        KRecentvisitContainter *page = openRecent(frame);
        ASSERT_TRUE(page);
        press(page->list(), Qt::Key_Home);
        // The name of the chosen row must have arrived first. If the text were typed earlier, it
        // could be overwritten by that name.
        ASSERT_TRUE(waitFor([&] { return frame.fileNameText() == "chosen.qpx"; }));
        frame.setFileNameText(typed);
        QTest::mouseClick(frame.control(ConfirmButton), Qt::LeftButton);
    });
    ASSERT_NE(result, kNoRun);
    EXPECT_EQ(result, KFileDialogEx::kConfirmed);
    EXPECT_EQ(dialog.result().paths, QStringList{typed});
}

TEST_F(RecentDialog, ACloudDocumentDownloadsAndThenOpens)
{
    constexpr qint32 kInTheCloudOnly = 0;
    // Replaces the whole list, so the document is in row 0.
    application.recent.records = {cloudRecord("plan.qpx", "f7", "qpx", kStart, kInTheCloudOnly)};
    const QString downloads = scratchPath("downloads");
    const int result = runDialog(dialog, [&](KFileDialogFrame &frame) {
        KRecentvisitContainter *page = openRecent(frame);
        ASSERT_TRUE(page);
        KDrawRecentListCtrl *list = page->list();
        press(list, Qt::Key_Home);
        // Open asks for the document; the dialog stays until it is here.
        press(list, Qt::Key_Return);
        // The button in the row shows that Return has started a download and has not ended the
        // dialog.
        ASSERT_TRUE(waitFor([&] { return !list->cancelButtonRect(0).isEmpty(); }));
        EXPECT_TRUE(frame.isVisible());
        ASSERT_EQ(application.cloud.downloads.size(), 1u);
        EXPECT_EQ(application.cloud.downloads.front().fileid, "f7");

        application.cloud.tell("f7", FileTransferState::Downloading, 60);
        // The service may list its documents anew meanwhile; the download still opens its document.
        Q_EMIT application.recent.sigRecentFileListChanged();
        // The file has to be there before DownloadOK is told, because the dialog then takes the
        // folder and the document's name as the path to open.
        writeFile(downloads + "/plan.qpx", "downloaded");
        application.cloud.tell("f7", FileTransferState::DownloadOK, 100, downloads);
        EXPECT_TRUE(waitFor([&] { return !frame.isVisible(); }));
    });
    ASSERT_NE(result, kNoRun);
    EXPECT_EQ(result, KFileDialogEx::kConfirmed);
    EXPECT_EQ(dialog.result().paths, QStringList{downloads + "/plan.qpx"});
    // The result carries the document's id besides its local path.
    EXPECT_EQ(dialog.result().cloudFileId, "f7");
    EXPECT_TRUE(dialog.result().needOpenByCloudLoading) << "a document of the suite, current, in an open dialog";
}

TEST_F(RecentDialog, OnlineDocumentsEndTheRunForTheHostToOpen)
{
    const struct
    {
        const char *kind;
        // What the result must hold: the address made of the file's and the group's id, or nothing
        // for the form, which is told by the flag below and its id.
        QStringList paths;
        bool formFile;
    } cases[] = {
        {"po_mind", {"plugin://pageProcesson_Mind?id-po_mind&group-id-po_mind"}, false},
        {"po_flow", {"plugin://pageProcesson_Flow?id-po_flow&group-id-po_flow"}, false},
        {"qpx_form", {}, true},
    };
    // The same dialog runs three times, so nothing of an earlier run may remain: the form expects
    // no path after two runs that each gave one.
    for (const auto &row : cases) {
        SCOPED_TRACE(row.kind);
        const QString kind = QLatin1String(row.kind);
        application.recent.records = {cloudRecord("online", "id-" + kind, kind, kStart, 0)};
        const int result = runDialog(dialog, [&](KFileDialogFrame &frame) {
            KRecentvisitContainter *page = openRecent(frame);
            ASSERT_TRUE(page);
            // There is a single row, so Down leaves the choice on it.
            press(page->list(), Qt::Key_Down);
            press(page->list(), Qt::Key_Return);
        });
        ASSERT_NE(result, kNoRun);
        // The run ends as cancelled although the result is filled in, so a host has to look at the
        // address, the id and the flag as well.
        EXPECT_EQ(result, KFileDialogEx::kCancelled) << "no file of this machine was chosen";
        EXPECT_EQ(dialog.result().paths, row.paths);
        EXPECT_EQ(dialog.result().cloudFileId, "id-" + kind);
        EXPECT_EQ(dialog.result().openRecentFormFile, row.formFile);
        EXPECT_EQ(dialog.result().lastFolder, "") << "an online document is in no folder here";
        EXPECT_TRUE(application.cloud.downloads.empty()) << "nothing to download";
    }
}

TEST_F(RecentDialog, FillsWhenTheServiceHasLoadedAndComesAndGoesWithThePlace)
{
    addDocument("late.qpx", "qpx", 1);
    // The service has not read its records yet, so the page must open empty and ask for them.
    application.recent.loaded = false;
    // The page asks for the roaming documents as well, which the counts below rely on.
    application.cloud.loggedIn = true;
    const int result = runDialog(dialog, [&](KFileDialogFrame &frame) {
        KRecentvisitContainter *page = openRecent(frame);
        ASSERT_TRUE(page);
        EXPECT_EQ(page->list()->itemCount(), 0);
        EXPECT_TRUE(application.recent.loadRequests.contains(RecordType::LocalFile));
        application.recent.finishLoading();
        // Checked without waiting: the page fills as soon as the service says that it has
        // finished.
        EXPECT_EQ(page->list()->itemCount(), 1);
        EXPECT_EQ(application.recent.roamingRefreshes, 1);

        clickEntry(frame.navigationPane(), kDesktop);
        EXPECT_FALSE(page->isVisible());
        EXPECT_TRUE(frame.folderView()->isVisible());
        EXPECT_TRUE(frame.control(ViewMenuButton)->isEnabled());

        // The same page again; the roaming documents are asked for once for each login.
        EXPECT_EQ(openRecent(frame), page);
        EXPECT_EQ(application.recent.roamingRefreshes, 1);
        // A change of the login allows one more request. The count is read after the place has
        // been left and opened again.
        Q_EMIT application.cloud.loginStatusChanged();
        clickEntry(frame.navigationPane(), kDesktop);
        openRecent(frame);
        EXPECT_EQ(application.recent.roamingRefreshes, 2);
    });
    ASSERT_NE(result, kNoRun);
}

TEST_F(RecentDialog, TheClassicInterfaceListsTheDesktopsRecentFilesInTheFolderView)
{
    zrt::settings::setValue("6.0/qpxoffice/Application Settings/AppComponentMode", "classical", true);
    // Stops here if the setting has not switched the interface; otherwise the test would run
    // against the other page.
    ASSERT_TRUE(zrt::product::isClassicUI(false));
    // Its recent place leads the navigation of a product without a version.
    setProductValue("Product/VersionID", 0);
    const QString older = writeFile(scratchPath("a/notes.txt"), "a");
    // A name with a space and another folder than the first, so the list has to bring together
    // files from different places.
    const QString newer = writeFile(scratchPath("b/My notes.txt"), "b");
    const QDateTime now = QDateTime::currentDateTimeUtc();
    // The first file is a minute older, so the second one has to come first although it is written
    // last.
    writeRecentlyUsed({{older, now.addSecs(-60)}, {newer, now}});
    const int result = runDialog(dialog, [&](KFileDialogFrame &frame) {
        clickEntry(frame.navigationPane(), kRecentVisit);
        KFolderView *view = frame.folderView();
        EXPECT_EQ(view->location().kind, Location::Kind::Recent);
        EXPECT_TRUE(view->isVisible());
        // The recent page is not even created here; the folder view shows the files itself.
        EXPECT_EQ(frame.control(RecentPage), nullptr);
        // The model loads in the background. Two rows alone are not enough, as the order is
        // settled only when loading has ended.
        ASSERT_TRUE(waitFor([&] { return view->model()->rowCount() == 2 && !view->model()->isLoading(); }));

        // The folder view wraps the item view that shows the rows; the focused widget inside it is
        // the one that takes the click.
        auto *rows = qobject_cast<QAbstractItemView *>(view->focusWidget());
        const QModelIndex first = rows->model()->index(0, 0);
        EXPECT_EQ(first.data().toString(), "My notes.txt");
        QTest::mouseClick(rows->viewport(), Qt::LeftButton, {}, rows->visualRect(first).center());
        // The box shows the full path, not just the name, because recent files share no folder
        // that the name could be joined to.
        EXPECT_EQ(frame.fileNameText(), newer);
        QTest::mouseClick(frame.control(ConfirmButton), Qt::LeftButton);
    });
    ASSERT_NE(result, kNoRun);
    EXPECT_EQ(result, KFileDialogEx::kConfirmed);
    EXPECT_EQ(dialog.result().paths, QStringList{newer});
}

TEST(RecentPlace, WithoutTheHostsRecentDocumentsTheDialogStaysUsable)
{
    // This application offers no recent documents, which the next line makes sure of, so the
    // fixture with its services is not used.
    TestApplication application;
    ASSERT_EQ(application.recentFileProxy(), nullptr);
    const QString letter = writeFile(scratchPath("docs/letter.txt"), "x");
    KFileDialogEx dialog;
    dialog.options().initialDir = scratchPath("docs");
    dialog.options().filter = QStringLiteral("All|*.*");
    dialog.options().title = QStringLiteral("Open");
    const int result = runDialog(dialog, [&](KFileDialogFrame &frame) {
        clickEntry(frame.navigationPane(), kRecentVisit);
        auto *page = qobject_cast<KRecentvisitContainter *>(frame.control(RecentPage));
        ASSERT_TRUE(page && page->isVisible());
        // The page still comes up in its place, just without rows.
        EXPECT_EQ(page->list()->itemCount(), 0);
        // A path typed there opens as it does anywhere.
        frame.setFileNameText(letter);
        QTest::mouseClick(frame.control(ConfirmButton), Qt::LeftButton);
    });
    ASSERT_NE(result, kNoRun);
    EXPECT_EQ(result, KFileDialogEx::kConfirmed);
    EXPECT_EQ(dialog.result().paths, QStringList{letter});
}
