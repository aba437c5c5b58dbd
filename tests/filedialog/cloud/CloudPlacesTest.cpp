/*
 * Runs a file dialog against a scratch tree of cloud documents and checks how it enters, shows and
 * leaves them in its cloud view, a KNseView. The fixture builds the tree and stores a logged-in
 * user before the dialog starts; the tests then act through clicks, messages or direct calls
 * inside the lambda given to runDialog(). The effects show in the folder of the view, the mark in
 * the navigation pane and the record that nseValue() reads. Rows may be listed later than the
 * folder changes, so reads of the listing are wrapped in waitFor(). cloudView() is asked again
 * after steps that can take the view away.
 */
#include "../frame/DialogRun.h"
#include "CloudDocuments.h"

#include <support/Configuration.h>
#include <support/LogCapture.h>
#include <support/Sandbox.h>
#include <support/Test.h>

#include <tavorin/filedialog/cloud/CloudSettings_p.h>
#include <tavorin/filedialog/cloud/KNseView.h>
#include <tavorin/filedialog/cloud/NseRecord.h>
#include <tavorin/filedialog/controls/ControlId.h>
#include <tavorin/filedialog/controls/KFileExtendCombo.h>
#include <tavorin/filedialog/controls/KNameSpaceList.h>
#include <tavorin/filedialog/folder/KFolderModel.h>
#include <tavorin/filedialog/folder/KFolderView.h>
#include <tavorin/filedialog/frame/FrameSettings_p.h>
#include <tavorin/filedialog/frame/KDialogMessageEvent.h>
#include <tavorin/filedialog/frame/NavigationRules_p.h>
#include <tavorin/platform/SystemFacts.h>
#include <tavorin/platform/registry/RegistrySettings.h>

#include <QDir>
#include <QTest>
#include <QTreeView>

using namespace tavorin::filedialog;
using namespace tavorin::test;

namespace {

// The fixture logs this id in. A record written for another id, such as "u2", is not reopened for
// it.
const QString kUser = QStringLiteral("u1");

// Null while the dialog shows no cloud view, which is how the tests recognise that it has been
// left. A pointer kept from before such a step must not be used.
KNseView *cloudView(const KFileDialogEx &dialog)
{
    return qobject_cast<KNseView *>(dialog.cloudShellView());
}

/// Double-clicks the entry `name` of the folder that the cloud view shows, once it is listed.
bool openInCloudView(KNseView *view, const QString &name)
{
    auto *list = view->findChild<QTreeView *>();
    QModelIndex entry;
    // The listing may still be filling, so each try reads the root and the rows afresh. The index
    // stays invalid until the name turns up.
    const bool listed = waitFor([&] {
        const QModelIndex shown = list->rootIndex();
        for (int row = 0; row < list->model()->rowCount(shown); ++row) {
            if (list->model()->index(row, 0, shown).data().toString() == name)
                entry = list->model()->index(row, 0, shown);
        }
        return entry.isValid();
    });
    if (!listed)
        return false;
    // A row outside the viewport would give a point where no click can reach it.
    list->scrollTo(entry);
    // A double click follows a click on the same row.
    const QPoint point = list->visualRect(entry).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, point);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, point);
    // Says that the entry was found and double-clicked. Whether its folder opened is for the
    // caller to check.
    return true;
}

/// The names that the cloud view lists in the folder it shows.
QStringList listed(KNseView *view)
{
    // Takes the rows as they are at this moment, in the order shown. Callers repeat the call until
    // the listing settles.
    auto *list = view->findChild<QTreeView *>();
    QStringList names;
    for (int row = 0; row < list->model()->rowCount(list->rootIndex()); ++row)
        names.append(list->model()->index(row, 0, list->rootIndex()).data().toString());
    return names;
}

