/*
 * Exercises the folder picker with real widgets: naming new folders, the ways to cancel, tab
 * order, placement, resizing and the look of its buttons at several scales. browseForFolder() does
 * not return until the picker closes, so each test queues its steps on a timer that fires inside
 * that call and then checks the returned path. The steps have to end with the picker closed, or
 * the call would go on waiting. The moving and resizing tests press the pointer through xdotool,
 * the others through QTest.
 */
#include "ControlTest.h"

#include "../../liteui/shadow/Desktop.h"

#include <tavorin/filedialog/controls/KDrawBrowserWnd.h>
#include <tavorin/filedialog/controls/KDrawButton.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileSystemModel>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QProcess>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QTreeView>

using namespace tavorin::test;
using namespace tavorin::filedialog;

namespace {

// Holds the picker and its start folder, with "Letters" and "Invoices" in it. The scaled fixtures
// below derive from it and replace SetUp(), which is why the folders are prepared in a method of
// their own.
class BrowserWnd : public ControlTest
{
protected:
    void SetUp() override
    {
        ControlTest::SetUp();
        prepareFolders();
        show();
    }

    void prepareFolders()
    {
        // Destroys any picker from before and builds a new one in place. The pointer has to be set
        // again with each emplace().
        picker = &pickerStore.emplace();
        start = scratchPath("Documents");
        ASSERT_TRUE(QDir().mkpath(start + "/Letters"));
        ASSERT_TRUE(QDir().mkpath(start + "/Invoices"));
        picker->setStartFolder(start);
    }

    /// Runs the picker over the window; `steps` act on the shown picker, which is cancelled after them if still open.
    QString browse(const std::function<void()> &steps, double pickerScale = scale(),
                   const QString &appName = QStringLiteral("qpx"))
    {
        // Queued before the blocking call and run by its event loop. Capturing by reference holds
        // because browse() is still on the stack while the steps run.
        QTimer::singleShot(0, [&] {
            if (QTest::qWaitForWindowExposed(picker))
                steps();
            else
                ADD_FAILURE() << "the picker was not shown";
            // A failed ASSERT in the steps leaves just their lambda, so the picker may still be
            // open here; without this the test would hang.
            if (picker->isVisible())
                picker->reject();
        });
        // Empty when the picker was cancelled, otherwise the chosen folder.
        return picker->browseForFolder(&*window, appName, false, pickerScale);
    }

    [[nodiscard]] KDrawButton *button(int id)
    {
        // isCreated() skips a drawn button that was not made, as when its image is absent and the
        // picker's own button with the same id stands in.
        for (KDrawButton *drawn : picker->findChildren<KDrawButton *>())
            if (controlId(drawn) == id && drawn->isCreated())
                return drawn;
        ADD_FAILURE() << "no drawn button " << id;
        return nullptr;
    }

    void click(int id)
    {
        // With no such button, button() has already recorded the failure, and the steps go on
        // without a click.
        if (KDrawButton *drawn = button(id))
            QTest::mouseClick(drawn, Qt::LeftButton, {}, drawn->rect().center());
    }

    [[nodiscard]] QLineEdit *nameEditor()
    {
        QLineEdit *editor = nullptr;
        const bool shown = waitFor([&] {
            // The editor belongs to the tree and appears some time after the click, so it is found
            // by its focus; the result is null if that does not happen in time.
            editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
            return editor && editor->isVisible();
        });
        return shown ? editor : nullptr;
    }

    [[nodiscard]] QTreeView *tree() { return picker->findChild<QTreeView *>(); }

