/*
 * Runs the file dialog through synthetic keys and clicks and checks both what it shows on the way
 * and what it hands back. A test fills the dialog's options, then passes runDialog a callback that
 * gets the built frame and plays the user. What the callback sees of the window goes into locals
 * captured by reference, since the remaining checks come after runDialog has returned. Those
 * checks compare the run's code, 1 where a name was accepted and 0 where the run ended otherwise,
 * and the paths in the dialog's result. Options have to be set before runDialog, and an expected
 * message has to have its answer prepared before the key or click that raises it.
 */
#include "DialogRun.h"

#include <support/Configuration.h>
#include <support/OwnDisplay.h>
#include <support/Test.h>
#include <support/TestApplication.h>

#include <tavorin/filedialog/controls/ControlId.h>
#include <tavorin/filedialog/controls/KDrawComboBox.h>
#include <tavorin/filedialog/controls/KFileExtendCombo.h>
#include <tavorin/filedialog/controls/KFolderSelCombo.h>
#include <tavorin/filedialog/controls/KTooltipCtrl.h>
#include <tavorin/filedialog/folder/KFolderModel.h>
#include <tavorin/filedialog/folder/KFolderView.h>
#include <tavorin/filedialog/frame/KFileDialogEx_p.h>
#include <tavorin/filedialog/frame/KFileDialogFrame_p.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QDir>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <optional>

#include <unistd.h>

using namespace tavorin::filedialog;
using namespace tavorin::test;

namespace {

// Replaces the whole text of the name box by key events instead of setText, because QLineEdit
// reports textEdited for edits by the user and not for text set by code. An empty name just clears
// the box.
void typeName(KFileDialogFrame &frame, const QString &name)
{
    QLineEdit *edit = frame.nameBox()->lineEdit();
    edit->selectAll();
    // Backspace deletes the selection made above, so nothing of an initial name or of an earlier
    // call is left in front of the new text.
    QTest::keyClick(edit, Qt::Key_Backspace);
    // QTest types Latin-1 only; other characters come as an input method would send them.
    for (const QChar character : name) {
        // The split is at the end of ASCII, so 中文.txt goes out as two events that carry their text
        // and four plain key clicks. The loop takes one UTF-16 unit at a time.
        if (character.unicode() < 0x80)
            QTest::keyClick(edit, char(character.unicode()));
        else
            QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(character), Qt::NoModifier);
    }
}

// The click is delivered before this returns, so a test that expects a message calls
// answerNextMessage first.
void clickConfirm(KFileDialogFrame &frame)
{
    QTest::mouseClick(frame.control(ConfirmButton), Qt::LeftButton);
}

/// Chooses the type beside the current one by the keyboard: Down opens the list, `step` (Down or Up) and Enter
/// choose in it.
void chooseType(KFileDialogFrame &frame, Qt::Key step)
{
    // The list has to be on screen before it gets keys. A failed ASSERT leaves this helper alone:
    // the caller carries on with the type unchanged, and its own checks then fail too.
    KFileExtendCombo *box = frame.typeBox();
    QTest::keyClick(box, Qt::Key_Down);
    ASSERT_TRUE(waitFor([box] { return box->view()->isVisible(); }));
    // From here the keys go to the list's view and not to the box. With the first type current,
    // Down moves to the second and Return takes it.
    QTest::keyClick(box->view(), step);
    QTest::keyClick(box->view(), Qt::Key_Return);
}

void chooseNextType(KFileDialogFrame &frame)
{
    chooseType(frame, Qt::Key_Down);
}

// Each test gets a fresh folder with four files and a dialog that starts in it. Tests rely on the
// exact set: report.docx is there to be overwritten, the other names hold a space, characters
// outside ASCII and a backslash, and one test waits for exactly four rows.
class DialogConfirmTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Without a folder the paths below would point elsewhere; a fatal failure in SetUp also
        // keeps the test body from running.
        ASSERT_TRUE(m_dir.isValid());
        for (const char *name : {"report.docx", "a b.txt", "中文.txt", "back\\slash.txt"})
            tavorin::test::writeFile(path(QString::fromUtf8(name)), "x");
        m_dialog.options().initialDir = m_dir.path();
        // Two types, the first with two patterns. The tests count on Word being current at the
        // start and on docx, its first pattern, being added to a bare name: "new" is saved as
        // new.docx. The text files match neither type, so tests that need them set a filter of
        // their own.
        m_dialog.options().filter = QStringLiteral("Word|*.docx;*.doc|PDF|*.pdf");
    }

    [[nodiscard]] QString path(const QString &name) const { return m_dir.path() + QLatin1Char('/') + name; }

    // The list of completions shows only in the active window, which a window of another test may take.
    tavorin::test::OwnDisplay m_display;
    // Members are built in the order declared and destroyed in reverse. The application therefore
    // exists before the dialog and outlives it, as Qt widgets require, and the folder is removed
    // after the dialog has gone.
    tavorin::test::TestApplication m_app;
    QTemporaryDir m_dir;
    KFileDialogEx m_dialog;
};

} // namespace