class CloudPlaces : public testing::Test
{
protected:
    void SetUp() override
    {
        // The names serve several tests. The root has three folders, which the folder pick counts,
        // and Reports has a file of each type that the filters and masks choose between, but no
        // folder.
        makeEntries(root,
                    {QString::fromUtf16(nse::kSharedWithMe) + "/x/", "Other/", "Reports/Q3 summary.docx",
                     "Reports/Budget.xlsx", "Reports/notes.txt"});
        // "u1abc" begins with the same letters as the root "u1" but lies beside it, so a plain
        // comparison of path prefixes would take it for a cloud folder.
        makeEntries(scratchPath(), {"local/", "cloud/u1abc/", "home/"});
        // The pane's desktop entry leads to this folder.
        ASSERT_TRUE(QDir().mkpath(QDir::homePath() + "/Desktop"));
        // The login has to be stored before a run, since the dialog reads it to find the cloud
        // documents.
        setCloudUser(kUser, root);
        dialog.options().open = false;
        dialog.options().title = QStringLiteral("Save As");
        // Both options get the same text, a name and a mask separated by a bar.
        dialog.options().filter = dialog.options().filterPairs = QStringLiteral("QPX Document (*.docx)|*.docx");
        dialog.options().defaultExt = QStringLiteral("docx");
        dialog.options().initialDir = scratchPath("local");
        dialog.options().initialName = QStringLiteral("report");
    }

    // Declared before the dialog so that the application exists first and is destroyed last.
    CloudApplication application;
    // Just the path: SetUp() makes the folder along with its entries.
    const QString root = scratchPath("cloud/u1");
    KFileDialogEx dialog;
};

TEST_F(CloudPlaces, AUserSavesIntoAFolderOfTheCloudDocuments)
{
    const int result = runDialog(dialog, [&](KFileDialogFrame &frame) {
        KNameSpaceList *pane = frame.navigationPane();
        ASSERT_TRUE(pane && dialog.isCloudNamespaceAvailable());
        clickEntry(pane, NavCloudDocuments);
        KNseView *view = cloudView(dialog);
        ASSERT_TRUE(view);
        EXPECT_TRUE(view->isVisible());
        EXPECT_FALSE(frame.folderView()->isVisible()) << "the view takes the folder view's place";
        EXPECT_EQ(view->geometry(), frame.folderView()->geometry());
        EXPECT_EQ(view->objectName(), "NSEViewClass");
        // Entering from the pane names no folder and is recorded as "1". A reopened record and a
        // folder browsed to are recorded as "2" in the tests below.
        EXPECT_EQ(nseValue("foldername"), QString());
        EXPECT_EQ(nseValue("entertype"), "1");
        EXPECT_EQ(view->folder(), root);
        EXPECT_EQ(dialog.shownPlace(), Location(Location::Kind::Cloud, dialog.cloudNamespacePath()));

        ASSERT_TRUE(openInCloudView(view, "Reports"));
        EXPECT_EQ(view->folder(), root + "/Reports");
        // The mark stays on the cloud documents while the user moves about below their root.
        EXPECT_EQ(pane->selectedId(), NavCloudDocuments);
        EXPECT_TRUE(frame.control(FolderBackButton)->isEnabled());
        // The view keeps this button off. It has to come on again when the view goes, which
        // another test checks.
        EXPECT_FALSE(frame.control(NewFolderButton)->isEnabled());
        // Typed without a suffix: the result below is "plan.docx", completed with the type's
        // extension.
        frame.setFileNameText("plan");
        // The files of the type chosen, as in the folder view.
        ASSERT_TRUE(waitFor([&] { return listed(view) == QStringList{"Q3 summary.docx"}; }))
            << listed(view).join(',').toStdString();
        const QString picture = buildPath("screenshots/filedialog/cloud-view.png");
        QDir().mkpath(QFileInfo(picture).path());
        EXPECT_TRUE(frame.grab().save(picture));
        QTest::mouseClick(frame.control(ConfirmButton), Qt::LeftButton);
    });
    ASSERT_NE(result, kNoRun) << "the dialog's window cannot be built";
    EXPECT_EQ(result, KFileDialogEx::kConfirmed);
    // The path is made from the folder that the view shows, not from the folder view's "local".
    EXPECT_EQ(dialog.result().paths, QStringList{root + "/Reports/plan.docx"});
    // Tells that the cloud view ended the run. The flag must not carry over, or the second run
    // below would close at once.
    EXPECT_TRUE(dialog.closedByCloud());

    // What ended that run does not end the next one.
    EXPECT_EQ(runDialog(dialog, [](KFileDialogFrame &frame) { EXPECT_TRUE(frame.isVisible()); }),
              KFileDialogEx::kCancelled);
}

