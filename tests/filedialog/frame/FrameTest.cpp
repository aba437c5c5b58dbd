/*
 * Builds real dialog windows and checks their controls, layout, colours, stored geometry and
 * shadow. In the Frame fixture a test calls start() for the application and the dialog object,
 * changes options or stored settings, calls build() to create the window from them, and then
 * mostly showAt() to lay it out at a known size. Calls that block in an event loop of their own
 * are driven by a zero timer queued beforehand. The shadow and placement tests make their own
 * frames on a Desktop, so as to compare what Qt believes with what is on the screen. Many tests
 * also leave a screenshot in the build folder.
 */
#include "../../liteui/shadow/Desktop.h"

#include <support/Configuration.h>
#include <support/LogCapture.h>
#include <support/Test.h>
#include <support/TestApplication.h>

#include <tavorin/filedialog/controls/ColorRef.h>
#include <tavorin/filedialog/controls/ControlId.h>
#include <tavorin/filedialog/controls/KDrawButton.h>
#include <tavorin/filedialog/controls/KDrawComboBox.h>
#include <tavorin/filedialog/controls/KDrawMenu.h>
#include <tavorin/filedialog/controls/KNameSpaceList.h>
#include <tavorin/filedialog/folder/KFolderView.h>
#include <tavorin/filedialog/frame/KFileDialogEx_p.h>
#include <tavorin/filedialog/frame/KFileDialogFrame_p.h>
#include <tavorin/filedialog/frame/KFileDlgBorderWnd_p.h>
#include <tavorin/liteui/KLiteStyle.h>
#include <tavorin/runtime/settings/KCommonSettings.h>
#include <tavorin/webview/widgets/KAdViewContainer.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QMetaEnum>
#include <QScreen>
#include <QTimer>
#include <QtTest/QTest>

#include <algorithm>
#include <optional>

using namespace tavorin::test;
using namespace tavorin::filedialog;

namespace {

// Opens the settings afresh on each call, so a test reads what the dialog has written by then and
// not a value kept from earlier.
QVariant storedValue(const char *key)
{
    KCommonSettings settings;
    settings.beginGroup(QStringLiteral("FileDialog"));
    return settings.value(QLatin1String(key));
}

// Seeds a setting in the group the dialog uses. Values are stored as text, also the flag
// "Maximum", which is "0" or "1". A value meant for the first placement must be stored before
// initDialog() runs.
void store(const char *key, const QString &value)
{
    KCommonSettings settings;
    settings.beginGroup(QStringLiteral("FileDialog"));
    settings.setValue(QLatin1String(key), value);
}

// Looks the text up in the dialog's own translation context, so an expectation holds whichever
// translation is installed; without one, Qt returns the source text.
QString frameText(const char *source)
{
    return QCoreApplication::translate("KFileDialogFrame", source);
}

/// Installs the stand-in of the ad plug-in, whose view is a widget named "ad", and lets the product offer it.
void offerAdPlugin()
{
    // Both the product switch and the library in place are set up here, and this must happen
    // before the frame is built, because the view is taken in during the build.
    setProductValue(QStringLiteral("Support/FileDialogOnlinePublisher"), true);
    const QString folder = installationPath(QStringLiteral("addons/filedialogonlinepublisher"));
    // The folder has to exist first, as QFile::link does not create it. A failed assertion leaves
    // only this helper, and the calling test goes on.
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_TRUE(QFile::link(buildPath(QStringLiteral("tests/webview/widgets/ad_publisher.so")),
                            folder + QStringLiteral("/filedialogonlinepublisher.so")));
}

// Holds one application, one dialog object and the window made from it. Each is made on demand, so
// a test can prepare the environment before start() and the options before build().
struct Frame : testing::Test
{
    void start(int dpi = 96)
    {
        // Qt reads this variable when the application object is created, so it has to be set
        // before the emplace below. 96 dpi is the scale 1.0.
        qputenv("QT_FONT_DPI", QByteArray::number(dpi));
        application.emplace();
        ASSERT_TRUE(application->setupTranslators({}));
        dialog.emplace();
        // The default name for the tests; a test that needs another one sets it again before
        // build().
        dialog->setAppName(QStringLiteral("qpx"));
    }
    [[nodiscard]] bool build()
    {
        // Replaces an earlier frame, so a test may build several times. The frame works on the
        // fixture's dialog object and takes its options from there. The result is that of
        // initDialog(), which is false when a needed image is missing.
        frame = std::make_unique<KFileDialogFrame>(&*dialog, nullptr);
        return frame->initDialog();
    }
    /// Shows the window at that size, which lays it out.
    void showAt(const QSize &size)
    {
        frame->resize(size);
        frame->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(frame.get()));
        // A window manager may grant another size than the one asked for, and the pixel positions
        // the tests expect would then mean nothing.
        ASSERT_EQ(frame->size(), size);
    }
    QWidget *control(int id) const { return frame->control(id); }
    /// Where a control is, in the window.
    QRect placeOf(int id) const
    {
        // geometry() is relative to the parent widget, so this is a place in the window for
        // controls that are direct children of it. A control that was not built gives a null
        // rectangle.
        const QWidget *widget = control(id);
        return widget ? widget->geometry() : QRect();
    }
    /// Every shown control lies inside the window, and none covers another.
    void expectApart(const QList<int> &ids) const
    {
        // Each pair is compared once. A control that was not built fails here too, since
        // QRect::contains refuses a null rectangle. Controls that merely touch do not intersect,
        // because the right and bottom edges of a QRect are its last pixels.
        for (int i = 0; i < ids.size(); ++i) {
            const QRect a = placeOf(ids[i]);
            EXPECT_TRUE(frame->rect().contains(a)) << ids[i] << " at " << a.x() << "," << a.y();
            for (int j = i + 1; j < ids.size(); ++j)
                EXPECT_FALSE(a.intersects(placeOf(ids[j]))) << ids[i] << " and " << ids[j];
        }
    }
    void saveScreenshot(const QString &name) const
    {
        const QString path = buildPath("screenshots/filedialog/" + name + ".png");
        // Saving a pixmap does not create folders, so the path is made first.
        QDir().mkpath(QFileInfo(path).path());
        EXPECT_TRUE(frame->grab().save(path));
    }

