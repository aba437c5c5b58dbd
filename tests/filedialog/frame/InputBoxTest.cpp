/*
 * Runs KtvInputBox as a host does: a map of string keys goes in, showModal runs a modal dialog,
 * and the chosen paths come back along with a second map of answers. The InputBox fixture removes
 * the dialog's images so that a QFileDialog comes up, and compares the keys with the resulting
 * FileDialogOptions; InputBoxWindow leaves them in place and works on the KFileDialogFrame.
 * Because showModal blocks, a timer is started beforehand that acts on the visible dialog and has
 * to end it. Other tests use KFileDialogEx directly for colours, types and initial names.
 * KFileDialogEx::current() is how a test reaches the dialog object of a run.
 */
#include <support/Test.h>
#include <support/TestApplication.h>

#include <tavorin/filedialog/controls/ColorRef.h>
#include <tavorin/filedialog/controls/ControlId.h>
#include <tavorin/filedialog/frame/KDialogMessageEvent.h>
#include <tavorin/filedialog/frame/KFileDialogEx_p.h>
#include <tavorin/filedialog/frame/KFileDialogFrame_p.h>
#include <tavorin/filedialog/frame/KtvInputBox.h>

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QTimer>

#include <functional>

using namespace tavorin::filedialog;
using namespace tavorin::test;

namespace {

using Keys = QMap<QString, QString>;

/// A facade whose conversions a test can call.
class Facade : public KtvInputBox
{
public:
    using KtvInputBox::_applyThemePalette;
};

// The dialog keeps red in the lowest byte and blue in the highest, the reverse of QRgb:
// QColor(0x10, 0x20, 0x30) becomes 0x302010.
quint32 colorRef(const QColor &color)
{
    return toColorRef(color.rgb());
}

/// Once Qt's dialog is up, hands it and the dialog object of the run to `answer`, which ends it.
void whenQtDialogShows(const std::function<void(QFileDialog *, KFileDialogEx *)> &answer)
{
    // On the heap, because this function returns before the dialog exists. The timer first fires
    // inside the event loop that showModal starts, and what the caller's lambda captured by
    // reference is still alive then.
    auto *poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, poll, [poll, answer] {
        // The cast gives null while no window is modal or when it is one of another kind; the
        // timer then just tries again 10 ms later.
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible())
            return;
        // Stopped before the answer runs, so that an event loop started by the answer cannot bring
        // a second call. deleteLater is needed because the timer is still emitting its own signal.
        poll->stop();
        poll->deleteLater();
        answer(dialog, KFileDialogEx::current());
    });
    poll->start(10);
}

/// Without its images the dialog cannot be built, and Qt's dialog stands in.
struct InputBox : testing::Test
{
    void SetUp() override
    {
        QDir(installationPath("mui/default/resource/filedialog")).removeRecursively();
        // The maps are handed over by address. Tests fill `in` only after this call, and showModal
        // still sees their keys.
        facade.init(nullptr, nullptr, &in, &out);
    }
    // The facade's resources go as in a host that quits.
    void TearDown() override { TestApplication::runAndQuit(); }

    // The application is made first and goes last. The facade comes after the maps it points to,
    // so it is destroyed before them.
    TestApplication app;
    Keys in;
    Keys out;
    Facade facade;
};

} // namespace

TEST_F(InputBox, NothingRunsWithoutBothMaps)
{
    // No timer is started in this test, so a dialog that did come up would block showModal;
    // getting past each call is part of the check.
    Facade lonely;
    lonely.init(nullptr, nullptr, nullptr, &out);
    EXPECT_TRUE(lonely.showModal(nullptr, KtvInputBox::OpenMode).isEmpty());
    lonely.init(nullptr, nullptr, &in, nullptr);
    EXPECT_TRUE(lonely.showModal(nullptr, KtvInputBox::SaveMode).isEmpty());
    EXPECT_TRUE(out.isEmpty());
    EXPECT_EQ(KFileDialogEx::current(), nullptr);
}

