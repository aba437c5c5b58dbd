#include "HostileMessages.h"
#include "IpcTestService.h"

#include <support/LogCapture.h>
#include <support/Test.h>
#include <support/Wait.h>

#include <tavorin/comm/ipc/KIPCServerToClientChannel.h>
#include <tavorin/comm/ipc/KIpcFrame.h>
#include <tavorin/comm/ipc/KIpcProtocol.h>
#include <tavorin/platform/LocalSockets.h>

#include <QCoreApplication>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <thrift/transport/TBufferTransports.h>

#include <atomic>

#include <sys/socket.h>
#include <unistd.h>

using namespace tavorin::test;
using namespace tavorin::test::ipc;

TAVORIN_TEST_ROLE(echoServer)
{
    return runEchoServer(arguments);
}

namespace {

class Ipc : public testing::Test
{
protected:
    int m_argc = 0;
    QCoreApplication m_application{m_argc, nullptr};
};

/// Connects `client` to a server of the test's own, whose accepted end the test writes by hand.
std::optional<tavorin::platform::File> connectToHandWrittenServer(EchoClient &client, QStringView name)
{
    auto listener = tavorin::platform::localsockets::Listener::listen(name);
    if (!listener || !client.connect(name.toString()))
        return std::nullopt;
    return listener->accept();
}

/// A server connection that reads one end of a socket pair, and the other end.
struct ConnectedPair
{
    tavorin::platform::File clientEnd;
    std::shared_ptr<KIPCServerConnection> connection;
};

std::optional<ConnectedPair> connectedPair()
{
    int ends[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0)
        return std::nullopt;
    ConnectedPair pair{tavorin::platform::File(ends[1]), std::make_shared<KIPCServerConnection>(nullptr, ends[0])};
    QMetaObject::invokeMethod(pair.connection.get(), &KIPCServerConnection::initialize, Qt::QueuedConnection);
    if (!waitFor([&] { return pair.connection->good(); }))
        return std::nullopt;
    return pair;
}

/// Calls echo; `readable` tells, once the call has ended, whether its answer could be read.
void echoAndRead(ipctest::EchoCobClient &client, std::optional<bool> &readable, const std::string &text)
{
    client.echo(
        [&readable](ipctest::EchoCobClient *ended) {
            std::string answer;
            try {
                ended->recv_echo(answer);
                readable = true;
            } catch (const std::exception &) {
                readable = false;
            }
        },
        text);
}

std::unique_ptr<ChildProcess> startServer(const QString &name)
{
    return std::make_unique<ChildProcess>(ChildProcess::Role{"echoServer"}, QStringList{name});
}

std::string bulk(std::size_t size)
{
    std::string data(size, '\0');
    for (std::size_t index = 0; index < size; ++index)
        data[index] = char(index * 7919 >> 3);
    return data;
}

} // namespace

TEST_F(Ipc, GeneratedClientAndServerCallEachOtherAcrossProcesses)
{
    const auto server = startServer("svc");
    ASSERT_EQ(server->nextLine(), "listening");

    EchoClient client;
    ASSERT_TRUE(client.connect("svc"));
    const std::string large = bulk(10 * 1024 * 1024);
    const auto answer = client.echo(large);
    ASSERT_TRUE(answer);
    EXPECT_TRUE(*answer == large);

    // Calls made back to back keep their own bytes while the first is still on its way.
    const std::vector<std::string> sent = {bulk(3 * 1024 * 1024), std::string(2 * 1024 * 1024, 'x'),
                                           std::string(3 * 1024 * 1024, 'y')};
    std::vector<std::string> answers(sent.size());
    std::size_t answered = 0;
    for (std::size_t index = 0; index < sent.size(); ++index) {
        client.client->echo(
            [&, index](ipctest::EchoCobClient *c) {
                c->recv_echo(answers[index]);
                ++answered;
            },
            sent[index]);
    }
    ASSERT_TRUE(waitFor([&] { return answered == sent.size(); }));
    EXPECT_TRUE(answers == sent);

    // One-way calls get no reply that a later call could take for its own.
    client.note("one");
    client.note("two");
    EXPECT_EQ(client.notes(), (std::vector<std::string>{"one", "two"}));
    EXPECT_EQ(client.echo("after"), "after");

    // A call made while connecting waits for the connection.
    EchoClient early;
    early.channel->connectToServer(L"\\\\.\\pipe\\SVC");
    EXPECT_EQ(early.echo("early"), "early");
    EXPECT_EQ(early.events->connected, 1);
}