    // The order of these members matters: they are destroyed from last to first, so the window
    // goes before the dialog object it points to, and both go before the application that widgets
    // need.
    std::optional<TestApplication> application;
    std::optional<KFileDialogEx> dialog;
    std::unique_ptr<KFileDialogFrame> frame;
};

} // namespace

TEST_F(Frame, BuildsTheControlsOfAnOpenDialog)
{
    start();
    ASSERT_TRUE(build());
    // Object names are the enumerator names of ControlId, so renaming an enumerator renames the
    // widget as well.
    const QMetaEnum names = QMetaEnum::fromType<ControlId>();
    for (const int id : {ConfirmButton, CancelButton, CloseButton, MaximizeButton, FolderBackButton, UpButton,
                         NewFolderButton, ViewMenuButton, PathCombo, NameCombo, FileTypeCombo, FolderViewHost}) {
        ASSERT_NE(control(id), nullptr) << id;
        EXPECT_EQ(control(id)->objectName(), QLatin1String(names.valueToKey(id)));
        EXPECT_EQ(control(id)->window(), frame.get()) << id;
    }
    // Controls that an open dialog does not offer are not created at all, rather than created and
    // hidden.
    for (const int id :
         {CloudSyncCheck, EncryptButton, OpenSavedCheck, EncryptedDocCheck, CompatibilityCheck, MobilePictureButton})
        EXPECT_EQ(control(id), nullptr) << id;
    EXPECT_EQ(qobject_cast<KDrawButton *>(control(ConfirmButton))->text(), frameText("Open"));
    EXPECT_EQ(control(FolderBackButton)->toolTip(), "Back");
    EXPECT_EQ(control(MaximizeButton)->toolTip(), "Maximize");
    EXPECT_EQ(frame->windowTitle(), frameText("Open"));
    // Building the window already writes these settings; no saveGeometry() call is needed for
    // them.
    EXPECT_EQ(storedValue("DpiScale").toDouble(), 1.0);
    EXPECT_EQ(storedValue("ShowEncryptBtn").toString(), "0");
    // An invalid variant means the property was never set. Only picking folders sets it, see
    // PicksFoldersWithoutTheNameAndTypeBoxes.
    EXPECT_EQ(frame->property("SelectFolderDialog"), QVariant());
    ASSERT_NE(frame->borderWindow(), nullptr);
    // The border is a top-level window of its own, outside the frame's area, but owned by the
    // frame as its parent.
    EXPECT_EQ(frame->borderWindow()->window()->parentWidget(), frame.get());
    // The product offers no ad view unless it says so.
    EXPECT_EQ(frame->findChild<KAdViewContainer *>(), nullptr);

    // Placed as the window's size asks, at the scale 1.
    showAt({1000, 700});
    saveScreenshot(QStringLiteral("frame-open"));
    const QRect confirm = placeOf(ConfirmButton);
    EXPECT_EQ(placeOf(CloseButton).topRight(), QPoint(999, 0));
    EXPECT_EQ(placeOf(MaximizeButton).right() + 1, placeOf(CloseButton).left());
    // QRect::right() is the last pixel inside, so the + 1 gives the edge: the button ends at 980
    // and leaves 20 pixels up to 1000. The same + 1 stands in the checks of gaps below.
    EXPECT_EQ(confirm.right() + 1, 1000 - 20);
    EXPECT_EQ(placeOf(CancelButton).topLeft(), QPoint(confirm.left(), confirm.bottom() + 1 + 9));
    // 150 is the width of the navigation pane. With the small font the path box starts 10 pixels
    // further right, at 232 instead of 222.
    EXPECT_EQ(placeOf(PathCombo).topLeft(), QPoint(150 + 72 + (frame->smallFont() ? 10 : 0), 43));
    EXPECT_EQ(placeOf(FolderBackButton).left(), placeOf(PathCombo).right() + 1 + 7);
    EXPECT_EQ(placeOf(FolderBackButton).bottom(), placeOf(PathCombo).bottom());
    EXPECT_EQ(placeOf(UpButton).left(), placeOf(FolderBackButton).right() + 1 + 9);
    const QRect view = placeOf(FolderViewHost);
    EXPECT_EQ(view.topLeft(), QPoint(152, 76));
    // The last column of the view is 997, which leaves the columns 998 and 999 to the window's
    // border.
    EXPECT_EQ(view.right(), 1000 - 3);
    EXPECT_LT(view.bottom(), confirm.top());
    // The name box sits in a host widget, and it is the host that the window places. Its geometry
    // is therefore the one to compare, and it is checked apart from the list of ids below.
    const QWidget *nameHost = qobject_cast<KDrawComboBox *>(control(NameCombo))->host();
    EXPECT_EQ(nameHost->geometry().left(), 150 + 96);
    EXPECT_EQ(nameHost->geometry().right() + 1, confirm.left() - 8);
    expectApart({ConfirmButton, CancelButton, FileTypeCombo, FolderViewHost, PathCombo, FolderBackButton, UpButton,
                 NewFolderButton, ViewMenuButton, CloseButton, MaximizeButton});
    EXPECT_FALSE(nameHost->geometry().intersects(placeOf(FileTypeCombo)));
}