TEST_F(CloudPlaces, TheFirstFolderIsMarkedWhereverTheSaveLogicLeavesTheDialog)
{
    // Nobody is logged in, so no save logic sends the dialog to the cloud documents: it stays where it starts.
    dialog.options().initialDir = QDir::homePath() + "/Desktop";
    dialog.options().title = QStringLiteral("另存为");
    // Both settings must give the same outcome, so the same dialog runs once with each.
    for (const char *logic : {"1", "0"}) {
        setFileDialogSetting(QStringLiteral("NewSaveLogic2"), QString::fromLatin1(logic));
        const int result = runDialog(dialog, [&](KFileDialogFrame &frame) {
            KNameSpaceList *pane = frame.navigationPane();
            ASSERT_TRUE(pane);
            // The mark is read after the folder view has arrived at the folder, as it might still
            // change before that.
            ASSERT_TRUE(waitFor(
                [&] { return frame.folderView()->location() == Location::folder(dialog.options().initialDir); }));
            EXPECT_EQ(pane->selectedId(), NavDesktop) << logic;
            QWidget *sync = frame.control(CloudSyncCheck);
            EXPECT_TRUE(sync && sync->isVisible()) << logic;
        });
        ASSERT_NE(result, kNoRun) << "the dialog's window cannot be built";
    }
}

TEST_F(CloudPlaces, ACloudCommandStartsInTheCloudDocuments)
{
    // Nothing is clicked in this run: the option alone has to bring the view up, although the
    // initial folder is a local one.
    dialog.options().cloudCommand = true;
    const int result = runDialog(dialog, [&](KFileDialogFrame &) {
        ASSERT_TRUE(cloudView(dialog));
        EXPECT_TRUE(cloudView(dialog)->isVisible());
        EXPECT_EQ(cloudView(dialog)->folder(), root);
    });
    ASSERT_NE(result, kNoRun) << "the dialog's window cannot be built";
}

TEST_F(CloudPlaces, AFolderPickPicksInTheCloudDocuments)
{
    dialog.options().folderPick = true;
    // Reports is opened and lists no rows, as it holds files and no folder. Other is merely
    // selected, so the root with its three folders stays listed.
    const struct
    {
        bool open; ///< the folder is opened, else only selected
        QString folder;
        int rows; ///< listed then, folders only
    } cases[] = {{true, "Reports", 0}, {false, "Other", 3}};
    for (const auto &entry : cases) {
        const int result = runDialog(dialog, [&](KFileDialogFrame &frame) {
            clickEntry(frame.navigationPane(), NavCloudDocuments);
            KNseView *view = cloudView(dialog);
            ASSERT_TRUE(view);
            auto *list = view->findChild<QTreeView *>();
            QModelIndex row;
            ASSERT_TRUE(waitFor([&] {
                // match() stops at the first hit and returns an empty list when there is none, for
                // which value(0) gives an invalid index and the wait goes on.
                row = list->model()
                          ->match(list->model()->index(0, 0), Qt::DisplayRole, entry.folder, 1, Qt::MatchExactly)
                          .value(0);
                return row.isValid();
            }));
            const QPoint point = list->visualRect(row).center();
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, point);
            if (entry.open)
                QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, point);
            // Also guards the confirmation: after a double click, the opened folder's listing must
            // have replaced the root's.
            EXPECT_TRUE(waitFor([&] { return list->model()->rowCount() == entry.rows; })) << entry.folder.toStdString();
            // A selection does not change the current folder, so for Other this is still the root.
            EXPECT_EQ(dialog.currentFolderPath(), entry.open ? root + '/' + entry.folder : root);
            QTest::mouseClick(frame.control(ConfirmButton), Qt::LeftButton);
        });
        ASSERT_NE(result, kNoRun) << "the dialog's window cannot be built";
        EXPECT_EQ(result, KFileDialogEx::kConfirmed) << entry.folder.toStdString();
        // Opened or selected, the folder picked is what comes back: the root followed by
        // "/Reports" or "/Other". Since both runs share the dialog, the second result must replace
        // the first.
        EXPECT_EQ(dialog.result().cloudResults, QStringList{root + '/' + entry.folder});
        // Cloud folders are returned in a list of their own, so a caller that reads the paths
        // finds nothing.
        EXPECT_TRUE(dialog.result().paths.isEmpty());
    }
}