// Three confirmations in one run. "report" becomes report.docx, which exists, and the question is
// declined; ".docx" has no name before the extension and is refused; "report.doc" turns into
// report.pdf with the type, is not in the folder, and is accepted without a question.
TEST_F(DialogConfirmTest, SaveAsksAboutTheFinalNameAndStaysOpenWhenDeclined)
{
    m_dialog.options().open = false;
    m_dialog.options().confirmOverwrite = true;
    m_dialog.options().initialName = QStringLiteral("report");
    QString question;
    QString refusal;
    const int result = runDialog(m_dialog, [&](KFileDialogFrame &frame) {
        // Prepared before the click, because the question comes up while the click is being
        // handled. Its text is kept to show that it asks about the name with the extension added.
        answerNextMessage(QMessageBox::Cancel, &question);
        clickConfirm(frame);
        EXPECT_TRUE(frame.isVisible());
        // The completed name stays in the box after the overwriting is declined.
        EXPECT_EQ(frame.fileNameText(), QStringLiteral("report.docx"));

        typeName(frame, QStringLiteral(".docx"));
        answerNextMessage(QMessageBox::Ok, &refusal);
        clickConfirm(frame);
        EXPECT_TRUE(frame.isVisible());

        typeName(frame, QStringLiteral("report.doc"));
        // Down moves from Word to PDF, and the typed extension follows the type: doc is replaced
        // by pdf, not kept in front of it.
        chooseNextType(frame);
        EXPECT_EQ(frame.fileNameText(), QStringLiteral("report.pdf"));
        clickConfirm(frame);
    });
    // Checked first and with ASSERT, which ends the test here, so a window that could not be built
    // is reported as such and not as a row of wrong results.
    ASSERT_FALSE(result == kNoRun) << "the dialog's window cannot be built";
    EXPECT_TRUE(question.contains(QStringLiteral("report.docx"))) << question;
    EXPECT_FALSE(refusal.isEmpty());
    EXPECT_EQ(result, 1);
    EXPECT_EQ(m_dialog.result().paths, QStringList({path("report.pdf")}));
    EXPECT_EQ(m_dialog.result().lastFolder, m_dir.path());
}

// The computer is a place above the root folder and not a folder itself, so a bare name has
// nowhere to go and is refused with a message that mentions it. A full path brings its own folder
// and is accepted from the same place.
TEST_F(DialogConfirmTest, UpFromTheRootLeadsToTheComputerWhereNothingIsSaved)
{
    m_dialog.options().open = false;
    m_dialog.options().initialDir = QStringLiteral("/");
    QString refusal;
    Location shown;
    const int result = runDialog(m_dialog, [&](KFileDialogFrame &frame) {
        QTest::mouseClick(frame.control(UpButton), Qt::LeftButton);
        // Copied out during the run, while the frame is certain to exist, and compared afterwards.
        shown = frame.folderView()->location();
        typeName(frame, QStringLiteral("report"));
        answerNextMessage(QMessageBox::Ok, &refusal);
        clickConfirm(frame);
        EXPECT_TRUE(frame.isVisible());
        // A whole path needs no folder shown.
        typeName(frame, path("new"));
        clickConfirm(frame);
    });
    ASSERT_FALSE(result == kNoRun) << "the dialog's window cannot be built";
    EXPECT_EQ(shown, Location::computer());
    EXPECT_TRUE(refusal.contains(QStringLiteral("report"))) << refusal;
    EXPECT_EQ(result, 1);
    EXPECT_EQ(m_dialog.result().paths, QStringList({path("new.docx")}));
}

