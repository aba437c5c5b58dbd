#include "../../liteui/shadow/Desktop.h"

#include <support/Test.h>
#include <support/Wait.h>

#include <tavorin/filedialog/controls/ControlId.h>
#include <tavorin/filedialog/controls/KDrawCheckBox.h>
#include <tavorin/filedialog/controls/KDrawComboBox.h>
#include <tavorin/filedialog/controls/KFileExtendCombo.h>
#include <tavorin/filedialog/frame/DialogProperties.h>
#include <tavorin/filedialog/frame/KFileDialogEx_p.h>
#include <tavorin/filedialog/frame/KFileDialogFrame_p.h>

#include <QApplication>
#include <QDir>
#include <QTimer>
#include <qtestkeyboard.h>

#include <functional>
#include <memory>

using namespace tavorin::filedialog;

namespace tavorin::test {
namespace {

const QString kSecurityType = QStringLiteral("QPX Online Security Document Format (*.qpxs)|*.qpxs");

/// Whole runs of the dialog, its window active on a desktop of its own, driven as a user does.
class DialogInput : public testing::Test
{
protected:
    /// Runs the dialog and hands its window to `during` once it is shown and active; `during` ends the run.
    int run(const std::function<void(KFileDialogFrame *)> &during)
    {
        auto *poll = new QTimer;
        QObject::connect(poll, &QTimer::timeout, poll, [poll, during] {
            auto *frame = qobject_cast<KFileDialogFrame *>(QApplication::activeModalWidget());
            if (!frame || !frame->isActiveWindow())
                return;
            poll->stop();
            poll->deleteLater();
            during(frame);
        });
        poll->start(10);
        const int answer = dialog->doModal(nullptr);
        if (answer == KFileDialogEx::kNotBuilt)
            delete poll;
        return answer;
    }

    /// A dialog for the next run: one run each.
    KFileDialogEx &fresh()
    {
        dialog = std::make_unique<KFileDialogEx>();
        return *dialog;
    }

    Desktop desktop{Desktop::Compositing::Off};
    std::unique_ptr<KFileDialogEx> dialog;
};

#define ASSERT_WINDOW_BUILT(answer) \
    ASSERT_NE((answer), KFileDialogEx::kNotBuilt) << "the dialog's window cannot be built here"

} // namespace

TEST_F(DialogInput, TheEncryptedDocumentBoxStartsWithTheSecurityType)
{
    QDir().mkpath(scratchPath("out"));
    for (const int filterIndex : {1, 2}) {
        FileDialogOptions &options = fresh().options();
        options.open = false;
        options.initialDir = scratchPath("out");
        options.encryptedDocCheck = true;
        options.filter = options.filterPairs = "Word (*.docx)|*.docx|" + kSecurityType;
        options.filterIndex = filterIndex;
        const int answer = run([&](KFileDialogFrame *frame) {
            const auto *box = qobject_cast<KDrawCheckBox *>(frame->control(EncryptedDocCheck));
            EXPECT_EQ(frame->typeBox()->currentIndex(), filterIndex - 1);
            EXPECT_TRUE(box && box->isChecked() == (filterIndex == 2)) << filterIndex;
            frame->reject();
        });
        ASSERT_WINDOW_BUILT(answer);
    }
}

TEST_F(DialogInput, EnterConfirmsFromTheNameTypeAndPathBoxes)
{
    writeFile(scratchPath("docs/a.txt"), "text");
    for (const int id : {NameCombo, PathCombo, FileTypeCombo}) {
        fresh().options().initialDir = scratchPath("docs");
        const int answer = run([&](KFileDialogFrame *frame) {
            frame->setFileNameText(QStringLiteral("a.txt"));
            QWidget *box = id == NameCombo ? static_cast<QWidget *>(frame->nameBox()) : frame->control(id);
            if (!box) {
                ADD_FAILURE() << "no control " << id;
                frame->reject();
                return;
            }
            box->setFocus();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            if (!waitFor([frame] { return !frame->isVisible(); }))
                frame->reject();
        });
        ASSERT_WINDOW_BUILT(answer);
        EXPECT_EQ(answer, KFileDialogEx::kConfirmed) << id;
        EXPECT_EQ(dialog->result().paths, QStringList{scratchPath("docs/a.txt")}) << id;
    }
}

TEST_F(DialogInput, CancelDeliversTheSameNameOnlyWhileItsFlagIsSet)
{
    for (const QVariant &flag : {QVariant(true), QVariant(1), QVariant(false), QVariant(0), QVariant()}) {
        FileDialogOptions &options = fresh().options();
        options.open = false;
        options.initialName = QStringLiteral("a.docx");
        const int answer = run([&](KFileDialogFrame *frame) {
            frame->setProperty(kNewCloudFileSaveAsSameNameProperty, flag);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        });
        ASSERT_WINDOW_BUILT(answer);
        EXPECT_EQ(answer, KFileDialogEx::kCancelled);
        EXPECT_EQ(dialog->result().paths, flag.toBool() ? QStringList{"a.docx"} : QStringList())
            << flag.toString().toStdString();
    }
}

} // namespace tavorin::test
