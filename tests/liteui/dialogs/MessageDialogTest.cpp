/*
 * Checks the message dialog's editor rules, keys, buttons, layout and texts through the widgets a
 * user would meet, found among the dialog's children by type, text or tool tip. Most tests send Qt
 * events straight to a widget, which is quick and exact. Two others run on a display of their own
 * and send keys and clicks through the X server, where focus, keyboard layout and window manager
 * take part and each result has to be waited for. Showing the dialog does not block, so a test
 * goes on to drive it and then reads its result.
 */
#include "Dialogs.h"

#include <support/OwnDisplay.h>

#include <tavorin/liteui/dialogs/KLiteMessageContentDlg.h>
#include <tavorin/liteui/widgets/KLiteIconButton.h>
#include <tavorin/liteui/widgets/KLiteTextButton.h>
#include <tavorin/runtime/settings/Settings.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QTextCodec>
#include <QTimer>

using namespace tavorin::test;

namespace {

class MessageDialog : public DialogTest
{
protected:
    // Fixes the codec for local text, so that the byte counts below do not hang on the locale of
    // the machine: "é" has to count as two bytes.
    MessageDialog() { QTextCodec::setCodecForLocale(QTextCodec::codecForName("UTF-8")); }

    /// The dialog with an editor, shown.
    void showEditor(const QString &text, const QMap<KLiteMessageContentDlg::EditorRestrictType, QVariant> &rules = {})
    {
        // The text goes in before the rules, so a test can begin with one that already breaks
        // them.
        dialog.setEditorText(text);
        for (auto rule = rules.begin(); rule != rules.end(); ++rule)
            dialog.setEditorRestriction(rule.key(), rule.value());
        dialog.showDlg();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        edit = dialog.findChild<QLineEdit *>();
        ASSERT_TRUE(edit);
    }

    // Matches the whole text and gives null if there is no such button. The close button is known
    // by its tool tip and is not found here.
    QAbstractButton *button(const QString &text) const
    {
        for (QAbstractButton *button : dialog.findChildren<QAbstractButton *>()) {
            if (button->text() == text)
                return button;
        }
        return nullptr;
    }

    // Sends one press and release for each character, with the character as the event's text and
    // no real key code. So "é" can be typed too, and the rules run after each character rather
    // than once at the end.
    static void type(QWidget *widget, const QString &text)
    {
        for (const QChar character : text)
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(character), Qt::NoModifier);
    }

    KLiteMessageContentDlg dialog{nullptr, KLiteMessageContentDlg::Question};
    // Null until showEditor() has found it; the dialog owns it.
    QLineEdit *edit = nullptr;
};

TEST_F(MessageDialog, FilterTakesOutWhatItMatchesAsItIsTyped)
{
    showEditor("ab", {{KLiteMessageContentDlg::RestrictRegExp, QRegExp("[0-9]")}});
    QSignalSpy edited(&dialog, &KLiteMessageContentDlg::editorTextEdited);
    edit->setCursorPosition(1);

    // "x" gives "axb" with the cursor at 2. "7" makes it "ax7b" for a moment, and the filter
    // brings back both the text and the cursor.
    type(edit, "x7");
    EXPECT_EQ(edit->text(), "axb");
    EXPECT_EQ(edit->cursorPosition(), 2);
    // The signal comes for the "7" as well, although the text ends as it was, and it carries the
    // filtered text.
    ASSERT_EQ(edited.size(), 2);
    EXPECT_EQ(edited.last().at(0).toString(), "axb");
    // The rectangle is that of the frame around the line edit, in screen coordinates.
    const QWidget *editor = edit->parentWidget();
    EXPECT_EQ(edited.last().at(1).toRect(), QRect(editor->mapToGlobal({}), editor->size()));
}

TEST_F(MessageDialog, EditsInTheMiddleKeepCursorAndHistoryWhereTheFilterRemovesNothing)
{
    // The empty pattern and "x*" match the empty string at every position, so they must neither
    // hang the filter nor count as a removal; "[0-9]" simply finds nothing here.
    for (const char *pattern : {"", "[0-9]", "x*"}) {
        KLiteMessageContentDlg dialog;
        dialog.setEditorText("abcd");
        dialog.setEditorRestriction(KLiteMessageContentDlg::RestrictRegExp, QRegExp(QString::fromLatin1(pattern)));
        dialog.showDlg();
        auto *edit = dialog.findChild<QLineEdit *>();
        edit->setCursorPosition(2);

        type(edit, "yz");
        EXPECT_EQ(edit->text(), "abyzcd") << pattern;
        EXPECT_EQ(edit->cursorPosition(), 4) << pattern;
        // A text that was replaced has no history.
        QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier);
        // A single undo takes back both typed letters. Had the filter set the text anew, the line
        // edit's history would be gone and "abyzcd" would stay.
        EXPECT_EQ(edit->text(), "abcd") << pattern;
    }
}

