#include <support/Test.h>
#include <support/TestApplication.h>

#include <tavorin/filedialog/frame/KDialogMessageEvent.h>

#include <QCoreApplication>
#include <QThread>

using namespace tavorin::filedialog;

namespace {

/// Answers FDM_QUERYFLAG with the word it got plus one, on whatever thread it lives, and records the thread.
class Receiver : public QObject
{
public:
    bool event(QEvent *event) override
    {
        if (event->type() != KDialogMessageEvent::eventType())
            return QObject::event(event);
        auto *message = static_cast<KDialogMessageEvent *>(event);
        handledOn = QThread::currentThread();
        ++handled;
        if (message->message() != FDM_QUERYFLAG)
            return false;
        message->setResult(static_cast<qintptr>(message->wParam()) + message->lParam());
        message->accept();
        return true;
    }

    QThread *handledOn = nullptr;
    int handled = 0;
};

} // namespace

TEST(DialogMessage, SendAnswersOnTheCallersThread)
{
    tavorin::test::TestApplication app;
    Receiver receiver;
    EXPECT_EQ(sendDialogMessage(&receiver, FDM_QUERYFLAG, 41, 1), 42);
    EXPECT_EQ(receiver.handledOn, QThread::currentThread());
    // A number that the receiver does not know answers 0.
    EXPECT_EQ(sendDialogMessage(&receiver, FDM_MATCHRECORD, 41, 1), 0);
    EXPECT_EQ(sendDialogMessage(nullptr, FDM_QUERYFLAG, 1, 1), 0);
}

TEST(DialogMessage, SendFromAnotherThreadWaitsForTheAnswer)
{
    tavorin::test::TestApplication app;
    QThread thread;
    thread.start();
    auto *receiver = new Receiver;
    receiver->moveToThread(&thread);

    qintptr answer = 0;
    QThread *caller = QThread::create([&] { answer = sendDialogMessage(receiver, FDM_QUERYFLAG, 7, 3); });
    caller->start();
    ASSERT_TRUE(caller->wait(5000));
    delete caller;

    EXPECT_EQ(answer, 10);
    EXPECT_EQ(receiver->handledOn, &thread);
    QMetaObject::invokeMethod(
        receiver, [receiver] { delete receiver; }, Qt::BlockingQueuedConnection);
    thread.quit();
    thread.wait();
}

TEST(DialogMessage, PostArrivesLater)
{
    tavorin::test::TestApplication app;
    Receiver receiver;
    EXPECT_TRUE(postDialogMessage(&receiver, FDM_DIALOGSHOWN, 1, 0));
    EXPECT_EQ(receiver.handled, 0);
    QCoreApplication::sendPostedEvents(&receiver);
    EXPECT_EQ(receiver.handled, 1);
    EXPECT_FALSE(postDialogMessage(nullptr, FDM_DIALOGSHOWN));
}