TEST_F(Ipc, TheServerCallsOneClientAndBroadcastsToAll)
{
    const auto server = startServer("svc");
    ASSERT_EQ(server->nextLine(), "listening");
    const auto peerA = std::make_shared<PeerHandler>();
    const auto peerB = std::make_shared<PeerHandler>();
    EchoClient a(peerA);
    EchoClient b(peerB);
    EchoClient withoutService;
    ASSERT_TRUE(a.connect("svc") && b.connect("svc") && withoutService.connect("svc"));

    EXPECT_EQ(a.askClient("why"), "re: why");
    EXPECT_EQ(a.askClient("again"), "re: again");

    a.shout("hello");
    EXPECT_TRUE(waitFor([&] { return peerA->heardTexts.size() == 1 && peerB->heardTexts.size() == 1; }));
    EXPECT_EQ(peerB->heardTexts, std::vector<std::string>{"hello"});
    // A client without a service drops the broadcast, fails the server's call at once, and stays connected.
    EXPECT_EQ(withoutService.askClient("anyone?"), "(failed)");
    EXPECT_EQ(withoutService.echo("still"), "still");
    EXPECT_EQ(withoutService.events->disconnected, 0);
}

TEST_F(Ipc, AKilledServerAnswersTheCallsInFlightAndANewServerTakesItsName)
{
    auto server = startServer("svc");
    ASSERT_EQ(server->nextLine(), "listening");
    EchoClient client;
    ASSERT_TRUE(client.connect("svc"));
    bool done = false;
    bool failed = false;
    client.startStall(done, failed);
    EXPECT_EQ(client.echo("before"), "before");

    server->killNow();
    ASSERT_TRUE(waitFor([&] { return done; }));
    EXPECT_TRUE(failed);
    EXPECT_TRUE(waitFor([&] { return !client.events->errors.empty(); }));
    EXPECT_EQ(client.events->disconnected, 1);
    EXPECT_EQ(client.events->errors, std::vector<LocalSocketError>{PipeIoError});
    EXPECT_FALSE(client.channel->good());
    EXPECT_EQ(client.echo("meanwhile"), std::nullopt);

    server = startServer("svc");
    ASSERT_EQ(server->nextLine(), "listening");
    ASSERT_TRUE(client.connect("svc"));
    EXPECT_EQ(client.echo("after"), "after");
}

TEST_F(Ipc, ASecondServerCannotTakeALiveName)
{
    const auto first = startServer("svc");
    ASSERT_EQ(first->nextLine(), "listening");
    const auto second = startServer("SVC");
    EXPECT_EQ(second->nextLine(), "refused");

    const LogCapture log;
    EchoServer third("svc");
    third.serve();
    EXPECT_FALSE(third.isListening());
    EXPECT_TRUE(log.contains("Error", "KLocalServer can't listen")) << log.text();

    EchoClient client;
    ASSERT_TRUE(client.connect("svc"));
    EXPECT_EQ(client.echo("first"), "first");
}

TEST_F(Ipc, WithoutAServerCallsFailAtOnce)
{
    EchoClient client;
    EXPECT_FALSE(client.connect("nobody"));
    EXPECT_EQ(client.events->errors, std::vector<LocalSocketError>{ServerNotFoundError});
    EXPECT_FALSE(client.channel->good());
    EXPECT_TRUE(client.channel->error());
    EXPECT_EQ(client.echo("lost"), std::nullopt);

    EchoClient unnamed;
    unnamed.channel->connectToServer(L"");
    EXPECT_EQ(unnamed.channel->state(), UnconnectedState);
    EXPECT_EQ(unnamed.echo("lost"), std::nullopt);
}

