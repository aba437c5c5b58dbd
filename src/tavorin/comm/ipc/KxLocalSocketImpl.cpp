#include "KxLocalSocketImpl_p.h"

#include "KIpcLog_p.h"

#include <tavorin/comm/ipc/KIpcFrame.h>
#include <tavorin/platform/LocalSockets.h>

#include <QCoreApplication>
#include <QEvent>

#include <array>
#include <cstring>

#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <sys/uio.h>
#include <unistd.h>

using namespace std::chrono_literals;
using tavorin::platform::File;

namespace {

constexpr KIpcLog kLog(L"KLocalSocket");
constexpr std::size_t kQueueCapacity = 1024;
/// A server whose queue of new connections is full is waited for this long.
constexpr auto kBusyWait = 5s;
constexpr auto kBusyRetry = 10ms;
/// A read smaller than this is copied out of the read buffer.
constexpr ssize_t kSmallRead = 16 * 1024;
/// Pieces handed to the system by one call.
constexpr std::size_t kPiecesPerWrite = 64;

void logInfo(const QString &message)
{
    kLog.info(message);
}

void logError(const QString &message)
{
    kLog.error(message);
}

QString systemError(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

} // namespace

KxLocalSocketImpl::~KxLocalSocketImpl()
{
    term();
}

void KxLocalSocketImpl::init(IKxLocalSocketNotify *notify)
{
    if (m_worker.joinable())
        return;
    const int wake = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (wake < 0) {
        logError("KxLocalSocketImpl::init(): eventfd: " + systemError(errno));
        return;
    }
    m_wake.emplace(wake);
    m_readBuffers->setWake(wake);
    m_notifier = new KxLocalSocketNotifier(notify);
    m_state = UnconnectedState;
    m_quit = false;
    m_worker = std::thread(&KxLocalSocketImpl::work, this);
}

void KxLocalSocketImpl::term()
{
    if (!m_worker.joinable())
        return;
    logInfo(QStringLiteral("KxLocalSocketImpl::term()"));
    {
        const std::lock_guard lock(m_mutex);
        m_quit = true;
        m_connecting = false;
    }
    wake();
    m_worker.join();

    const std::lock_guard lock(m_mutex);
    m_queue.clear();
    m_written = 0;
    m_reading = false;
    m_name.clear();
    m_notifier->retire();
    m_notifier = nullptr;
    m_readBuffers->setWake(-1);
    m_wake.reset();
    m_state = UnconnectedState;
    m_changed.notify_all();
}

void KxLocalSocketImpl::connectToServer(const QString &name)
{
    const LocalSocketState current = m_state;
    if (current == ConnectingState || current == ConnectedState)
        return;
    if (!m_notifier) {
        logError(QStringLiteral("KxLocalSocketImpl::connectToServer(): the socket is not initialised"));
        return;
    }
    if (name.isEmpty()) {
        setState(UnconnectedState);
        m_notifier->post(KxLocalSocketNotifier::Error, ServerNotFoundError);
        return;
    }
    {
        const std::lock_guard lock(m_mutex);
        m_name = name;
        m_connecting = true;
        m_connectDeadline = std::chrono::steady_clock::now() + kBusyWait;
        setState(ConnectingState);
    }
    wake();
}

void KxLocalSocketImpl::disconnectFromServer()
{
    std::unique_lock lock(m_mutex);
    if (m_connecting) {
        // Nothing is open yet: the attempt ends here.
        m_connecting = false;
        m_queue.clear();
        m_written = 0;
        setState(UnconnectedState);
        return;
    }
    if (!m_socket)
        return;
    logInfo(QStringLiteral("KxLocalSocketImpl::disconnectFromServer()"));
    setState(ClosingState);
    closeSocket();
    setState(UnconnectedState);
    // Also after a failure, which has told of its own disconnection: closing is an end of its own.
    if (m_notifier)
        m_notifier->post(KxLocalSocketNotifier::Disconnected);
    lock.unlock();
    wake();
}

void KxLocalSocketImpl::closeSocket()
{
    m_socket.reset();
    ++m_generation;
    m_queue.clear();
    m_written = 0;
    m_reading = false;
    m_failed = false;
    m_changed.notify_all();
}

int KxLocalSocketImpl::write(const char *data, int length)
{
    if (length < 0 || std::uint32_t(length) > tavorin::ipc::kPieceSize) {
        logError(QStringLiteral("write(): a piece of %1 bytes is larger than the socket takes").arg(length));
        return -1;
    }
    if (length == 0)
        return m_state == ConnectingState || m_state == ConnectedState ? 0 : -1;
    auto copy = std::make_shared<QByteArray>(data, length);
    const char *bytes = copy->constData();
    return enqueue({}, std::move(copy), bytes, quint32(length)) ? length : -1;
}

bool KxLocalSocketImpl::writeFrame(const QByteArray &header, std::shared_ptr<const void> owner, const char *payload,
                                   quint32 size)
{
    return enqueue(header, std::move(owner), payload, size);
}

bool KxLocalSocketImpl::enqueue(const QByteArray &header, std::shared_ptr<const void> owner, const char *payload,
                                quint32 size)
{
    const LocalSocketState current = m_state;
    if (current != ConnectingState && current != ConnectedState) {
        logInfo(QStringLiteral("write(): Not isValid"));
        return false;
    }
    const std::size_t pieces =
        (header.isEmpty() ? 0 : 1) + (size + tavorin::ipc::kPieceSize - 1) / tavorin::ipc::kPieceSize;
    {
        const std::lock_guard lock(m_mutex);
        if (m_queue.size() + pieces > kQueueCapacity) {
            logInfo(QStringLiteral("write() queue is Full"));
            return false;
        }
        const bool wasEmpty = m_queue.empty();
        if (!header.isEmpty()) {
            auto headerCopy = std::make_shared<QByteArray>(header);
            const char *headerBytes = headerCopy->constData();
            m_queue.push_back({std::move(headerCopy), headerBytes, std::size_t(header.size())});
        }
        for (quint32 offset = 0; offset < size; offset += tavorin::ipc::kPieceSize)
            m_queue.push_back(
                {owner, payload + offset, std::min<std::size_t>(tavorin::ipc::kPieceSize, size - offset)});

        // Into an idle socket the writer's own thread writes at once, which saves the worker's wake-up for the
        // common small message. The worker takes over what the system did not take.
        if (wasEmpty && m_socket && !m_failed && m_state == ConnectedState)
            writeSome(m_socket->descriptor());
        if (m_queue.empty())
            return true;
    }
    wake();
    return true;
}

bool KxLocalSocketImpl::waitForBytesWritten(int msecs)
{
    std::unique_lock lock(m_mutex);
    // A failed socket has dropped its queue: those pieces were not written.
    return m_changed.wait_for(lock, std::chrono::milliseconds(std::max(msecs, 0)), [this] { return m_queue.empty(); })
        && !m_failed;
}

void KxLocalSocketImpl::setSocketDescriptor(qintptr descriptor)
{
    // A socket that is in use leaves the descriptor to its caller, open.
    const LocalSocketState current = m_state;
    if (current == ConnectingState || current == ConnectedState)
        return;
    File adopted(static_cast<int>(descriptor));
    if (!m_notifier) {
        // Nothing could serve it: it is closed, and the connection that it carried is lost.
        logError(QStringLiteral("KxLocalSocketImpl::setSocketDescriptor(): the socket is not initialised"));
        return;
    }
    {
        const std::lock_guard lock(m_mutex);
        m_socket.emplace(std::move(adopted));
        ++m_generation;
        m_failed = false;
        setState(ConnectedState);
        m_notifier->post(KxLocalSocketNotifier::Connected);
    }
    wake();
}

void KxLocalSocketImpl::startReading()
{
    {
        const std::lock_guard lock(m_mutex);
        m_reading = true;
    }
    wake();
}

void KxLocalSocketImpl::blockNotifications(bool block)
{
    if (m_notifier)
        m_notifier->blocked = block;
}

void KxLocalSocketImpl::wake()
{
    if (m_wake) {
        const std::uint64_t one = 1;
        static_cast<void>(::write(m_wake->descriptor(), &one, sizeof(one)));
    }
}

void KxLocalSocketImpl::setState(LocalSocketState state)
{
    if (m_state.exchange(state) != state && m_notifier)
        m_notifier->post(KxLocalSocketNotifier::StateChanged, state);
}

void KxLocalSocketImpl::setError(LocalSocketError error, int cause)
{
    logError(QStringLiteral("KxLocalSocketImpl::setError() %1:%2").arg(systemError(cause)).arg(int(error)));
    if (m_state != UnconnectedState) {
        setState(UnconnectedState);
        m_notifier->post(KxLocalSocketNotifier::Disconnected);
    }
    m_notifier->post(KxLocalSocketNotifier::Error, error);
    m_failed = true;
    m_queue.clear();
    m_written = 0;
    m_changed.notify_all();
}

void KxLocalSocketImpl::tryConnecting(std::unique_lock<std::mutex> &lock)
{
    const QString name = m_name;
    lock.unlock();
    auto socket = tavorin::platform::localsockets::connect(name);
    const int cause = errno;
    lock.lock();
    if (!m_connecting)
        return; // Cancelled meanwhile.

    if (socket) {
        m_connecting = false;
        m_socket = std::move(socket);
        ++m_generation;
        m_failed = false;
        setState(ConnectedState);
        m_notifier->post(KxLocalSocketNotifier::Connected);
        logInfo(QStringLiteral("KxLocalSocketImpl::connectToServer(): onConnected"));
        return;
    }
    if (cause == EAGAIN && std::chrono::steady_clock::now() < m_connectDeadline)
        return; // The server is busy: try again after kBusyRetry.

    m_connecting = false;
    m_queue.clear();
    m_written = 0;
    logError(QStringLiteral("KxLocalSocketImpl::connectToServer(): %1: %2").arg(name, systemError(cause)));
    setState(UnconnectedState);
    m_notifier->post(KxLocalSocketNotifier::Error, ServerNotFoundError);
}

void KxLocalSocketImpl::work()
{
    std::unique_lock lock(m_mutex);
    while (!m_quit) {
        if (m_connecting)
            tryConnecting(lock);

        const bool open = m_socket && !m_failed;
        const int descriptor = open ? m_socket->descriptor() : -1;
        const std::uint64_t generation = m_generation;
        short events = 0;
        if (open && m_reading && !m_readBuffers->isFull())
            events |= POLLIN;
        if (open && !m_queue.empty())
            events |= POLLOUT;
        std::array<pollfd, 2> watched = {{{m_wake->descriptor(), POLLIN, 0}, {descriptor, events, 0}}};
        const int timeout = m_connecting ? int(kBusyRetry.count()) : -1;

        lock.unlock();
        ::poll(watched.data(), events ? 2 : 1, timeout);
        if (watched[0].revents & POLLIN) {
            std::uint64_t count = 0;
            static_cast<void>(::read(m_wake->descriptor(), &count, sizeof(count)));
        }
        lock.lock();

        // The owner may have closed or replaced the socket during the wait.
        if (!events || m_failed || m_generation != generation)
            continue;
        const short ready = watched[1].revents;
        if ((ready & (POLLIN | POLLHUP | POLLERR)) && m_reading)
            readOnce(descriptor);
        if ((ready & (POLLOUT | POLLHUP | POLLERR)) && !m_failed && !m_queue.empty())
            writeSome(descriptor);
    }
}

void KxLocalSocketImpl::readOnce(int descriptor)
{
    KxReadBuffers::Buffer buffer = m_readBuffers->take();
    const ssize_t count = ::recv(descriptor, buffer.data(), buffer.size(), MSG_DONTWAIT);
    const int cause = errno;
    if (count >= kSmallRead) {
        m_notifier->postData(m_readBuffers, std::move(buffer), std::size_t(count));
        return;
    }
    // A small read waits in a copy of its own, so that many of them hold no large buffer each.
    if (count > 0)
        m_notifier->postData(m_readBuffers, KxReadBuffers::Buffer(buffer.data(), buffer.data() + count),
                             std::size_t(count));
    m_readBuffers->give(std::move(buffer));
    if (count > 0)
        return;
    if (count == 0)
        setError(PipeIoError, EPIPE); // The peer closed its end.
    else if (cause != EAGAIN && cause != EINTR)
        setError(PipeIoError, cause);
}

void KxLocalSocketImpl::writeSome(int descriptor)
{
    std::array<iovec, kPiecesPerWrite> vectors;
    std::size_t used = 0;
    for (auto piece = m_queue.begin(); piece != m_queue.end() && used < vectors.size(); ++piece, ++used) {
        const std::size_t skip = used == 0 ? m_written : 0;
        vectors[used] = {const_cast<char *>(piece->data) + skip, piece->size - skip};
    }
    msghdr message = {};
    message.msg_iov = vectors.data();
    message.msg_iovlen = used;
    ssize_t sent = ::sendmsg(descriptor, &message, MSG_NOSIGNAL | MSG_DONTWAIT);
    if (sent < 0) {
        if (errno != EAGAIN && errno != EINTR)
            setError(PipeIoError, errno);
        return;
    }
    // A short write leaves the rest of its piece at the front, to go with the next.
    while (sent > 0) {
        const std::size_t left = m_queue.front().size - m_written;
        if (std::size_t(sent) < left) {
            m_written += sent;
            break;
        }
        sent -= ssize_t(left);
        m_written = 0;
        m_queue.pop_front();
    }
    if (m_queue.empty())
        m_changed.notify_all();
}