TEST_F(MessageDialog, ByteLimitTakesBackTheCharacterThatGoesBeyond)
{
    // "é" takes two bytes in UTF-8.
    showEditor({}, {{KLiteMessageContentDlg::RestrictMaxBytes, 10}});
    // Five times two bytes is exactly the limit, which is still allowed.
    type(edit, "ééééé");
    EXPECT_EQ(edit->text(), "ééééé");

    type(edit, "é");
    EXPECT_EQ(edit->text(), "ééééé");

    // Removing the first "é" leaves 8 bytes. "a" and "b" bring them to 10, and "c" would be the
    // eleventh, so it is taken back with the cursor left behind "b".
    edit->setCursorPosition(1);
    edit->backspace();
    type(edit, "abc");
    EXPECT_EQ(edit->text(), "abéééé");
    EXPECT_EQ(edit->cursorPosition(), 2);
}

TEST_F(MessageDialog, ByteLimitTakesBackWhatAnEditAddsBeyondIt)
{
    // Set too long, which no rule checks; a deletion takes nothing more away.
    showEditor("ééééé-é", {{KLiteMessageContentDlg::RestrictMaxBytes, 10}});
    // The text starts at 13 bytes. Without the "-" it has 12, still beyond the limit, yet the rule
    // leaves it alone because the edit added nothing.
    edit->setCursorPosition(5);
    QTest::keyClick(edit, Qt::Key_Delete);
    EXPECT_EQ(edit->text(), "éééééé");

    // Two deletions leave four "é", 8 bytes, so just two bytes of the pasted text fit. It is cut
    // from its own end, and the characters after the cursor stay.
    QTest::keyClick(edit, Qt::Key_End);
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClick(edit, Qt::Key_Backspace);
    edit->setCursorPosition(2);
    QApplication::clipboard()->setText("abcdef");
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(edit->text(), "ééabéé");
    EXPECT_EQ(edit->cursorPosition(), 4);

    // Typed over a selection: too long, and then within the limit.
    edit->setSelection(2, 1);
    // The selected "a" is replaced, which would make 11 bytes. The new "é" is taken back but the
    // "a" does not return, which leaves 9.
    type(edit, "é");
    EXPECT_EQ(edit->text(), "éébéé");
    // Now the "b" gives way to "é", and the text is exactly 10 bytes.
    edit->setSelection(2, 1);
    type(edit, "é");
    EXPECT_EQ(edit->text(), "ééééé");
}

TEST_F(MessageDialog, RulesDecideWhetherOKIsEnabled)
{
    // OK needs at least two characters, while the text may take at most three bytes.
    showEditor({},
               {{KLiteMessageContentDlg::RestrictEnable, true},
                {KLiteMessageContentDlg::RestrictMinLength, 2},
                {KLiteMessageContentDlg::RestrictMaxBytes, 3}});
    QAbstractButton *ok = button("OK");
    ASSERT_TRUE(ok);
    EXPECT_FALSE(ok->isEnabled());

    type(edit, "a");
    EXPECT_FALSE(ok->isEnabled());
    type(edit, "b");
    EXPECT_TRUE(ok->isEnabled());

    // "aé" has two characters and three bytes, so it meets the least length and just reaches the
    // limit.
    QTest::keyClick(edit, Qt::Key_Backspace);
    type(edit, "é");
    EXPECT_TRUE(ok->isEnabled());
    EXPECT_EQ(dialog.editorText(), "aé");
}