TEST_F(InputBox, QtsDialogOpensWithTheKeysAndReturnsTheExactPath)
{
    // Spaces, characters outside ASCII and a backslash, which is an ordinary character in a file
    // name here and must not be taken for a separator.
    const QString name = QStringLiteral("报告 a\\b.txt");
    writeFile(scratchPath(name), "text");
    writeFile(scratchPath("plain.qpx"), "text");
    in = Keys{{"Title", "Pick one"},
              {"Filter", "Documents (*.qpx)|*.qpx|Text|*.txt;*.text"},
              {"Filters", "Documents|*.qpx|Text|*.txt"},
              {"InitialDir", scratchPath()},
              {"Index", "2"},
              {"selectedFilter", "Text"},
              {"AppName", "vcs"},
              {"AllowMultiSel", "1"},
              {"IsShowRecentTab", "0"},
              {"InfoColFrom", "tests"}};

    whenQtDialogShows([&](QFileDialog *qt, KFileDialogEx *dialog) {
        EXPECT_EQ(qt->windowTitle(), "Pick one");
        // A type name that already shows its pattern is not given it twice, while Text has its
        // pattern appended with the semicolon turned into a space.
        EXPECT_EQ(qt->nameFilters(), QStringList({"Documents (*.qpx)", "Text (*.txt *.text)"}));
        EXPECT_EQ(qt->selectedNameFilter(), "Text (*.txt *.text)");
        EXPECT_EQ(qt->directory().absolutePath(), scratchPath());
        EXPECT_TRUE(qt->testOption(QFileDialog::DontUseNativeDialog));
        // The run's own dialog got the keys.
        ASSERT_NE(dialog, nullptr);
        const FileDialogOptions &options = dialog->options();
        EXPECT_TRUE(options.open);
        // The two similar keys go different ways: Filters ends up in the options, Filter in the
        // type list of Qt's dialog above.
        EXPECT_EQ(options.filterPairs, "Documents|*.qpx|Text|*.txt");
        // Types are counted from 1, so Index 2 means Text, the same type that selectedFilter
        // names.
        EXPECT_EQ(options.filterIndex, 2);
        EXPECT_TRUE(options.multiSelect);
        EXPECT_FALSE(options.showRecent);
        EXPECT_FALSE(options.folderPick);
        EXPECT_EQ(options.cloudState, 1);
        EXPECT_EQ(options.callerTag, "tests");
        // This colour comes from the application name, vcs; no theme palette was set.
        EXPECT_EQ(dialog->colors().window, 0x469C6Au);
        qt->selectFile(name);
        // The cast only gets round access: accept is protected in QFileDialog and public in
        // QDialog, and the virtual call still ends in QFileDialog.
        static_cast<QDialog *>(qt)->accept(); // QFileDialog's own, which checks the name
    });
    EXPECT_EQ(facade.showModal(nullptr, KtvInputBox::OpenMode), QStringList{scratchPath(name)});
    // Answers are strings, and the type is counted from 1 here as well.
    EXPECT_EQ(facade.getOutputValue("GetFileExtendSel"), "2");
    EXPECT_EQ(facade.getOutputValue("IsNeedOpenByCloudLoading"), "0");
    EXPECT_TRUE(out.contains("LastFolder"));
    EXPECT_FALSE(out.contains("openSrc"));
    EXPECT_EQ(KFileDialogEx::current(), nullptr);
}

TEST_F(InputBox, ACancelledOpenReturnsNothingAndStillAnswersTheKeys)
{
    in = Keys{{"Filter", "Text|*.txt"}, {"InitialDir", scratchPath()}};
    whenQtDialogShows([](QFileDialog *qt, KFileDialogEx *) { qt->reject(); });
    EXPECT_TRUE(facade.showModal(nullptr, KtvInputBox::OpenMode).isEmpty());
    // The keys gave no Index, and the answer is then the first type.
    EXPECT_EQ(facade.getOutputValue("GetFileExtendSel"), "1");
}