TEST_F(Ipc, ABrokenStreamFailsEveryCallAlsoThoseThatItsCallbacksMake)
{
    EchoClient client;
    const auto server = connectToHandWrittenServer(client, u"broken");
    ASSERT_TRUE(server);

    std::optional<bool> retried;
    client.client->echo([&](ipctest::EchoCobClient *again) { echoAndRead(*again, retried, "retry"); }, "first");
    const QByteArray badMagic = tavorin::ipc::frameHeader({}, 0).replace("kipc", "kipX");
    ASSERT_EQ(::write(server->descriptor(), badMagic.constData(), badMagic.size()), badMagic.size());
    ASSERT_TRUE(waitFor([&] { return retried.has_value(); }));
    EXPECT_FALSE(*retried);
    EXPECT_FALSE(client.channel->good());
}

TEST_F(Ipc, AMessageThatClaimsMoreThanItsFrameHoldsCostsTheServerNothingAndEndsOnlyItsConnection)
{
    const auto server = startServer("svc");
    ASSERT_EQ(server->nextLine(), "listening");
    EchoClient other;
    ASSERT_TRUE(other.connect("svc"));
    const qint64 pid = server->processId();
    const std::pair<const char *, QByteArray> cases[] = {
        {"method name", hugeMethodName()},
        {"string", hugeString("echo", 1)},
        // Skipped, in place of a string.
        {"list", hugeList("echo", 1)},
    };
    // What the first call that cannot be read costs a process once, such as its first exception and its first error in
    // the log, is no cost of a message.
    ASSERT_TRUE(serverCloses(u"svc", "?"));
    for (const auto &[what, message] : cases) {
        ASSERT_TRUE(resetPeakMemory(pid));
        const qint64 before = peakMemory(pid);
        EXPECT_TRUE(serverCloses(u"svc", message)) << what;
        EXPECT_LT(peakMemory(pid) - before, kFewMiB) << what;
        EXPECT_EQ(other.echo(what), what);
    }
}

TEST_F(Ipc, AReplyThatClaimsMoreThanItsFrameHoldsFailsItsCallAndCostsNothing)
{
    EchoClient client;
    const auto server = connectToHandWrittenServer(client, u"liar");
    ASSERT_TRUE(server);

    ASSERT_TRUE(resetPeakMemory(::getpid()));
    const qint64 before = peakMemory(::getpid());
    std::optional<bool> answered;
    echoAndRead(*client.client, answered, "x");
    // The first call of a channel has request id 1.
    const QByteArray reply = hugeString("echo", 0, apache::thrift::protocol::T_REPLY);
    const QByteArray frame = tavorin::ipc::frameHeader({0, 1, 0}, quint32(reply.size())) + reply;
    ASSERT_EQ(::write(server->descriptor(), frame.constData(), frame.size()), frame.size());
    ASSERT_TRUE(waitFor([&] { return answered.has_value(); }));
    EXPECT_FALSE(*answered);
    EXPECT_LT(peakMemory(::getpid()) - before, kFewMiB);
}

TEST_F(Ipc, AServerCallFailsWhenItsConnectionGoes)
{
    auto pair = connectedPair();
    ASSERT_TRUE(pair);
    const tavorin::platform::File &clientEnd = pair->clientEnd;
    std::shared_ptr<KIPCServerConnection> &connection = pair->connection;

    const auto channel = std::make_shared<KIPCServerToClientChannel>(connection.get());
    ipctest::PeerCobClient peer(channel, tavorin::ipc::protocolFactory().get());
    std::optional<bool> answered;
    peer.answer(
        [&](ipctest::PeerCobClient *client) {
            std::string answer;
            try {
                client->recv_answer(answer);
                answered = true;
            } catch (const std::exception &) {
                answered = false;
            }
        },
        "anyone?");
    // The call went out, and nobody answers it; a server that stops destroys the connection without finishing it.
    char header[tavorin::ipc::kHeaderSize];
    ASSERT_TRUE(waitFor([&] {
        return ::recv(clientEnd.descriptor(), header, sizeof(header), MSG_PEEK | MSG_DONTWAIT) == sizeof(header);
    }));
    connection.reset();
    ASSERT_TRUE(waitFor([&] { return answered.has_value(); }));
    EXPECT_FALSE(*answered);
}