TEST_F(MessageDialog, GatingCheckBoxHoldsOKAndReturnBack)
{
    // The second argument ties OK to the box: OK is disabled until the box is checked.
    dialog.setCheckBoxText("I agree", true);
    QSignalSpy toggled(&dialog, &KLiteMessageContentDlg::checkerToggled);
    dialog.showDlg();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    QAbstractButton *ok = button("OK");
    auto *check = dialog.findChild<QCheckBox *>();
    ASSERT_TRUE(ok && check);
    EXPECT_FALSE(ok->isEnabled());

    // Return must not get round the disabled button.
    QTest::keyClick(&dialog, Qt::Key_Return);
    EXPECT_TRUE(dialog.isVisible());

    QTest::mouseClick(check, Qt::LeftButton);
    EXPECT_TRUE(dialog.isChecked());
    EXPECT_TRUE(ok->isEnabled());
    ASSERT_EQ(toggled.size(), 1);
    EXPECT_EQ(toggled.first().at(1).toRect(), QRect(check->mapToGlobal({}), check->size()));

    QTest::keyClick(&dialog, Qt::Key_Return);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

TEST_F(MessageDialog, KeysEndTheDialog)
{
    struct Case
    {
        bool okIsDefault;
        Qt::Key key;
        int result;
    };
    // Return and Enter accept only where OK is the default button; in the third case the same
    // Return rejects. Escape rejects even with OK as the default.
    for (const Case &test :
         {Case{true, Qt::Key_Return, QDialog::Accepted}, Case{true, Qt::Key_Enter, QDialog::Accepted},
          Case{false, Qt::Key_Return, QDialog::Rejected}, Case{true, Qt::Key_Escape, QDialog::Rejected}}) {
        KLiteMessageContentDlg dialog(nullptr, KLiteMessageContentDlg::NoIcon, test.okIsDefault);
        dialog.setEditorText("text");
        // Rejected is 0, which is also the result of a dialog that has not ended. With -1 in its
        // place, the check below shows that the key set the result.
        dialog.setResult(-1);
        dialog.showDlg();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        // The key goes to the line edit, where a user's focus would be, and has to reach the
        // dialog from there.
        QTest::keyClick(dialog.findChild<QLineEdit *>(), test.key);
        EXPECT_FALSE(dialog.isVisible()) << test.key;
        EXPECT_EQ(dialog.result(), test.result) << test.key;
    }
}

TEST_F(MessageDialog, EditorMenuHasTheKitsPopupLook)
{
    showEditor("text");
    Qt::WindowFlags flags;
    bool hadActions = false;
    // The menu runs its own event loop inside sendEvent() below, so the look at it has to be
    // queued first. The timer fires within that loop, and closing the popup lets sendEvent()
    // return. If no popup is open by then, the flags stay empty and the check on them fails.
    QTimer::singleShot(0, [&] {
        if (QWidget *popup = QApplication::activePopupWidget()) {
            flags = popup->windowFlags();
            hadActions = !popup->actions().isEmpty();
            popup->close();
        }
    });
    QContextMenuEvent event(QContextMenuEvent::Mouse, edit->rect().center(), edit->mapToGlobal(edit->rect().center()));
    EXPECT_TRUE(QApplication::sendEvent(edit, &event));
    EXPECT_EQ(flags, Qt::Popup | Qt::FramelessWindowHint);
    EXPECT_TRUE(hadActions) << "The line edit's own menu";
}

TEST_F(MessageDialog, ButtonsEndTheDialog)
{
    for (const auto &[text, result] : std::initializer_list<std::pair<QString, int>>{
             {"OK", QDialog::Accepted}, {"Cancel", QDialog::Rejected}, {"Close", QDialog::Rejected}}) {
        KLiteMessageContentDlg dialog;
        dialog.setResult(-1);
        dialog.showDlg();
        for (QAbstractButton *button : dialog.findChildren<QAbstractButton *>()) {
            // The close button shows an icon, so its name is in the tool tip, while the other two
            // carry theirs as text.
            if (button->text() == text || button->toolTip() == text) {
                EXPECT_TRUE(text == "Close" ? qobject_cast<KLiteIconButton *>(button) != nullptr
                                            : qobject_cast<KLiteTextButton *>(button) != nullptr)
                    << "The kit's button, for " << text;
                QTest::mouseClick(button, Qt::LeftButton);
            }
        }
        EXPECT_FALSE(dialog.isVisible()) << text;
        EXPECT_EQ(dialog.result(), result) << text;
    }
}

TEST_F(MessageDialog, LaysOutItsPartsFromTheTopAndItsAnswersAtTheRight)
{
    auto *extern_ = new QLabel("Extern");
    dialog.setContentTitle("Title");
    dialog.setContentDetail("Detail");
    dialog.setExternWidget(extern_);
    dialog.setEditorText("text");
    dialog.setCheckBoxText("Remember", false);
    dialog.showDlg();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));

    QLabel *icon = nullptr;
    QLabel *title = nullptr;
    QLabel *detail = nullptr;
    for (QLabel *label : dialog.findChildren<QLabel *>()) {
        // The icon is the label that has a picture; the other two are told apart by their text. A
        // label that does not match leaves the earlier find in place.
        icon = label->pixmap(Qt::ReturnByValue).isNull() ? icon : label;
        title = label->text() == "Title" ? label : title;
        detail = label->text() == "Detail" ? label : detail;
    }
    QAbstractButton *close = nullptr;
    for (QAbstractButton *button : dialog.findChildren<QAbstractButton *>())
        close = button->toolTip() == "Close" ? button : close;
    const QWidget *editor = dialog.findChild<QLineEdit *>()->parentWidget();
    const QWidget *check = dialog.findChild<QCheckBox *>();
    const QWidget *ok = button("OK");
    const QWidget *cancel = button("Cancel");
    ASSERT_TRUE(icon && title && detail && close && check && ok && cancel);
    // The parts may have different parents, so their places are compared in the dialog's own
    // coordinates.
    const auto place = [&](const QWidget *widget) { return QRect(widget->mapTo(&dialog, QPoint()), widget->size()); };

    EXPECT_LT(place(icon).right(), place(title).left());
    EXPECT_LT(place(title).right(), place(close).left());
    // Each part must end above the next one. QRect::bottom() is the last row inside, so parts that
    // touch still pass: rows 0 to 19 end at 19 and the next begins at 20.
    const QWidget *column[] = {title, detail, extern_, editor, ok};
    for (int i = 1; i < int(std::size(column)); ++i)
        EXPECT_LT(place(column[i - 1]).bottom(), place(column[i]).top()) << i;
    EXPECT_LT(place(check).right(), place(ok).left());
    EXPECT_LT(place(ok).right(), place(cancel).left());
    EXPECT_EQ(place(cancel).right(), place(close).right()) << "the answers end where the title row does";

    // Hidden is asked of each button itself: the cancel button goes with the OK-only setting, and
    // OK goes when its text is empty.
    dialog.setOnlyOKButton(true);
    EXPECT_TRUE(cancel->isHidden());
    dialog.setOKButtonText({});
    EXPECT_TRUE(ok->isHidden());
}

