/*
 * Times echoes between two processes, through the ipc client and server and through a bare Unix
 * domain socket, with 64 bytes and with 10 MiB. Each benchmark starts its server as a child
 * process, waits for its line "listening", connects once and keeps that connection for all
 * iterations. Our client is asynchronous and needs the Qt event loop to run until its callback
 * fires, while the peer waits with poll().
 */
#include <support/Benchmark.h>
#include <support/ChildProcess.h>

#include <IpcTestService.h>

#include <tavorin/platform/LocalSockets.h>

#include <QCoreApplication>

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

using namespace tavorin::test;

namespace {

constexpr std::size_t kCallSize = 64;
constexpr std::size_t kBulkSize = 10 * 1024 * 1024;
// The most that the bare socket's two ends pass to one read() or send(); 10 MiB take at least 40
// sends.
constexpr std::size_t kChunk = 256 * 1024;

/// The peer's server: echoes the bytes of one connection of a bare local socket until it ends.
int echoBareSocket(const QStringList &arguments)
{
    const std::string path = arguments.value(0).toStdString();
    const int listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address = {};
    address.sun_family = AF_UNIX;
    // copy() writes no terminator, so the address is zeroed beforehand and its last byte is left
    // free.
    path.copy(address.sun_path, sizeof(address.sun_path) - 1);
    if (::bind(listener, reinterpret_cast<sockaddr *>(&address), sizeof(address)) != 0 || ::listen(listener, 1) != 0)
        return 1;
    // Said only after listen(), so that a parent waiting for this line can connect at once.
    say(QStringLiteral("listening"));
    const int connection = ::accept(listener, nullptr, nullptr);
    std::vector<char> buffer(kChunk);
    for (ssize_t count; (count = ::read(connection, buffer.data(), buffer.size())) > 0;) {
        // write() may take only part of the bytes, so the rest is offered again before the next
        // read() overwrites the buffer.
        for (ssize_t sent = 0; sent < count;) {
            const ssize_t written = ::write(connection, buffer.data() + sent, std::size_t(count - sent));
            if (written <= 0)
                return 1;
            sent += written;
        }
    }
    return 0;
}

} // namespace

TAVORIN_TEST_ROLE(bareEcho)
{
    return echoBareSocket(arguments);
}

TAVORIN_TEST_ROLE(echoServer)
{
    return ipc::runEchoServer(arguments);
}

namespace {

QCoreApplication &application()
{
    // QCoreApplication keeps a reference to argc, which must therefore live as long as the
    // instance does.
    static int argc = 0;
    static QCoreApplication instance(argc, nullptr);
    return instance;
}

template<std::size_t kSize>
void throughOurChannel(benchmark::State &state)
{
    application();
    ChildProcess server(ChildProcess::Role{"echoServer"}, {"bench"});
    ipc::EchoClient client;
    if (server.nextLine() != "listening" || !client.connect("bench")) {
        state.SkipWithError("The server did not start");
        return;
    }
    const std::string data(kSize, 'd');
    std::string answer; // Its room serves every call, as the peer's buffer does.
    for (auto _ : state) {
        bool done = false;
        // Also lets the size check below notice a failed call, which would otherwise find the
        // previous answer.
        answer.clear();
        client.client->echo(
            [&](ipctest::EchoCobClient *c) {
                // recv_echo() throws when the call has failed. Catching that here keeps the
                // exception out of the event loop and still sets done, without which the wait
                // below would never end.
                try {
                    c->recv_echo(answer);
                } catch (const std::exception &) {
                }
                done = true;
            },
            data);
        // Sleeps until events arrive instead of spinning. The callback sets done on this thread,
        // so a plain bool is enough.
        while (!done)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        if (answer.size() != kSize)
            state.SkipWithError("The call failed");
    }
}

/// Writes the bytes and reads them back at once, so that neither side waits for the other's buffer.
bool exchange(int socket, const std::string &data, std::vector<char> &back)
{
    std::size_t sent = 0;
    std::size_t received = 0;
    while (received < data.size()) {
        // Asks for POLLOUT only while bytes are left to send. A socket with room is always
        // writable, so poll() would otherwise return at once and the loop would spin while it
        // waits for the answer.
        pollfd ready = {socket, short(POLLIN | (sent < data.size() ? POLLOUT : 0)), 0};
        ::poll(&ready, 1, -1);
        if ((ready.revents & POLLOUT) && sent < data.size()) {
            const ssize_t count =
                ::send(socket, data.data() + sent, std::min(kChunk, data.size() - sent), MSG_DONTWAIT | MSG_NOSIGNAL);
            // A send that would block returns -1 and counts as nothing; the next poll() waits for
            // room again.
            sent += count > 0 ? std::size_t(count) : 0;
        }
        if (ready.revents & POLLIN) {
            // back is as large as data, so inside this loop there is always room left, and a count
            // of 0 means that the server has closed the connection.
            const ssize_t count = ::recv(socket, back.data() + received, back.size() - received, MSG_DONTWAIT);
            if (count == 0)
                return false;
            received += count > 0 ? std::size_t(count) : 0;
        }
    }
    return true;
}

template<std::size_t kSize>
void throughABareSocket(benchmark::State &state)
{
    // Every run uses this same path, and bind() fails where a file exists, so the old socket file
    // must go before the server starts.
    const std::string path = (tavorin::platform::localsockets::folder() / "bare-echo").native();
    ::unlink(path.c_str());
    ChildProcess server(ChildProcess::Role{"bareEcho"}, {QString::fromStdString(path)});
    const int socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address = {};
    address.sun_family = AF_UNIX;
    path.copy(address.sun_path, sizeof(address.sun_path) - 1);
    // The order matters: connect() is tried only once the server has said that it listens.
    if (server.nextLine() != "listening"
        || ::connect(socket, reinterpret_cast<sockaddr *>(&address), sizeof(address)) != 0) {
        state.SkipWithError("The echo server did not start");
        return;
    }
    const std::string data(kSize, 'd');
    std::vector<char> back(kSize);
    for (auto _ : state) {
        if (!exchange(socket, data, back))
            state.SkipWithError("The echo failed");
    }
    ::close(socket);
}

} // namespace

TAVORIN_COMPARE("ipc-call", throughOurChannel<kCallSize>, throughABareSocket<kCallSize>);
TAVORIN_COMPARE("ipc-bulk", throughOurChannel<kBulkSize>, throughABareSocket<kBulkSize>);
