#include "LocalSockets.h"

#include <tavorin/platform/KnownFolders.h>

#include <QCryptographicHash>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include <array>

#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <sys/un.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace tavorin::platform::localsockets {
namespace {

constexpr QStringView kPipePrefix = u"\\\\.\\pipe\\";
// One byte of sun_path holds the terminating zero.
constexpr std::size_t kLongestPath = sizeof(sockaddr_un::sun_path) - 1;
// Escaped names never hold "%h", since every "%" of theirs starts a hexadecimal escape.
constexpr char kHashedPrefix[] = "%h";
constexpr int kHashedLength = 32;
// Names that begin with "." are escaped, so this file cannot be a socket's.
constexpr char kListenLockName[] = ".listen.lock";

bool isPrivateFolder(const fs::path &path)
{
    struct stat status = {};
    return ::lstat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode) && status.st_uid == ::geteuid()
        && (status.st_mode & (S_IRWXG | S_IRWXO)) == 0;
}

bool makePrivateFolder(const fs::path &path)
{
    ::mkdir(path.c_str(), S_IRWXU);
    return isPrivateFolder(path);
}

fs::path findFolder()
{
    // The session's runtime folder goes with the user's last session, and no other user can take a name in it.
    const char *runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime && runtime[0] == '/' && isPrivateFolder(runtime)) {
        if (fs::path folder = fs::path(runtime).lexically_normal() / "tavorin"; makePrivateFolder(folder))
            return folder;
    }
    fs::path folder = folders::privateTemp() / "pipes";
    makePrivateFolder(folder);
    return folder;
}

std::string escapedName(QStringView name)
{
    QByteArray escaped = name.toString().toCaseFolded().toUtf8();
    // A zero byte would end the socket's address early, so that names that differ after it would share a file.
    escaped.replace('%', "%25").replace('/', "%2F").replace('\0', "%00");
    if (escaped.startsWith('.'))
        escaped.replace(0, 1, "%2E");
    return escaped.toStdString();
}

std::optional<sockaddr_un> addressOf(const fs::path &path)
{
    sockaddr_un address = {};
    address.sun_family = AF_UNIX;
    if (path.empty() || path.native().size() > kLongestPath) {
        errno = path.empty() ? EINVAL : ENAMETOOLONG;
        return std::nullopt;
    }
    std::memcpy(address.sun_path, path.c_str(), path.native().size());
    return address;
}

std::optional<File> newSocket()
{
    const int descriptor = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    return descriptor < 0 ? std::nullopt : std::optional(File(descriptor));
}

std::optional<File> connectTo(const fs::path &path)
{
    const auto address = addressOf(path);
    auto socket = address ? newSocket() : std::nullopt;
    if (!socket)
        return std::nullopt;
    if (::connect(socket->descriptor(), reinterpret_cast<const sockaddr *>(&*address), sizeof(*address)) != 0)
        return std::nullopt;
    return socket;
}

/// Serialises the servers of the user: between bind() and listen() a new socket refuses connections as a dead
/// one does, and a second server must not take it for dead.
std::optional<File> lockListening(const fs::path &folder)
{
    auto lock = File::open(folder / kListenLockName, File::Mode::ReadWrite, kPrivateFile);
    if (lock) {
        while (::flock(lock->descriptor(), LOCK_EX) != 0 && errno == EINTR) {
        }
    }
    return lock;
}

} // namespace

fs::path folder()
{
    // Asked again each time: a test or a host may change the environment, and the checks cost a few system calls.
    return findFolder();
}

fs::path pathFor(QStringView name)
{
    if (name.startsWith(kPipePrefix, Qt::CaseInsensitive))
        name = name.mid(kPipePrefix.size());
    if (name.isEmpty())
        return {};

    const fs::path base = folder();
    fs::path path = base / escapedName(name);
    if (path.native().size() <= kLongestPath)
        return path;
    const QByteArray digest =
        QCryptographicHash::hash(name.toString().toCaseFolded().toUtf8(), QCryptographicHash::Sha256).toHex();
    return base / (kHashedPrefix + digest.left(kHashedLength).toStdString());
}

std::optional<PeerCredentials> peerCredentials(int descriptor)
{
    ucred credentials = {};
    socklen_t size = sizeof(credentials);
    if (::getsockopt(descriptor, SOL_SOCKET, SO_PEERCRED, &credentials, &size) != 0)
        return std::nullopt;
    return PeerCredentials{credentials.pid, credentials.uid};
}

bool isTrustedPeer(const PeerCredentials &peer)
{
    return peer.uid == ::geteuid();
}

std::optional<File> connect(QStringView name)
{
    auto socket = connectTo(pathFor(name));
    if (!socket)
        return std::nullopt;
    const auto peer = peerCredentials(socket->descriptor());
    if (!peer || !isTrustedPeer(*peer)) {
        errno = ECONNREFUSED;
        return std::nullopt;
    }
    return socket;
}