// Several names are typed each in quotes with spaces between them, so the space in "a b.txt" does
// not split it. The backslash belongs to the file's name and must come back neither as a separator
// nor as an escape; in the source it is doubled for C++ alone. The paths are expected in the order
// typed.
TEST_F(DialogConfirmTest, OpenReturnsTheExactPathsOfSeveralNames)
{
    m_dialog.options().multiSelect = true;
    m_dialog.options().filter = QStringLiteral("All|*.*");
    const int result = runDialog(m_dialog, [&](KFileDialogFrame &frame) {
        typeName(frame, QStringLiteral("\"a b.txt\" \"中文.txt\" \"back\\slash.txt\""));
        // Space presses a button by the keyboard, a second way to confirm beside the mouse click
        // of clickConfirm.
        QTest::keyClick(frame.control(ConfirmButton), Qt::Key_Space);
    });
    ASSERT_FALSE(result == kNoRun) << "the dialog's window cannot be built";
    EXPECT_EQ(result, 1);
    EXPECT_EQ(m_dialog.result().paths, QStringList({path("a b.txt"), path("中文.txt"), path("back\\slash.txt")}));
}

TEST_F(DialogConfirmTest, EnterOnSeveralSelectedFilesOpensThemAll)
{
    m_dialog.options().multiSelect = true;
    m_dialog.options().filter = QStringLiteral("All|*.*");
    const int result = runDialog(m_dialog, [&](KFileDialogFrame &frame) {
        KFolderView *view = frame.folderView();
        // Shift+End reaches just the rows already loaded, so the selection waits for all four
        // files. ASSERT in the callback leaves the callback and not the test; the checks after
        // runDialog still run.
        ASSERT_TRUE(waitFor([view] { return !view->model()->isLoading() && view->model()->rowCount() == 4; }));
        frame.activateWindow();
        // The view itself is a container; the keys must go to the child within it that takes the
        // focus.
        QWidget *entries = view->focusWidget();
        entries->setFocus();
        ASSERT_TRUE(waitFor([entries] { return entries->hasFocus(); }));
        // Home puts the selection on the first row and Shift+End stretches it to the last, which
        // covers the four files whatever their order.
        QTest::keyClick(entries, Qt::Key_Home);
        QTest::keyClick(entries, Qt::Key_End, Qt::ShiftModifier);
        QTest::keyClick(entries, Qt::Key_Return);
    });
    ASSERT_FALSE(result == kNoRun) << "the dialog's window cannot be built";
    EXPECT_EQ(result, 1);
    const QStringList paths = m_dialog.result().paths;
    const QStringList files = {path("report.docx"), path("a b.txt"), path("中文.txt"), path("back\\slash.txt")};
    // Compared as sets, because the order of the rows is not what this test is about. On failure
    // the joined paths are printed.
    EXPECT_EQ(QSet<QString>(paths.begin(), paths.end()), QSet<QString>(files.begin(), files.end())) << paths.join('|');
}

// Starts in docs and goes to its parent through the list of places, choosing with the keyboard.
TEST_F(DialogConfirmTest, AFolderChosenInTheLookInListIsShown)
{
    tavorin::test::writeFile(path("docs/inner.txt"), "x");
    m_dialog.options().initialDir = path("docs");
    Location shown;
    const int result = runDialog(m_dialog, [&](KFileDialogFrame &frame) {
        KFolderSelCombo *box = frame.pathBox();
        // Stays -1 if the parent folder is not in the list, and the ASSERT below then stops before
        // a row is asked for that does not exist.
        int above = -1;
        for (int i = 0; i < box->count(); ++i) {
            if (box->itemData(i).value<Location>() == Location::folder(m_dir.path()))
                above = i;
        }
        ASSERT_GE(above, 0);
        box->showPopup();
        QAbstractItemView *list = box->view();
        ASSERT_TRUE(waitFor([list] { return list->isVisible(); }));
        // Making the row current does not choose it yet; Return does, as for a user who has moved
        // to it.
        list->setCurrentIndex(list->model()->index(above, 0));
        QTest::keyClick(list, Qt::Key_Return);
        shown = frame.folderView()->location();
    });
    ASSERT_FALSE(result == kNoRun) << "the dialog's window cannot be built";
    EXPECT_EQ(shown, Location::folder(m_dir.path()));
}

// The frame is destroyed from within its own run while a popup is open. The run must still return,
// with 0, and the dialog must no longer hand out the dead frame.
TEST_F(DialogConfirmTest, AWindowThatGoesWithItsLookInListOpenEndsTheRun)
{
    const int result = runDialog(m_dialog, [&](KFileDialogFrame &frame) {
        KFolderSelCombo *box = frame.pathBox();
        box->showPopup();
        ASSERT_TRUE(waitFor([box] { return box->view()->isVisible(); }));
        // Has to be the callback's last statement: the frame, the box and its view are gone after
        // it.
        delete &frame;
    });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(m_dialog.frame(), nullptr);
}