    QString start;
    std::optional<KDrawBrowserWnd> pickerStore;
    KDrawBrowserWnd *picker = nullptr;
};

TEST_F(BrowserWnd, MakesANewFolderNamedInPlaceAndOkTakesTheNameThenTheFolder)
{
    const QString chosen = browse([&] {
        click(KDrawBrowserWnd::NewFolderId);
        QLineEdit *editor = nameEditor();
        ASSERT_TRUE(editor);
        // The proposed name is selected, so the first key typed replaces it.
        EXPECT_EQ(editor->selectedText(), QStringLiteral("New Folder"));
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Minutes"));
        // And through an input method, which composes before it commits.
        QInputMethodEvent composing(QStringLiteral("jiyao"), {});
        // The composing text "jiyao" must not end up in the name; the commit adds its own
        // characters after "Minutes".
        QApplication::sendEvent(editor, &composing);
        QInputMethodEvent commit;
        commit.setCommitString(QStringLiteral("纪要"));
        QApplication::sendEvent(editor, &commit);
        // OK while the name is still being typed.
        click(KDrawBrowserWnd::OkId);
    });
    // One click on OK did both jobs: it finished the name still in the editor and returned the
    // folder under it.
    EXPECT_EQ(chosen, start + "/Minutes纪要");
    EXPECT_TRUE(QFileInfo(start + "/Minutes纪要").isDir());
    // The folder was renamed, so the proposed name is not left on disk.
    EXPECT_FALSE(QFileInfo::exists(start + "/New Folder"));
}

TEST_F(BrowserWnd, ANameThatCannotBeTakenKeepsTheFolderBeingNamed)
{
    const QString chosen = browse([&] {
        click(KDrawBrowserWnd::NewFolderId);
        QLineEdit *editor = nameEditor();
        ASSERT_TRUE(editor);
        // Taken by a folder beside it: OK leaves the name being typed.
        QTest::keyClicks(editor, QStringLiteral("Letters"));
        click(KDrawBrowserWnd::OkId);
        EXPECT_TRUE(picker->isVisible());
        EXPECT_TRUE(editor->isVisible());
        // No folder holds a slash: Enter names it again, from the name it has.
        editor->selectAll();
        // The tags would vanish or change the text if some message about the name were shown as
        // markup; the slash is what makes the name impossible.
        QTest::keyClicks(editor, QStringLiteral("<b>a/b</b>"));
        QTest::keyClick(editor, Qt::Key_Return);
        // The view takes an Enter later.
        ASSERT_TRUE(waitFor([&] {
            // Fetched again because the earlier pointer may belong to an editor that has since
            // been closed.
            editor = nameEditor();
            return editor && editor->text() == QStringLiteral("New Folder");
        }));
        editor->selectAll();
        QTest::keyClicks(editor, QStringLiteral("<b>Minutes"));
        click(KDrawBrowserWnd::OkId);
    });
    // "<b>" alone is a valid part of a file name and is kept character by character.
    EXPECT_EQ(chosen, start + "/<b>Minutes");
    EXPECT_FALSE(QFileInfo::exists(start + "/New Folder"));
}

TEST_F(BrowserWnd, EnterNamesTheFolderAndEnterAgainChoosesIt)
{
    ASSERT_TRUE(QDir().mkpath(start + "/New Folder"));
    const QString chosen = browse([&] {
        click(KDrawBrowserWnd::NewFolderId);
        QLineEdit *editor = nameEditor();
        ASSERT_TRUE(editor);
        // The first name is taken: the new one is numbered.
        EXPECT_EQ(editor->text(), QStringLiteral("New Folder (2)"));
        QTest::keyClicks(editor, QStringLiteral("Plans"));
        QTest::keyClick(editor, Qt::Key_Return);
        // Enter renames the folder on disk while the picker stays open, so the next Enter must
        // wait until that has happened.
        ASSERT_TRUE(waitFor([&] { return QFileInfo(start + "/Plans").isDir(); }));
        EXPECT_TRUE(picker->isVisible());
        // Sent to whatever has the focus now, since the editor was closed by the first Enter.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    });
    EXPECT_EQ(chosen, start + "/Plans");
}

TEST_F(BrowserWnd, TheCloseCrossCancelAndEscapeEndWithNoFolder)
{
    // 0: Escape; -1: Enter on Cancel reached by the keyboard.
    for (const int id : {int(KDrawBrowserWnd::CloseId), int(KDrawBrowserWnd::CancelId), 0, -1}) {
        SCOPED_TRACE(id);
        // One run for each picker.
        picker = &pickerStore.emplace();
        picker->setStartFolder(start);
        const QString chosen = browse([&] {
            if (id > 0) {
                click(id);
            } else if (id == 0) {
                // Keys go to the focus of the active window, and the picker may be exposed well before the server
                // makes it the active one.
                picker->activateWindow();
                ASSERT_TRUE(QTest::qWaitForWindowActive(picker));
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            } else if (KDrawButton *cancel = button(KDrawBrowserWnd::CancelId)) {
                // Gives Cancel the focus first, so that Enter acts on it and not on OK.
                cancel->setFocus(Qt::TabFocusReason);
                QTest::keyClick(cancel, Qt::Key_Return);
            }
            // Checked inside the steps, because browse() would reject a picker still open and the
            // empty result would then prove nothing.
            EXPECT_FALSE(picker->isVisible());
        });
        EXPECT_TRUE(chosen.isEmpty());
    }
}

TEST_F(BrowserWnd, OkIsDisabledOnALinkedFolder)
{
    const QString link = scratchPath("Linked");
    ASSERT_TRUE(QFile::link(start, link));
    // Replaces the start folder from the fixture: the same directory, but reached through a
    // symbolic link.
    picker->setStartFolder(link);
    const QString chosen = browse([&] {
        KDrawButton *ok = button(KDrawBrowserWnd::OkId);
        ASSERT_TRUE(ok);
        EXPECT_FALSE(ok->isEnabled());
        click(KDrawBrowserWnd::OkId);
        // Enter in the tree is a second way to choose, and it has to be refused just as the click
        // on the disabled button is.
        QTest::keyClick(tree(), Qt::Key_Return);
        ASSERT_TRUE(picker->isVisible());
        // A real folder beside it can be chosen.
        auto *model = tree()->model();
        // The cast gives access to the index() that takes a path; the base class has none.
        tree()->setCurrentIndex(static_cast<const QFileSystemModel *>(model)->index(start)); // as a click on it would
        EXPECT_TRUE(ok->isEnabled());
        click(KDrawBrowserWnd::OkId);
    });
    EXPECT_EQ(chosen, start);
}

TEST_F(BrowserWnd, TabGoesFromTheTreeAlongTheButtonsToTheCloseCross)
{
    browse([&] {
        picker->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(picker));
        // Starting at the tree and ending the list with TreeId checks a full round of the tab
        // order.
        tree()->setFocus();
        for (const int id : {KDrawBrowserWnd::NewFolderId, KDrawBrowserWnd::OkId, KDrawBrowserWnd::CancelId,
                             KDrawBrowserWnd::CloseId, KDrawBrowserWnd::TreeId}) {
            // The focus moves with each key, so the receiver is looked up afresh every time.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            EXPECT_EQ(controlId(QApplication::focusWidget()), id);
        }
    });
}

TEST_F(BrowserWnd, IsCentredOnItsOwnerAndNoLargerThanTheScreen)
{
    const QSize screen = QGuiApplication::primaryScreen()->size();
    // Where the picker has room on every side.
    window->move(QPoint(screen.width(), screen.height()) / 2 - window->rect().center());
    browse([&] {
        // The design size is 330 by 440, multiplied by the scale and cut to whole pixels.
        EXPECT_EQ(picker->size(), QSize(int(330 * scale()), int(440 * scale())));
        const QPoint centre = window->frameGeometry().center();
        // Allows for rounding when odd and even sizes are halved.
        EXPECT_LE((picker->geometry().center() - centre).manhattanLength(), 2);
    });
    // An owner that reaches past the screen's corner: the picker stays on the screen.
    window->setGeometry(QRect(QPoint(screen.width() - 100, screen.height() - 100), screen));
    KDrawBrowserWnd huge;
    QTimer::singleShot(0, [&] {
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&huge));
        EXPECT_TRUE(QGuiApplication::primaryScreen()->geometry().contains(huge.geometry()))
            << huge.x() << ',' << huge.y();
        EXPECT_LE(huge.width(), screen.width());
        EXPECT_LE(huge.height(), screen.height());
        // The smallest size allowed is cut down together with the size, or it would force the
        // window past the screen again.
        EXPECT_EQ(huge.minimumSize(), huge.size());
        huge.reject();
    });
    // Scale 50 asks for 330 * 50 = 16500 pixels in width, so the limits checked above have to take
    // effect.
    huge.browseForFolder(&*window, QStringLiteral("qpx"), false, 50.0);
}