TEST_F(Frame, MakesRoomForWhatASaveDialogAdds)
{
    start();
    // A reference into the dialog object, so the changes reach the frame that build() makes
    // afterwards.
    FileDialogOptions &options = dialog->options();
    options.open = false;
    options.title = QStringLiteral("另存为");
    options.showEncryptButton = true;
    options.openSavedText = QStringLiteral("Open after saving");
    options.openSavedInitial = 1;
    options.encryptedDocCheck = true;
    options.thirdCheckShown = true;
    options.thirdCheckText = QStringLiteral("Compatible");
    options.showPhonePicButton = true;
    options.confirmText = QStringLiteral("Keep");
    ASSERT_TRUE(build());
    showAt({1000, 700});
    saveScreenshot(QStringLiteral("frame-save-extras"));
    // The Save button keeps its image's size, and a short text leaves the Encrypt button room for its own.
    EXPECT_EQ(qobject_cast<KDrawButton *>(control(ConfirmButton))->text(), "Keep");
    // 90 x 25 is the size at 96 dpi; a text that needs more width makes the button grow, as the
    // next test shows.
    EXPECT_EQ(placeOf(ConfirmButton).size(), QSize(90, 25));
    EXPECT_EQ(placeOf(EncryptButton).size(), QSize(90, 25));
    EXPECT_EQ(storedValue("ShowEncryptBtn").toString(), "1");
    // The open-saved check box takes the place of the encrypted-document one.
    EXPECT_EQ(control(EncryptedDocCheck), nullptr);
    ASSERT_NE(control(OpenSavedCheck), nullptr);
    EXPECT_TRUE(qobject_cast<QAbstractButton *>(control(OpenSavedCheck))->isChecked());
    ASSERT_NE(control(CloudSyncCheck), nullptr);
    // Here the control exists but is hidden, whereas in an open dialog it is not created.
    EXPECT_TRUE(control(CloudSyncCheck)->isHidden());
    ASSERT_NE(control(MobilePictureButton), nullptr);
    EXPECT_EQ(placeOf(EncryptButton).left(), placeOf(ConfirmButton).left());
    EXPECT_EQ(placeOf(CancelButton).top(), placeOf(EncryptButton).bottom() + 1 + 9);
    // The two check boxes stand in rows 9 pixels apart, the same gap as between the buttons.
    EXPECT_EQ(placeOf(CompatibilityCheck).top(), placeOf(OpenSavedCheck).bottom() + 1 + 9);
    expectApart({ConfirmButton, EncryptButton, CancelButton, FileTypeCombo, OpenSavedCheck, CompatibilityCheck,
                 FolderViewHost, MobilePictureButton});
}

