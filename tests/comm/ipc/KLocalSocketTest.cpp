/*
 * Drives a KLocalSocket against real Unix sockets and compares the exact sequence of events that
 * it reports. Recorder turns each event into a string, so that order, repetition and absence are
 * checked by comparing one list. The far end is worked with plain system calls, through a Listener
 * or through a server whose queue is deliberately full. Events reach the recorder through the
 * event loop, so the tests either wait with waitFor() or deliver what is already posted with
 * sendPostedEvents() before they compare.
 */
#include <support/LogCapture.h>
#include <support/Test.h>

#include <tavorin/comm/ipc/KIpcFrame.h>
#include <tavorin/comm/ipc/KLocalSocket.h>
#include <tavorin/platform/LocalSockets.h>

#include <QCoreApplication>

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

using namespace tavorin::test;
namespace sockets = tavorin::platform::localsockets;

namespace {

/// Writes down every event of a socket.
class Recorder : public IKxLocalSocketNotify
{
public:
    void onConnected() override { events << "connected"; }
    void onDisconnected() override { events << "disconnected"; }
    void onError(LocalSocketError error) override { events << QStringLiteral("error %1").arg(int(error)); }
    void onStateChanged(LocalSocketState state) override { events << QStringLiteral("state %1").arg(int(state)); }
    // Data is collected apart from the events, since one message may arrive in several pieces and
    // would make the list of events unpredictable.
    void onRecvData(char *data, unsigned int length) override { received.append(data, int(length)); }

    QStringList events;
    QByteArray received;
};

class KLocalSocketTest : public testing::Test
{
protected:
    // Runs before any member is destroyed, so the recorder and the application are still there
    // while the socket shuts down.
    ~KLocalSocketTest() override
    {
        m_socket.disconnectFromServer();
        m_socket.term();
    }

    /// Reads from the far end until `size` bytes came or it was closed.
    static QByteArray readFar(int descriptor, qsizetype size)
    {
        // The patience applies to each poll(), not to the whole read. The result may be longer
        // than `size`, because a read takes whatever is there, and shorter after a timeout, an
        // error or a close.
        QByteArray data;
        char buffer[65536];
        pollfd ready = {descriptor, POLLIN, 0};
        while (data.size() < size && ::poll(&ready, 1, int(std::chrono::milliseconds(kPatience).count())) == 1) {
            const ssize_t count = ::read(descriptor, buffer, sizeof(buffer));
            if (count <= 0)
                break;
            data.append(buffer, int(count));
        }
        return data;
    }

