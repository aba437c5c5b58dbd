#pragma once

// Searching from the dialog's search box as a user does.

#include <support/Test.h>

#include <tavorin/filedialog/controls/ControlId.h>
#include <tavorin/filedialog/frame/KFileDialogFrame_p.h>

#include <QLineEdit>
#include <QTest>

namespace tavorin::test {

inline QLineEdit *searchEdit(const KFileDialogFrame &frame)
{
    return qobject_cast<QLineEdit *>(frame.control(tavorin::filedialog::SearchBox));
}

/// Waits until the search box's edit shows, as it does a second after the window is built.
[[nodiscard]] inline bool waitForSearchBox(const KFileDialogFrame &frame)
{
    QLineEdit *edit = searchEdit(frame);
    return edit && waitFor([edit] { return edit->isVisible(); });
}

/// Types `text` into the search box and presses Enter.
inline void searchFor(const KFileDialogFrame &frame, const QString &text)
{
    QLineEdit *edit = searchEdit(frame);
    ASSERT_TRUE(edit);
    edit->clear();
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Return);
}

} // namespace tavorin::test