std::optional<Listener> Listener::listen(QStringView name)
{
    fs::path path = pathFor(name);
    const auto address = addressOf(path);
    auto socket = address ? newSocket() : std::nullopt;
    const auto lock = socket ? lockListening(path.parent_path()) : std::nullopt;
    if (!lock)
        return std::nullopt;

    const auto *bound = reinterpret_cast<const sockaddr *>(&*address);
    if (::bind(socket->descriptor(), bound, sizeof(*address)) != 0) {
        if (errno != EADDRINUSE)
            return std::nullopt;
        // Only a socket that nobody listens on may go. A server that is busy (EAGAIN) is alive too.
        if (connectTo(path) || errno != ECONNREFUSED) {
            errno = EADDRINUSE;
            return std::nullopt;
        }
        struct stat status = {};
        if (::lstat(path.c_str(), &status) != 0 || !S_ISSOCK(status.st_mode) || ::unlink(path.c_str()) != 0
            || ::bind(socket->descriptor(), bound, sizeof(*address)) != 0) {
            errno = EADDRINUSE;
            return std::nullopt;
        }
    }
    if (::listen(socket->descriptor(), SOMAXCONN) != 0)
        return std::nullopt;
    return Listener(std::move(*socket), std::move(path));
}

Listener::Listener(File socket, fs::path path)
    : m_socket(std::move(socket))
    , m_path(std::move(path))
{
    struct stat status = {};
    if (::stat(m_path.c_str(), &status) == 0) {
        m_device = status.st_dev;
        m_inode = status.st_ino;
    }
}

Listener::Listener(Listener &&other) noexcept
    : m_socket(std::move(other.m_socket))
    , m_path(std::exchange(other.m_path, {}))
    , m_device(other.m_device)
    , m_inode(other.m_inode)
{
}

Listener &Listener::operator=(Listener &&other) noexcept
{
    if (this != &other) {
        removeFile();
        m_socket = std::move(other.m_socket);
        m_path = std::exchange(other.m_path, {});
        m_device = other.m_device;
        m_inode = other.m_inode;
    }
    return *this;
}

Listener::~Listener()
{
    removeFile();
}

void Listener::removeFile()
{
    if (m_path.empty())
        return;
    struct stat status = {};
    if (::lstat(m_path.c_str(), &status) == 0 && status.st_dev == m_device && status.st_ino == m_inode)
        ::unlink(m_path.c_str());
    m_path.clear();
}

std::optional<File> Listener::accept()
{
    const int descriptor = ::accept4(m_socket.descriptor(), nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (descriptor < 0)
        return std::nullopt;
    File connection(descriptor);
    const auto peer = peerCredentials(descriptor);
    if (!peer || !isTrustedPeer(*peer)) {
        errno = EPERM;
        return std::nullopt;
    }
    return connection;
}

Connection::Connection(File socket)
    : m_socket(std::move(socket))
{
}

namespace {

Transfer outcome(ssize_t count, int cause)
{
    if (count > 0)
        return {Transfer::Status::Done, std::size_t(count), 0};
    if (count == 0)
        return {Transfer::Status::Closed, 0, 0};
    if (cause == EAGAIN || cause == EWOULDBLOCK || cause == EINTR)
        return {Transfer::Status::WouldBlock, 0, 0};
    return {Transfer::Status::Failed, 0, cause};
}

} // namespace

Transfer Connection::receive(MutableBytes buffer)
{
    if (buffer.empty())
        return {Transfer::Status::WouldBlock, 0, 0};
    const ssize_t count = ::recv(m_socket.descriptor(), buffer.data(), buffer.size(), MSG_DONTWAIT);
    return outcome(count, errno);
}

Transfer Connection::send(std::span<const Bytes> pieces)
{
    std::array<iovec, kMostPieces> vectors;
    const std::size_t used = std::min(pieces.size(), kMostPieces);
    for (std::size_t index = 0; index < used; ++index)
        vectors[index] = {const_cast<std::uint8_t *>(pieces[index].data()), pieces[index].size()};
    msghdr message = {};
    message.msg_iov = vectors.data();
    message.msg_iovlen = used;
    const ssize_t count = ::sendmsg(m_socket.descriptor(), &message, MSG_NOSIGNAL | MSG_DONTWAIT);
    // Pieces without bytes send nothing, which is no end of the stream.
    if (count == 0)
        return {Transfer::Status::Done, 0, 0};
    return outcome(count, errno);
}

std::optional<WakeUp> WakeUp::create()
{
    const int descriptor = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    return descriptor < 0 ? std::nullopt : std::optional(WakeUp(File(descriptor)));
}

WakeUp::WakeUp(File event)
    : m_event(std::move(event))
{
}

void WakeUp::wake() const
{
    const std::uint64_t one = 1;
    // Fails only when the count would overflow, and then a wake-up is pending anyway.
    static_cast<void>(::write(m_event.descriptor(), &one, sizeof(one)));
}

WakeUp::Ready WakeUp::wait(const Connection *connection, bool read, bool write,
                           std::optional<std::chrono::milliseconds> timeout) const
{
    const short events = short((read ? POLLIN : 0) | (write ? POLLOUT : 0));
    const bool watching = connection && events;
    std::array<pollfd, 2> watched = {
        {{m_event.descriptor(), POLLIN, 0}, {watching ? connection->descriptor() : -1, events, 0}}};
    ::poll(watched.data(), watching ? 2 : 1, timeout ? int(timeout->count()) : -1);
    if (watched[0].revents & POLLIN) {
        std::uint64_t count = 0;
        static_cast<void>(::read(m_event.descriptor(), &count, sizeof(count)));
    }
    // The system tells of a hang-up and an error also when neither direction was asked for.
    const short ready = watched[1].revents;
    return {(ready & (POLLIN | POLLHUP | POLLERR)) != 0, (ready & (POLLOUT | POLLHUP | POLLERR)) != 0};
}

} // namespace tavorin::platform::localsockets