TEST_F(Frame, KeepsTheEncryptButtonInTheColumnOfButtonsUnderALongConfirmText)
{
    start();
    FileDialogOptions &options = dialog->options();
    options.open = false;
    options.showEncryptButton = true;
    // Too long for the 90 pixels of the button's image, so the button has to widen.
    options.confirmText = QStringLiteral("Save and close everything");
    ASSERT_TRUE(build());
    showAt({930, 630});
    saveScreenshot(QStringLiteral("frame-save-long-confirm"));
    const QRect confirm = placeOf(ConfirmButton);
    const QRect encrypt = placeOf(EncryptButton);
    EXPECT_EQ(encrypt.left(), confirm.left());
    // The Encrypt button takes over the widened size, so the column keeps one left and one right
    // edge. The last pixel it may use at this width is 929.
    EXPECT_EQ(encrypt.size(), confirm.size());
    EXPECT_LE(encrypt.right(), frame->width() - 1) << "inside the window";
    expectApart({ConfirmButton, EncryptButton, CancelButton, FileTypeCombo});
}

TEST_F(Frame, KeepsLongCheckBoxTextsBesideTheButtons)
{
    start();
    FileDialogOptions &options = dialog->options();
    options.open = false;
    options.showEncryptButton = true;
    // Far wider than the room left of the buttons, so the layout has to limit the box instead of
    // following the text's width.
    options.openSavedText =
        QStringLiteral("Open the document after saving it, in a window of its own beside the others "
                       "that are open, and bring that window to the front");
    options.thirdCheckShown = true;
    options.thirdCheckText = options.openSavedText;
    ASSERT_TRUE(build());
    showAt({930, 630});
    saveScreenshot(QStringLiteral("frame-save-long-checks"));
    // The Cancel button stands on the row of the first box, beside the type box.
    expectApart({OpenSavedCheck, CompatibilityCheck, CancelButton, EncryptButton});
    // The right edge of the type box is the limit for the check boxes, which keeps them clear of
    // the button column.
    EXPECT_LE(placeOf(CompatibilityCheck).right(), placeOf(FileTypeCombo).right());
}

TEST_F(Frame, PicksFoldersWithoutTheNameAndTypeBoxes)
{
    start();
    dialog->setAppName(QStringLiteral("vcs"));
    dialog->options().folderPick = true;
    ASSERT_TRUE(build());
    showAt({930, 630});
    saveScreenshot(QStringLiteral("frame-folderpick-vcs"));
    // isHidden() tells only whether a widget was itself hidden, not whether its parent was. The
    // host is the widget the dialog hides, so the host is asked.
    EXPECT_TRUE(qobject_cast<KDrawComboBox *>(control(NameCombo))->host()->isHidden());
    EXPECT_TRUE(control(FileTypeCombo)->isHidden());
    EXPECT_FALSE(control(PathCombo)->isHidden());
    EXPECT_EQ(frame->property("SelectFolderDialog"), 1);
}

TEST_F(Frame, HoldsTheAdPluginsViewAtTheFootOfTheNavigationPane)
{
    // Comes before start() and build(), as the plug-in has to be in place when the window looks
    // for it.
    offerAdPlugin();
    start();
    ASSERT_TRUE(build());
    showAt({1000, 700});
    // The stand-in plug-in's view wants 200 x 60: centred on the pane, above the window's foot.
    const QPointer<QWidget> view = frame->findChild<QWidget *>(QStringLiteral("ad"));
    ASSERT_TRUE(view);
    // Centring 200 pixels on a pane 150 wide gives x = -25, so the view sticks out by 25 pixels on
    // either side. Its top is 700 - 33 - 60 = 607, which leaves 33 pixels below it.
    EXPECT_EQ(view->geometry(), QRect((150 - 200) / 2, 700 - 33 - 60, 200, 60));
    EXPECT_LT(placeOf(NavigationPane).bottom(), view->y());
    // The view is the plug-in's: the window lets go of it rather than deleting it.
    frame.reset();
    // A QPointer turns null when its widget is deleted, so this proves that the view outlived the
    // window.
    ASSERT_TRUE(view);
    EXPECT_EQ(view->parent(), nullptr);
    EXPECT_TRUE(view->isHidden());

    // A button at the pane's foot stays clear of it, to be seen and clicked.
    dialog->options().showPhonePicButton = true;
    // The second window finds the plug-in's view again, which works only because the first one let
    // go of it.
    ASSERT_TRUE(build());
    showAt({1000, 700});
    const QPointer<QWidget> above = frame->findChild<QWidget *>(QStringLiteral("ad"));
    ASSERT_TRUE(above);
    EXPECT_FALSE(above->geometry().intersects(placeOf(MobilePictureButton)));
    EXPECT_LT(placeOf(NavigationPane).bottom(), above->y());
}

