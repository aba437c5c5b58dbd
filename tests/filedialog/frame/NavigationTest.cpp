/*
 * Drives the whole dialog through its navigation pane and checks that the pane's mark, the path
 * box and the folder view agree on the place shown. runDialog() calls the test's code with the
 * frame and returns the dialog's answer, or kNoRun, which the tests report as a failure of its
 * own. The recent folders come from the application's proxy, so they are set before the run; to
 * change them during it, a test replaces the list and then emits the proxy's signal. Their ids
 * count up from NavRecentFolder by position in that list.
 */
#include "DialogRun.h"

#include <support/BuildPaths.h>
#include <support/Sandbox.h>
#include <support/Test.h>
#include <support/TestApplication.h>

#include <tavorin/comm/services/KRecentFileProxy.h>
#include <tavorin/filedialog/controls/ControlId.h>
#include <tavorin/filedialog/controls/DrawControl.h>
#include <tavorin/filedialog/controls/KFolderSelCombo.h>
#include <tavorin/filedialog/controls/KNameSpaceList.h>
#include <tavorin/filedialog/folder/KFolderModel.h>
#include <tavorin/filedialog/folder/KFolderView.h>
#include <tavorin/filedialog/frame/KFileDialogEx_p.h>
#include <tavorin/filedialog/frame/KFileDialogFrame_p.h>
#include <tavorin/filedialog/frame/NavigationRules_p.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <functional>

using namespace tavorin::filedialog;
using namespace tavorin::test;

namespace {

/// The host's recent folders, loaded from the start.
class RecentFolders : public KRecentFileProxy
{
public:
    bool isRecordLoaded(RecordType) override { return true; }
    // types is a set of flags: a record passes when its type shares a bit with it, in list order,
    // until count is reached. A count of 0 gives an empty list.
    RecordInfoList recentRecords(RecordType types, int count, bool) override
    {
        RecordInfoList records;
        for (const RecordInfo &record : folders) {
            if ((qint32(record.recordType) & qint32(types)) && records.size() < count)
                records.append(record);
        }
        return records;
    }

    // Tests write to this list directly; an open dialog is told of the change by
    // sigRecentFoldersListChanged().
    RecordInfoList folders;
};

class Application : public TestApplication
{
public:
    // The pointer leads to a member, so it is valid as long as the application object lives.
    KRecentFileProxy *recentFileProxy() override { return &recent; }

    RecentFolders recent;
};

RecordInfo folderRecord(const QString &path)
{
    RecordInfo record;
    record.recordType = RecordType::Folder;
    record.localPath = path;
    return record;
}

class Navigation : public testing::Test
{
protected:
    void SetUp() override
    {
        const QString home = QDir::homePath();
        // Without these two folders the Desktop and My Documents entries would open the home
        // folder. One test removes them, so they are made anew for each.
        ASSERT_TRUE(QDir(home).mkpath("Desktop"));
        ASSERT_TRUE(QDir(home).mkpath("Documents"));
        ASSERT_TRUE(QDir().mkpath(folder("work/inner")));
        // The position gives the id: "work" is NavRecentFolder. The desktop has an entry of its
        // own, so NavRecentFolder + 1 stays unused. "gone" is never created and is NavRecentFolder
        // + 2.
        application.recent.folders = {folderRecord(folder("work")), folderRecord(home + "/Desktop"),
                                      folderRecord(folder("gone"))};
        dialog.options().initialDir = folder({});
        dialog.options().filter = QStringLiteral("All|*.*");
    }

    // An empty name gives the "places" folder itself; cleanPath() takes off the slash left at the
    // end, so that the path compares equal to the view's location.
    static QString folder(const QString &name) { return QDir::cleanPath(scratchPath("places/" + name)); }