TEST_F(BrowserWnd, IsResizedFromItsEdgesAndMovedFromElsewhereWithoutAWindowManager)
{
    constexpr QPoint kOnScreen(100, 50);
    // Real pointer events, which carry the held button; the display has no window manager to do it.
    const auto drag = [&](QPoint from, QPoint by) {
        const QPoint start = picker->mapToGlobal(from);
        const QPoint end = start + by;
        // execute() waits for the tool to finish; the events it caused are handled afterwards, in
        // the waitFor() that follows each drag.
        QProcess::execute(QStringLiteral("xdotool"),
                          {"mousemove", QString::number(start.x()), QString::number(start.y()), "mousedown", "1",
                           "mousemove", QString::number(end.x()), QString::number(end.y()), "mouseup", "1"});
    };
    // Text for the failure messages, in the form "x,y widthxheight".
    const auto where = [&] {
        const QRect at = picker->geometry();
        return QStringLiteral("%1,%2 %3x%4")
            .arg(QString::number(at.x()), QString::number(at.y()), QString::number(at.width()),
                 QString::number(at.height()))
            .toStdString();
    };
    browse([&] {
        // Whole on the screen, where the pointer can reach every edge.
        picker->move(kOnScreen);
        ASSERT_TRUE(waitFor([&] { return picker->pos() == kOnScreen; }));
        const QRect design = picker->geometry();
        // Two pixels inside the corner is still on the edge, so both the right and the bottom side
        // follow, by 40 and 30.
        drag(QPoint(picker->width() - 2, picker->height() - 2), QPoint(40, 30));
        EXPECT_TRUE(waitFor([&] { return picker->geometry() == design.adjusted(0, 0, 40, 30); })) << where();

        // Never below the design size: the left edge stops where the width is that again.
        drag(QPoint(2, picker->height() / 2), QPoint(100, 0));
        // The window has 40 pixels more than its design width, so a drag of 100 moves the left
        // edge by 40 and the right edge stays where it is.
        EXPECT_TRUE(waitFor([&] { return picker->geometry() == design.adjusted(40, 0, 40, 30); })) << where();

        // By the title, away from the edges.
        const QPoint origin = picker->pos();
        // The grip is 20 design pixels below the top, scaled like the picker itself, which is past
        // the edge that resizes.
        drag(QPoint(picker->width() / 2, scaledLength(20, scale())), QPoint(25, 15));
        EXPECT_TRUE(waitFor([&] { return picker->pos() == origin + QPoint(25, 15); })) << where();
    });
}

