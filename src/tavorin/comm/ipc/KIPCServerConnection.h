#pragma once

#include <tavorin/Export.h>

#include <QByteArray>
#include <QObject>

#include <memory>

namespace apache::thrift {
namespace async {
class TAsyncBufferProcessor;
class TAsyncProtocolProcessor;
} // namespace async
namespace transport {
class TMemoryBuffer;
} // namespace transport
} // namespace apache::thrift

class KIPCServerConnectionPrivate;

/// One accepted client of a KLocalServer, served on a thread of its own: every call that arrives goes to the
/// service's processor there, and its reply goes back in a frame with the call's request id. The frames of one
/// client are handled in their order; different clients are served at the same time.
///
/// A connection ends with connectionFinished() when the client closes, says goodbye, sends a bad frame, a call that
/// the processor cannot read or more than 32 MiB of unread data, or a write fails. Its owner then drops it.
class TAVORIN_EXPORT KIPCServerConnection : public QObject
{
    Q_OBJECT

public:
    /// The service that answers the client's calls.
    using Processor = std::shared_ptr<apache::thrift::async::TAsyncProtocolProcessor>;
    /// A message that several connections may share.
    using Buffer = std::shared_ptr<apache::thrift::transport::TMemoryBuffer>;

    /// Takes over a connected descriptor, and starts the thread. initialize() (queued) then starts reading.
    KIPCServerConnection(Processor processor, qintptr socketDescriptor);
    /// Closes the socket and waits for the thread to end; when the last reference goes on that thread itself, as in
    /// a service handler, the thread ends after the current event instead. Completions that the processor calls
    /// later are dropped.
    ~KIPCServerConnection() override;

    /// Whether the connection is open.
    [[nodiscard]] bool good() const;
    /// The opposite of good().
    [[nodiscard]] bool error() const;

Q_SIGNALS:
    /// The connection has ended; emitted once, on the connection's thread.
    void connectionFinished();
    /// A client's reply to a call of the server (see KIPCServerToClientChannel).
    void receivedBuffer(QByteArray payload, quint32 requestId);

public Q_SLOTS:
    /// Sends the buffer's bytes in a frame with the request id and this connection's sequence number. The buffer is
    /// shared with other connections and is not changed. (The qualified type is the name that queued invocations
    /// by name use.)
    void sendMessage(KIPCServerConnection::Buffer buffer, quint32 requestId);
    /// Starts reading the client's frames; a second call does nothing.
    void initialize();
    /// Closes the connection.
    void terminate();
    /// Sends a frame that is already built.
    void sendBuffer(QByteArray frame, quint32 requestId);
    /// The descriptor that the connection was made with.
    [[nodiscard]] qintptr getSocketDescriptor() const;

private:
    friend class KIPCServerConnectionPrivate;
    std::unique_ptr<KIPCServerConnectionPrivate> d;
};

/// Lets a service handler keep the connection that it serves.
class TAVORIN_EXPORT KIPCServerConnectionHolder
{
public:
    /// A holder without a connection.
    KIPCServerConnectionHolder() = default;
    /// A holder of `connection`.
    explicit KIPCServerConnectionHolder(std::shared_ptr<KIPCServerConnection> connection);
    virtual ~KIPCServerConnectionHolder();
    /// Copies share the connection.
    ///@{
    KIPCServerConnectionHolder(const KIPCServerConnectionHolder &) = default;
    KIPCServerConnectionHolder &operator=(const KIPCServerConnectionHolder &) = default;
    ///@}

    /// Replaces the connection held.
    void setConnection(std::shared_ptr<KIPCServerConnection> connection);
    /// The connection held, which may be empty.
    [[nodiscard]] const std::shared_ptr<KIPCServerConnection> &connection() const { return m_connection; }

private:
    std::shared_ptr<KIPCServerConnection> m_connection;
};
