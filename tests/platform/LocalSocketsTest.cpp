/*
 * Checks named local sockets from the name to the closed connection. A pipe name is turned into a
 * file in a private folder, a listener binds that file, and clients connect by the same name. The
 * tests cover who may own a name, which peers are accepted, how data and hang-ups arrive, and how
 * a waiting thread is woken. Many checks read errno, which has to happen directly after the call
 * that failed.
 */
#include <support/Test.h>

#include <tavorin/platform/LocalSockets.h>

#include <array>
#include <cstring>
#include <fstream>
#include <thread>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

using namespace tavorin::test;
namespace fs = std::filesystem;
namespace sockets = tavorin::platform::localsockets;

namespace {

// Uses lstat so that a link to a private folder does not pass. Any bit for group or others fails
// the mask: 0700 passes, 0701 does not.
bool isPrivate(const fs::path &folder)
{
    struct stat status = {};
    return ::lstat(folder.c_str(), &status) == 0 && S_ISDIR(status.st_mode) && status.st_uid == ::geteuid()
        && (status.st_mode & 077) == 0;
}

/// A socket file that nobody listens on, as a killed server leaves it.
void leaveDeadSocket(const fs::path &path)
{
    // bind creates the file and close does not remove it. As listen is never called, a later
    // connect finds the name but is refused.
    const int descriptor = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address = {};
    address.sun_family = AF_UNIX;
    // Copies one byte less than fits, so the zeroed address keeps its terminator.
    std::strncpy(address.sun_path, path.c_str(), sizeof(address.sun_path) - 1);
    ASSERT_EQ(::bind(descriptor, reinterpret_cast<sockaddr *>(&address), sizeof(address)), 0) << path;
    ::close(descriptor);
}

} // namespace

TEST(LocalSockets, PipeNamesBecomeOneFileOfThePrivateFolder)
{
    const fs::path folder = sockets::folder();
    EXPECT_EQ(folder, fs::path(qgetenv("XDG_RUNTIME_DIR").toStdString()) / "tavorin");
    EXPECT_TRUE(isPrivate(folder));

    struct Case
    {
        QString name;
        std::string file;
    };
    // The pipe prefix is dropped only at the start and in any case, and letters become lower case.
    // Folding comes before escaping: in "a/b%2F" the slash becomes %2F, while the literal %2F
    // turns into %252f. A leading dot is escaped in "..", so no name can step out of the folder.
    const Case cases[] = {
        {"plain", "plain"},
        {"\\\\.\\pipe\\Plain", "plain"},
        {"\\\\.\\PIPE\\plain", "plain"},
        {"x\\\\.\\pipe\\y", "x\\\\.\\pipe\\y"},
        {"a/b%2F", "a%2Fb%252f"},
        {"..", "%2E."},
        {"../up", "%2E.%2Fup"},
        {"\u00c4rger", "\u00e4rger"},
        {QStringView(u"a\0b", 3).toString(), "a%00b"},
    };
    for (const auto &[name, file] : cases) {
        SCOPED_TRACE(name);
        EXPECT_EQ(sockets::pathFor(name), folder / file);
    }
    // A name with nothing left has no path, as it would otherwise stand for the folder itself.
    EXPECT_TRUE(sockets::pathFor(u"").empty());
    EXPECT_TRUE(sockets::pathFor(u"\\\\.\\pipe\\").empty());
}

TEST(LocalSockets, LongNamesAreHashedToFitASocketAddress)
{
    // 300 characters cannot fit into sun_path, which holds 108 bytes on Linux.
    const QString longName(300, u'n');
    const fs::path path = sockets::pathFor(longName);
    EXPECT_EQ(path.parent_path(), sockets::folder());
    EXPECT_LT(path.native().size(), sizeof(sockaddr_un::sun_path));
    EXPECT_EQ(path, sockets::pathFor(longName.toUpper()));
    // The names differ only in their last character, so cutting the name short would make them
    // collide.
    EXPECT_NE(path, sockets::pathFor(QString(longName + u'm')));

    const auto listener = sockets::Listener::listen(longName);
    ASSERT_TRUE(listener) << std::strerror(errno);
    EXPECT_TRUE(sockets::connect(longName));
}