TEST_F(MessageDialog, LongTitleEndsInAnEllipsisWithinItsRoom)
{
    // The icon takes room from the title, so the shortening is tried without one and with one.
    for (const auto type : {KLiteMessageContentDlg::NoIcon, KLiteMessageContentDlg::Critical}) {
        KLiteMessageContentDlg dialog(nullptr, type);
        dialog.setContentTitle(QString("A title that is far too long for one line of the dialog").repeated(2));
        dialog.showDlg();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        // The title has to be the first label among the children, even with an icon. An icon's
        // label has no text and would fail the next check.
        const auto *title = dialog.findChildren<QLabel *>().first();
        EXPECT_TRUE(title->text().endsWith(QChar(0x2026))) << title->text();
        // The shortened text must fit its label whole, ellipsis included.
        EXPECT_LE(title->sizeHint().width(), title->width()) << type;
    }
}

/// A display of its own with a window manager, where the keys and clicks come from the X server as a user's do.
class MessageDialogByRealKeys : public testing::Test
{
protected:
    MessageDialogByRealKeys() { QTextCodec::setCodecForLocale(QTextCodec::codecForName("UTF-8")); }

    // Success means only that the input was sent. The dialog handles it later, so callers wait for
    // its effect.
    static void xdotool(const QStringList &arguments)
    {
        EXPECT_EQ(run("xdotool", arguments).exitCode, 0) << arguments.join(' ').toStdString();
    }

    /// Shows the dialog and waits until its editor has the keyboard.
    static QLineEdit *showAndFocus(KLiteMessageContentDlg &dialog)
    {
        dialog.showDlg();
        auto *edit = dialog.findChild<QLineEdit *>();
        EXPECT_TRUE(edit);
        // Keys from the X server go to the window with the focus, so the dialog must be active and
        // its editor focused before any are sent.
        EXPECT_TRUE(edit && waitFor([&] { return dialog.isActiveWindow() && edit->hasFocus(); }));
        return edit;
    }