// The host's callback gets the full path, although a bare name was typed. With 2 as its answer the
// run ends with 0 and without paths.
TEST_F(DialogConfirmTest, AMissingFileGoesToTheHostsCallback)
{
    QString asked;
    // The callback writes to a local by reference, so that local is declared before the run and
    // lives until after it.
    m_dialog.options().notFound = [&asked](const QObject *, QWidget *, const QString &path) {
        asked = path;
        return 2;
    };
    const int result = runDialog(m_dialog, [&](KFileDialogFrame &frame) {
        typeName(frame, QStringLiteral("gone.docx"));
        clickConfirm(frame);
    });
    ASSERT_FALSE(result == kNoRun) << "the dialog's window cannot be built";
    EXPECT_EQ(asked, path("gone.docx"));
    EXPECT_EQ(result, 0);
    EXPECT_TRUE(m_dialog.result().paths.isEmpty());
}

// With the property set on the frame, Escape still ends the run with 0 but leaves a path in the
// result, so here a code of 0 does not mean an empty result.
TEST_F(DialogConfirmTest, EscapeDeliversTheSameNameOfANewCloudFile)
{
    m_dialog.options().open = false;
    m_dialog.options().initialName = QStringLiteral("新建文档.docx");
    const int result = runDialog(m_dialog, [&](KFileDialogFrame &frame) {
        // Set on the frame, which does not exist before the run, and before Escape, whose handling
        // it changes.
        frame.setProperty("NewCloudFileSaveAsSameName", 1);
        QTest::keyClick(frame.nameBox()->lineEdit(), Qt::Key_Escape);
    });
    ASSERT_FALSE(result == kNoRun) << "the dialog's window cannot be built";
    EXPECT_EQ(result, 0);
    EXPECT_EQ(m_dialog.result().paths, QStringList({path(QStringLiteral("新建文档.docx"))}));
}

// Confirming the name of a folder moves into it instead of returning it: the view shows docs, the
// box is cleared and the dialog stays up with no paths in its result.
TEST_F(DialogConfirmTest, ATypedFolderIsShownAndTheNameBoxEmptied)
{
    tavorin::test::writeFile(path("docs/inner.txt"), "x");
    Location shown;
    QString left;
    const int result = runDialog(m_dialog, [&](KFileDialogFrame &frame) {
        typeName(frame, QStringLiteral("docs"));
        QTest::keyClick(frame.control(ConfirmButton), Qt::Key_Space);
        shown = frame.folderView()->location();
        left = frame.fileNameText();
        EXPECT_TRUE(frame.isVisible());
    });
    ASSERT_FALSE(result == kNoRun) << "the dialog's window cannot be built";
    EXPECT_EQ(shown, Location::folder(path("docs")));
    EXPECT_EQ(left, QString());
    EXPECT_TRUE(m_dialog.result().paths.isEmpty());
}

// A folder that cannot be read must change nothing but raise a message: the view stays where it
// was, and the name is left in the box for the user to correct.
TEST_F(DialogConfirmTest, ATypedFolderThatMayNotBeOpenedKeepsItsName)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "Permissions do not bind the superuser.";
    tavorin::test::writeFile(path("locked/inner.txt"), "x");
    // Write permission alone lets the owner neither list the folder nor enter it.
    ASSERT_TRUE(QFile::setPermissions(path("locked"), QFileDevice::WriteOwner));
    QString message;
    const int result = runDialog(m_dialog, [&](KFileDialogFrame &frame) {
        typeName(frame, QStringLiteral("locked"));
        answerNextMessage(QMessageBox::Ok, &message);
        QTest::keyClick(frame.control(ConfirmButton), Qt::Key_Space);
        // The message need not have come by the time the key click returns, and the checks below
        // hold for the state after it.
        ASSERT_TRUE(waitFor([&] { return !message.isEmpty(); }));
        EXPECT_EQ(frame.folderView()->location(), Location::folder(m_dir.path()));
        EXPECT_EQ(frame.fileNameText(), QStringLiteral("locked"));
        EXPECT_TRUE(frame.isVisible());
    });
    // Restored before the ASSERT below, which may leave the test: the temporary folder can be
    // cleared away only if this one can be read and entered again.
    QFile::setPermissions(path("locked"), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    ASSERT_FALSE(result == kNoRun) << "the dialog's window cannot be built";
    EXPECT_TRUE(m_dialog.result().paths.isEmpty());
}