TEST(BrowserWndOnADesktop, IsMovedByTheWindowManagerWhichEndsThePressForTheApplicationToo)
{
    Desktop desktop(Desktop::Compositing::Off);
    QWidget owner;
    owner.setGeometry(100, 100, 600, 500);
    owner.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&owner));
    KDrawBrowserWnd picker;
    const auto at = [](QPoint point) {
        return QStringList{"mousemove", QString::number(point.x()), QString::number(point.y())};
    };
    const auto moveByTheTitle = [&] {
        const QRect before = Desktop::geometryOf(picker);
        // The watch starts before the press, so that the taking of the pointer cannot be missed.
        desktop.watchPointer();
        const QPoint from = before.topLeft() + QPoint(before.width() / 2, 20);
        Desktop::xdotool(at(from) + QStringList{"mousedown", "1"});
        // The window manager has to hold the pointer before it moves, or the motion would not
        // count as part of the move.
        ASSERT_TRUE(desktop.waitForPointer(Desktop::Pointer::Taken));
        Desktop::xdotool(at(from + QPoint(60, 40)) + QStringList{"mouseup", "1"});
        ASSERT_TRUE(desktop.waitForPointer(Desktop::Pointer::GivenBack));
        EXPECT_TRUE(
            waitFor([&] { return Desktop::geometryOf(picker).topLeft() == before.topLeft() + QPoint(60, 40); }));
        // Qt holds no press open, which it would keep until the next release.
        EXPECT_TRUE(waitFor([] { return QGuiApplication::mouseButtons() == Qt::NoButton; }));
    };
    QTimer::singleShot(0, [&] {
        // Being exposed is not enough here: the picker must also be the active window before the
        // press.
        if (QTest::qWaitForWindowExposed(&picker) && waitFor([&] { return picker.isActiveWindow(); }))
            moveByTheTitle();
        else
            ADD_FAILURE() << "the picker was not shown";
        picker.reject();
    });
    // At scale 1 the unscaled 20 pixels used for the title are right.
    picker.browseForFolder(&owner, QStringLiteral("qpx"), false, 1.0);
}

class BrowserWndScale : public BrowserWnd, public testing::WithParamInterface<int>
{
protected:
    void SetUp() override
    {
        // Takes the place of ControlTest::SetUp() and sets the scale, which has to be known before
        // the picker is prepared and shown.
        setUpAt(GetParam());
        prepareFolders();
        show();
    }
};