TEST_F(CloudPlaces, TheCloudEntryReopensTheRecordThatTheExtensionRemembers)
{
    // Written before the run, as the record that an earlier visit of the same user would leave.
    nse::writeEnterRecord("Reports", "Reports", true, kUser);
    const int result = runDialog(dialog, [&](KFileDialogFrame &frame) {
        // Sent as a message and not clicked, with 1 as its last argument.
        sendDialogMessage(&frame, FDM_NAVIGATE, NavCloudDocuments, 1);
        ASSERT_TRUE(cloudView(dialog));
        EXPECT_EQ(cloudView(dialog)->folder(), root + "/Reports");
        // "2" marks the reopened record. When the record is refused further down, the view falls
        // back to the root with "1".
        EXPECT_EQ(nseValue("entertype"), "2");
        // A record of another user is not theirs to reopen.
        nse::writeEnterRecord("Reports", "Reports", true, "u2");
        sendDialogMessage(&frame, FDM_NAVIGATE, NavCloudDocuments, 1);
        EXPECT_EQ(cloudView(dialog)->folder(), root);
        EXPECT_EQ(nseValue("entertype"), "1");
    });
    ASSERT_NE(result, kNoRun) << "the dialog's window cannot be built";
}

TEST_F(CloudPlaces, ACompanyOpensItsDocumentsInTheView)
{
    // Adds the company's folder to the fixture's tree. The view finds it by the company's name,
    // not by its id.
    makeEntries(root, {QString::fromUtf16(nse::kTeamDocuments) + "/Acme/"});
    const int result = runDialog(dialog, [&](KFileDialogFrame &frame) {
        KNameSpaceList *pane = frame.navigationPane();
        ASSERT_TRUE(pane);
        GetCompanyInfoListResult companies;
        companies.companies = {{"7", "Acme"}};
        // Called directly in place of an answer from the cloud service, so no connection is
        // needed.
        dialog.onGetCompanyInfoList(true, {}, companies);
        ASSERT_GE(pane->indexOfId(NavCompany), 0);
        // Being known is not enough: a company counts as shown once the view has opened its
        // folder.
        EXPECT_FALSE(dialog.cloudViewShowsCompany("7"));

        clickEntry(pane, NavCompany);
        ASSERT_TRUE(cloudView(dialog));
        EXPECT_EQ(cloudView(dialog)->folder(), root + '/' + QString::fromUtf16(nse::kTeamDocuments) + "/Acme");
        // The record's id is "company@" followed by the company's id, so "7" gives "company@7".
        EXPECT_EQ(nseValue("QpxBrowserRecordId"), "company@7");
        EXPECT_EQ(nseValue("QpxBrowserRecordName"), "Acme");
        EXPECT_EQ(nseValue("QpxBrowserUseId"), kUser);
        EXPECT_EQ(pane->selectedId(), NavCompany);
        EXPECT_TRUE(dialog.cloudViewShowsCompany("7"));
        // A later answer of the cloud service finds the company that the view shows.
        pane->selectItemById(NavComputer);
        dialog.onGetCompanyInfoList(true, {}, companies);
        EXPECT_EQ(pane->selectedId(), NavCompany);
        // The view left behind shows no company.
        clickEntry(pane, NavDesktop);
        EXPECT_FALSE(dialog.cloudViewShowsCompany("7"));
        dialog.onGetCompanyInfoList(true, {}, companies);
        // With the view gone, the same answer must leave the mark where the user put it.
        EXPECT_EQ(pane->selectedId(), NavDesktop);
    });
    ASSERT_NE(result, kNoRun) << "the dialog's window cannot be built";
}