// The box and the type list have to stay in step both ways. Checking the box picks the security
// type, unchecking it returns to the type chosen before, and picking the security type in the list
// checks the box.
TEST_F(DialogConfirmTest, TheEncryptedDocumentBoxChoosesTheSecurityType)
{
    const QString security = QStringLiteral("QPX Online Security Document Format (*.docx)");
    m_dialog.options().open = false;
    m_dialog.options().encryptedDocCheck = true;
    m_dialog.options().filter = QStringLiteral("Word|*.docx|PDF|*.pdf|%1|*.docx").arg(security);
    // Counted from 1: Word is 1, PDF is 2 and the security format is 3. The run thus starts on
    // PDF, where unchecking has to lead back to, and one step down from it is the security format.
    m_dialog.options().filterIndex = 2;
    QStringList types;
    const int result = runDialog(m_dialog, [&](KFileDialogFrame &frame) {
        QWidget *box = frame.control(EncryptedDocCheck);
        // Leaves the list of types empty, which the ASSERT after the run reports as a failure.
        if (!box)
            return;
        auto *check = qobject_cast<QAbstractButton *>(box);
        QTest::keyClick(box, Qt::Key_Space);
        types.append(frame.typeBox()->currentText());
        QTest::keyClick(box, Qt::Key_Space);
        types.append(frame.typeBox()->currentText());
        // Chosen as a type, the format checks the box.
        chooseNextType(frame);
        types.append(frame.typeBox()->currentText());
        EXPECT_TRUE(check && check->isChecked());
    });
    ASSERT_FALSE(result == kNoRun || types.isEmpty()) << "the dialog's window cannot be built";
    EXPECT_EQ(types, QStringList({security, "PDF", security}));
}

namespace {

/// The host's window that inserts a picture from a phone.
class PhonePictureHost : public QWidget
{
    Q_OBJECT
public:
    // Q_INVOKABLE makes the method callable by name through the meta-object; the test itself never
    // calls it and just reads the count. Q_OBJECT in a source file is also why the generated moc
    // file is included at the end.
    Q_INVOKABLE void showInsertPhonePic() { ++calls; }
    int calls = 0;
};

} // namespace

// The two buttons differ in what they do to the run. Encrypting stores the typed name in a
// property of the application and keeps the dialog open; the phone picture ends the run with 0 and
// no paths, and the host is called afterwards.
TEST_F(DialogConfirmTest, TheEncryptAndPhonePictureButtonsHandTheirWorkToTheHost)
{
    PhonePictureHost host;
    m_dialog.options().open = false;
    m_dialog.options().showEncryptButton = true;
    m_dialog.options().showPhonePicButton = true;
    m_dialog.options().parent = &host;
    // An invalid value removes the property, so the name read after the run was put there during
    // it.
    qApp->setProperty("KxDocPermissionCommand_OnlyAddPermissionName", {});
    bool stayedOpen = false;
    const int result = runDialog(m_dialog, [&](KFileDialogFrame &frame) {
        ASSERT_TRUE(frame.control(EncryptButton) && frame.control(MobilePictureButton));
        typeName(frame, QStringLiteral("secret plan"));
        // The host's permission command reads the name; the dialog stays open.
        QTest::mouseClick(frame.control(EncryptButton), Qt::LeftButton);
        stayedOpen = frame.isVisible();
        // The picture comes from the host's own window, once the dialog has gone.
        QTest::mouseClick(frame.control(MobilePictureButton), Qt::LeftButton);
        // Still zero right after the click: the call to the host is put off until the run is over,
        // which is why the last check waits for it with the event loop running.
        EXPECT_EQ(host.calls, 0);
    });
    ASSERT_FALSE(result == kNoRun) << "the dialog's window cannot be built";
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(qApp->property("KxDocPermissionCommand_OnlyAddPermissionName").toString(), "secret plan");
    EXPECT_EQ(result, 0);
    EXPECT_TRUE(m_dialog.result().paths.isEmpty());
    EXPECT_TRUE(waitFor([&host] { return host.calls == 1; }));
}

// With no entry to open, Enter in the view falls through to the name box: "new" gets the extension
// of the Word type and is saved in the empty folder.
TEST_F(DialogConfirmTest, EnterInAnEmptyFolderViewConfirmsTheNameTyped)
{
    QDir(m_dir.path()).mkdir(QStringLiteral("empty"));
    m_dialog.options().initialDir = path("empty");
    m_dialog.options().open = false;
    const int result = runDialog(m_dialog, [&](KFileDialogFrame &frame) {
        KFolderView *view = frame.folderView();
        // Until loading has ended, a view without rows does not yet mean an empty folder.
        ASSERT_TRUE(waitFor([view] { return !view->model()->isLoading(); }));
        typeName(frame, QStringLiteral("new"));
        QWidget *list = view->focusWidget();
        // The view takes Enter only with the focus, which it has once the window is active.
        frame.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));
        list->setFocus();
        QTest::keyClick(list, Qt::Key_Return);
    });
    ASSERT_FALSE(result == kNoRun) << "the dialog's window cannot be built";
    EXPECT_EQ(result, 1);
    EXPECT_EQ(m_dialog.result().paths, QStringList{path("empty/new.docx")});
}