TEST_F(InputBox, QtsSaveDialogTakesItsOwnKeys)
{
    in = Keys{{"Title", "Save as"},
              {"FilePath", scratchPath("report.docx")},
              {"FilterForQT", "Word (*.docx);;PDF (*.pdf)"},
              {"selectedFilter", "PDF (*.pdf)"},
              {"allFilter", "Word|*.docx|PDF|*.pdf"},
              {"DefaultFilterIndex", "two"},
              {"ShowSaveAccountEncryptDocCheck", "True"},
              {"SaveNewCloudFile", "newToCloud"},
              {"MaintainCmptInit", "1"},
              {"MaintainCmptOptionText", "Keep it compatible"}};
    whenQtDialogShows([&](QFileDialog *qt, KFileDialogEx *dialog) {
        // When saving, the type list comes from FilterForQT, which is in Qt's own form with ;;
        // between the types. The allFilter key, in the form with bars, goes into the options
        // instead.
        EXPECT_EQ(qt->nameFilters(), QStringList({"Word (*.docx)", "PDF (*.pdf)"}));
        EXPECT_EQ(qt->selectedNameFilter(), "PDF (*.pdf)");
        ASSERT_NE(dialog, nullptr);
        const FileDialogOptions &options = dialog->options();
        EXPECT_FALSE(options.open);
        EXPECT_EQ(options.filter, "Word|*.docx|PDF|*.pdf");
        // The index was given as the word "two", which is not a number, and becomes 0 instead of
        // stopping the run.
        EXPECT_EQ(options.filterIndex, 0);
        // The word is compared as written.
        EXPECT_FALSE(options.encryptedDocCheck);
        EXPECT_TRUE(options.newCloudFile);
        // Absent, the recent tab stays; the cloud tab goes with a product that has no cloud documents.
        EXPECT_TRUE(options.showRecent);
        EXPECT_FALSE(options.showCloud);
        EXPECT_TRUE(options.thirdCheckShown);
        EXPECT_EQ(options.thirdCheckInitial, 1);
        EXPECT_EQ(options.thirdCheckText, "Keep it compatible");
        qt->selectFile(scratchPath("new.pdf"));
        static_cast<QDialog *>(qt)->accept(); // QFileDialog's own, which checks the name
    });
    EXPECT_EQ(facade.showModal(nullptr, KtvInputBox::SaveMode), QStringList{scratchPath("new.pdf")});
    // The answer is 1 although PDF, the second type, was the one selected in Qt's dialog.
    EXPECT_EQ(facade.getOutputValue("GetFileExtendSel"), "1");
    EXPECT_EQ(facade.getOutputValue("IsMaintainCompatibility"), "0");
    EXPECT_EQ(facade.getOutputValue("CheckSaveExtensionWidthExtObjects"), "0");
    // Only opening reports the last folder; the open test above expects this key to be there.
    EXPECT_FALSE(out.contains("LastFolder"));
}

TEST_F(InputBox, AFolderPickReturnsTheFolderAndNoKeys)
{
    // The folder has to exist before the dialog opens, as accept checks the name.
    QDir(scratchPath()).mkpath("chosen");
    in = Keys{{"IsOpenDirDialog", "1"}, {"InitialDir", scratchPath()}};
    whenQtDialogShows([&](QFileDialog *qt, KFileDialogEx *dialog) {
        ASSERT_NE(dialog, nullptr);
        EXPECT_TRUE(dialog->options().folderPick);
        qt->selectFile(scratchPath("chosen"));
        static_cast<QDialog *>(qt)->accept(); // QFileDialog's own, which checks the name
    });
    EXPECT_EQ(facade.showModal(nullptr, KtvInputBox::OpenMode), QStringList{scratchPath("chosen")});
    EXPECT_TRUE(out.isEmpty());
}

TEST_F(InputBox, ThemeColoursWinOverTheApplications)
{
    KFileDialogEx dialog;
    // Fills in the colours of vcs first, so that the checks can tell which of them the facade
    // replaces.
    dialog.setAppName("vcs");
    // Never given a palette, the facade hands on the application's Button and Shadow, and black text.
    facade._applyThemePalette(&dialog);
    const QPalette application = QApplication::palette();
    const QColor shadow = application.color(QPalette::Shadow);
    // Still the colour of vcs: without a theme palette, the application's own Window colour is not
    // handed on.
    EXPECT_EQ(dialog.colors().window, 0x469C6Au);
    EXPECT_EQ(dialog.colors().text, 0u);
    EXPECT_EQ(dialog.colors().inactiveButton, colorRef(application.color(QPalette::Inactive, QPalette::Button)));
    EXPECT_EQ(dialog.colors().shadow, colorRef(shadow));
    // The highlight is filled from Shadow here, not from the application's Highlight.
    EXPECT_EQ(dialog.colors().activeHighlight, colorRef(shadow));

    QPalette palette;
    palette.setColor(QPalette::Window, QColor(0x10, 0x20, 0x30));
    palette.setColor(QPalette::Shadow, QColor(1, 2, 3));
    // An invalid colour, so the palette has no usable Highlight. Both highlight colours must then
    // be Shadow, where QColor(1, 2, 3) reads 0x030201.
    palette.setColor(QPalette::Highlight, QColor());
    facade.setThemePalette(palette);
    facade._applyThemePalette(&dialog);
    // Now the palette wins over the application name: red 0x10, green 0x20 and blue 0x30 give
    // 0x302010 in place of 0x469C6A.
    EXPECT_EQ(dialog.colors().window, 0x302010u);
    EXPECT_EQ(dialog.colors().windowText, colorRef(palette.color(QPalette::WindowText)));
    EXPECT_EQ(dialog.colors().inactiveHighlight, 0x030201u);
    EXPECT_EQ(dialog.colors().activeHighlight, 0x030201u);
    // A null dialog has to be accepted. Nothing is compared afterwards, since coming back from the
    // call is the whole check.
    facade._applyThemePalette(nullptr);
}