    /// A server of `name` with room for one waiting connection, which `first` takes: the next connect() fails with
    /// EAGAIN until the server accepts.
    static tavorin::platform::File busyServer(QStringView name, std::optional<tavorin::platform::File> &first)
    {
        tavorin::platform::File server(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
        sockaddr_un address = {};
        address.sun_family = AF_UNIX;
        const std::string path = sockets::pathFor(name).native();
        // The address was zeroed and the last byte is left alone, so the path stays terminated
        // even when it is cut.
        path.copy(address.sun_path, sizeof(address.sun_path) - 1);
        // Checked with EXPECT, because ASSERT can only be used in functions that return void.
        EXPECT_EQ(::bind(server.descriptor(), reinterpret_cast<sockaddr *>(&address), sizeof(address)), 0);
        EXPECT_EQ(::listen(server.descriptor(), 0), 0);
        first = sockets::connect(name);
        EXPECT_TRUE(first);
        EXPECT_FALSE(sockets::connect(name));
        // Must directly follow the failed connect(), before another call can overwrite errno.
        EXPECT_EQ(errno, EAGAIN);
        return server;
    }

    // The application refers to `m_argc` and the socket reports to the recorder. Members are
    // destroyed in reverse order, so the socket goes first and `m_argc` last.
    int m_argc = 0;
    QCoreApplication m_application{m_argc, nullptr};
    Recorder m_recorder;
    KLocalSocket m_socket{&m_recorder};
};

} // namespace

TEST_F(KLocalSocketTest, APeerThatClosesEndsTheConnectionInAFixedOrder)
{
    auto listener = sockets::Listener::listen(u"sock");
    ASSERT_TRUE(listener);
    m_socket.init();
    // Nothing is queued for later: a write before the connection exists fails.
    EXPECT_EQ(m_socket.write("early", 5), -1);
    // The listener is called just "sock", so the socket has to drop the pipe prefix to find it.
    m_socket.connectToServer(L"\\\\.\\pipe\\sock", 3);
    // Asked for before the connection is reported, and still in force once it is made, as the
    // "hello" below shows.
    m_socket.startReading();
    ASSERT_TRUE(waitFor([&] { return m_recorder.events.contains("connected"); }));
    auto far = listener->accept();
    ASSERT_TRUE(far);

    ASSERT_EQ(::write(far->descriptor(), "hello", 5), 5);
    ASSERT_TRUE(waitFor([&] { return m_recorder.received == "hello"; }));
    EXPECT_EQ(m_socket.write("world", 5), 5);
    EXPECT_TRUE(m_socket.waitForBytesWritten(int(std::chrono::milliseconds(kPatience).count())));
    EXPECT_EQ(readFar(far->descriptor(), 5), "world");

    far.reset();
    // Six events are the whole story of this connection. Waiting only for "disconnected" would
    // return before the error that follows it.
    ASSERT_TRUE(waitFor([&] { return m_recorder.events.size() == 6; }));
    EXPECT_EQ(m_recorder.events,
              (QStringList{"state 2", "state 3", "connected", "state 0", "disconnected", "error 9"}));
    EXPECT_EQ(m_socket.state(), UnconnectedState);
    EXPECT_FALSE(m_socket.waitForBytesWritten(0));

    // Closing the failed socket is an end of its own, told as every other.
    m_socket.disconnectFromServer();
    QCoreApplication::sendPostedEvents();
    // mid(6) skips the events checked above and leaves those of the explicit close.
    EXPECT_EQ(m_recorder.events.mid(6), (QStringList{"state 6", "state 0", "disconnected"}));
}

TEST_F(KLocalSocketTest, ASocketInUseLeavesAGivenDescriptorToItsCaller)
{
    std::optional<tavorin::platform::File> first;
    const tavorin::platform::File server = busyServer(u"busy", first);
    int pair[2];
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair), 0);
    const tavorin::platform::File stranger(pair[1]);
    // Not a File: a descriptor that the socket closed must not be closed twice, since its number may be reused.
    const int given = pair[0];
    bool givenOpen = true;
    const auto stillOpen = [&](const char *state) {
        // Once false it stays false. Without that, a later descriptor that got the same number
        // would look like the given one and be closed at the end.
        givenOpen = givenOpen && ::fcntl(given, F_GETFD) != -1;
        EXPECT_TRUE(givenOpen) << state;
    };
    m_socket.init();

    m_socket.connectToServer(L"busy", 3);
    // The server's queue is full, so the socket is still connecting when it is given the
    // descriptor.
    ASSERT_EQ(m_socket.state(), ConnectingState);
    m_socket.setSocketDescriptor(given);
    stillOpen("connecting");

    // Taking `first` out of the queue makes the room that the waiting socket needs.
    const tavorin::platform::File room(::accept(server.descriptor(), nullptr, nullptr));
    ASSERT_TRUE(waitFor([&] { return m_recorder.events.contains("connected"); }));
    m_socket.setSocketDescriptor(given);
    stillOpen("connected");
    // Delivers whatever the refused descriptors might have posted, so that an extra event would
    // show in the comparison.
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(m_recorder.events, (QStringList{"state 2", "state 3", "connected"}));

    // The socket still talks to the server that it connected to.
    ASSERT_EQ(m_socket.write("hi", 2), 2);
    // The second connection taken from the queue is the socket's own. Had it switched to the given
    // descriptor, "hi" would have gone to `stranger`.
    const int accepted = ::accept(server.descriptor(), nullptr, nullptr);
    ASSERT_GE(accepted, 0);
    const tavorin::platform::File far(accepted);
    EXPECT_EQ(readFar(far.descriptor(), 2), "hi");
    if (givenOpen)
        ::close(given);
}

TEST_F(KLocalSocketTest, ADescriptorGivenBeforeInitIsClosedAndLogged)
{
    int pair[2];
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair), 0);
    // Only the far end gets an owner here, as the socket is expected to close the other one
    // itself.
    const tavorin::platform::File far(pair[1]);
    const LogCapture log;
    m_socket.setSocketDescriptor(pair[0]);
    // F_GETFD fails on a closed descriptor, which shows that it did not leak.
    EXPECT_EQ(::fcntl(pair[0], F_GETFD), -1);
    // The connection that the server meant to serve is gone: the log is where its host learns why.
    EXPECT_TRUE(log.contains("Error", "not initialised")) << log.text();
    EXPECT_EQ(m_socket.state(), UnconnectedState);
}

TEST_F(KLocalSocketTest, NoServerAndNoNameAreServerNotFound)
{
    m_socket.init();
    m_socket.connectToServer(L"", 3);
    m_socket.connectToServer(L"nobody", 3);
    ASSERT_TRUE(waitFor([&] { return m_recorder.events.size() == 4; }));
    // The empty name fails at once without a change of state, giving the first "error 2". The
    // unknown name goes through connecting and back before the second.
    EXPECT_EQ(m_recorder.events, (QStringList{"error 2", "state 2", "state 0", "error 2"}));
}

