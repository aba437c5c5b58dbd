/*
 * Drives a KFileDialogFrame with synthetic keys and real pointer events, and checks where the
 * focus goes, which control is clicked and how the window is sized, moved and maximised. The
 * FrameWindow fixture builds the controls itself and registers each under its id, so a test can
 * compare ids instead of widgets. Key tests send through pressKey and read the outcome with
 * focusedId; pointer tests move the real pointer with xdotool in screen coordinates. SetUp has to
 * end with an active window, because the keys go to whatever has the focus. The last test does
 * without the fixture and runs on a display of its own.
 */
#include "../../liteui/shadow/Desktop.h"

#include <support/OwnDisplay.h>
#include <support/Test.h>
#include <support/TestApplication.h>
#include <support/Wait.h>

#include <tavorin/filedialog/controls/ControlId.h>
#include <tavorin/filedialog/controls/DrawControl.h>
#include <tavorin/filedialog/controls/KDrawButton.h>
#include <tavorin/filedialog/frame/DialogProperties.h>
#include <tavorin/filedialog/frame/FrameInput_p.h>
#include <tavorin/filedialog/frame/KDialogMessageEvent.h>
#include <tavorin/filedialog/frame/KFileDialogEx_p.h>
#include <tavorin/filedialog/frame/KFileDialogFrame_p.h>
#include <tavorin/liteui/KLiteStyle.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <qtestkeyboard.h>
#include <qtestmouse.h>

#include <memory>

using namespace tavorin::filedialog;

namespace tavorin::test {
namespace {

// Gives the arguments for one xdotool move and runs nothing itself, so that several steps can be
// joined into a single call. QPoint(82, 460) becomes mousemove, 82, 460.
QStringList at(QPoint point)
{
    return {QStringLiteral("mousemove"), QString::number(point.x()), QString::number(point.y())};
}

/// The dialog's window with stand-ins for the controls that its build makes, shown and active on a desktop of its own.
class FrameWindow : public testing::Test
{
protected:
    // The options are filled in before the frame is made and shown, since the first test reads
    // returnFilePath back as a property of the shown frame.
    void SetUp() override
    {
        dialog.options().openSavedText = QStringLiteral("Open it when saved");
        dialog.options().returnFilePath = 3;
        frame = std::make_unique<KFileDialogFrame>(&dialog, nullptr);
        frame->setGeometry(80, 60, 930, 630);

        name = add(new QComboBox, NameCombo, {200, 560, 400, 24});
        name->setEditable(true);
        // With this policy a combo box adds typed text to its list when it handles Return itself.
        // The Enter test relies on that: a count still at 0 shows that the key did not get that
        // far.
        name->setInsertPolicy(QComboBox::InsertAtBottom);
        type = add(new QComboBox, FileTypeCombo, {200, 590, 400, 24});
        type->addItems({"Documents (*.docx)", "All files (*)"});
        check = add(new QCheckBox(QStringLiteral("Open it when saved")), OpenSavedCheck, {200, 530, 200, 20});
        path = add(new QComboBox, PathCombo, {150, 43, 218, 24});
        confirm = button(ConfirmButton, {800, 560, 90, 25});
        cancel = button(CancelButton, {800, 590, 90, 25});
        back = button(FolderBackButton, {400, 47, 20, 20});
        up = button(UpButton, {430, 47, 20, 20});
        newFolder = button(NewFolderButton, {460, 47, 20, 20});
        viewMenu = button(ViewMenuButton, {490, 47, 29, 20});
        // Lies flush with the top right corner, from x = 895 to the edge at 930, so that a point 2
        // pixels inside that corner is on the button and on the border at once.
        close = button(CloseButton, {930 - 35, 0, 35, 32});
        // Disabled so that the arrow keys have a tool bar button to step over.
        up->setEnabled(false);
        // Stands for the navigation pane, which reaches the left border.
        pane = new QPushButton(QStringLiteral("Desktop"), frame.get());
        // Begins at x = 0 and covers y from 200 to 239, so a press at (2, 220) falls on the pane
        // and on the resize border. It is not registered with the frame.
        pane->setGeometry(0, 200, 120, 40);

        frame->show();
        // Activation arrives from the window manager some time after show. A failed ASSERT in
        // SetUp keeps the test body from running, so no key is sent without a focus.
        ASSERT_TRUE(waitFor([&] { return frame->isActiveWindow(); }));
    }