    /// A layout with "é" on a key of its own, for the application to find when it starts. A key that xdotool maps
    /// for a moment can come too late for it.
    struct FrenchKeyboard
    {
        FrenchKeyboard() { EXPECT_EQ(run("setxkbmap", {"fr"}).exitCode, 0); }
    };

    // The order of these members matters: the display comes first, then the window manager and the
    // keyboard layout, and only then the application, which reads the layout as it starts.
    OwnDisplay display;
    WindowManager windowManager;
    FrenchKeyboard keyboard;
    TestApplication application;
    ShippedSkin skin;
};

TEST_F(MessageDialogByRealKeys, EditAndAnswer)
{
    KLiteMessageContentDlg dialog(nullptr, KLiteMessageContentDlg::Question);
    dialog.setEditorText("abcd");
    dialog.setEditorRestriction(KLiteMessageContentDlg::RestrictEnable, true);
    dialog.setEditorRestriction(KLiteMessageContentDlg::RestrictRegExp, QRegExp("[0-9]"));
    dialog.setEditorRestriction(KLiteMessageContentDlg::RestrictMaxBytes, 10);
    dialog.setCheckBoxText("I agree", true);
    QLineEdit *edit = showAndFocus(dialog);
    ASSERT_TRUE(edit);

    // In the middle, where the filter takes out the digit, and then "é", two bytes, up to the limit.
    xdotool({"key", "Left", "Left"});
    // From the end of "abcd" the cursor has moved to 2. "x" makes 5 bytes, "7" is filtered out,
    // two "é" make 9, and the third would make 11 and is taken back.
    xdotool({"type", "x7ééé"});
    EXPECT_TRUE(waitFor([&] { return edit->text() == "abxéécd"; })) << edit->text().toStdString();
    EXPECT_EQ(edit->cursorPosition(), 5);
    // "q" is the tenth byte and stays; "r" would be the eleventh.
    xdotool({"type", "qr"});
    EXPECT_TRUE(waitFor([&] { return edit->text() == "abxééqcd"; })) << edit->text().toStdString();

    // The check box holds OK back, and so Return too: the Return comes before the click, which frees OK.
    QAbstractButton *ok = nullptr;
    for (QAbstractButton *button : dialog.findChildren<QAbstractButton *>())
        ok = button->text() == "OK" ? button : ok;
    auto *check = dialog.findChild<QCheckBox *>();
    ASSERT_TRUE(ok && check);
    EXPECT_FALSE(ok->isEnabled());
    xdotool({"key", "Return"});
    // Where the window manager put the dialog, Qt may learn late.
    const QPoint box = check->mapTo(&dialog, check->rect().center());
    // The position is given relative to the dialog's window, so the click lands on the box
    // wherever the window is.
    xdotool({"mousemove", "--window", QString::number(dialog.winId()), QString::number(box.x()),
             QString::number(box.y()), "click", "1"});
    EXPECT_TRUE(waitFor([&] { return ok->isEnabled(); }));
    // Input arrives in the order sent, so the earlier Return has been handled by now and did not
    // close the dialog.
    EXPECT_TRUE(dialog.isVisible());
    xdotool({"key", "Return"});
    EXPECT_TRUE(waitFor([&] { return !dialog.isVisible(); }));
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.editorText(), "abxééqcd");
}

TEST_F(MessageDialogByRealKeys, EscapeRejects)
{
    KLiteMessageContentDlg dialog;
    dialog.setEditorText("text");
    dialog.setResult(-1);
    ASSERT_TRUE(showAndFocus(dialog));
    xdotool({"key", "Escape"});
    EXPECT_TRUE(waitFor([&] { return !dialog.isVisible(); }));
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
}

TEST(MessageDialogTexts, AreInTheUsersLanguage)
{
    TestApplication application;
    // The language has to be set before the translators are loaded, and those before the dialog is
    // built, since its button texts are read without showing it.
    zrt::settings::setValue("languages", "zh_CN", true);
    application.setupTranslators({});
    const ShippedSkin skin;

    const KLiteMessageContentDlg dialog;
    QStringList texts;
    for (const QAbstractButton *button : dialog.findChildren<QAbstractButton *>())
        texts += button->text().isEmpty() ? button->toolTip() : button->text();
    // Sorted, so that the order in which the buttons were made does not matter.
    texts.sort();
    EXPECT_EQ(texts, QStringList({"关闭", "取消", "确定"}));
}

} // namespace