TEST_F(KLocalSocketTest, AFrameIsQueuedWholeOrNotAtAll)
{
    auto listener = sockets::Listener::listen(u"full");
    ASSERT_TRUE(listener);
    m_socket.init();
    m_socket.connectToServer(L"full", 3);
    ASSERT_TRUE(waitFor([&] { return m_socket.state() == ConnectedState; }));
    auto far = listener->accept();
    ASSERT_TRUE(far);

    // A large frame fills the system's buffer, so that the queue stays as it is while the far end does not read.
    const QByteArray large(4 << 20, 'L');
    ASSERT_TRUE(m_socket.writeFrame(tavorin::ipc::frameHeader({}, large.size()), large));
    // One byte more than a piece may have is refused whole, and none of it may turn up in the
    // stream below.
    EXPECT_EQ(m_socket.write(QByteArray(tavorin::ipc::kPieceSize + 1, 'x').constData(), tavorin::ipc::kPieceSize + 1),
              -1);
    QByteArray pieces;
    // Single bytes are accepted until the queue is full. Each accepted one is noted, so that the
    // expected stream is known exactly however many fit.
    while (m_socket.write("p", 1) == 1)
        pieces += 'p';
    // With no room for one more byte, a frame must not leave even its header behind, or the far
    // end would wait for a payload that never comes.
    EXPECT_FALSE(m_socket.writeFrame(tavorin::ipc::frameHeader({}, 1), "r"));

    const QByteArray expected = tavorin::ipc::frameHeader({}, large.size()) + large + pieces;
    const QByteArray received = readFar(far->descriptor(), expected.size());
    EXPECT_EQ(received.size(), expected.size());
    // Compared inside EXPECT_TRUE, so that a mismatch does not print more than 4 MiB.
    EXPECT_TRUE(received == expected);
    EXPECT_TRUE(m_socket.waitForBytesWritten(0));
    m_socket.disconnectFromServer();
    // No byte may follow the expected stream, so the refused piece and the refused frame left
    // nothing behind.
    EXPECT_EQ(readFar(far->descriptor(), 1), "");
}

TEST_F(KLocalSocketTest, ABusyServerIsWaitedForUntilItHasRoom)
{
    std::optional<tavorin::platform::File> first;
    const tavorin::platform::File server = busyServer(u"busy", first);
    m_socket.init();

    // Disconnecting while the socket waits ends the attempt: it never connects.
    m_socket.connectToServer(L"busy", 3);
    m_socket.disconnectFromServer();
    EXPECT_EQ(m_socket.state(), UnconnectedState);

    m_socket.connectToServer(L"busy", 3);
    const tavorin::platform::File room(::accept(server.descriptor(), nullptr, nullptr));
    ASSERT_GE(room.descriptor(), 0);
    ASSERT_TRUE(waitFor([&] { return m_recorder.events.contains("connected"); }));
    // The first two events are the abandoned attempt. It never connected, so it ends without
    // "disconnected". The other three belong to the second attempt.
    EXPECT_EQ(m_recorder.events, (QStringList{"state 2", "state 0", "state 2", "state 3", "connected"}));
    ASSERT_EQ(m_socket.write("hi", 2), 2);
    const int accepted = ::accept(server.descriptor(), nullptr, nullptr);
    ASSERT_GE(accepted, 0);
    const tavorin::platform::File far(accepted);
    EXPECT_EQ(readFar(far.descriptor(), 2), "hi");
}

TEST_F(KLocalSocketTest, AServerThatStaysBusyIsNotFound)
{
    std::optional<tavorin::platform::File> first;
    const tavorin::platform::File server = busyServer(u"full", first);
    m_socket.init();
    m_socket.connectToServer(L"full", 3);
    // Nobody accepts here, and `first` and `server` live to the end of the test, so the queue
    // stays full until the socket gives up by itself.
    ASSERT_TRUE(waitFor([&] { return m_recorder.events.contains("error 2"); }));
    EXPECT_EQ(m_recorder.events, (QStringList{"state 2", "state 0", "error 2"}));
}

TEST_F(KLocalSocketTest, BlockedEventsAreDroppedNotDelayed)
{
    auto listener = sockets::Listener::listen(u"quiet");
    ASSERT_TRUE(listener);
    m_socket.init();
    m_socket.connectToServer(L"quiet", 3);
    m_socket.startReading();
    ASSERT_TRUE(waitFor([&] { return m_recorder.events.contains("connected"); }));
    auto far = listener->accept();
    ASSERT_TRUE(far);

    m_socket.blockNotifications(true);
    ASSERT_EQ(::write(far->descriptor(), "unheard", 7), 7);
    far.reset();
    // The state is polled directly, because with notifications blocked no event will tell of the
    // close.
    ASSERT_TRUE(waitFor([&] { return m_socket.state() == UnconnectedState; }));
    // The worker posts a failure's events under the lock that this takes: all of them are posted after it.
    m_socket.disconnectFromServer();
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(m_recorder.events, (QStringList{"state 2", "state 3", "connected"}));
    EXPECT_TRUE(m_recorder.received.isEmpty());

    m_socket.blockNotifications(false);
    m_socket.connectToServer(L"quiet", 3);
    ASSERT_TRUE(waitFor([&] { return m_recorder.events.size() == 6; }));
    // The three new events come without any of the blocked ones before them. The listener need not
    // accept for the connection to be made.
    EXPECT_EQ(m_recorder.events.mid(3), (QStringList{"state 2", "state 3", "connected"}));
}