TEST_F(CloudPlaces, AFolderOfTheCloudDocumentsShowsInTheView)
{
    // Set up before the run, so that messages logged while the view is entered are caught.
    const LogCapture log;
    const QString shared = QString::fromUtf16(nse::kSharedWithMe);
    // A folder below the shared documents shows the shared folder itself and records its name: "x"
    // is given up for its parent. For another folder below the root, the root is shown and the
    // name is empty. The folder beside the root does not reach the view.
    const struct
    {
        QString folder;
        QString folderName;
        QString shownInView; ///< empty: the folder view shows the folder
    } cases[] = {
        {root + '/' + shared + "/x", shared, root + '/' + shared},
        {root + "/Other", {}, root},
        {root, {}, root},
        {scratchPath("cloud/u1abc"), QStringLiteral("untouched"), {}},
    };
    const int result = runDialog(dialog, [&](KFileDialogFrame &frame) {
        for (const auto &entry : cases) {
            // Resets the record in every pass. A name left by the case before would otherwise look
            // like one written now, and "untouched" can be told from an empty name.
            nse::writeFolderRecord(QStringLiteral("untouched"), false, false);
            ASSERT_TRUE(dialog.browseTo(entry.folder)) << entry.folder.toStdString();
            EXPECT_EQ(nseValue("foldername"), entry.folderName) << entry.folder.toStdString();
            KNseView *view = cloudView(dialog);
            if (entry.shownInView.isEmpty()) {
                // This case runs last, with the view still up from the one before, so browsing to
                // a local folder must also take the view away.
                EXPECT_FALSE(view);
                EXPECT_EQ(frame.folderView()->location(), Location::folder(entry.folder));
                EXPECT_EQ(frame.navigationPane()->selectedId(), NavComputer);
                continue;
            }
            ASSERT_TRUE(view) << entry.folder.toStdString();
            EXPECT_EQ(view->folder(), entry.shownInView);
            EXPECT_EQ(nseValue("entertype"), "2") << "entered by the user";
        }
    });
    ASSERT_NE(result, kNoRun) << "the dialog's window cannot be built";
    // Three of the cases enter the view, yet the message may appear once in the whole run.
    EXPECT_EQ(log.messages().count("[tavnse]:3"), 1) << log.text();
}

