/*
 * Runs the real modal dialog and checks what doModal() answers and what the dialog's result holds
 * after a confirm, a cancel, the loss of the owner or a close by the cloud. doModal() blocks, so
 * the tests act through a timer that ticks in the dialog's event loop, finds the visible frame as
 * the active modal widget and calls the test's code once with it. That code has to end the run, or
 * doModal() does not return.
 */
#include "DialogRun.h"

#include <support/Test.h>
#include <support/TestApplication.h>

#include <tavorin/filedialog/controls/ControlId.h>
#include <tavorin/filedialog/controls/KFileExtendCombo.h>
#include <tavorin/filedialog/folder/KFolderModel.h>
#include <tavorin/filedialog/folder/KFolderView.h>
#include <tavorin/filedialog/frame/KFileDialogEx_p.h>
#include <tavorin/filedialog/frame/KFileDialogFrame_p.h>

#include <QApplication>
#include <QTimer>

#include <functional>
#include <memory>

using namespace tavorin::filedialog;
using namespace tavorin::test;

namespace {

struct ModalRun : testing::Test
{
    /// Runs the dialog over `owner` and hands its window to `during` once it shows; `during` ends the run.
    int run(const std::function<void(KFileDialogFrame *)> &during, QWidget *owner = nullptr)
    {
        auto *poll = new QTimer;
        QObject::connect(poll, &QTimer::timeout, poll, [poll, during] {
            auto *frame = qobject_cast<KFileDialogFrame *>(QApplication::activeModalWidget());
            if (!frame || !frame->isVisible())
                return;
            // A callback may process events itself while it waits; with the timer still running, a
            // tick would then call it a second time.
            poll->stop();
            poll->deleteLater();
            during(frame);
        });
        poll->start(10);
        const int answer = dialog.doModal(owner);
        // kNotBuilt means that no frame came to the timer, so it still runs and is freed here.
        // After a normal run deleteLater() has taken it, and a delete here would free it twice.
        if (answer == KFileDialogEx::kNotBuilt)
            delete poll;
        return answer;
    }

    // Declared before the dialog, so it is there when the dialog is constructed and outlives it.
    TestApplication app;
    KFileDialogEx dialog;
};

// ASSERT_NE returns from the function around it, so this belongs in the test body and not in
// run(), which returns an int.
#define ASSERT_WINDOW_BUILT(answer) \
    ASSERT_NE((answer), KFileDialogEx::kNotBuilt) << "the dialog's window cannot be built here"

} // namespace

TEST_F(ModalRun, AConfirmedOpenStartsInItsFolderAndReturnsThePath)
{
    const QString name = QStringLiteral("a b\\c 报告.txt");
    writeFile(scratchPath("docs/" + name), "text");
    dialog.options().initialDir = scratchPath("docs");
    // filterIndex counts from 1: of the pairs Text and All, 2 is All, which the type box holds at
    // index 1. Taking index 0 in the callback therefore reports 1 at the end.
    dialog.options().filterPairs = dialog.options().filter = QStringLiteral("Text|*.txt|All|*.*");
    dialog.options().filterIndex = 2;

    const int answer = run([&](KFileDialogFrame *frame) {
        EXPECT_EQ(frame->folderView()->location(), Location::folder(scratchPath("docs")));
        // The type that the user takes is the one reported.
        ASSERT_NE(frame->typeBox(), nullptr);
        EXPECT_EQ(frame->typeBox()->currentIndex(), 1);
        frame->typeBox()->setCurrentIndex(0);
        frame->setFileNameText(name);
        dialog.onCommand(ConfirmButton);
    });
    ASSERT_WINDOW_BUILT(answer);
    EXPECT_EQ(answer, KFileDialogEx::kConfirmed);
    EXPECT_EQ(dialog.result().paths, QStringList{scratchPath("docs/" + name)});
    EXPECT_EQ(dialog.result().reportedFilterIndex, 1);
    EXPECT_EQ(dialog.result().lastFolder, scratchPath("docs"));
    EXPECT_EQ(dialog.frame(), nullptr);
}

TEST_F(ModalRun, ASaveShowsTheInitialNameInItsFolder)
{
    QDir().mkpath(scratchPath("out"));
    dialog.options().open = false;
    dialog.options().initialDir = scratchPath("out");
    dialog.options().initialName = QStringLiteral("report.docx");

    const int answer = run([&](KFileDialogFrame *frame) {
        EXPECT_EQ(frame->folderView()->location(), Location::folder(scratchPath("out")));
        EXPECT_EQ(frame->fileNameText(), "report.docx");
        frame->reject();
    });
    ASSERT_WINDOW_BUILT(answer);
    EXPECT_EQ(answer, KFileDialogEx::kCancelled);
    EXPECT_TRUE(dialog.result().paths.isEmpty());
    EXPECT_TRUE(dialog.result().lastFolder.isEmpty());

    // A whole path starts in its own folder, or stays whole where that folder is missing.
    QDir().mkpath(scratchPath("elsewhere"));
    // initialDir is still "out" for both cases. The parent of elsewhere/draft.docx exists and wins
    // over it, so the box shows draft.docx alone; missing/ does not exist, so the view opens "out"
    // and the box keeps the whole path.
    const struct
    {
        QString name;
        QString folder;
        QString shown;
    } cases[] = {
        {scratchPath("elsewhere/draft.docx"), scratchPath("elsewhere"), "draft.docx"},
        {scratchPath("missing/draft.docx"), scratchPath("out"), scratchPath("missing/draft.docx")},
    };
    for (const auto &c : cases) {
        dialog.options().initialName = c.name;
        run([&](KFileDialogFrame *frame) {
            EXPECT_EQ(frame->folderView()->location(), Location::folder(c.folder)) << c.name;
            EXPECT_EQ(frame->fileNameText(), c.shown);
            frame->reject();
        });
    }
}