TEST(DialogTypes, ATypeThatLosesTheDocumentsExtensionDataIsWarnedOf)
{
    // Comes before the application object, which reads the product's switches when it is built.
    tavorin::test::setProductValue(QStringLiteral("Support/CheckExtData"), true);
    tavorin::test::TestApplication app;
    QTemporaryDir dir;
    KFileDialogEx dialog;
    dialog.setAppName(QStringLiteral("qpx"));
    FileDialogOptions &options = dialog.options();
    options.open = false;
    options.extObjects = 2;
    options.filter = options.filterPairs = QStringLiteral("Word|*.docx|Old|*.doc");
    options.filterIndex = 1;
    options.initialDir = dir.path();
    options.initialName = QStringLiteral("report.docx");
    // Looks the tip up afresh at each call, since it may not have been created yet; no tip, or one
    // without a window, counts as not shown.
    const auto tipShown = [&dialog] {
        const auto *tip = dialog.findChild<KTooltipCtrl *>();
        return tip && tip->window() && tip->window()->isVisible();
    };
    std::vector<bool> shown;
    const int result = runDialog(dialog, [&](KFileDialogFrame &frame) {
        shown.push_back(tipShown());
        chooseNextType(frame);
        // waitFor gives the final state as a bool, so a tip that appears late is still recorded as
        // true and one that never comes as false.
        shown.push_back(waitFor(tipShown));
        EXPECT_EQ(frame.fileNameText(), QStringLiteral("report.doc"));
        // The list hides the warning while it is shown, and back on the Open XML type it does not come again.
        KFileExtendCombo *box = frame.typeBox();
        QTest::keyClick(box, Qt::Key_Down);
        ASSERT_TRUE(waitFor([box] { return box->view()->isVisible(); }));
        shown.push_back(tipShown());
        QTest::keyClick(box->view(), Qt::Key_Up);
        QTest::keyClick(box->view(), Qt::Key_Return);
        shown.push_back(tipShown());
    });
    ASSERT_FALSE(result == kNoRun) << "the dialog's window cannot be built";
    // In order: on docx at the start, after the change to doc, with the type list open, and back
    // on docx.
    EXPECT_EQ(shown, std::vector<bool>({false, true, false, false}));
}

// Choosing the template type moves the view to the template folder, and going back to Word has to
// restore the folder shown before it. The filter's order matters: Down leads to the template type
// and Up away from it.
TEST(DialogTypes, ATemplateTypeShowsTheTemplateFolderAndAnotherTypeTheFolderBefore)
{
    tavorin::test::TestApplication app;
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("templates")));
    KFileDialogEx dialog;
    dialog.setAppName(QStringLiteral("qpx"));
    FileDialogOptions &options = dialog.options();
    options.open = false;
    options.filter = QStringLiteral("Word (*.docx)|*.docx|Template (*.qpt)|*.qpt");
    options.initialDir = dir.path();
    options.templateFolder = dir.path() + QStringLiteral("/templates");
    QList<Location> shown;
    const int result = runDialog(dialog, [&](KFileDialogFrame &frame) {
        shown.append(frame.folderView()->location());
        chooseNextType(frame);
        shown.append(frame.folderView()->location());
        chooseType(frame, Qt::Key_Up);
        shown.append(frame.folderView()->location());
    });
    ASSERT_FALSE(result == kNoRun) << "the dialog's window cannot be built";
    EXPECT_EQ(shown,
              QList<Location>({Location::folder(dir.path()), Location::folder(options.templateFolder),
                               Location::folder(dir.path())}));
}

