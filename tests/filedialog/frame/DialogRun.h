#pragma once

// What the tests of the dialog's window share: a run that is driven from inside, the message boxes that it asks, and a
// host whose cloud service says whether someone is logged in.

#include <support/Test.h>
#include <support/TestApplication.h>

#include <tavorin/comm/services/KCloudSvrProxy.h>
#include <tavorin/filedialog/frame/KFileDialogEx.h>
#include <tavorin/filedialog/frame/KFileDialogFrame.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <functional>

namespace tavorin::test {

/// How often answerNextMessage() looks for the box.
inline constexpr int kMessagePollMs = 10;
/// What runDialog() answers when the dialog's window could not be built here.
inline constexpr int kNoRun = -1;

/// Runs a dialog and, once its window is shown, `steps` on it, by the keyboard and the mouse as a user would. Answers
/// what doModal() answered, or kNoRun when the dialog could not be built here.
inline int runDialog(KFileDialogEx &dialog, const std::function<void(KFileDialogFrame &)> &steps)
{
    bool ran = false;
    // Posted to an object of this run, so that it never comes once the run is over.
    QObject run;
    QMetaObject::invokeMethod(
        &run,
        [&] {
            KFileDialogFrame *frame = dialog.frame();
            if (!frame || !waitFor([frame] { return frame->isVisible(); }))
                return;
            ran = true;
            steps(*frame);
            // A step that failed may leave the dialog open.
            if (QPointer<KFileDialogFrame> open = dialog.frame(); open && open->isVisible())
                open->reject();
        },
        Qt::QueuedConnection);
    const int result = dialog.doModal(nullptr);
    return ran ? result : kNoRun;
}

/// Answers the next message box that appears with `button`, and tells its text.
inline void answerNextMessage(QMessageBox::StandardButton button, QString *text)
{
    auto *poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, poll, [poll, button, text] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        *text = box->text();
        QTest::mouseClick(box->button(button), Qt::LeftButton);
        poll->deleteLater();
    });
    poll->start(kMessagePollMs);
}

/// A host whose cloud service says whether someone is logged in.
class CloudApplication : public TestApplication
{
public:
    struct Cloud : KCloudSvrProxy
    {
        bool isLogined() override { return loggedIn; }
        bool loggedIn = false;
    };

    KCloudSvrProxy *cloudService() override { return &cloud; }

    Cloud cloud;
};

} // namespace tavorin::test