TEST_F(InputBox, EachApplicationHasItsColours)
{
    // Colours are written with blue first: 0xB88259 is red 0x59, green 0x82 and blue 0xB8. The
    // first and last rows share the window colour and differ in the button colour, so both columns
    // are needed to tell them apart.
    const struct
    {
        QString appName;
        quint32 window;
        quint32 button;
    } cases[] = {
        {"qpxoffice", 0xB88259, 0xF0F0F0},
        {"pdf", 0x407EDB, 0x4774C1},
        {"vcs", 0x469C6A, 0x6A8575},
        // Names are compared as written: others keep the defaults.
        {"QPX", 0xB88259, 0xBF8054},
    };
    for (const auto &c : cases) {
        KFileDialogEx dialog;
        dialog.setAppName(c.appName);
        // A dialog is the current one as soon as it is constructed, without any run. Each pass
        // destroys its own, which is why current() is null after the loop.
        EXPECT_EQ(KFileDialogEx::current(), &dialog);
        EXPECT_EQ(dialog.options().appName, c.appName);
        EXPECT_EQ(dialog.colors().windowText, c.window) << c.appName;
        EXPECT_EQ(dialog.colors().activeButton, c.button) << c.appName;
        // The button colour serves for the inactive highlight too, so one column of the table
        // covers both.
        EXPECT_EQ(dialog.colors().inactiveHighlight, c.button) << c.appName;
        EXPECT_EQ(dialog.colors().text, 0u);
        EXPECT_EQ(dialog.colors().shadow, 0xBBBBBBu);
    }
    EXPECT_EQ(KFileDialogEx::current(), nullptr);
}

TEST_F(InputBox, ARunPreparesTheTypesAndTheInitialName)
{
    KFileDialogEx dialog;
    FileDialogOptions &options = dialog.options();
    options.open = false;
    options.filterPairs = QStringLiteral("Word|*.docx");
    options.securityFilterPairs = QStringLiteral("Secure|*.sdoc");
    options.initialDir = scratchPath();
    options.initialName = QStringLiteral("report.doc");
    // Without the images no frame is made, and doModal returns 2 straight away. The types and the
    // initial name are already prepared by then, so they can be checked without a timer to end a
    // dialog.
    EXPECT_EQ(dialog.doModal(nullptr), 2);
    EXPECT_EQ(dialog.frame(), nullptr);
    // The security types are counted on after the ordinary ones: one ordinary pair takes number 1,
    // so the first security type is number 2.
    EXPECT_EQ(dialog.firstSecurityFilterIndex(), 2);
    // The name was relative and the initial folder exists, so the two are joined.
    EXPECT_EQ(dialog.initialFileName(), scratchPath("report.doc"));
    EXPECT_EQ(dialog.result().reportedFilterIndex, 1);
    EXPECT_TRUE(dialog.result().paths.isEmpty());

    // A whole path is not put below the initial folder.
    options.initialName = QStringLiteral("/elsewhere/report.doc");
    EXPECT_EQ(dialog.doModal(nullptr), 2);
    EXPECT_EQ(dialog.initialFileName(), "/elsewhere/report.doc");

    // A folder that does not exist is not joined to the name.
    options.initialDir = scratchPath("missing");
    options.initialName = QStringLiteral("report.doc");
    // Set explicitly to see that a plain request passes through unchanged, in contrast to the
    // extension test below, where 1 becomes 2.
    options.filterIndex = 1;
    EXPECT_EQ(dialog.doModal(nullptr), 2);
    EXPECT_EQ(dialog.initialFileName(), "report.doc");
    EXPECT_EQ(dialog.requestedFilterIndex(), 1);
}