// Logged out, checking the box does not stick, but the wish is remembered: when the login comes,
// the box is checked without another click.
TEST(DialogCloudSync, ALoginThatCloudSyncAskedForChecksTheBox)
{
    CloudApplication app;
    QTemporaryDir dir;
    KFileDialogEx dialog;
    dialog.options().open = false;
    // Only a save dialog by its title has the box.
    dialog.options().title = QStringLiteral("另存为");
    dialog.options().initialDir = dir.path();
    // Optional, so that a callback that stopped early leaves it empty. An empty optional equals
    // neither true nor false, and the checks at the end then fail instead of passing by chance.
    std::optional<bool> checkedLoggedOut;
    std::optional<bool> checkedAfterLogin;
    const int result = runDialog(dialog, [&](KFileDialogFrame &frame) {
        auto *box = qobject_cast<QAbstractButton *>(frame.control(CloudSyncCheck));
        ASSERT_NE(box, nullptr);
        // setChecked does not emit clicked, so the command that a user's click would bring is
        // passed to the dialog by hand in the next line.
        box->setChecked(true);
        dialog.onCommand(CloudSyncCheck);
        checkedLoggedOut = box->isChecked();
        EXPECT_TRUE(frame.isVisible());
        // Set before the signal, so that whoever asks for the login state while handling it
        // already finds the new one.
        app.cloud.loggedIn = true;
        Q_EMIT app.cloud.loginStatusChanged();
        checkedAfterLogin = box->isChecked();
    });
    ASSERT_FALSE(result == kNoRun) << "the dialog's window cannot be built";
    EXPECT_EQ(checkedLoggedOut, false);
    EXPECT_EQ(checkedAfterLogin, true);
}

/// A save dialog of a document with extension data, whose second type loses it, so that the dialog warns of it.
class DialogTypeTip : public ::testing::Test
{
protected:
    // The members are initialised before this body runs, so the switch is set, the application is
    // up and the folder exists by the time the options are filled in.
    DialogTypeTip()
    {
        m_dialog.setAppName("qpx");
        m_dialog.options().open = false;
        m_dialog.options().extObjects = 1;
        m_dialog.options().initialDir = m_folder.path();
        m_dialog.options().filter = QStringLiteral("Word|*.docx|Word 97|*.doc");
    }

private:
    // Before the application object, which reads the product's switches.
    const bool m_checksExtData = (tavorin::test::setProductValue("Support/CheckExtData", true), true);
    tavorin::test::TestApplication m_app;
    QTemporaryDir m_folder;

protected:
    // Declared last, and so destroyed first, ahead of the folder and the application. The access
    // labels do not affect that order.
    KFileDialogEx m_dialog;
};

// The tip shows once the second type is chosen and must be gone while the type list is open.
// Unlike the test that looks for KTooltipCtrl, this one searches the frame's windows, so it
// notices a tip of whatever class.
TEST_F(DialogTypeTip, TheTypeListHidesTheTipAboutExtensionData)
{
    std::optional<bool> shownForTheOldType;
    std::optional<bool> shownWithTheList;
    const int result = runDialog(m_dialog, [&](KFileDialogFrame &frame) {
        // The tip is a tool window of the dialog's own; the shadow round the dialog lets every click through.
        const auto tipShown = [&frame] {
            for (const QWidget *child : frame.findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
                // A direct child counts as the tip if it is a visible tool window that takes
                // input; the last condition rules out the shadow.
                if (child->isWindow() && child->isVisible() && child->windowType() == Qt::Tool
                    && !(child->windowFlags() & Qt::WindowTransparentForInput))
                    return true;
            }
            return false;
        };
        chooseNextType(frame);
        shownForTheOldType = tipShown();
        KFileExtendCombo *box = frame.typeBox();
        QTest::keyClick(box, Qt::Key_Down);
        ASSERT_TRUE(waitFor([box] { return box->view()->isVisible(); }));
        shownWithTheList = tipShown();
        // Escape closes the list without choosing, so the run does not end with a popup still
        // open.
        QTest::keyClick(box->view(), Qt::Key_Escape);
    });
    ASSERT_FALSE(result == kNoRun) << "the dialog's window cannot be built";
    EXPECT_EQ(shownForTheOldType, true);
    EXPECT_EQ(shownWithTheList, false);
}

TEST_F(DialogTypeTip, TheTipAboutExtensionDataStaysBesideTheTypeBoxWhenTheWindowIsSized)
{
    const int result = runDialog(m_dialog, [&](KFileDialogFrame &frame) {
        chooseNextType(frame);
        const KTooltipCtrl *tip = nullptr;
        // Each try looks the tip up again and keeps it in the outer pointer, which the code below
        // uses without a check because the ASSERT has proved it set.
        ASSERT_TRUE(waitFor([&] {
            tip = m_dialog.findChild<KTooltipCtrl *>();
            return tip && tip->window() && tip->window()->isVisible();
        }));
        // It points at the box's right end.
        const auto fromBox = [&] {
            const QWidget *box = frame.typeBox();
            return tip->window()->pos() - box->mapToGlobal(QPoint(box->width(), box->height()));
        };
        const QPoint before = fromBox();
        // Maximised and back, the bottom band and its type box move; the tip goes with the box.
        for (int round = 0; round < 2; ++round) {
            const QRect old = frame.geometry();
            frame.toggleMaximize();
            ASSERT_TRUE(waitFor([&] { return frame.geometry() != old; }));
            // Lets moves still queued after the change of geometry arrive before the distance is
            // measured.
            QCoreApplication::processEvents();
            EXPECT_EQ(fromBox(), before) << "round " << round;
        }
    });
    ASSERT_FALSE(result == kNoRun) << "the dialog's window cannot be built";
}