TEST_F(Frame, ColoursTheNavigationPaneAsTheApplicationAsks)
{
    start();
    dialog->setAppName(QStringLiteral("pdf"));
    // As the facade hands them over from an application palette that sets no colours of its own.
    dialog->colors().window = 0x123456;
    dialog->colors().inactiveButton = dialog->colors().activeButton = 0xEFEFEF;
    // Empty until the timer's function has read the pane. If that function gives up early, the
    // comparisons at the end fail instead of passing on default colours.
    std::optional<QRgb> background, selectedText, text, hover, selected;
    // doModal() does not return until the dialog is closed, so the inspection is queued first and
    // runs inside the dialog's own event loop.
    QTimer::singleShot(0, [&] {
        // doModal() makes a frame of its own, which is reached through the dialog object; the
        // fixture's frame stays empty in this test.
        KFileDialogFrame *shown = dialog->frame();
        ASSERT_TRUE(shown && waitFor([shown] { return shown->isVisible(); }));
        const KNameSpaceList *pane = shown->navigationPane();
        ASSERT_TRUE(pane);
        background = pane->backgroundColor();
        selectedText = pane->selectedTextColor();
        text = pane->textColor();
        hover = pane->hoverFillColor();
        selected = pane->selectedFillColor();
        const QString path = buildPath(QStringLiteral("screenshots/filedialog/frame-run-pdf.png"));
        QDir().mkpath(QFileInfo(path).path());
        EXPECT_TRUE(shown->grab().save(path));
        // Ends the modal loop; doModal() then returns 0, the result of a cancelled dialog. The
        // colours had to be read before this.
        shown->reject();
    });
    EXPECT_EQ(dialog->doModal(nullptr), 0);
    const DialogColors &colors = dialog->colors();
    EXPECT_EQ(background, fromColorRef(0x123456));
    EXPECT_EQ(selectedText, fromColorRef(colors.windowText));
    EXPECT_EQ(text, fromColorRef(colors.text));
    EXPECT_EQ(hover, fromColorRef(colors.inactiveButton));
    EXPECT_EQ(selected, fromColorRef(colors.activeButton));
}

TEST_F(Frame, CannotBeBuiltWithoutItsOpenOrCancelButton)
{
    start();
    for (const char *image : {"openbtn_qpx.png", "cancelbtn_qpx.png"}) {
        // The image names carry the application name that start() sets, "qpx". Under another name
        // these renames would not hit the images the dialog loads.
        const QString path =
            installationPath(QStringLiteral("mui/default/resource/filedialog/") + QLatin1String(image));
        const QString kept = path + QStringLiteral(".kept");
        ASSERT_TRUE(QFile::rename(path, kept));
        // Made anew in each pass, so a warning from the pass before cannot satisfy the check for
        // this image.
        const LogCapture log;
        EXPECT_FALSE(build()) << image;
        // Qt's dialog stands in; the log names what is missing.
        EXPECT_TRUE(log.contains("Warning", QLatin1String(image))) << log.text();
        // The image goes back before the next pass; otherwise the second failure could still come
        // from the first image.
        ASSERT_TRUE(QFile::rename(kept, path));
    }
    // With both images back the build succeeds, which shows that the failures came from the
    // missing files alone.
    EXPECT_TRUE(build());
}

TEST_F(Frame, OpensWhereItWasLeft)
{
    start();
    store("FileDialogGeometry", QStringLiteral("10:40:100:100"));
    ASSERT_TRUE(build());
    const QRect work = QGuiApplication::primaryScreen()->availableGeometry();
    // The stored 100 x 100 is raised to the minimum of 930 x 630. The intersection allows for a
    // test screen smaller than that.
    EXPECT_EQ(frame->geometry(), QRect(10 + work.x(), 40 + work.y(), 930, 630).intersected(work));
    EXPECT_FALSE(frame->isMaximizedFrame());

    frame->move(50, 60);
    // Writes three values: the current place, the place to return to from maximised, and the
    // maximised flag. While the window is not maximised, the first two are equal.
    frame->saveGeometry();
    EXPECT_EQ(storedValue("FileDialogGeometry").toString(), QStringLiteral("50:60:930:630"));
    EXPECT_EQ(storedValue("FileDialogRestore").toString(), QStringLiteral("50:60:930:630"));
    EXPECT_EQ(storedValue("Maximum").toString(), "0");

    // A value that is no place gives the smallest window at the work area's corner.
    store("FileDialogGeometry", QStringLiteral("nonsense"));
    // restoreGeometry() reads the settings again on each call, so the value just stored counts
    // without building a new window.
    EXPECT_EQ(frame->restoreGeometry(), QRect(work.topLeft(), QSize(930, 630)));
}

