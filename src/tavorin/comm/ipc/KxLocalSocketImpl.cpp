/*
 * Runs one connection on a worker thread, while the owner's thread connects, writes and closes
 * through state guarded by m_mutex. The owner changes that state and wakes the worker; work() then
 * connects, waits without the lock, and reads or writes what is ready. Outgoing pieces pass
 * through m_queue in order, and events leave through the notifier. Opening or closing a socket
 * raises m_generation, which tells the worker that the result of its wait belongs to an earlier
 * socket. init() comes before all of this, and term() ends it.
 */
#include "KxLocalSocketImpl_p.h"

#include "KIpcLog_p.h"

#include <tavorin/comm/ipc/KIpcFrame.h>
#include <tavorin/platform/LocalSockets.h>

#include <QCoreApplication>
#include <QEvent>

#include <array>
#include <cstring>

using namespace std::chrono_literals;
using tavorin::platform::File;
using namespace tavorin::platform::localsockets;

namespace {

constexpr KIpcLog kLog(L"KLocalSocket");
// Counted in pieces, not bytes, and a frame's header takes one: into an empty queue goes a header
// with at most 1023 pieces of payload.
constexpr std::size_t kQueueCapacity = 1024;
/// A server whose queue of new connections is full is waited for this long.
constexpr auto kBusyWait = 5s;
// The worker's wait between two attempts, so a busy server is tried up to about 500 times in the 5
// s.
constexpr auto kBusyRetry = 10ms;
/// A read smaller than this is copied out of the read buffer.
constexpr std::size_t kSmallRead = 16 * 1024;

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
    // Needed even when the owner forgot it: destroying a std::thread that is still joinable ends
    // the process.
    term();
}

void KxLocalSocketImpl::init(IKxLocalSocketNotify *notify)
{
    if (m_worker.joinable())
        return;
    m_wake = WakeUp::create();
    if (!m_wake) {
        logError("KxLocalSocketImpl::init(): no wake-up: " + systemError(errno));
        return;
    }
    m_readBuffers->setWake(&*m_wake);
    m_notifier = new KxLocalSocketNotifier(notify);
    m_state = UnconnectedState;
    m_quit = false;
    // Started last, because the worker uses m_wake and m_notifier without testing them.
    m_worker = std::thread(&KxLocalSocketImpl::work, this);
}

void KxLocalSocketImpl::term()
{
    if (!m_worker.joinable())
        return;
    logInfo(QStringLiteral("KxLocalSocketImpl::term()"));
    {
        const std::lock_guard lock(m_mutex);
        // Set under the lock, which is released again before the join: the worker needs the mutex
        // to come out of its wait and see the flag. Clearing m_connecting makes an attempt under
        // way drop its result.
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
    // Only after the join, since the worker posts through this pointer until it ends.
    m_notifier->retire();
    m_notifier = nullptr;
    m_readBuffers->setWake(nullptr);
    m_wake.reset();
    // Set directly rather than by setState(): the notifier is gone, and no event tells of this
    // change.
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
        // Still under the lock, so that the worker cannot report ConnectedState first and have it
        // overwritten here.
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
    // A failed socket is still held, so closing after a failure goes on from here and tells its
    // own events.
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

// The caller holds m_mutex. m_written counts into the front piece, so it is reset together with
// the queue. Reading is switched off as well: the next connection needs its own startReading().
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
    // An empty piece is never queued; it only tells whether the socket would take data.
    if (length == 0)
        return m_state == ConnectingState || m_state == ConnectedState ? 0 : -1;
    auto copy = std::make_shared<QByteArray>(data, length);
    // Taken before the call below, whose arguments may be evaluated in any order, so `copy` could
    // already be moved from.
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
    // While connecting, pieces are accepted too and wait in the queue for the connection.
    if (current != ConnectingState && current != ConnectedState) {
        logInfo(QStringLiteral("write(): Not isValid"));
        return false;
    }
    // The payload's count is rounded up: 600 KiB with a header makes 1 + 3 = 4 pieces, the last of
    // 88 KiB.
    const std::size_t pieces =
        (header.isEmpty() ? 0 : 1) + (size + tavorin::ipc::kPieceSize - 1) / tavorin::ipc::kPieceSize;
    {
        const std::lock_guard lock(m_mutex);
        // All or nothing, since part of a frame would leave the peer unable to find the next one.
        // Four pieces fit behind 1020 queued ones, but not behind 1021.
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
        // Each piece holds its own reference to `owner`, so the payload lives until its last piece
        // has left the queue.
        for (quint32 offset = 0; offset < size; offset += tavorin::ipc::kPieceSize)
            m_queue.push_back(
                {owner, payload + offset, std::min<std::size_t>(tavorin::ipc::kPieceSize, size - offset)});

        // Into an idle socket the writer's own thread writes at once, which saves the worker's wake-up for the
        // common small message. The worker takes over what the system did not take.
        if (wasEmpty && m_socket && !m_failed && m_state == ConnectedState)
            writeSome();
        // Empty also when writeSome() failed and dropped the queue. True means that the frame was
        // taken; a failure arrives as an event.
        if (m_queue.empty())
            return true;
    }
    wake();
    return true;
}

// A negative time counts as 0, which only tests the queue.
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
    // Owns the descriptor from here on, so the early return below closes it.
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
        // A failed socket stays in place until it is replaced, so its mark must go with it.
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
        // May be set before the connection is made; the worker starts to read once the socket is
        // open.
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
    if (m_wake)
        m_wake->wake();
}

void KxLocalSocketImpl::setState(LocalSocketState state)
{
    // The exchange compares and sets in one step, so setting the same state again posts no second
    // event.
    if (m_state.exchange(state) != state && m_notifier)
        m_notifier->post(KxLocalSocketNotifier::StateChanged, state);
}

