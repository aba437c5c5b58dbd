/*
 * Accepts clients on a local socket and keeps one connection object for each. A notifier on the
 * listener's descriptor runs acceptConnections(), which hands each accepted descriptor to
 * incomingConnection(); that has the subclass make the connection, lists it and starts it with a
 * queued call. The list holds the server's reference to a connection until its queued finish
 * signal arrives or stop() clears the list. broadcast() goes through the same list, so it reaches
 * connections whose start is still queued too.
 */
#include "KLocalServer.h"

#include "KIpcLog_p.h"
#include "KxNotifyAsyncChannel_p.h"

#include <tavorin/platform/LocalSockets.h>

#include <QPointer>
#include <QSocketNotifier>

#include <thrift/transport/TBufferTransports.h>

#include <cstring>
#include <optional>
#include <vector>

using apache::thrift::transport::TMemoryBuffer;
using tavorin::platform::File;
namespace sockets = tavorin::platform::localsockets;

namespace {

/// More connections than this are refused, so 129 clients are served at most.
constexpr std::size_t kMostConnections = 128;

void logInfo(const QString &message)
{
    KIpcLog().info(message);
}

void logError(const QString &message)
{
    KIpcLog().error(message);
}

/// Closes a connection that nobody serves.
void dropConnection(quintptr descriptor)
{
    const File connection{static_cast<int>(descriptor)};
}

} // namespace

class KLocalServerPrivate
{
public:
    QString name;
    // Holds a value exactly while the server listens; isListening() and the accept loop go by it.
    std::optional<sockets::Listener> listener;
    std::unique_ptr<QSocketNotifier> notifier;
    std::vector<std::shared_ptr<KIPCServerConnection>> connections;
};

KLocalServer::KLocalServer(const QString &name, QObject *parent)
    : QObject(parent)
    , d(std::make_unique<KLocalServerPrivate>())
{
    d->name = name;
    qRegisterMetaType<KIPCServerConnection::Buffer>("std::shared_ptr<TMemoryBuffer>");
    // The name in the slots' signatures, so that buffers also travel through queued invocations by name.
    qRegisterMetaType<KIPCServerConnection::Buffer>("KIPCServerConnection::Buffer");
    d->connections.reserve(kMostConnections);
}

KLocalServer::~KLocalServer()
{
    stop();
    logInfo(QStringLiteral("KLocalServer is destroyed"));
}

bool KLocalServer::isListening() const
{
    return d->listener.has_value();
}

std::shared_ptr<apache::thrift::async::TAsyncChannel> KLocalServer::channel()
{
    return std::make_shared<KxNotifyAsyncChannel>(this);
}

void KLocalServer::serve(const QString &name)
{
    // Taken before the check below: a call while the server listens changes no socket, but a later
    // serve() without a name uses the new one.
    if (!name.isEmpty())
        d->name = name;
    if (d->listener) {
        logInfo(QStringLiteral("KLocalServer listens already"));
        return;
    }
    d->listener = sockets::Listener::listen(d->name);
    if (!d->listener) {
        logError(QStringLiteral("KLocalServer can't listen on %1: %2")
                     .arg(d->name, QString::fromLocal8Bit(std::strerror(errno))));
        return;
    }
    d->notifier = std::make_unique<QSocketNotifier>(d->listener->descriptor(), QSocketNotifier::Read);
    connect(d->notifier.get(), &QSocketNotifier::activated, this, &KLocalServer::acceptConnections);
    logInfo(QStringLiteral("Start KLocalServer"));
}

void KLocalServer::stop()
{
    logInfo(QStringLiteral("KLocalServer is going to stop"));
    // The notifier goes first, since it must not watch a descriptor that the listener has closed.
    d->notifier.reset();
    d->listener.reset();
    d->connections.clear();
    logInfo(QStringLiteral("KLocalServer stops"));
}

void KLocalServer::acceptConnections()
{
    // One activation may stand for several clients, so this accepts until an error ends the round.
    // A refused process, an interrupted call or an aborted client only leads to the next attempt.
    // The listener is tested each time because createConnection() is a subclass's code and may
    // call stop().
    while (d->listener) {
        auto connection = d->listener->accept();
        if (connection)
            incomingConnection(quintptr(connection->release()));
        else if (errno == EPERM)
            logError(QStringLiteral("KLocalServer refused a process of another user"));
        else if (errno != EINTR && errno != ECONNABORTED)
            break;
    }
}

void KLocalServer::incomingConnection(quintptr socketDescriptor)
{
    // Tested before the new entry is added: with 128 in the list, 128 > 128 is false and the 129th
    // client enters; with 129 the next is refused.
    if (d->connections.size() > kMostConnections) {
        logInfo(QStringLiteral("KLocalServer has many connections, reject new socket"));
        dropConnection(socketDescriptor);
        return;
    }
    std::shared_ptr<KIPCServerConnection> connection = createConnection(socketDescriptor);
    // The descriptor is closed here, so a createConnection() that answers null must leave it open
    // and unowned.
    if (!connection) {
        dropConnection(socketDescriptor);
        return;
    }
    d->connections.push_back(connection);
    const QPointer<KIPCServerConnection> guarded = connection.get();
    // Queued, so that the connection is not destroyed inside its own signal. By then stop() may
    // have destroyed it, which the guarded pointer shows; a shared pointer here would keep it
    // alive through its own signal.
    connect(
        connection.get(), &KIPCServerConnection::connectionFinished, this,
        [this, guarded] {
            if (guarded)
                onConnectionFinished(guarded);
        },
        Qt::QueuedConnection);
    // Comes after the connect above, so that a finish during initialize() is not missed.
    QMetaObject::invokeMethod(connection.get(), &KIPCServerConnection::initialize, Qt::QueuedConnection);
    logInfo(QStringLiteral("KLocalServer: New connection %1").arg(quintptr(connection.get()), 0, 16));
}

void KLocalServer::onConnectionFinished(KIPCServerConnection *connection)
{
    logInfo(QStringLiteral("KLocalServer: Connection finished"));
    const auto found = std::find_if(d->connections.begin(), d->connections.end(),
                                    [connection](const auto &entry) { return entry.get() == connection; });
    // Not found when stop() has emptied the list or the connection has reported its end before.
    if (found == d->connections.end())
        return;
    // The last reference may go here, which ends the connection's thread.
    const std::shared_ptr<KIPCServerConnection> finished = std::move(*found);
    d->connections.erase(found);
    logInfo(QStringLiteral("KLocalServer: %1 active Connections").arg(d->connections.size()));
}

void KLocalServer::broadcast(KIPCServerConnection::Buffer buffer)
{
    logInfo(QStringLiteral("KLocalServer::broadcast"));
    if (!buffer)
        return;
    for (const auto &connection : d->connections) {
        KIPCServerConnection *target = connection.get();
        // The target is also the context of the call, so Qt drops the call if the connection is
        // destroyed first. Each queued call holds a reference to the buffer.
        if (!QMetaObject::invokeMethod(
                target, [target, buffer] { target->sendMessage(buffer, 0); }, Qt::QueuedConnection))
            logError(QStringLiteral("KLocalServer: Fail to sendMessage"));
    }
}