TEST_F(Frame, OpensMaximisedAndRemembersItsNormalPlace)
{
    start();
    store("Maximum", QStringLiteral("1"));
    store("FileDialogRestore", QStringLiteral("20:30:940:640"));
    ASSERT_TRUE(build());
    EXPECT_TRUE(frame->isMaximizedFrame());
    EXPECT_EQ(frame->geometry(), QGuiApplication::primaryScreen()->availableGeometry());
    // The normal place comes from its own setting and is kept beside the current geometry, which
    // is the whole work area here.
    EXPECT_EQ(frame->restoreRect(), QRect(20, 30, 940, 640));
    EXPECT_EQ(control(MaximizeButton)->toolTip(), frameText("Restore"));
    // Saving while maximised must leave the normal place as it was. If the full work area were
    // written there, the window could not go back to 940 x 640 in a later run.
    frame->saveGeometry();
    EXPECT_EQ(storedValue("FileDialogRestore").toString(), QStringLiteral("20:30:940:640"));
    EXPECT_EQ(storedValue("Maximum").toString(), "1");
}

TEST_F(Frame, ChoosesAViewModeByItsLetter)
{
    start();
    ASSERT_TRUE(build());
    frame->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frame.get()));
    QStringList checked;
    int items = 0;
    // showViewModeMenu() blocks until an entry is chosen, so the function that presses the key has
    // to be queued before the call.
    QTimer::singleShot(0, [&] {
        ASSERT_TRUE(waitFor([] { return qobject_cast<KDrawMenu *>(QApplication::activePopupWidget()); }));
        auto *menu = qobject_cast<KDrawMenu *>(QApplication::activePopupWidget());
        for (const QAction *action : menu->actions()) {
            // Counts every action of the menu; only the ticked ones are noted with their mode
            // number.
            ++items;
            if (action->isChecked())
                checked += QString::number(action->data().toInt());
        }
        const QString path = buildPath(QStringLiteral("screenshots/filedialog/frame-viewmenu.png"));
        QDir().mkpath(QFileInfo(path).path());
        EXPECT_TRUE(menu->grab().save(path));
        // Choosing by letter closes the menu and lets showViewModeMenu() return the mode chosen.
        QTest::keyClick(menu, Qt::Key_S);
    });
    // Read before the menu opens, because the choice changes the view's mode and the tick has to
    // be compared with the old one.
    const int before = frame->folderView()->viewMode();
    EXPECT_EQ(frame->showViewModeMenu(), KFolderView::TileMode);
    EXPECT_EQ(items, 7);
    // Comparing whole lists also makes sure that exactly one entry is ticked.
    EXPECT_EQ(checked, QStringList{QString::number(before)});
    EXPECT_EQ(frame->folderView()->viewMode(), KFolderView::TileMode);
}

TEST_F(Frame, ADoubleClickOnTheSizeGripMaximises)
{
    start();
    ASSERT_TRUE(build());
    frame->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frame.get()));
    // The grip's picture lies two pixels inside the corner, inside the borders that resize.
    const QSize size = frame->size();
    // Ten pixels in from both edges is on the grip's picture but clear of the resizing border,
    // where the press would mean something else.
    QTest::mouseDClick(frame.get(), Qt::LeftButton, {}, QPoint(size.width() - 10, size.height() - 10));
    EXPECT_TRUE(frame->isMaximizedFrame());
    // The point is reckoned from the size before maximising. It is well away from the grip in the
    // larger window too, so a double click there must not change the state back.
    QTest::mouseDClick(frame.get(), Qt::LeftButton, {}, QPoint(size.width() / 2, size.height() / 2));
    EXPECT_TRUE(frame->isMaximizedFrame());
}

TEST_F(Frame, ShowsTheFolderViewsErrorsAsTheyAre)
{
    start();
    ASSERT_TRUE(build());
    // As rich text the tags would vanish and the name would turn bold; the user has to see the
    // message character by character.
    const QString message = QStringLiteral("<b>report</b> cannot be read");
    QString shown;
    // Starts as the wrong format, so the check below passes only if the box was really found and
    // read.
    Qt::TextFormat format = Qt::RichText;
    QTimer::singleShot(0, [&] {
        ASSERT_TRUE(waitFor([] { return qobject_cast<QMessageBox *>(QApplication::activeModalWidget()); }));
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        shown = box->text();
        format = box->textFormat();
        box->accept();
    });
    // The message box is modal and runs inside this emit, so the values are filled in by the time
    // it returns. The timer above has to be queued before it.
    Q_EMIT frame->folderView()->errorOccurred(message);
    EXPECT_EQ(shown, message);
    EXPECT_EQ(format, Qt::PlainText);
}

// Runs with and without a compositing manager, as the border is drawn as a shadow in one case and
// as a plain outline in the other.
class FrameShadow : public testing::TestWithParam<Desktop::Compositing>
{
};