TEST(InputBoxExtensions, ADocumentWithExtensionDataStartsOnItsOpenXmlType)
{
    // Set before the application exists. The InputBox fixture creates its application before a
    // test body starts, so this test makes its own.
    setProductValue("Support/CheckExtData", true);
    TestApplication app;
    QDir(installationPath("mui/default/resource/filedialog")).removeRecursively();
    KFileDialogEx dialog;
    dialog.setAppName("qpx");
    FileDialogOptions &options = dialog.options();
    options.open = false;
    // Together with the product value above, this moves a save off the old format. The request is
    // for type 1, *.doc, and the run must turn it into type 2, *.docx.
    options.extObjects = 2;
    options.filterPairs = QStringLiteral("Old|*.doc|Word|*.docx");
    options.filterIndex = 1;
    options.initialDir = scratchPath();
    // The dot in v1.2 is there to show that only the last suffix is replaced: the result is "v1.2
    // report.docx", not a name cut at the first dot.
    options.initialName = QStringLiteral("v1.2 report.doc");
    EXPECT_EQ(dialog.doModal(nullptr), 2);
    EXPECT_EQ(dialog.requestedFilterIndex(), 2);
    EXPECT_EQ(options.defaultExt, "docx");
    EXPECT_EQ(dialog.initialFileName(), scratchPath("v1.2 report.docx"));
    EXPECT_EQ(dialog.result().extensionCheck, 1);
    // The answer to the host gives the type that was switched to, not the 1 that was requested.
    EXPECT_EQ(dialog.result().reportedFilterIndex, 2);
}

namespace {

/// The facade over the dialog's own window.
struct InputBoxWindow : testing::Test
{
    void SetUp() override { facade.init(nullptr, nullptr, &in, &out); }
    void TearDown() override { TestApplication::runAndQuit(); }

    /// Runs the facade and hands the window to `during` once it shows; `during` ends the run. False when the window
    /// cannot be built here, and Qt's dialog came up instead.
    bool run(int mode, const std::function<void(KFileDialogFrame *)> &during)
    {
        // Captured by reference in the timer's lambda. That works because the lambda runs while
        // showModal below is still blocking, and so before this function returns.
        bool shown = false;
        auto *poll = new QTimer;
        QObject::connect(poll, &QTimer::timeout, poll, [poll, during, &shown] {
            QWidget *modal = QApplication::activeModalWidget();
            if (!modal || !modal->isVisible())
                return;
            poll->stop();
            poll->deleteLater();
            // Tells the dialog's own window from the QFileDialog that takes its place when the
            // window cannot be built.
            if (auto *frame = qobject_cast<KFileDialogFrame *>(modal)) {
                shown = true;
                during(frame);
            } else {
                // Ends Qt's dialog so that showModal returns; `shown` stays false, and the caller
                // reports that.
                static_cast<QDialog *>(modal)->reject();
            }
        });
        poll->start(10);
        // Blocks until `during`, or the rejection above, has ended the dialog. The paths are kept
        // in a member, as the return value only says which window came up.
        paths = facade.showModal(nullptr, mode);
        return shown;
    }

    // The same order as in InputBox: the application outlives everything else, and the facade goes
    // before its maps.
    TestApplication app;
    Keys in;
    Keys out;
    Facade facade;
    QStringList paths;
};

} // namespace

TEST_F(InputBoxWindow, AnOpenGivesTheHostThePathAndTheKeys)
{
    writeFile(scratchPath("docs/notes.txt"), "text");
    in = Keys{{"Title", "Pick one"},
              {"Filter", "Documents|*.qpx|Text|*.txt"},
              {"Filters", "Documents|*.qpx|Text|*.txt"},
              {"InitialDir", scratchPath("docs")},
              {"Index", "2"}};
    constexpr WId kHostsDialog = 42;
    // Stands for a dialog the host has open already. The run puts its own window id in this place
    // and must put the 42 back at the end.
    app.setCurrentNativeDialog(kHostsDialog);
    const bool built = run(KtvInputBox::OpenMode, [&](KFileDialogFrame *frame) {
        EXPECT_EQ(frame->windowTitle(), "Pick one");
        // Other components find the dialog that is open.
        EXPECT_EQ(app.currentNativeDialog(), frame->winId());
        frame->setFileNameText(QStringLiteral("notes.txt"));
        // Confirms by control id, with no click on a widget. The bare name notes.txt is looked up
        // in the folder shown, which gives docs/notes.txt.
        KFileDialogEx::current()->onCommand(ConfirmButton);
    });
    ASSERT_TRUE(built) << "the dialog's window cannot be built here";
    EXPECT_EQ(paths, QStringList{scratchPath("docs/notes.txt")});
    EXPECT_EQ(app.currentNativeDialog(), kHostsDialog);
    EXPECT_EQ(out.value("GetFileExtendSel"), "2");
    // The folder of the chosen file, without the file name.
    EXPECT_EQ(out.value("LastFolder"), scratchPath("docs"));
    EXPECT_EQ(out.value("IsOpenRecentFormFile"), "0");
    EXPECT_FALSE(out.contains("openSrc"));
    EXPECT_EQ(KFileDialogEx::current(), nullptr);
}