// The caller holds m_mutex. The socket is only marked as failed, not closed: m_failed keeps the
// worker off it, and disconnectFromServer() still finds it to close. After this the queue is
// empty, so a caller must not touch its front piece.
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

// Enters and returns with the lock held but connects without it, so that the owner can cancel
// meanwhile. The name is copied first because connectToServer() may change it.
void KxLocalSocketImpl::tryConnecting(std::unique_lock<std::mutex> &lock)
{
    const QString name = m_name;
    lock.unlock();
    auto socket = tavorin::platform::localsockets::connect(name);
    // Saved at once, before locking or logging can change errno.
    const int cause = errno;
    lock.lock();
    if (!m_connecting)
        return; // Cancelled meanwhile.

    if (socket) {
        m_connecting = false;
        m_socket.emplace(std::move(*socket));
        ++m_generation;
        m_failed = false;
        setState(ConnectedState);
        m_notifier->post(KxLocalSocketNotifier::Connected);
        logInfo(QStringLiteral("KxLocalSocketImpl::connectToServer(): onConnected"));
        return;
    }
    // Only a full server is worth waiting for; any other error ends the attempt at once.
    // m_connecting stays true here, which brings work() back.
    if (cause == EAGAIN && std::chrono::steady_clock::now() < m_connectDeadline)
        return; // The server is busy: try again after kBusyRetry.

    m_connecting = false;
    m_queue.clear();
    m_written = 0;
    logError(QStringLiteral("KxLocalSocketImpl::connectToServer(): %1: %2").arg(name, systemError(cause)));
    setState(UnconnectedState);
    // No Disconnected event goes with it, as there was no connection to end.
    m_notifier->post(KxLocalSocketNotifier::Error, ServerNotFoundError);
}

void KxLocalSocketImpl::work()
{
    std::unique_lock lock(m_mutex);
    while (!m_quit) {
        if (m_connecting)
            tryConnecting(lock);

        const bool open = m_socket && !m_failed;
        const std::uint64_t generation = m_generation;
        // With the read buffers full the worker no longer asks for input, and what the peer sends
        // waits in the system.
        const bool read = open && m_reading && !m_readBuffers->isFull();
        const bool write = open && !m_queue.empty();
        const Connection *connection = open ? &*m_socket : nullptr;
        // Without an attempt to repeat, the wait has no time limit, so each change that concerns
        // the worker must be followed by wake().
        const auto timeout = m_connecting ? std::optional(std::chrono::milliseconds(kBusyRetry)) : std::nullopt;

        lock.unlock();
        const WakeUp::Ready ready = m_wake->wait(connection, read, write, timeout);
        lock.lock();

        // The owner may have closed or replaced the socket during the wait.
        if (!open || m_failed || m_generation != generation)
            continue;
        if (ready.readable && m_reading)
            readOnce();
        // Tested anew: readOnce() may just have failed the socket, and enqueue() may have emptied
        // the queue during the wait.
        if (ready.writable && !m_failed && !m_queue.empty())
            writeSome();
    }
}

void KxLocalSocketImpl::readOnce()
{
    KxReadBuffers::Buffer buffer = m_readBuffers->take();
    const Transfer read = m_socket->receive(tavorin::asMutableBytes(buffer));
    // From 16384 bytes on, the buffer itself travels with the event and no bytes are copied; 16383
    // bytes are copied and the buffer is given back below.
    if (read.status == Transfer::Status::Done && read.bytes >= kSmallRead) {
        m_notifier->postData(m_readBuffers, std::move(buffer), read.bytes);
        return;
    }
    // A small read waits in a copy of its own, so that many of them hold no large buffer each.
    if (read.status == Transfer::Status::Done)
        m_notifier->postData(m_readBuffers, KxReadBuffers::Buffer(buffer.data(), buffer.data() + read.bytes),
                             read.bytes);
    m_readBuffers->give(std::move(buffer));
    if (read.status == Transfer::Status::Closed)
        setError(PipeIoError, EPIPE); // The peer closed its end.
    else if (read.status == Transfer::Status::Failed)
        setError(PipeIoError, read.error);
}

// Runs on the worker or, from enqueue(), on the writer's thread; both hold m_mutex, which keeps
// the pieces in order.
void KxLocalSocketImpl::writeSome()
{
    std::array<tavorin::Bytes, Connection::kMostPieces> pieces;
    std::size_t used = 0;
    for (auto piece = m_queue.begin(); piece != m_queue.end() && used < pieces.size(); ++piece, ++used) {
        // Only the front piece can be partly sent, so only it skips bytes.
        const std::size_t skip = used == 0 ? m_written : 0;
        pieces[used] = {reinterpret_cast<const std::uint8_t *>(piece->data) + skip, piece->size - skip};
    }
    const Transfer sent = m_socket->send(std::span(pieces.data(), used));
    if (sent.status == Transfer::Status::Failed)
        setError(PipeIoError, sent.error);
    // After a failure the queue is empty and must not be read below. Otherwise the pieces stay for
    // a later attempt.
    if (sent.status != Transfer::Status::Done)
        return;
    // A short write leaves the rest of its piece at the front, to go with the next.
    for (std::size_t left = sent.bytes; left > 0;) {
        // With pieces of 16 and 1000 bytes and 500 sent, the first is removed, 484 remain, and
        // m_written becomes 484: the next call starts there in the second piece.
        const std::size_t rest = m_queue.front().size - m_written;
        if (left < rest) {
            m_written += left;
            break;
        }
        left -= rest;
        m_written = 0;
        m_queue.pop_front();
    }
    if (m_queue.empty())
        m_changed.notify_all();
}