TEST_F(Ipc, AHandlerMayHoldTheLastReferenceToItsConnection)
{
    // A handler that keeps a holder, as in a reply that it sends later, may let go of it on the connection's thread
    // after the server has dropped the connection.
    auto pair = connectedPair();
    ASSERT_TRUE(pair);
    std::shared_ptr<KIPCServerConnection> &connection = pair->connection;

    std::atomic<bool> destroyed{false};
    QObject::connect(
        connection.get(), &QObject::destroyed, connection.get(), [&destroyed] { destroyed = true; },
        Qt::DirectConnection);
    const QPointer<QThread> thread = connection->thread();
    KIPCServerConnection *target = connection.get();
    auto holder = std::make_shared<KIPCServerConnectionHolder>(std::move(connection));
    QMetaObject::invokeMethod(
        target, [holder = std::move(holder)]() mutable { holder.reset(); }, Qt::QueuedConnection);
    EXPECT_TRUE(waitFor([&] { return destroyed.load(); }));
    // Its thread ends and is freed on the thread that made it.
    EXPECT_TRUE(waitFor([&] { return thread.isNull(); }));
}

TEST_F(Ipc, BuffersTravelThroughQueuedInvocationsByName)
{
    EchoServer server;
    auto pair = connectedPair();
    ASSERT_TRUE(pair);
    const tavorin::platform::File &clientEnd = pair->clientEnd;
    std::shared_ptr<KIPCServerConnection> &connection = pair->connection;

    const auto buffer = std::make_shared<apache::thrift::transport::TMemoryBuffer>();
    buffer->write(reinterpret_cast<const uint8_t *>("data"), 4);
    ASSERT_TRUE(QMetaObject::invokeMethod(connection.get(), "sendMessage", Qt::QueuedConnection,
                                          Q_ARG(KIPCServerConnection::Buffer, buffer), Q_ARG(quint32, 5)));
    const QByteArray expected = tavorin::ipc::frameHeader({0, 5, 0}, 4) + "data";
    QByteArray frame(expected.size(), '\0');
    ASSERT_TRUE(waitFor([&] {
        return ::recv(clientEnd.descriptor(), frame.data(), frame.size(), MSG_PEEK | MSG_DONTWAIT) == frame.size();
    }));
    EXPECT_EQ(frame.toHex(), expected.toHex());
    EXPECT_TRUE(QMetaObject::invokeMethod(&server, "broadcast", Qt::QueuedConnection,
                                          Q_ARG(KIPCServerConnection::Buffer, buffer)));
}

class IpcRawPeer : public Ipc
{
protected:
    IpcRawPeer() { m_server.serve(); }

    /// Runs a scenario of the raw peer against this process's server.
    ProcessResult runPeer(const QString &scenario)
    {
        const QString path = QString::fromStdString(tavorin::platform::localsockets::pathFor(u"raw").native());
        ChildProcess peer("python3", {sourcePath("tests/comm/ipc/raw_peer.py"), path, scenario});
        EXPECT_TRUE(waitFor([&] { return peer.state() == QProcess::NotRunning; }));
        return peer.finish();
    }

    EchoServer m_server{"raw"};
};

TEST_F(IpcRawPeer, FramesHaveTheExactHeadersWhateverTheReadBoundaries)
{
    for (const char *scenario : {"headers", "boundaries"}) {
        const ProcessResult result = runPeer(QString::fromLatin1(scenario));
        EXPECT_EQ(result.output, "ok\n") << scenario;
        EXPECT_EQ(result.exitCode, 0) << scenario;
    }
}

TEST_F(IpcRawPeer, ABadStreamClosesOnlyItsOwnConnection)
{
    struct Case
    {
        const char *scenario;
        const char *logged;
    };
    const Case cases[] = {
        {"magic", "Wrong m_magicFlags 6b697058"},
        {"length", "Bad Length"},
        {"large", "Client sent too large data"},
        {"goodbye", "Peer requests to close"},
        // Only with request id 0 is it the goodbye; otherwise it is a call that no processor can read.
        {"goodbye-as-call", "KIPCServerConnectionPrivate: "},
    };
    for (const auto &[scenario, logged] : cases) {
        const LogCapture log;
        const ProcessResult result = runPeer(QString::fromLatin1(scenario));
        EXPECT_EQ(result.output, "ok\n") << scenario;
        const QString text = QString::fromLatin1(logged);
        EXPECT_TRUE(log.contains("Info", text) || log.contains("Error", text)) << log.text();
        if (QByteArray(scenario) == "goodbye-as-call") {
            EXPECT_FALSE(log.contains("Info", "Peer requests to close"));
        }
    }
}

