#include <support/Test.h>

#include <tavorin/comm/pdfexport/Master_p.h>
#include <tavorin/comm/pdfexport/MutexWaiter_p.h>
#include <tavorin/platform/LocalSockets.h>

#include <support/TestApplication.h>

#include <QDataStream>
#include <QSignalSpy>

#include <atomic>
#include <cerrno>

#include <sys/socket.h>
#include <unistd.h>

using namespace tavorin::pdfexport;
using namespace tavorin::test;
using tavorin::platform::File;
using tavorin::platform::NamedLock;
namespace localsockets = tavorin::platform::localsockets;

namespace {

const QString kPipe = QStringLiteral("pipe_{0e6a2b7c-4d0a-4f55-8d6e-3f3c0a1b2c3d}");

QByteArray frame(const QString &text)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream << text;
    return bytes;
}

QString response(const char *action, const char *params)
{
    return QStringLiteral(R"({"uuid":"{8c4a3e10-7d1f-4c2b-9e55-0b6f1d2a3c4e}","schema":"response","action":"%1",)"
                          R"("params":%2})")
        .arg(QLatin1String(action), QLatin1String(params));
}

/// A peer that closed with bytes of ours unread resets the connection.
bool isClosedByPeer(const File &connection)
{
    char byte = 0;
    const ssize_t received = ::recv(connection.descriptor(), &byte, 1, MSG_DONTWAIT);
    return received == 0 || (received < 0 && errno == ECONNRESET);
}

class MasterTest : public testing::Test
{
protected:
    TestApplication application;
};

} // namespace

TAVORIN_TEST_ROLE(holdLock)
{
    const auto lock = NamedLock::tryAcquire(arguments.first());
    say(lock ? QStringLiteral("held") : QStringLiteral("refused"));
    waitForEndOfInput();
    return 0;
}

TEST_F(MasterTest, HoldsTheClientLockForItsLife)
{
    auto *link = new Master(kPipe, nullptr);
    EXPECT_TRUE(NamedLock::isHeld(QStringLiteral("mutex_") + kPipe));
    delete link;
    EXPECT_FALSE(NamedLock::isHeld(QStringLiteral("mutex_") + kPipe));
}

TEST_F(MasterTest, TalksOnlyToTheWorkerAndReadsFramesThatArriveInPieces)
{
    Master link(kPipe, nullptr);
    ASSERT_TRUE(link.start());
    QSignalSpy connected(&link, &Master::connected);
    QSignalSpy results(&link, &Master::exportResult);

    auto stranger = localsockets::connect(kPipe);
    ASSERT_TRUE(stranger);
    ASSERT_TRUE(waitFor([&] { return isClosedByPeer(*stranger); }));
    EXPECT_TRUE(connected.isEmpty());

    // This process stands for the worker.
    link.acceptOnly(::getpid());
    auto worker = localsockets::connect(kPipe);
    ASSERT_TRUE(worker);
    ASSERT_TRUE(waitFor([&] { return !connected.isEmpty(); }));

    const QByteArray bytes =
        frame(response("export", R"({"progress":"10"})")) + frame(response("export", R"({"result":"0"})"));
    for (const QByteArray &piece : {bytes.left(3), bytes.mid(3, 40), bytes.mid(43)}) {
        ASSERT_TRUE(worker->write(tavorin::asBytes(piece)));
        QCoreApplication::processEvents();
    }
    ASSERT_TRUE(waitFor([&] { return !results.isEmpty(); }));
    EXPECT_EQ(results, QList<QVariantList>({{"0"}}));
    EXPECT_EQ(link.lastResponseUuid(), QUuid("{8c4a3e10-7d1f-4c2b-9e55-0b6f1d2a3c4e}"));

    // The link's progress report names the last response.
    link.onProgress(50);
    const QByteArray expected = frame(R"({"action":"export","params":{"progress":"50"},"schema":"response",)"
                                      R"("uuid":"{8c4a3e10-7d1f-4c2b-9e55-0b6f1d2a3c4e}"})");
    QByteArray received(expected.size(), '\0');
    ASSERT_TRUE(waitFor([&] {
        return ::recv(worker->descriptor(), received.data(), received.size(), MSG_PEEK | MSG_DONTWAIT)
            == received.size();
    }));
    EXPECT_EQ(received, expected);
}