    // Binds the id, places the control and registers it. The argument comes back with its own
    // type, so that creating a control and storing its pointer fit in one statement.
    template<typename Control>
    Control *add(Control *control, int id, const QRect &geometry)
    {
        bindControl(control, frame.get(), id);
        control->setGeometry(geometry);
        frame->registerControl(id, control);
        return control;
    }

    // Makes an image button from a picture painted on the spot: kStateCount cells side by side,
    // each the size of the button. For a rect of 90 by 25 the strip is 90 * kStateCount wide and
    // 25 high. The id is part of the file name, so no button overwrites the strip of another.
    KDrawButton *button(int id, const QRect &rect)
    {
        QImage strip(rect.width() * kStateCount, rect.height(), QImage::Format_ARGB32);
        strip.fill(qRgb(0x59, 0x82, 0xb8));
        const QString file = images.filePath(QStringLiteral("button%1.png").arg(id));
        EXPECT_TRUE(strip.save(file));
        auto *created = new KDrawButton;
        EXPECT_TRUE(
            created->createImageButton({}, rect, frame.get(), id, file, true, kStateCount, qRgb(255, 255, 255)));
        created->move(rect.topLeft());
        created->show();
        frame->registerControl(id, created);
        return created;
    }

    // Looks the focus up anew at each call, so a row of presses follows the focus as it moves.
    void pressKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    }

    // Climbs from the focused widget through its parents until one carries an id of 0 or more, so
    // a widget inside a control counts as that control. Gives -1 when nothing has the focus or no
    // widget on the way has an id.
    [[nodiscard]] int focusedId() const
    {
        for (QWidget *widget = QApplication::focusWidget(); widget; widget = widget->parentWidget()) {
            if (const int id = controlId(widget); id >= 0)
                return id;
        }
        return -1;
    }

    // Members are destroyed from the last to the first: the frame goes before the dialog it points
    // to, then the folder with the button images, and the desktop at the very end. Keep this order
    // when adding members.
    Desktop desktop{Desktop::Compositing::Off};
    QTemporaryDir images;
    KFileDialogEx dialog;
    std::unique_ptr<KFileDialogFrame> frame;
    QComboBox *name = nullptr;
    QComboBox *type = nullptr;
    QCheckBox *check = nullptr;
    QComboBox *path = nullptr;
    KDrawButton *confirm = nullptr;
    KDrawButton *cancel = nullptr;
    KDrawButton *back = nullptr;
    KDrawButton *up = nullptr;
    KDrawButton *newFolder = nullptr;
    KDrawButton *viewMenu = nullptr;
    KDrawButton *close = nullptr;
    QPushButton *pane = nullptr;
};

} // namespace

TEST_F(FrameWindow, FirstShowGivesTheFocusAndTheProperties)
{
    EXPECT_EQ(focusedId(), NameCombo);
    EXPECT_EQ(frame->property(kReturnFilePathProperty).toInt(), 3);
    // Asks whether the property exists, not for its value: toInt gives 0 for a missing property as
    // well as for a real 0.
    EXPECT_FALSE(frame->property(kSelectFolderDialogProperty).isValid());
    // Worked out with the frame's own helper, as the result depends on the scale and the screen of
    // the machine that runs the test.
    EXPECT_EQ(frame->minimumSize(), frameinput::minimumFrameSize(KLiteStyle::dpiScaled(1.0), frame->screen()->size()));
    EXPECT_TRUE(frame->isPlaced());
    EXPECT_EQ(frame->activationState(), 1);
}