TEST_F(CloudPlaces, LeavingTheCloudPlacesBringsTheFolderViewBack)
{
    const int result = runDialog(dialog, [&](KFileDialogFrame &frame) {
        KNameSpaceList *pane = frame.navigationPane();
        KFolderView *folderView = frame.folderView();
        ASSERT_TRUE(pane && folderView);
        const Location local = Location::folder(scratchPath("local"));
        // The folder view must have settled on the local folder before the view covers it, as this
        // is the place that the steps below return to.
        ASSERT_TRUE(waitFor([&] { return folderView->location() == local; }));

        clickEntry(pane, NavCloudDocuments);
        ASSERT_TRUE(cloudView(dialog));
        // Back from the top of the cloud documents leaves them altogether, and the dialog drops
        // the view.
        QTest::mouseClick(frame.control(FolderBackButton), Qt::LeftButton);
        EXPECT_FALSE(cloudView(dialog));
        EXPECT_TRUE(folderView->isVisible());
        EXPECT_EQ(folderView->location(), local);
        EXPECT_EQ(pane->selectedId(), NavComputer);
        EXPECT_TRUE(frame.control(NewFolderButton)->isEnabled()) << "the view kept it off for itself alone";

        clickEntry(pane, NavCloudDocuments);
        ASSERT_TRUE(cloudView(dialog) && openInCloudView(cloudView(dialog), "Reports"));
        // Up is pressed twice: from Reports to the root, then out of the view.
        QTest::mouseClick(frame.control(UpButton), Qt::LeftButton);
        ASSERT_TRUE(cloudView(dialog)) << "up within the cloud documents";
        EXPECT_EQ(cloudView(dialog)->folder(), root);
        QTest::mouseClick(frame.control(UpButton), Qt::LeftButton);
        EXPECT_FALSE(cloudView(dialog)) << "and out of them from their top";
        // Up from the root returns to the folder that the view had covered, not to the folder that
        // contains the root on disk.
        EXPECT_EQ(folderView->location(), local);

        clickEntry(pane, NavCloudDocuments);
        ASSERT_TRUE(cloudView(dialog));
        clickEntry(pane, NavDesktop);
        EXPECT_FALSE(cloudView(dialog));
        // Here the folder view has to move as well as reappear, since the entry names a place of
        // its own.
        EXPECT_EQ(folderView->location(), Location::folder(QDir::homePath() + "/Desktop"));
        EXPECT_EQ(pane->selectedId(), NavDesktop);
    });
    ASSERT_NE(result, kNoRun) << "the dialog's window cannot be built";
}

TEST_F(CloudPlaces, TheCloudDocumentsTakeTheRecentPagesPlaceAndGiveItBack)
{
    // This test needs an open dialog with the recent page, where the fixture prepares one for
    // saving.
    dialog.options().open = true;
    dialog.options().title = QStringLiteral("Open");
    const int result = runDialog(dialog, [&](KFileDialogFrame &frame) {
        KNameSpaceList *pane = frame.navigationPane();
        ASSERT_TRUE(pane);
        clickEntry(pane, NavRecentVisit);
        QWidget *recent = frame.control(RecentPage);
        ASSERT_TRUE(recent && recent->isVisible());

        clickEntry(pane, NavCloudDocuments);
        ASSERT_TRUE(cloudView(dialog));
        EXPECT_TRUE(cloudView(dialog)->isVisible());
        // The page is hidden, not destroyed, so `recent` can still be used after the view goes.
        EXPECT_FALSE(recent->isVisible());
        EXPECT_FALSE(frame.folderView()->isVisible());

        clickEntry(pane, NavRecentVisit);
        EXPECT_FALSE(cloudView(dialog));
        EXPECT_TRUE(recent->isVisible());
        // Leaving the view for the recent page must not uncover the folder view in between and
        // leave it there.
        EXPECT_FALSE(frame.folderView()->isVisible());
    });
    ASSERT_NE(result, kNoRun) << "the dialog's window cannot be built";
}

TEST_F(CloudPlaces, TheSearchBoxSearchesTheFolderOfTheViewAndIsLeftThere)
{
    // A second document makes the order of the listing visible.
    makeEntries(root, {"Reports/plan.docx"});
    const int result = runDialog(dialog, [&](KFileDialogFrame &frame) {
        clickEntry(frame.navigationPane(), NavCloudDocuments);
        KNseView *view = cloudView(dialog);
        ASSERT_TRUE(view && openInCloudView(view, "Reports"));
        ASSERT_TRUE(dialog.searchMode()) << "the view searches by itself";
        // The order counts: "plan" comes before "Q3" when case is ignored, while by character
        // codes the capital would come first.
        const QStringList documents{"plan.docx", "Q3 summary.docx"};
        ASSERT_TRUE(waitFor([&] { return listed(view) == documents; })) << listed(view).join(',').toStdString();
        // A search looks through every type, as the dialog's own does.
        dialog.searchInShellView("U");
        // Case is ignored: "U" is found in "Budget.xlsx" and "Q3 summary.docx" but not in
        // "plan.docx" or "notes.txt", which makes two.
        EXPECT_TRUE(waitFor([&] { return listed(view).size() == 2; })) << listed(view).join(',').toStdString();
        EXPECT_TRUE(listed(view).contains("Budget.xlsx"));
        // Clearing the search leaves it, not the cloud documents.
        dialog.leaveShellViewSearch();
        // The same view object must remain. A new one on the same folder would not be enough.
        EXPECT_EQ(cloudView(dialog), view);
        EXPECT_EQ(view->folder(), root + "/Reports");
        EXPECT_TRUE(waitFor([&] { return listed(view) == documents; })) << listed(view).join(',').toStdString();
    });
    ASSERT_NE(result, kNoRun) << "the dialog's window cannot be built";
}