TEST_F(DialogConfirmTest, EnterOnOneOfSeveralSelectedFilesOpensThemAll)
{
    m_dialog.options().multiSelect = true;
    m_dialog.options().filter = QStringLiteral("All|*.*");
    const QStringList chosen = {QStringLiteral("a b.txt"), QStringLiteral("back\\slash.txt"),
                                QStringLiteral("中文.txt")};
    const int result = runDialog(m_dialog, [&](KFileDialogFrame &frame) {
        auto *view = qobject_cast<QAbstractItemView *>(frame.folderView()->focusWidget());
        ASSERT_NE(view, nullptr);
        // Finds a row by its name, because the sort order is not fixed here. A name not found
        // gives an invalid index, which the wait below uses to tell that the file has not been
        // listed yet.
        const auto rowOf = [view](const QString &name) {
            for (int row = 0; row < view->model()->rowCount(); ++row) {
                if (view->model()->index(row, 0).data(Qt::EditRole).toString() == name)
                    return view->model()->index(row, 0);
            }
            return QModelIndex();
        };
        // The whole folder, read: a batch that comes later lays the rows out anew.
        KFolderModel *model = frame.folderView()->model();
        ASSERT_TRUE(waitFor([&] { return !model->isLoading() && rowOf(QStringLiteral("中文.txt")).isValid(); }));
        // The first click selects its file alone; the later ones hold Ctrl and add to the
        // selection, where a plain click would replace it.
        Qt::KeyboardModifiers modifiers = Qt::NoModifier;
        for (const QString &name : chosen) {
            // visualRect is in the viewport's coordinates, so the click has to go to the viewport
            // and not to the view around it.
            QTest::mouseClick(view->viewport(), Qt::LeftButton, modifiers, view->visualRect(rowOf(name)).center());
            modifiers = Qt::ControlModifier;
        }
        // Makes sure that all three files are selected before Enter, so a failed click is not
        // mistaken for a fault in opening them.
        ASSERT_EQ(view->selectionModel()->selectedRows().size(), chosen.size());
        // The view takes Enter only with the focus, which it has once the window is active.
        frame.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));
        QTest::keyClick(view, Qt::Key_Return);
    });
    ASSERT_FALSE(result == kNoRun) << "the dialog's window cannot be built";
    EXPECT_EQ(result, 1);
    // Compared as a list, so here the order of the paths counts as well.
    EXPECT_EQ(m_dialog.result().paths, QStringList({path("a b.txt"), path("back\\slash.txt"), path("中文.txt")}));
}

// One Return in the popup both takes the completion and confirms it: "do" is completed to docs,
// and as docs is a folder, the view moves into it and the dialog stays open.
TEST_F(DialogConfirmTest, EnterInTheListOfCompletionsConfirmsTheNameTaken)
{
    tavorin::test::writeFile(path("docs/inner.txt"), "x");
    Location shown;
    const int result = runDialog(m_dialog, [&](KFileDialogFrame &frame) {
        QCompleter *completer = frame.nameBox()->completer();
        ASSERT_NE(completer, nullptr);
        frame.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));
        frame.nameBox()->lineEdit()->setFocus();
        KFolderModel *model = frame.folderView()->model();
        // The folder has to be in the model before typing starts, so that there is an entry for
        // "do" to match.
        ASSERT_TRUE(waitFor([model] { return model->indexOf(QStringLiteral("docs")).isValid(); }));
        typeName(frame, QStringLiteral("do"));
        ASSERT_TRUE(waitFor([completer] { return completer->popup()->isVisible(); }));
        // The keys go to the popup, where Down moves to the first completion; without it Return
        // would have no entry to take.
        QTest::keyClick(completer->popup(), Qt::Key_Down);
        QTest::keyClick(completer->popup(), Qt::Key_Return);
        ASSERT_TRUE(waitFor([&] { return frame.folderView()->location() == Location::folder(path("docs")); }));
        shown = frame.folderView()->location();
        EXPECT_TRUE(frame.isVisible());
    });
    ASSERT_FALSE(result == kNoRun) << "the dialog's window cannot be built";
    EXPECT_EQ(shown, Location::folder(path("docs")));
}

#include "DialogConfirmTest.moc"