TEST_F(IpcRawPeer, The130thClientIsRefused)
{
    const LogCapture log;
    const ProcessResult result = runPeer("crowd");
    EXPECT_EQ(result.output, "ok\n");
    EXPECT_TRUE(log.contains("Info", "KLocalServer has many connections, reject new socket"));
}

namespace {

constexpr char kNobody[] = "65534";
// The system's own: another user may not enter root's home, where a Python of root's own may lie.
constexpr char kSystemPython[] = "/usr/bin/python3";

/// Only root can run a peer as another user.
bool canRunAsNobody()
{
    return ::geteuid() == 0 && !QStandardPaths::findExecutable("setpriv").isEmpty()
        && QFileInfo(kSystemPython).isExecutable();
}

std::unique_ptr<ChildProcess> pythonAsNobody(const char *script, const QString &argument)
{
    return std::make_unique<ChildProcess>("setpriv",
                                          QStringList{"--reuid", kNobody, "--regid", kNobody, "--clear-groups",
                                                      kSystemPython, "-c", QString::fromLatin1(script), argument});
}

/// Lets others pass through the folders above a file while it lives.
class PassableFolders
{
public:
    explicit PassableFolders(const std::filesystem::path &file)
    {
        for (auto folder = file.parent_path(); folder != folder.root_path(); folder = folder.parent_path()) {
            const auto permissions = std::filesystem::status(folder).permissions();
            if ((permissions & std::filesystem::perms::others_exec) != std::filesystem::perms::none)
                break;
            m_folders.emplace_back(folder, permissions);
            std::filesystem::permissions(folder, permissions | std::filesystem::perms::others_exec);
        }
    }

    ~PassableFolders()
    {
        for (const auto &[folder, permissions] : m_folders)
            std::filesystem::permissions(folder, permissions);
    }

private:
    std::vector<std::pair<std::filesystem::path, std::filesystem::perms>> m_folders;
};

} // namespace

TEST_F(Ipc, PeersOfAnotherUserAreRefusedAtBothEnds)
{
    if (!canRunAsNobody())
        GTEST_SKIP() << "Only root can run a peer as another user";

    // The server closes a client of another user at once, although the file let it connect.
    {
        EchoServer server("mine");
        server.serve();
        const std::filesystem::path path = tavorin::platform::localsockets::pathFor(u"mine");
        std::filesystem::permissions(path, std::filesystem::perms::all);
        const PassableFolders passable(path);
        const LogCapture log;
        const auto peer = pythonAsNobody(R"(
import socket, sys
peer = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
peer.settimeout(60)
peer.connect(sys.argv[1])
print("closed" if peer.recv(1) == b"" else "served"))",
                                         QString::fromStdString(path.native()));
        EXPECT_TRUE(waitFor([&] { return peer->state() == QProcess::NotRunning; }));
        EXPECT_EQ(peer->finish().output, "closed\n");
        EXPECT_TRUE(log.contains("Error", "KLocalServer refused a process of another user")) << log.text();
    }

    // A client takes a server of another user for none, even when its name leads there.
    QTemporaryDir shared(QStringLiteral("/tmp/tavorin-shared-XXXXXX"));
    ASSERT_TRUE(shared.isValid());
    std::filesystem::permissions(shared.path().toStdString(), std::filesystem::perms::all);
    const QString foreignPath = shared.filePath("server");
    const auto foreign = pythonAsNobody(R"(
import socket, sys
server = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
server.bind(sys.argv[1])
server.listen()
print("listening", flush=True)
connection, _ = server.accept()
print("accepted", flush=True)
sys.stdin.read())",
                                        foreignPath);
    ASSERT_EQ(foreign->nextLine(), "listening");
    std::filesystem::create_symlink(foreignPath.toStdString(), tavorin::platform::localsockets::pathFor(u"foreign"));
    EchoClient client;
    EXPECT_FALSE(client.connect("foreign"));
    EXPECT_EQ(client.events->errors, std::vector<LocalSocketError>{ServerNotFoundError});
    // The connection was made: the client refused it.
    EXPECT_EQ(foreign->nextLine(), "accepted");
}