TEST_F(CloudPlaces, TheViewListsTheTypeChosenAndAMaskTyped)
{
    // Names and masks alternate, separated by bars, so this text offers two types. The first is
    // chosen at the start.
    dialog.options().filter = dialog.options().filterPairs =
        QStringLiteral("QPX Document (*.docx)|*.docx|Sheet (*.xlsx)|*.xlsx");
    const int result = runDialog(dialog, [&](KFileDialogFrame &frame) {
        clickEntry(frame.navigationPane(), NavCloudDocuments);
        KNseView *view = cloudView(dialog);
        ASSERT_TRUE(view && openInCloudView(view, "Reports"));
        ASSERT_TRUE(waitFor([&] { return listed(view) == QStringList{"Q3 summary.docx"}; }))
            << listed(view).join(',').toStdString();

        // Down opens the type list, Down and Enter choose the sheets.
        KFileExtendCombo *box = frame.typeBox();
        // The list has to be visible before it can take the next keys, hence the wait between
        // them.
        QTest::keyClick(box, Qt::Key_Down);
        ASSERT_TRUE(waitFor([box] { return box->view()->isVisible(); }));
        QTest::keyClick(box->view(), Qt::Key_Down);
        QTest::keyClick(box->view(), Qt::Key_Return);
        EXPECT_TRUE(waitFor([&] { return listed(view) == QStringList{"Budget.xlsx"}; }))
            << listed(view).join(',').toStdString();

        // A mask in the name box filters the view's folder, and one after a folder shows that folder first.
        frame.setFileNameText("*.txt");
        // Confirming a mask filters the listing and keeps the dialog open, as the steps after it
        // show.
        QTest::mouseClick(frame.control(ConfirmButton), Qt::LeftButton);
        EXPECT_TRUE(waitFor([&] { return listed(view) == QStringList{"notes.txt"}; }))
            << listed(view).join(',').toStdString();
        EXPECT_EQ(frame.fileNameText(), "*.txt");
        frame.setFileNameText(root + "/Other/*.docx");
        QTest::mouseClick(frame.control(ConfirmButton), Qt::LeftButton);
        EXPECT_TRUE(waitFor([&] { return view->folder() == root + "/Other"; })) << view->folder().toStdString();
        EXPECT_EQ(cloudView(dialog), view);
        EXPECT_EQ(frame.fileNameText(), "*.docx");
    });
    ASSERT_NE(result, kNoRun) << "the dialog's window cannot be built";
}

TEST_F(CloudPlaces, TheLiteProductHandsTheCloudPlacesToTheHost)
{
    // Stored before the run, so that the dialog starts as the lite product.
    setProductValue("Support/QPXLiteVersion", true);
    QList<std::pair<const QObject *, const QWidget *>> calls;
    // Records the arguments and does nothing else, so any change in the dialog would be its own
    // doing.
    dialog.options().cloudEntry = [&](const QObject *from, QWidget *window) { calls.append({from, window}); };
    const int result = runDialog(dialog, [&](KFileDialogFrame &frame) {
        clickEntry(frame.navigationPane(), NavCloudDocuments);
        // The entry is called once, during the click. The dialog passes itself and its frame,
        // which a host can use as the parent window.
        ASSERT_EQ(calls.size(), 1);
        EXPECT_EQ(calls.constFirst().first, &dialog);
        EXPECT_EQ(calls.constFirst().second, &frame);
        EXPECT_FALSE(dialog.cloudShellView());
        // The record stays empty because the dialog does not enter the place itself.
        EXPECT_EQ(nseValue("entertype"), QString());
        EXPECT_EQ(frame.navigationPane()->selectedId(), NavComputer) << "the mark stays with the folder shown";
    });
    ASSERT_NE(result, kNoRun) << "the dialog's window cannot be built";
}