TEST_F(ModalRun, TheOwnerMayGoDuringTheRun)
{
    auto *owner = new QWidget;
    owner->show();
    // The callback never rejects the frame: the deletion of the owner, with doModal() still on the
    // stack, has to end the run by itself, and as a cancel.
    const int answer = run([owner](KFileDialogFrame *) { delete owner; }, owner);
    ASSERT_WINDOW_BUILT(answer);
    EXPECT_EQ(answer, KFileDialogEx::kCancelled);
    EXPECT_EQ(dialog.frame(), nullptr);
}

TEST_F(ModalRun, ACancelReturnsOnlyThePathThatTheDialogDelivered)
{
    const int answer = run([&](KFileDialogFrame *frame) {
        // A plain cancel returns no paths. One that is set before the reject survives it, though
        // the answer stays kCancelled.
        dialog.setDeliveredPath(scratchPath("found.txt"));
        frame->reject();
    });
    ASSERT_WINDOW_BUILT(answer);
    EXPECT_EQ(answer, KFileDialogEx::kCancelled);
    EXPECT_EQ(dialog.result().paths, QStringList{scratchPath("found.txt")});
}

TEST_F(ModalRun, AWindowClosedByTheCloudConfirmsAtTheNextFolder)
{
    writeFile(scratchPath("cloud/shared.txt"), "text");
    dialog.options().initialDir = scratchPath("cloud");
    const int answer = run([&](KFileDialogFrame *frame) {
        frame->setFileNameText(QStringLiteral("shared.txt"));
        // The property only marks the window. It has to be set before the folder change below,
        // which ends the run as confirmed and returns shared.txt with the folder in front.
        frame->setProperty("CloseByQpxCloud", 1);
        dialog.onFolderChange(Location::folder(scratchPath("cloud")));
    });
    ASSERT_WINDOW_BUILT(answer);
    EXPECT_EQ(answer, KFileDialogEx::kConfirmed);
    EXPECT_TRUE(dialog.closedByCloud());
    EXPECT_EQ(dialog.result().paths, QStringList{scratchPath("cloud/shared.txt")});
    // The cloud's folder is not the host's to open next.
    EXPECT_TRUE(dialog.result().lastFolder.isEmpty());
}

TEST(ModalRunLogin, ALoginDuringTheRunAsksForTheRoamingFilesAgain)
{
    CloudApplication app;
    KFileDialogEx dialog;
    dialog.setRoamingRefreshPending(false);
    // Outside a run the call must leave the flag down; otherwise the check inside the run would
    // pass without the signal having done anything.
    dialog.onLoginStateChanged();
    EXPECT_FALSE(dialog.roamingRefreshPending());

    auto *poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, poll, [&, poll] {
        auto *frame = qobject_cast<KFileDialogFrame *>(QApplication::activeModalWidget());
        if (!frame || !frame->isVisible())
            return;
        poll->stop();
        poll->deleteLater();
        app.cloud.loggedIn = true;
        // The login state is changed before the signal, and the flag is read right after it
        // without a wait, so the dialog has to react within the emit.
        Q_EMIT app.cloud.loginStatusChanged();
        EXPECT_TRUE(dialog.roamingRefreshPending());
        frame->reject();
    });
    poll->start(10);
    const int answer = dialog.doModal(nullptr);
    if (answer == KFileDialogEx::kNotBuilt)
        delete poll;
    ASSERT_WINDOW_BUILT(answer);
    EXPECT_EQ(answer, KFileDialogEx::kCancelled);
}

TEST_F(ModalRun, ADialogRunAgainFollowsItsNewWindow)
{
    writeFile(scratchPath("docs/first.txt"), "text");
    dialog.options().initialDir = scratchPath("docs");
    // Both rounds use one dialog object: the first shows that a selection reaches the name box at
    // all, the second that it does so in the window built by the second doModal().
    for (int round = 0; round < 2; ++round) {
        const int answer = run([&](KFileDialogFrame *frame) {
            // A selection in the folder view fills the name box only where the dialog follows this window.
            EXPECT_TRUE(waitFor([&] { return frame->folderView()->model()->rowCount() > 0; }));
            frame->folderView()->selectName(QStringLiteral("first.txt"));
            EXPECT_TRUE(waitFor([&] { return frame->fileNameText() == QLatin1String("first.txt"); }));
            EXPECT_EQ(frame->fileNameText(), QStringLiteral("first.txt")) << "round " << round;
            frame->reject();
        });
        ASSERT_WINDOW_BUILT(answer);
        EXPECT_EQ(answer, KFileDialogEx::kCancelled);
    }
}