TEST_F(FrameWindow, TabFollowsTheFocusOrderAndSkipsWhatIsMissing)
{
    // The tool bar is one stop; the missing controls of the row are passed over, and the row goes round.
    const QList<int> order = {FileTypeCombo, OpenSavedCheck,   ConfirmButton, CancelButton,
                              PathCombo,     FolderBackButton, NameCombo};
    // The first show left the focus on the name box, so seven presses go once round and end there
    // again.
    for (int id : order) {
        pressKey(Qt::Key_Tab);
        EXPECT_EQ(focusedId(), id);
    }
    // The focus already stands on the last entry, hence the + 1: the first Shift+Tab must reach
    // FolderBackButton, and the sixth and last FileTypeCombo.
    for (auto it = order.crbegin() + 1; it != order.crend(); ++it) {
        pressKey(Qt::Key_Tab, Qt::ShiftModifier);
        EXPECT_EQ(focusedId(), *it);
    }
    // A hidden control is passed over too; from the pane, outside the row, Shift+Tab goes to the path box.
    check->hide();
    type->setFocus();
    pressKey(Qt::Key_Tab);
    EXPECT_EQ(focusedId(), ConfirmButton);
    pane->setFocus();
    pressKey(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(focusedId(), PathCombo);
}

TEST_F(FrameWindow, ArrowKeysGoRoundTheEnabledToolBarButtons)
{
    // The steps below are chained, each starting where the one before ended. Right and Down go
    // forward, Left and Up go back. From the back button, Right passes the disabled up button and
    // lands on NewFolderButton; Down from ViewMenuButton wraps to the front, and Left from there
    // wraps to the end.
    back->setFocus();
    const struct
    {
        Qt::Key key;
        int expected;
    } steps[] = {
        {Qt::Key_Right, NewFolderButton}, {Qt::Key_Right, ViewMenuButton}, {Qt::Key_Down, FolderBackButton},
        {Qt::Key_Left, ViewMenuButton},   {Qt::Key_Up, NewFolderButton},   {Qt::Key_Left, FolderBackButton},
    };
    for (const auto &step : steps) {
        pressKey(step.key);
        EXPECT_EQ(focusedId(), step.expected) << step.key;
    }
    // A button that Up and Down click keeps the focus and is clicked.
    QSignalSpy clicks(viewMenu, &KDrawButton::clicked);
    // Without this flag, Down on the same button moved the focus on, as the third step above
    // showed.
    viewMenu->setArrowKeysClick(true);
    viewMenu->setFocus();
    pressKey(Qt::Key_Down);
    EXPECT_EQ(focusedId(), ViewMenuButton);
    EXPECT_EQ(clicks.count(), 1);
}

TEST_F(FrameWindow, EnterPressesTheFocusedButtonAndConfirmsFromTheNameBox)
{
    QSignalSpy cancelled(cancel, &KDrawButton::clicked);
    cancel->setFocus();
    pressKey(Qt::Key_Return);
    EXPECT_EQ(cancelled.count(), 1);

    // The name typed is confirmed, not taken into the box's list.
    name->setFocus();
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("report"));
    pressKey(Qt::Key_Return);
    EXPECT_EQ(name->count(), 0);
    EXPECT_EQ(name->currentText(), QStringLiteral("report"));
}

TEST_F(FrameWindow, EscapeClosesTheWindow)
{
    name->setFocus();
    pressKey(Qt::Key_Escape);
    // Rejected is 0, which a QDialog also reports before it has ended, so the window going away is
    // the real sign that the key worked.
    EXPECT_TRUE(waitFor([&] { return !frame->isVisible(); }));
    EXPECT_EQ(frame->result(), QDialog::Rejected);
}

TEST_F(FrameWindow, TellsTheNewShellsHostWhichWindowIsTheDialog)
{
    // Records the window id that the dialog announces. It swallows every KDialogMessageEvent,
    // whichever message it carries, and leaves other events to QWidget.
    class Owner : public QWidget
    {
    public:
        bool event(QEvent *event) override
        {
            if (event->type() != KDialogMessageEvent::eventType())
                return QWidget::event(event);
            const auto *message = static_cast<KDialogMessageEvent *>(event);
            if (message->message() == FDM_DIALOGSHOWN)
                shown = message->wParam();
            return true;
        }
        // Zero means that no announcement has come yet; the wait below ends on any other value.
        quintptr shown = 0;
    };
    Owner owner;
    owner.show();
    // The fixture's frame shares this dialog object but is already shown, so the option is set in
    // time for the second frame only.
    dialog.options().helioMode = true;
    // Declared after its owner, so it is destroyed first and the owner outlives it.
    KFileDialogFrame window(&dialog, &owner);
    window.show();
    EXPECT_TRUE(waitFor([&] { return owner.shown != 0; }));
    EXPECT_EQ(owner.shown, window.winId());
}

