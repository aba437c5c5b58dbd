#pragma once

#include <tavorin/comm/ipc/KIPCServerConnection.h>

#include <QObject>
#include <QString>

#include <memory>

namespace apache::thrift::async {
class TAsyncChannel;
} // namespace apache::thrift::async

class KLocalServerPrivate;

/// The server end of a service that the suite's processes call (see KIPCClientChannel for the client end). It
/// listens on a local socket (platform/LocalSockets.h), accepts only processes of the same user, and serves at most
/// 129 clients at once. A subclass makes the connection of each client with its service's processor.
///
/// The server lives on the thread that runs its event loop; nothing here blocks that thread.
class TAVORIN_EXPORT KLocalServer : public QObject
{
    Q_OBJECT

public:
    /// Does not listen before serve().
    explicit KLocalServer(const QString &name = QString(), QObject *parent = nullptr);
    ~KLocalServer() override;

    /// Whether serve() has succeeded and stop() has not followed.
    [[nodiscard]] bool isListening() const;

    /// A channel for a generated Thrift client whose one-way calls are broadcast to every client. Its two-way calls
    /// never complete.
    [[nodiscard]] std::shared_ptr<apache::thrift::async::TAsyncChannel> channel();

Q_SIGNALS:
    /// Part of the interface for subclasses; the server itself never emits it.
    void error(const QString &message);

public Q_SLOTS:
    /// Listens on `name`, or on the name given before. Fails, with a log line, while a living server has the name:
    /// a socket of the name is replaced only when nobody listens on it.
    void serve(const QString &name = QString());
    /// Stops listening and drops every connection.
    void stop();
    /// Sends the buffer's bytes to every client, with request id 0. All connections share the one buffer.
    void broadcast(KIPCServerConnection::Buffer buffer);

protected:
    /// Refuses a client beyond the 129th; otherwise makes, keeps and starts its connection.
    virtual void incomingConnection(quintptr socketDescriptor);
    /// Makes the connection of the client at `socketDescriptor`, with the service's processor.
    [[nodiscard]] virtual std::shared_ptr<KIPCServerConnection> createConnection(quintptr socketDescriptor) = 0;

private:
    void acceptConnections();
    void onConnectionFinished(KIPCServerConnection *connection);

    std::unique_ptr<KLocalServerPrivate> d;
};