TEST(LocalSockets, WithoutAPrivateRuntimeFolderTheSocketsGoBelowThePrivateTemporaryFolder)
{
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    const fs::path tmp = qgetenv("TMPDIR").toStdString();
    // An empty, a relative and a missing folder are all unusable.
    for (const char *value : {"", "relative/run", "/nonexistent"}) {
        qputenv("XDG_RUNTIME_DIR", value);
        // The sockets folder lies two levels below the temporary one, with a folder in between.
        EXPECT_EQ(sockets::folder().parent_path().parent_path(), tmp) << value;
        EXPECT_TRUE(isPrivate(sockets::folder())) << value;
    }
    // A runtime folder that others may enter is not the user's own.
    fs::permissions(runtime.toStdString(), fs::perms::owner_all | fs::perms::others_exec);
    qputenv("XDG_RUNTIME_DIR", runtime);
    EXPECT_EQ(sockets::folder().parent_path().parent_path(), tmp);
    // With the mode back at 0700 the runtime folder is used again, so the choice is made anew on
    // each call.
    fs::permissions(runtime.toStdString(), fs::perms::owner_all);
    EXPECT_EQ(sockets::folder().parent_path(), runtime.toStdString());
}

TEST(LocalSockets, AServerNeverTakesTheNameOfALivingOneButReplacesADeadOne)
{
    EXPECT_FALSE(sockets::connect(u"srv"));
    EXPECT_EQ(errno, ENOENT);

    auto first = sockets::Listener::listen(u"srv");
    ASSERT_TRUE(first) << std::strerror(errno);
    const auto client = sockets::connect(u"srv");
    ASSERT_TRUE(client);
    const auto accepted = first->accept();
    ASSERT_TRUE(accepted);
    // The only waiting client has been taken, and accept reports that instead of blocking.
    EXPECT_FALSE(first->accept());
    EXPECT_EQ(errno, EAGAIN);
    // Prefix and case are folded away, so this asks for "srv" again while its listener lives.
    EXPECT_FALSE(sockets::Listener::listen(u"\\\\.\\pipe\\SRV"));
    EXPECT_EQ(errno, EADDRINUSE);

    // Both ends see this process, which is of the same user.
    for (const int descriptor : {client->descriptor(), accepted->descriptor()}) {
        const auto peer = sockets::peerCredentials(descriptor);
        ASSERT_TRUE(peer);
        EXPECT_EQ(peer->pid, ::getpid());
        EXPECT_EQ(peer->uid, ::geteuid());
    }

    // Destroying the listener removes its file, which frees the path for the dead socket below.
    first.reset();
    EXPECT_FALSE(fs::exists(sockets::pathFor(u"srv")));
    leaveDeadSocket(sockets::pathFor(u"srv"));
    EXPECT_FALSE(sockets::connect(u"srv"));
    EXPECT_EQ(errno, ECONNREFUSED);
    const auto second = sockets::Listener::listen(u"srv");
    ASSERT_TRUE(second) << std::strerror(errno);
    EXPECT_TRUE(sockets::connect(u"srv"));
}

TEST(LocalSockets, AServerLeavesTheFileOfAnotherServerThatReplacedItsOwn)
{
    auto replaced = sockets::Listener::listen(u"moved");
    ASSERT_TRUE(replaced);
    // Takes the file away under a living listener, so that a second one can bind the same name.
    fs::remove(replaced->path());
    const auto current = sockets::Listener::listen(u"moved");
    ASSERT_TRUE(current);
    // The path now belongs to the second listener. Removing it by name alone would cut that one
    // off from new clients.
    replaced.reset();
    EXPECT_TRUE(sockets::connect(u"moved"));

    // A file that is no socket is never removed.
    std::ofstream(sockets::pathFor(u"file")) << "data";
    EXPECT_FALSE(sockets::Listener::listen(u"file"));
    EXPECT_TRUE(fs::is_regular_file(sockets::pathFor(u"file")));
}