TEST_F(FrameWindow, HotKeysReachTheirControlsOnlyWhileTheWindowIsActive)
{
    const struct
    {
        Qt::Key key;
        int expected;
    } keys[] = {{Qt::Key_T, FileTypeCombo}, {Qt::Key_I, PathCombo}, {Qt::Key_N, NameCombo}};
    // The name box comes last on purpose: the end of the test expects to find the focus there
    // again.
    for (const auto &entry : keys) {
        pressKey(entry.key, Qt::AltModifier);
        EXPECT_EQ(focusedId(), entry.expected) << entry.key;
    }
    // Alt+O toggles the box, so the pair goes on and off and leaves it unchecked for the check
    // with the other window active.
    pressKey(Qt::Key_O, Qt::AltModifier);
    EXPECT_TRUE(check->isChecked());
    pressKey(Qt::Key_O, Qt::AltModifier);
    EXPECT_FALSE(check->isChecked());

    QWidget other;
    other.setGeometry(50, 50, 200, 100);
    other.show();
    other.activateWindow();
    ASSERT_TRUE(waitFor([&] { return other.isActiveWindow(); }));
    EXPECT_EQ(frame->activationState(), 0);
    // Sent to another window of the same application, which shows that the hot keys are not shared
    // by the whole application.
    QTest::keyClick(&other, Qt::Key_O, Qt::AltModifier);
    EXPECT_FALSE(check->isChecked());

    // Coming back, the focus is where it was.
    frame->activateWindow();
    ASSERT_TRUE(waitFor([&] { return frame->isActiveWindow(); }));
    EXPECT_EQ(focusedId(), NameCombo);
}

TEST_F(FrameWindow, DoubleClickInTheCaptionMaximisesAndRestores)
{
    const QRect normal = frame->geometry();
    // The back button lies near the caption, but a double click on a control belongs to the
    // control.
    QTest::mouseDClick(back, Qt::LeftButton);
    EXPECT_FALSE(frame->isMaximizedFrame());

    // This point is right of the tool bar, which ends at x = 519, and left of the close button at
    // 895, so no control lies under it.
    QTest::mouseDClick(frame.get(), Qt::LeftButton, {}, QPoint(700, 20));
    EXPECT_TRUE(frame->isMaximizedFrame());
    const QRect area = frame->screen()->availableGeometry();
    // The state changes at once, while the new geometry has to come back from the window manager
    // and is therefore waited for.
    EXPECT_TRUE(waitFor([&] { return frame->geometry() == area; }));
    EXPECT_EQ(frame->restoreRect(), normal);

    // Below the band, nothing; in it again, the normal size comes back.
    QTest::mouseDClick(frame.get(), Qt::LeftButton, {}, QPoint(700, 300));
    EXPECT_TRUE(frame->isMaximizedFrame());
    QTest::mouseDClick(frame.get(), Qt::LeftButton, {}, QPoint(700, 20));
    EXPECT_FALSE(frame->isMaximizedFrame());
    EXPECT_TRUE(waitFor([&] { return frame->geometry() == normal; }));
}