    // Declared before the dialog, so the proxy inside it outlives the dialog.
    Application application;
    KFileDialogEx dialog;
};

TEST_F(Navigation, OpensThePanesPlacesAndFollowsTheFolderShown)
{
    // Declared outside the callback, because the message's text is compared after the run.
    QString notice;
    const int result = runDialog(dialog, [&](KFileDialogFrame &frame) {
        KNameSpaceList *pane = frame.navigationPane();
        KFolderView *view = frame.folderView();
        ASSERT_TRUE(pane && view);
        // The folder that is gone is listed all the same; that it is missing is told only when it
        // is opened.
        for (const int id : std::initializer_list<int>{NavComputer, NavDesktop, NavDocuments, NavRecentVisit,
                                                       NavRecentFolder, NavRecentFolder + 2})
            EXPECT_GE(pane->indexOfId(id), 0) << id;
        EXPECT_EQ(pane->indexOfId(NavRecentFolder + 1), -1) << "the desktop is listed once";
        EXPECT_EQ(pane->indexOfId(NavCloudDocuments), -1) << "no cloud service";
        EXPECT_EQ(pane->itemText(pane->indexOfId(NavRecentFolder)), "work");
        // A folder without an entry of its own marks Computer.
        ASSERT_TRUE(waitFor([&] { return view->location() == Location::folder(folder({})); }));
        EXPECT_EQ(pane->selectedId(), NavComputer);

        // View, mark and path box are compared right after the click, without a wait, so all three
        // have to follow within it.
        clickEntry(pane, NavDesktop);
        EXPECT_EQ(view->location(), Location::folder(QDir::homePath() + "/Desktop"));
        EXPECT_EQ(pane->selectedId(), NavDesktop);
        EXPECT_EQ(frame.pathBox()->currentText(), "Desktop");
        // The picture is there to be looked at; the test checks only that it was written. save()
        // makes no folders, so mkpath() comes first.
        const QString picture = buildPath("screenshots/filedialog/navigation-dialog.png");
        QDir().mkpath(QFileInfo(picture).path());
        EXPECT_TRUE(frame.grab().save(picture));
        // The names of the places show whole ("My Documents" would be cut at the design width), and the folder view
        // follows the pane's edge.
        const double scale = pane->scale();
        // The pane takes the width its texts need, but at least 150 and at most 200 design units
        // times the scale. The min() lets longer texts stop at the upper limit.
        EXPECT_GE(pane->width(), std::min(pane->widthForTexts(), scaledLength(200, scale)));
        EXPECT_GE(pane->width(), scaledLength(150, scale));
        EXPECT_GT(view->x(), pane->geometry().right());
        // A place that comes later widens it too, as far as the folder view can spare.
        const int entries = pane->itemCount();
        ASSERT_TRUE(
            pane->addItem(KNameSpaceList::Entry, QStringLiteral("A company with a name far too long"), NavCompany));
        EXPECT_EQ(pane->width(), scaledLength(200, scale));
        EXPECT_GT(view->x(), pane->geometry().right());
        ASSERT_TRUE(pane->removeItemAt(entries));
        // With the long name gone the pane must shrink again, which also shows that its width
        // before was not at the limit already.
        EXPECT_LT(pane->width(), scaledLength(200, scale));

        clickEntry(pane, NavRecentFolder);
        EXPECT_EQ(view->location(), Location::folder(folder("work")));
        EXPECT_EQ(pane->selectedId(), NavRecentFolder);
        EXPECT_EQ(dialog.currentFolderPath(), folder("work"));

        // A recent folder that is gone is told, and the place shown stays.
        answerNextMessage(QMessageBox::Ok, &notice);
        clickEntry(pane, NavRecentFolder + 2);
        EXPECT_EQ(view->location(), Location::folder(folder("work")));
        EXPECT_EQ(pane->selectedId(), NavRecentFolder);

        // By the keyboard: the arrows move the mark of the focus, Enter opens.
        pane->setFocus(Qt::TabFocusReason);
        // These keys rely on the order Recent Visit, Computer, Desktop at the top of the pane:
        // Home marks the first, two steps down reach the third. A change of that order changes
        // where Enter leads.
        QTest::keyClick(pane, Qt::Key_Home);
        QTest::keyClick(pane, Qt::Key_Down);
        QTest::keyClick(pane, Qt::Key_Down);
        QTest::keyClick(pane, Qt::Key_Return);
        EXPECT_EQ(view->location(), Location::folder(QDir::homePath() + "/Desktop"));

        // The recent documents take the folder view's place.
        clickEntry(pane, NavRecentVisit);
        EXPECT_EQ(view->location().kind, Location::Kind::Recent);
        EXPECT_EQ(pane->selectedId(), NavRecentVisit);
        EXPECT_TRUE(dialog.isRecentPageShown());

        // Each answer of the host replaces the recent folders of the one before.
        const int rows = pane->itemCount();
        application.recent.folders = {folderRecord(folder("work/inner")), folderRecord(folder("work"))};
        Q_EMIT application.recent.sigRecentFoldersListChanged();
        EXPECT_EQ(pane->itemCount(), rows);
        EXPECT_EQ(pane->itemText(pane->indexOfId(NavRecentFolder)), "inner");
        EXPECT_EQ(pane->itemText(pane->indexOfId(NavRecentFolder + 1)), "work");
        EXPECT_EQ(pane->indexOfId(NavRecentFolder + 2), -1);

        clickEntry(pane, NavComputer);
        EXPECT_EQ(view->location(), Location::computer());
        EXPECT_EQ(dialog.currentFolderPath(), QString());
        EXPECT_EQ(frame.pathBox()->currentText(), "Computer");

        EXPECT_TRUE(dialog.browseTo(folder("work/inner")));
        // Both refusals must leave the view where it was: the mark and the path box are still
        // expected at work/inner below.
        EXPECT_FALSE(dialog.browseTo(folder("missing")));
        EXPECT_FALSE(dialog.browseTo("relative"));
        EXPECT_EQ(pane->selectedId(), NavRecentFolder) << "the recent folder's own entry";
        const QStringList lookIn = [&] {
            QStringList texts;
            for (int i = 0; i < frame.pathBox()->count(); ++i)
                texts.append(frame.pathBox()->itemText(i));
            return texts;
        }();
        // Both are folders above work/inner, which the path box lists as ways back up.
        EXPECT_TRUE(lookIn.contains("places") && lookIn.contains("work")) << lookIn.join(',').toStdString();
        EXPECT_EQ(frame.pathBox()->currentText(), "inner");

        // An answer without the recent folder shown leaves the mark to the entry that is left for it.
        application.recent.folders.clear();
        Q_EMIT application.recent.sigRecentFoldersListChanged();
        EXPECT_EQ(pane->indexOfId(NavRecentFolder), -1);
        EXPECT_EQ(pane->selectedId(), NavComputer);
    });
    ASSERT_FALSE(result == kNoRun) << "the dialog's window cannot be built";
    EXPECT_EQ(notice, "Folder is not exist\n" + folder("gone"));
}

TEST_F(Navigation, APlaceThatTheUserLacksDoesNotClaimTheHomeFolder)
{
    // Without a desktop folder the Desktop entry opens the home folder, and so does My Documents without its own.
    ASSERT_TRUE(QDir(QDir::homePath() + "/Desktop").removeRecursively());
    ASSERT_TRUE(QDir(QDir::homePath() + "/Documents").removeRecursively());
    // With no recent folders, no entry of theirs can take the mark for the home folder.
    application.recent.folders.clear();
    dialog.options().initialDir = QDir::homePath();
    const int result = runDialog(dialog, [&](KFileDialogFrame &frame) {
        KNameSpaceList *pane = frame.navigationPane();
        KFolderView *view = frame.folderView();
        ASSERT_TRUE(pane && view);
        ASSERT_TRUE(waitFor([&] { return view->location() == Location::folder(QDir::homePath()); }));
        EXPECT_EQ(pane->selectedId(), NavComputer);
        const QString picture = buildPath("screenshots/filedialog/navigation-home.png");
        QDir().mkpath(QFileInfo(picture).path());
        EXPECT_TRUE(frame.grab().save(picture));

        clickEntry(pane, NavDesktop);
        EXPECT_EQ(view->location(), Location::folder(QDir::homePath()));
        // Leaves the home folder in between, so the click on My Documents is a real change of
        // place and not a click on what is shown already.
        clickEntry(pane, NavRecentVisit);
        ASSERT_EQ(view->location().kind, Location::Kind::Recent);
        clickEntry(pane, NavDocuments);
        EXPECT_EQ(view->location(), Location::folder(QDir::homePath()));
        EXPECT_EQ(pane->selectedId(), NavDocuments) << "the entry clicked keeps its mark";
    });
    ASSERT_FALSE(result == kNoRun) << "the dialog's window cannot be built";
}

TEST_F(Navigation, ASaveTitleOffersTheCloudSyncInEveryLocalPlace)
{
    dialog.options().open = false;
    // The title is Chinese for "Save As"; the tests of the Cloud Sync box set it together with
    // open = false.
    dialog.options().title = QStringLiteral("另存为");
    const int result = runDialog(dialog, [&](KFileDialogFrame &frame) {
        QWidget *sync = frame.control(CloudSyncCheck);
        KNameSpaceList *pane = frame.navigationPane();
        ASSERT_TRUE(sync && pane);
        // NavDesktop stands twice, so the second click goes to the place already shown; the box
        // has to stay in sight then too.
        for (const int id : {NavDesktop, NavDesktop, NavRecentFolder, NavComputer}) {
            clickEntry(pane, id);
            EXPECT_EQ(pane->selectedId(), id);
            EXPECT_TRUE(sync->isVisible()) << id;
        }
        // A recent folder that is gone opens nothing, and the place shown keeps the box.
        QString notice;
        answerNextMessage(QMessageBox::Ok, &notice);
        clickEntry(pane, NavRecentFolder + 2);
        // The text proves that the message came, so the box is checked after a click that was
        // really refused.
        EXPECT_FALSE(notice.isEmpty());
        EXPECT_TRUE(sync->isVisible());
    });
    ASSERT_FALSE(result == kNoRun) << "the dialog's window cannot be built";
}

TEST_F(Navigation, ALongCheckBoxTextEndsBeforeTheCloudSyncWhileThatIsOffered)
{
    dialog.options().open = false;
    dialog.options().title = QStringLiteral("另存为");
    dialog.options().openSavedText =
        QStringLiteral("Open the document after saving it, in a window of its own beside the others "
                       "that are open, and bring that window to the front");
    const int result = runDialog(dialog, [&](KFileDialogFrame &frame) {
        QWidget *sync = frame.control(CloudSyncCheck);
        QWidget *openSaved = frame.control(OpenSavedCheck);
        ASSERT_TRUE(sync && openSaved);
        // The comparison of edges below means something only while Cloud Sync is shown and, as
        // checked next, on the same line as the long text.
        ASSERT_TRUE(sync->isVisible());
        const QString picture = buildPath("screenshots/filedialog/save-long-check-cloud-sync.png");
        EXPECT_TRUE(frame.grab().save(picture));
        EXPECT_EQ(openSaved->y(), sync->y());
        EXPECT_LT(openSaved->geometry().right(), sync->x()) << "the text runs under Cloud Sync";
        // Where the box is not offered, the text takes its room back.
        dialog.showCloudSyncBox(false);
        // Hiding a widget does not clear its geometry, so sync->x() still serves as the mark that
        // the text now passes.
        EXPECT_GT(openSaved->geometry().right(), sync->x());
    });
    ASSERT_FALSE(result == kNoRun) << "the dialog's window cannot be built";
}

TEST_F(Navigation, APickedFolderIsTheOneShownWhenNothingIsSelected)
{
    dialog.options().folderPick = true;
    // "work" and "other" both hold a folder "inner". If the name left in the box were used after
    // the move, the pick would wrongly be other/inner, which exists and so would raise no error.
    ASSERT_TRUE(QDir().mkpath(folder("other/inner")));
    const int result = runDialog(dialog, [&](KFileDialogFrame &frame) {
        KFolderView *view = frame.folderView();
        ASSERT_TRUE(view);
        // Waits for the listing to finish, since selectName() needs the rows. If browseTo() fails,
        // && skips the wait.
        const auto showAndList = [&](const QString &place) {
            return view->browseTo(Location::folder(place)) && waitFor([&] { return !view->model()->isLoading(); });
        };
        // The hidden name box keeps the name selected in another folder, where it names a folder too.
        ASSERT_TRUE(showAndList(folder("work")));
        view->selectName("inner");
        // The name must have reached the box before the move, or there would be no leftover name
        // to test.
        ASSERT_TRUE(waitFor([&] { return frame.fileNameText() == "inner"; }));
        ASSERT_TRUE(showAndList(folder("other")));
        ASSERT_TRUE(view->selectedPaths().isEmpty());
        // The 1 returned here is also the answer of the run. A folder pick reports its folders in
        // cloudResults.
        EXPECT_EQ(dialog.confirmFolderPick(), 1);
        EXPECT_EQ(dialog.result().cloudResults, QStringList{folder("other")});
    });
    ASSERT_FALSE(result == kNoRun) << "the dialog's window cannot be built";
    EXPECT_EQ(result, 1);
    // Checked again after the run, as closing the window must not change the result.
    EXPECT_EQ(dialog.result().cloudResults, QStringList{folder("other")});
}

TEST_F(Navigation, AFolderMadeInAFolderPickIsReturned)
{
    dialog.options().folderPick = true;
    const int result = runDialog(dialog, [&](KFileDialogFrame &frame) {
        KFolderView *view = frame.folderView();
        ASSERT_TRUE(view);
        ASSERT_TRUE(waitFor([&] { return view->canMakeFolder() && !view->model()->isLoading(); }));
        QTest::mouseClick(frame.control(NewFolderButton), Qt::LeftButton);
        // The new folder's name opens for editing in a line edit that takes the focus, and the
        // test finds the editor by that focus.
        QWidget *editor = nullptr;
        ASSERT_TRUE(waitFor([&] {
            editor = QApplication::focusWidget();
            return qobject_cast<QLineEdit *>(editor) != nullptr;
        }));
        // Selects the suggested name, so that the typed one replaces it instead of being added to
        // it.
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(editor, QStringLiteral("Picked"));
        QTest::keyClick(editor, Qt::Key_Return);
        // The confirm takes what is selected, so it has to wait until the renamed folder is the
        // selection.
        ASSERT_TRUE(waitFor([&] { return view->selectedPaths() == QStringList{folder("Picked")}; }));
        QTest::mouseClick(frame.control(ConfirmButton), Qt::LeftButton);
    });
    ASSERT_FALSE(result == kNoRun) << "the dialog's window cannot be built";
    EXPECT_EQ(result, 1);
    EXPECT_EQ(dialog.result().cloudResults, QStringList{folder("Picked")});
    EXPECT_TRUE(QFileInfo(folder("Picked")).isDir());
}

TEST_F(Navigation, TheRootThatTheUserStandsInIsPickedAlsoWhereASelectedRootIsNot)
{
    dialog.options().folderPick = true;
    dialog.options().initialDir = QStringLiteral("/");
    const int result = runDialog(dialog, [&](KFileDialogFrame &frame) {
        KFolderView *view = frame.folderView();
        ASSERT_TRUE(view);
        ASSERT_TRUE(waitFor([&] { return view->location() == Location::folder("/"); }));
        // Nothing is selected, so the folder shown is picked. The rule that keeps out a root
        // concerns a selected one.
        EXPECT_EQ(dialog.confirmFolderPick(), 1);
    });
    ASSERT_FALSE(result == kNoRun) << "the dialog's window cannot be built";
    EXPECT_EQ(dialog.result().cloudResults, QStringList{"/"});
}

TEST_F(Navigation, APageOverTheFolderViewHidesItsControlsAndGivesThemBack)
{
    dialog.options().folderPick = true;
    const int result = runDialog(dialog, [&](KFileDialogFrame &frame) {
        QWidget *view = frame.control(FolderViewHost);
        QWidget *up = frame.control(UpButton);
        // May be null in a folder pick, so it is left out of the assertion below and tested before
        // its use at the end.
        QWidget *types = frame.control(FileTypeCombo);
        ASSERT_TRUE(view && up);
        // Search results that are not shown are no page: taking the folder view's controls away does not show them.
        dialog.enableStandardControls(false);
        EXPECT_EQ(dialog.activePage(), 0);
        // Gives back what the call above took away, so that the page switch starts from enabled
        // controls.
        dialog.enableStandardControls(true);
        // The search results cover the folder view and leave the tool bar in sight, disabled.
        dialog.switchPage(2);
        EXPECT_FALSE(view->isVisible());
        EXPECT_TRUE(up->isVisible());
        EXPECT_FALSE(up->isEnabled());
        // Page 0 is the folder view. The controls must return to the state each had: Up is enabled
        // again, while Back stays disabled for want of a history.
        dialog.switchPage(0);
        EXPECT_TRUE(view->isVisible());
        EXPECT_TRUE(up->isVisible());
        EXPECT_TRUE(up->isEnabled());
        EXPECT_FALSE(frame.control(FolderBackButton)->isEnabled()) << "the folder shown first has nothing behind it";
        if (types) {
            EXPECT_FALSE(types->isVisible()) << "a folder pick has no type box";
        }
    });
    ASSERT_FALSE(result == kNoRun) << "the dialog's window cannot be built";
}

} // namespace