TEST(LocalSockets, OnlyPeersOfTheSameUserAreTrusted)
{
    // The user decides and the process does not: pid 1 passes with the same uid, while this very
    // process fails with another.
    EXPECT_TRUE(sockets::isTrustedPeer({.pid = 1, .uid = ::geteuid()}));
    EXPECT_FALSE(sockets::isTrustedPeer({.pid = ::getpid(), .uid = ::geteuid() + 1}));
    EXPECT_FALSE(sockets::isTrustedPeer({.pid = ::getpid(), .uid = static_cast<uid_t>(-1)}));
}

TEST(LocalSockets, AConnectionSendsItsPiecesInOrderAndTellsWhenThePeerHasGone)
{
    auto listener = sockets::Listener::listen(u"pieces");
    ASSERT_TRUE(listener);
    auto connected = sockets::connect(u"pieces");
    auto accepted = listener->accept();
    ASSERT_TRUE(connected && accepted);
    sockets::Connection client(std::move(*connected));
    // Held in an optional so that the test can close this end halfway through.
    auto server = std::make_optional<sockets::Connection>(std::move(*accepted));
    const auto wake = sockets::WakeUp::create();
    ASSERT_TRUE(wake);

    std::array<std::uint8_t, 16> buffer = {};
    EXPECT_EQ(client.receive(buffer).status, sockets::Transfer::Status::WouldBlock);
    const QByteArray first("head"), second("body");
    // The empty piece in the middle must not end the transfer: 4 + 0 + 4 bytes make the 8
    // expected.
    const tavorin::Bytes pieces[] = {tavorin::asBytes(first), {}, tavorin::asBytes(second)};
    const auto sent = server->send(pieces);
    EXPECT_EQ(sent.status, sockets::Transfer::Status::Done);
    EXPECT_EQ(sent.bytes, 8u);
    EXPECT_TRUE(wake->wait(&client, true, false, std::chrono::seconds(5)).readable);
    const auto received = client.receive(buffer);
    ASSERT_EQ(received.status, sockets::Transfer::Status::Done);
    EXPECT_EQ(QByteArray(reinterpret_cast<const char *>(buffer.data()), int(received.bytes)), "headbody");

    server.reset();
    // A gone peer makes the connection readable also for a wait that asked to write only.
    EXPECT_TRUE(wake->wait(&client, false, true, std::chrono::seconds(5)).readable);
    EXPECT_EQ(client.receive(buffer).status, sockets::Transfer::Status::Closed);
    // Writing to a gone peer must come back as an error; a SIGPIPE would end the test process.
    const auto failed = client.send(pieces);
    EXPECT_EQ(failed.status, sockets::Transfer::Status::Failed);
    EXPECT_EQ(failed.error, EPIPE);
}

TEST(LocalSockets, AWakeUpIsKeptUntilAWaitTakesIt)
{
    const auto wake = sockets::WakeUp::create();
    ASSERT_TRUE(wake);
    // Tells whether a wake-up ended the wait: the timeout is 200 ms, so returning within 100 ms
    // means that one was pending.
    const auto waitBriefly = [&] {
        const auto start = std::chrono::steady_clock::now();
        static_cast<void>(wake->wait(nullptr, false, false, std::chrono::milliseconds(200)));
        return std::chrono::steady_clock::now() - start < std::chrono::milliseconds(100);
    };
    wake->wake();
    wake->wake();
    EXPECT_TRUE(waitBriefly());
    // Both wake-ups counted as one, which the first wait took.
    EXPECT_FALSE(waitBriefly());

    std::thread waker([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        wake->wake();
    });
    const auto start = std::chrono::steady_clock::now();
    // This wait has no timeout, so only the wake-up from the other thread ends it.
    static_cast<void>(wake->wait(nullptr, false, false));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    waker.join();
}