TEST_P(FrameShadow, SurroundsTheWindow)
{
    // Declared before the frame, so that it is destroyed after it and the window never outlives
    // the desktop it is shown on.
    const Desktop desktop(GetParam());
    KFileDialogEx dialog;
    dialog.setAppName(QStringLiteral("qpx"));
    KFileDialogFrame frame(&dialog, nullptr);
    // Placed as a run places it: a place given once the native window exists races with the window manager.
    store("FileDialogGeometry", QStringLiteral("60:50:930:630"));
    ASSERT_TRUE(frame.initDialog());
    frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    const QRect place(60, 50, 930, 630);
    frame.borderWindow()->show(true);
    // Waits until the desktop and Qt both report the same place; the pixel looked at below is
    // reckoned from it.
    ASSERT_TRUE(waitFor([&] { return Desktop::geometryOf(frame) == place && frame.frameGeometry() == place; }));
    // Outside the window, beside its left edge: a shadow, or the grey outline.
    ASSERT_TRUE(waitFor([&] { return desktop.grab().pixel(59, 300) != 0xffffffff; }));
    const bool composited = GetParam() == Desktop::Compositing::On;
    const QString path = buildPath(
        QStringLiteral("screenshots/filedialog/frame-shadow-%1.png").arg(QLatin1String(composited ? "on" : "off")));
    QDir().mkpath(QFileInfo(path).path());
    // The picture takes in 20 pixels on each side of the window: 60 - 20 = 40 and 930 + 40 = 970.
    EXPECT_TRUE(desktop.grab().copy(QRect(40, 30, 970, 670)).save(path));
}

INSTANTIATE_TEST_SUITE_P(Compositing, FrameShadow,
                         testing::Values(Desktop::Compositing::On, Desktop::Compositing::Off));

/// Whether the product offers the ad plug-in's view, whose window the dialog takes in as it is built.
class FramePlace : public testing::TestWithParam<bool>
{
};

TEST_P(FramePlace, IsKnownAsTheWindowManagerShowsIt)
{
    const bool withAdView = GetParam();
    if (withAdView)
        offerAdPlugin();
    // A window manager that gets the smallest size or the place while it maps the window may leave Qt with the
    // position (0, 0); that is what the window would then store as its place. Often, not always: a few runs.
    constexpr int kRuns = 10;
    const Desktop desktop(Desktop::Compositing::Off);
    for (int run = 0; run < kRuns; ++run) {
        // Each run makes a new dialog and a new native window, as the race can only happen while a
        // window is mapped for the first time.
        KFileDialogEx dialog;
        dialog.setAppName(QStringLiteral("qpx"));
        KFileDialogFrame frame(&dialog, nullptr);
        ASSERT_TRUE(frame.initDialog());
        // Makes sure the case tests what it says: the view is there exactly when the plug-in was
        // offered.
        ASSERT_EQ(frame.findChild<QWidget *>(QStringLiteral("ad")) != nullptr, withAdView);
        // Taken before the window is shown, so it is the place that was asked for and not one
        // already changed by the window manager.
        const QRect placement = frame.geometry();
        // If the wanted place were (0, 0) itself, a lost position could not be told from a right
        // one.
        ASSERT_NE(placement.topLeft(), QPoint(0, 0)) << "the first place is centred";
        frame.show();
        ASSERT_TRUE(waitFor([&] { return Desktop::geometryOf(frame) == placement; }));
        // What the window system has told Qt by now.
        QCoreApplication::processEvents();
        EXPECT_EQ(frame.frameGeometry(), placement) << "run " << run;
        frame.hide();
    }
}

INSTANTIATE_TEST_SUITE_P(AdView, FramePlace, testing::Bool());

// Adds a dpi value to the Frame fixture. Each test hands it to start(), because the scale cannot
// be changed once the application exists.
class FrameAtScale : public Frame, public testing::WithParamInterface<int>
{
};

TEST_P(FrameAtScale, DrawsItsFace)
{
    start(GetParam());
    FileDialogOptions &options = dialog->options();
    options.open = false;
    options.title = QStringLiteral("Save the report");
    options.showEncryptButton = true;
    options.openSavedText = QStringLiteral("Open after saving");
    ASSERT_TRUE(build());
    // The factor for turning design pixels into real ones. At a scale of 2.0 the minimum size is
    // 1860 x 1260, which may exceed the screen and is therefore bounded below.
    const double scale = KLiteStyle::dpiScaled(1.0);
    const QSize screen = QGuiApplication::primaryScreen()->availableSize();
    showAt(QSize(static_cast<int>(930 * scale), static_cast<int>(630 * scale)).boundedTo(screen));
    const QImage face = frame->grab().toImage();
    saveScreenshot(QStringLiteral("frame-save-%1").arg(GetParam()));
    // The title bar in the application's colour, the navigation background in its own, white elsewhere.
    EXPECT_EQ(face.pixel(static_cast<int>(400 * scale), 2), qRgb(0x59, 0x82, 0xB8));
    EXPECT_EQ(face.pixel(2, face.height() - 3), qRgb(0x59, 0x82, 0xB8));
    // The view's place gives a point just under its lower edge, in the band of buttons, at
    // whatever scale.
    const QRect view = placeOf(FolderViewHost);
    EXPECT_EQ(face.pixel(view.right() - 1, view.bottom() + 3), qRgb(0xff, 0xff, 0xff));
}