TEST_F(MasterTest, ClosesAConnectionWhoseFrameClaimsMoreThanAMessageCanHold)
{
    Master link(kPipe, nullptr);
    ASSERT_TRUE(link.start());
    QSignalSpy connected(&link, &Master::connected);
    QSignalSpy results(&link, &Master::exportResult);
    link.acceptOnly(::getpid());
    auto worker = localsockets::connect(kPipe);
    ASSERT_TRUE(worker);
    ASSERT_TRUE(waitFor([&] { return !connected.isEmpty(); }));

    // The frame before it is whole and counts. The claimed one would have the link keep all that follows unread.
    QByteArray bytes = frame(response("export", R"({"result":"0"})"));
    QDataStream(&bytes, QIODevice::Append) << quint32(0x7ffffffe);
    bytes += QByteArray(64 * 1024, 'x');
    ASSERT_TRUE(worker->write(tavorin::asBytes(bytes)));
    ASSERT_TRUE(waitFor([&] { return isClosedByPeer(*worker); }));
    EXPECT_EQ(results, QList<QVariantList>({{"0"}}));
}

TEST_F(MasterTest, StopsItsWaiterWhenNoReasonToStayIsLeft)
{
    Master link(kPipe, nullptr);
    QSignalSpy results(&link, &Master::exportResult);
    QSignalSpy cancelResults(&link, &Master::cancelExportResult);
    ASSERT_TRUE(waitFor([&] { return link.mutexWaiter()->isRunning(); }));

    link.onRecvMessage(response("export", R"({"result":"3"})"));
    link.onRecvMessage(response("export", R"({"result":0})"));
    link.onRecvMessage(response("cancel", R"({"result":"1"})").replace("response", "request"));
    EXPECT_EQ(results, QList<QVariantList>({{"3"}}));
    EXPECT_TRUE(link.mutexWaiter()->isRunning());

    link.onRecvMessage(response("cancel", R"({"result":"0"})"));
    EXPECT_EQ(cancelResults, QList<QVariantList>({{"0"}}));
    EXPECT_FALSE(link.mutexWaiter()->isRunning());
}

TEST_F(MasterTest, TriesToQuitAfterTenMinutesOfSilence)
{
    Master link(kPipe, nullptr);
    ASSERT_TRUE(waitFor([&] { return link.mutexWaiter()->isRunning(); }));
    for (int tick = 1; tick < Master::kSilentTicksToQuit; ++tick)
        link.onTimeout();
    // Any message starts the count again.
    link.onRecvMessage(QStringLiteral("{}"));
    for (int tick = 1; tick < Master::kSilentTicksToQuit; ++tick)
        link.onTimeout();
    EXPECT_TRUE(link.mutexWaiter()->isRunning());

    link.onTimeout();
    EXPECT_FALSE(link.mutexWaiter()->isRunning());
}

TEST_F(MasterTest, WaitsForAnotherProcessToGiveUpItsLock)
{
    Master link(kPipe, nullptr);
    ASSERT_TRUE(waitFor([&] { return link.mutexWaiter()->isRunning(); }));
    ChildProcess holder(ChildProcess::Role{"holdLock"}, {"worker lock"});
    ASSERT_EQ(holder.nextLine(), "held");

    // The waiter's thread reports and deletes the tasks.
    std::atomic<int> releases = 0;
    std::atomic<int> deletions = 0;
    const auto watch = [&](WaitTask *task) {
        QObject::connect(
            task, &WaitTask::object0, task, [&] { ++releases; }, Qt::DirectConnection);
        QObject::connect(
            task, &QObject::destroyed, task, [&] { ++deletions; }, Qt::DirectConnection);
        return task;
    };
    bool held = false;
    WaitTask *idle = watch(new WaitTask(nullptr, "nobody's lock", &held));
    EXPECT_FALSE(held);
    WaitTask *task = watch(new WaitTask(nullptr, "worker lock", &held));
    EXPECT_TRUE(held);
    ASSERT_TRUE(link.mutexWaiter()->addTask(idle));
    ASSERT_TRUE(link.mutexWaiter()->addTask(task));
    ASSERT_TRUE(waitFor([&] { return deletions == 1; }));
    EXPECT_EQ(releases, 0);

    holder.killNow();
    ASSERT_TRUE(waitFor([&] { return deletions == 2; }));
    EXPECT_EQ(releases, 1);
    // The task held the lock until it was deleted.
    EXPECT_TRUE(NamedLock::tryAcquire(u"worker lock"));

    EXPECT_TRUE(link.tryToQuit());
    EXPECT_FALSE(link.mutexWaiter()->addTask(new WaitTask(&link, "worker lock")));
}