TEST_P(BrowserWndScale, LooksRight)
{
    // Starts one level deeper than the other tests, so that the tree has to open the parents and
    // scroll to the folder.
    picker->setStartFolder(start + "/Letters");
    browse([&] {
        // Until the start folder's parents are read.
        QTest::qWait(300);
        const QModelIndex current = tree()->currentIndex();
        EXPECT_EQ(static_cast<const QFileSystemModel *>(tree()->model())->filePath(current), start + "/Letters");
        EXPECT_TRUE(tree()->viewport()->rect().contains(tree()->visualRect(current).center()));
        if (KDrawButton *ok = button(KDrawBrowserWnd::OkId)) {
            EXPECT_EQ(ok->size(), QSize(int(80 * scale()), int(26 * scale())));
        }
        const QString path = buildPath(QStringLiteral("screenshots/filedialog/browser-%1.png").arg(GetParam()));
        QDir().mkpath(QFileInfo(path).path());
        // The picture is saved for looking at and not compared; the size and position checks above
        // are what can fail.
        EXPECT_TRUE(grab(picker).save(path));
    });
}

INSTANTIATE_TEST_SUITE_P(Scales, BrowserWndScale, testing::ValuesIn(kScaleDpis));

/// The picker at the scales 1 and 1.5.
class BrowserWndButtonRow : public BrowserWnd, public testing::WithParamInterface<int>
{
protected:
    void SetUp() override
    {
        setUpAt(GetParam());
        prepareFolders();
        show();
    }

    /// The buttons of the row as shown, drawn or the picker's own, each once.
    void expectAFinishedRow(const QString &appName, bool drawnOk)
    {
        // Each name gets a new picker, because one picker serves one run.
        picker = &pickerStore.emplace();
        picker->setStartFolder(start);
        browse(
            [&] {
                // Finds the visible child with the id, whether drawn or native, and reports a
                // second one, as would happen if both kinds of button were shown.
                const auto shown = [&](int id) {
                    QWidget *found = nullptr;
                    for (QWidget *child : picker->findChildren<QWidget *>())
                        if (controlId(child) == id && child->isVisible()) {
                            EXPECT_EQ(found, nullptr) << id << " shown twice";
                            found = child;
                        }
                    return found;
                };
                QWidget *newFolder = shown(KDrawBrowserWnd::NewFolderId);
                QWidget *ok = shown(KDrawBrowserWnd::OkId);
                QWidget *cancel = shown(KDrawBrowserWnd::CancelId);
                ASSERT_TRUE(newFolder && ok && cancel) << appName;
                EXPECT_EQ(qobject_cast<KDrawButton *>(ok) != nullptr, drawnOk) << appName;
                // At scale 1.5 this is 120 by 39.
                EXPECT_EQ(ok->size(), QSize(int(80 * scale()), int(26 * scale()))) << appName;
                EXPECT_EQ(ok->size(), cancel->size()) << appName;
                EXPECT_EQ(ok->y(), newFolder->y()) << appName;
                EXPECT_EQ(ok->y(), cancel->y()) << appName;
                EXPECT_FALSE(ok->geometry().intersects(newFolder->geometry()))
                    << appName.toStdString() << ": OK from " << ok->x() << ", Make New Folder to "
                    << newFolder->geometry().right();
                EXPECT_FALSE(ok->geometry().intersects(cancel->geometry())) << appName;
                // right() is the last pixel inside the rectangle, hence the - 1. The margin is 15
                // design pixels, which makes int(22.5) = 22 at scale 1.5.
                EXPECT_EQ(cancel->geometry().right(), picker->width() - 1 - int(15 * scale())) << appName;
                EXPECT_TRUE(picker->rect().contains(newFolder->geometry()) && picker->rect().contains(ok->geometry()))
                    << appName;
                // An empty name would leave a gap in the file name of the picture.
                const QString name = appName.isEmpty() ? QStringLiteral("none") : appName;
                const QString path =
                    buildPath(QStringLiteral("screenshots/filedialog/browser-app-%1-%2.png").arg(name).arg(GetParam()));
                QDir().mkpath(QFileInfo(path).path());
                EXPECT_TRUE(grab(picker).save(path));
            },
            scale(), appName);
    }
};

TEST_P(BrowserWndButtonRow, EveryApplicationNameGetsAFinishedRowOfButtons)
{
    // The names with OK images of their own, and others: the host's default, none, and one of another product.
    for (const char *name : {"qpx", "pdf", "", "writer"})
        expectAFinishedRow(QString::fromLatin1(name), true);
    // Without any OK image the picker's own button stands in the drawn one's place.
    ASSERT_TRUE(QFile::remove(installationPath("mui/default/resource/filedialog/bsvokbtn.png")));
    // "writer" had a drawn button in the loop above, so the change to the picker's own one comes
    // from the removed image.
    expectAFinishedRow(QStringLiteral("writer"), false);
}

INSTANTIATE_TEST_SUITE_P(Scales, BrowserWndButtonRow, testing::Values(96, 144));

} // namespace