// Applies to all tests of this suite, also to those defined further down.
INSTANTIATE_TEST_SUITE_P(Scales, FrameAtScale, testing::Values(96, 120, 144, 192));

TEST_P(FrameAtScale, ShowsADisabledCheckBoxGreyed)
{
    start(GetParam());
    FileDialogOptions &options = dialog->options();
    options.open = false;
    options.openSavedText = QStringLiteral("Open after saving");
    options.openSavedInitial = 1;
    options.thirdCheckShown = true;
    options.thirdCheckText = QStringLiteral("Keep the document compatible with the versions of earlier years");
    ASSERT_TRUE(build());
    const double scale = KLiteStyle::dpiScaled(1.0);
    showAt(QSize(static_cast<int>(930 * scale), static_cast<int>(630 * scale)));
    // The box's picture: 16 design pixels square, 2 pixels below its top.
    const auto picture = [&](int id) {
        return control(id)->grab().toImage().copy(0, 2, static_cast<int>(16 * scale), static_cast<int>(16 * scale));
    };
    for (const int id : {OpenSavedCheck, CompatibilityCheck}) {
        ASSERT_NE(control(id), nullptr);
        // The enabled picture has to be taken before setEnabled(false), as the same control is
        // drawn twice.
        const QImage enabled = picture(id);
        control(id)->setEnabled(false);
        const QImage disabled = picture(id);
        EXPECT_NE(disabled, enabled) << id << " looks as when enabled";
        // Greyed: no pixel of the application's colour, or of any colour.
        int mostColour = 0;
        for (int y = 0; y < disabled.height(); ++y)
            for (int x = 0; x < disabled.width(); ++x) {
                const QColor pixel = disabled.pixelColor(x, y);
                // The gap between a pixel's strongest and weakest channel measures its colour:
                // grey gives 0, while the title bar's colour 0x59, 0x82, 0xB8 gives 184 - 89 = 95.
                // The largest gap of the picture is kept, and up to 16 still passes as grey.
                mostColour = std::max(mostColour,
                                      std::max({pixel.red(), pixel.green(), pixel.blue()})
                                          - std::min({pixel.red(), pixel.green(), pixel.blue()}));
            }
        EXPECT_LE(mostColour, 16) << id;
        const QString path = buildPath(QStringLiteral("screenshots/filedialog/check-disabled-%1-%2.png")
                                           .arg(control(id)->objectName())
                                           .arg(GetParam()));
        QDir().mkpath(QFileInfo(path).path());
        EXPECT_TRUE(control(id)->grab().save(path));
    }
    // Disabling a box changes only its look; the tick set through openSavedInitial stays.
    EXPECT_TRUE(qobject_cast<QAbstractButton *>(control(OpenSavedCheck))->isChecked());
    saveScreenshot(QStringLiteral("frame-checks-disabled-%1").arg(GetParam()));
}

TEST_P(FrameAtScale, ShowsThePhoneIconForEveryApplicationName)
{
    start(GetParam());
    const double scale = KLiteStyle::dpiScaled(1.0);
    // Builds a whole dialog for one name and returns the button's picture. It leaves nothing
    // behind that the next call depends on, so the order of the two calls below does not matter.
    const auto phoneButton = [&](const QString &appName) {
        dialog.emplace();
        dialog->setAppName(appName);
        dialog->options().open = false;
        dialog->options().showPhonePicButton = true;
        // EXPECT is used because the function returns a value, and ASSERT macros work only in
        // functions that return void.
        EXPECT_TRUE(build());
        showAt(QSize(static_cast<int>(930 * scale), static_cast<int>(630 * scale)));
        const QImage face = control(MobilePictureButton)->grab().toImage();
        saveScreenshot(QStringLiteral("frame-phone-%1-%2").arg(appName).arg(GetParam()));
        // The frame points to the dialog object, which the next call replaces with emplace(), so
        // the frame has to go first.
        frame.reset();
        return face;
    };
    // A name that the suite's images do not know looks as the default colour's, which is that of "qpx".
    EXPECT_EQ(phoneButton(QStringLiteral("memo")), phoneButton(QStringLiteral("qpx")));
}