// The message carries the folder as a pointer to UTF-16 text packed into an integer. A literal
// lives as long as the program, so the pointer stays good whenever the message is read.
TEST_F(InputBoxWindow, AFolderPickReturnsWhatWasDeliveredEvenWhenCancelled)
{
    in = Keys{{"IsOpenDirDialog", "1"}, {"InitialDir", scratchPath()}};
    const bool built = run(KtvInputBox::OpenMode, [&](KFileDialogFrame *frame) {
        EXPECT_EQ(frame->property("SelectFolderDialog").toInt(), 1);
        // An outside component hands over a folder, which also ends the dialog.
        sendDialogMessage(frame, FDM_CLOUDRESULTPAIR, 0, reinterpret_cast<qintptr>(u"/cloud/team"));
    });
    ASSERT_TRUE(built) << "the dialog's window cannot be built here";
    EXPECT_EQ(paths, QStringList{"/cloud/team"});
    EXPECT_TRUE(out.isEmpty());
}

TEST(InputBoxCloud, TheCloudTabFollowsItsKeyWhereTheProductHasCloudDocuments)
{
    // Set before the application is made, as in the extension test, and the reason why this test
    // uses no fixture.
    setProductValue("Support/EnableCloudDocs", true);
    TestApplication app;
    QDir(installationPath("mui/default/resource/filedialog")).removeRecursively();
    // With cloud documents enabled, a missing key leaves the tab on, and only the second case,
    // with "0", takes it away.
    const struct
    {
        Keys in;
        bool showCloud;
    } cases[] = {
        {{}, true},
        {{{"IsShowCloudTab", "0"}}, false},
    };
    for (const auto &c : cases) {
        // A copy, because init takes a pointer to a map it may change and the cases are const.
        // Maps and facade are new in each pass, so nothing carries over from the first case.
        Keys in = c.in;
        Keys out;
        KtvInputBox facade;
        facade.init(nullptr, nullptr, &in, &out);
        whenQtDialogShows([&](QFileDialog *qt, KFileDialogEx *dialog) {
            ASSERT_NE(dialog, nullptr);
            EXPECT_EQ(dialog->options().showCloud, c.showCloud) << c.in.value("IsShowCloudTab").toStdString();
            // Ends the run with a cancel, so the call below returns no path.
            qt->reject();
        });
        EXPECT_TRUE(facade.showModal(nullptr, KtvInputBox::OpenMode).isEmpty());
    }
    // There is no TearDown here to do this, so the test lets the application run and quit by
    // itself.
    TestApplication::runAndQuit();
}

TEST_F(InputBoxWindow, ASaveThatPicksItsFolderReturnsTheFolderShown)
{
    QDir().mkpath(scratchPath("target"));
    // Puts a document into the folder, so that the result can be seen to be the folder and not a
    // file in it.
    writeFile(scratchPath("target/old.docx"), "text");
    in = Keys{{"IsOpenSaveFileDialog", "1"}, {"InitialDir", scratchPath("target")}, {"allFilter", "Word|*.docx"}};
    // Confirms at once, with no name typed: the folder on show is the whole answer.
    const bool built =
        run(KtvInputBox::SaveMode, [&](KFileDialogFrame *) { KFileDialogEx::current()->onCommand(ConfirmButton); });
    ASSERT_TRUE(built) << "the dialog's window cannot be built here";
    EXPECT_EQ(paths, QStringList{scratchPath("target")});
    EXPECT_TRUE(out.isEmpty());
}