TEST_F(FrameWindow, BordersResizeOverControlsAndTheCaptionMoves)
{
    const QRect before = Desktop::geometryOf(*frame);
    // Has to run before the first drag, because the later waits depend on it to notice the pointer
    // being taken and given back.
    desktop.watchPointer();
    QSignalSpy paneClicks(pane, &QPushButton::clicked);

    // The border shows that it resizes, also over a control, and the inside does not.
    Desktop::xdotool(at(before.topLeft() + QPoint(2, 400)));
    EXPECT_TRUE(waitFor([&] { return frame->cursor().shape() == Qt::SizeHorCursor; }));
    Desktop::xdotool(at(before.topLeft() + QPoint(400, 300)));
    EXPECT_TRUE(waitFor([&] { return frame->cursor().shape() == Qt::ArrowCursor; }));
    Desktop::xdotool(at(before.topLeft() + QPoint(2, 2)));
    EXPECT_TRUE(waitFor([&] { return frame->cursor().shape() == Qt::SizeFDiagCursor; }));

    // The window's own buttons are pressed at the border too.
    QSignalSpy closeClicks(close, &KDrawButton::clicked);
    // Two pixels inside the right and top edges, where the border would otherwise resize; the
    // click must reach the close button instead.
    Desktop::xdotool(at(before.topLeft() + QPoint(before.width() - 2, 2)));
    Desktop::xdotool({"click", "1"});
    EXPECT_TRUE(waitFor([&] { return closeClicks.count() == 1; }));

    // The left border, where the pane reaches it.
    Desktop::xdotool(at(before.topLeft() + QPoint(2, 220)));
    Desktop::xdotool({"mousedown", "1"});
    // The window manager does the sizing once it holds the pointer. A move sent before that could
    // pass unnoticed.
    ASSERT_TRUE(desktop.waitForPointer(Desktop::Pointer::Taken));
    Desktop::xdotool(at(before.topLeft() + QPoint(-40, 220)));
    Desktop::xdotool({"mouseup", "1"});
    ASSERT_TRUE(desktop.waitForPointer(Desktop::Pointer::GivenBack));
    // The pointer travels 42 pixels, from 2 inside the edge to 40 outside. Only growth is checked,
    // as the exact size is up to the window manager.
    EXPECT_TRUE(waitFor([&] { return Desktop::geometryOf(*frame).width() > before.width(); }));
    EXPECT_EQ(paneClicks.count(), 0);

    // The caption, once the pointer moves with the button down.
    const QRect resized = Desktop::geometryOf(*frame);
    // Taken from the new geometry, since the left edge has moved and offsets from the old corner
    // would be off.
    const QPoint from = resized.topLeft() + QPoint(700, 20);
    Desktop::xdotool(at(from));
    Desktop::xdotool({"mousedown", "1"});
    // Unlike the border, the caption does not start on the press alone. This short move starts the
    // drag, and the longer one below must wait until the pointer is taken.
    Desktop::xdotool(at(from + QPoint(20, 10)));
    ASSERT_TRUE(desktop.waitForPointer(Desktop::Pointer::Taken));
    Desktop::xdotool(at(from + QPoint(60, 40)));
    Desktop::xdotool({"mouseup", "1"});
    ASSERT_TRUE(desktop.waitForPointer(Desktop::Pointer::GivenBack));
    EXPECT_TRUE(waitFor([&] { return Desktop::geometryOf(*frame).topLeft() != resized.topLeft(); }));
}

TEST(FrameWithoutWindowManager, FollowsThePointerByItsCaptionAndItsBorders)
{
    // Made before the application that connects to it, and destroyed after it.
    const OwnDisplay display;
    const TestApplication application;
    KFileDialogEx dialog;
    KFileDialogFrame frame(&dialog, nullptr);
    frame.setGeometry(80, 60, 930, 630);
    // Reaches the left border, as the navigation pane does: a press there sizes the window, and the button stays up.
    auto *pane = new QPushButton(QStringLiteral("Desktop"), &frame);
    pane->setGeometry(0, 200, 120, 40);
    QSignalSpy paneClicks(pane, &QPushButton::clicked);
    frame.show();
    // Waits for exposure and not for activation, which is a window manager's to give.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    // Real pointer events, which carry the held button, in one run of xdotool each.
    const auto drag = [](QPoint from, QPoint by) {
        Desktop::xdotool(at(from) + QStringList{"mousedown", "1"} + at(from + by) + QStringList{"mouseup", "1"});
    };
    const QRect before = Desktop::geometryOf(frame);

    // With the window at (80, 60), this presses at (780, 80) and releases at (805, 95), so the
    // corner must end at (105, 75) with the size unchanged. No window manager takes part, so the
    // match can be exact.
    drag(before.topLeft() + QPoint(700, 20), QPoint(25, 15));
    const QRect moved = before.translated(25, 15);
    EXPECT_TRUE(waitFor([&] { return Desktop::geometryOf(frame) == moved; })) << Desktop::geometryOf(frame).x();

    // Only the left edge follows: 40 pixels to the left turn a width of 930 into 970, while the
    // right edge stays.
    drag(moved.topLeft() + QPoint(2, 220), QPoint(-40, 0));
    EXPECT_TRUE(waitFor([&] { return Desktop::geometryOf(frame) == moved.adjusted(-40, 0, 0, 0); }))
        << Desktop::geometryOf(frame).width();
    EXPECT_EQ(paneClicks.count(), 0);
}

} // namespace tavorin::test