TEST_F(CloudPlaces, OpeningACloudPlaceRegistersTheExtensionInstalledSince)
{
    const QString module = installationPath("dravonse.so");
    // Hidden under another name before the run, so the dialog starts without the extension and can
    // meet it later in the same run.
    ASSERT_TRUE(QFile::rename(module, module + ".new"));
    const int result = runDialog(dialog, [&](KFileDialogFrame &frame) {
        ASSERT_FALSE(dialog.isCloudNamespaceAvailable());
        ASSERT_TRUE(QFile::rename(module + ".new", module));
        // The click has to look for the module again. An answer remembered from the start would
        // keep the place closed.
        clickEntry(frame.navigationPane(), NavCloudDocuments);
        EXPECT_TRUE(dialog.isCloudNamespaceAvailable());
        ASSERT_TRUE(cloudView(dialog));
        EXPECT_EQ(cloudView(dialog)->folder(), root);
    });
    ASSERT_NE(result, kNoRun) << "the dialog's window cannot be built";
    // The user's own form of the extension is what the cloud client is told of; an administrator's is for all users.
    const QString told =
        tavorin::platform::RegistrySettings(QStringLiteral(R"(HKEY_CURRENT_USER\Software\Fennick\qpxcloud)"))
            .value(QStringLiteral("EnableVirtualCloudDisk"))
            .toString();
    // The expected value depends on the account that runs the test: for an administrator nothing
    // is stored under the current user.
    EXPECT_EQ(told, CloudSettings::isUserAdmin() ? QString() : QStringLiteral("true"));
}

TEST_F(CloudPlaces, WithoutTheExtensionTheDialogStaysUsable)
{
    ASSERT_TRUE(QFile::remove(installationPath("dravonse.so")));
    const int result = runDialog(dialog, [&](KFileDialogFrame &frame) {
        KNameSpaceList *pane = frame.navigationPane();
        ASSERT_TRUE(pane);
        EXPECT_FALSE(dialog.isCloudNamespaceAvailable());
        ASSERT_TRUE(waitFor([&] { return frame.folderView()->location() == Location::folder(scratchPath("local")); }));
        clickEntry(pane, NavCloudDocuments);
        EXPECT_FALSE(dialog.cloudShellView());
        // The fixture sets no host, so there is no cloud page to fall back on either and page 0
        // stays.
        EXPECT_EQ(dialog.activePage(), 0);
        EXPECT_TRUE(frame.folderView()->isVisible());
        for (const int id : {NameCombo, ConfirmButton, UpButton})
            EXPECT_TRUE(frame.control(id)->isVisible() && frame.control(id)->isEnabled()) << id;
        EXPECT_EQ(pane->selectedId(), NavComputer) << "the mark stays with the folder shown";
        EXPECT_EQ(nseValue("entertype"), QString()) << "no record for an extension that is not there";
        // Confirms with the name from the options: "report" in "local" gives local/report.docx, so
        // the failed visit must not have changed the target folder.
        QTest::mouseClick(frame.control(ConfirmButton), Qt::LeftButton);
    });
    ASSERT_NE(result, kNoRun) << "the dialog's window cannot be built";
    EXPECT_EQ(result, KFileDialogEx::kConfirmed);
    EXPECT_EQ(dialog.result().paths, QStringList{scratchPath("local/report.docx")});
}

} // namespace
