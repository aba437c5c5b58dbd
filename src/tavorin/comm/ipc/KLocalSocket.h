#pragma once

#include <tavorin/Export.h>

#include <QByteArray>
#include <QtGlobal>

#include <memory>

class KxLocalSocketImpl;

/// The states of a socket, numbered as the callers know them.
enum LocalSocketState {
    UnconnectedState = 0,
    ConnectingState = 2,
    ConnectedState = 3,
    ClosingState = 6,
};

/// The failures that a socket reports.
enum LocalSocketError {
    /// No server answered: an empty name, nobody listening, another user's server, or no room within 5 s.
    ServerNotFoundError = 2,
    /// Never reported by the socket; the channels treat it as PipeIoError.
    ConnectionError = 7,
    /// A read or write on the open socket failed, or the peer closed it.
    PipeIoError = 9,
};

/// The events of a socket. They arrive on the thread that called init(), through its event loop, never directly
/// from the socket's worker thread. The socket does not own its notify target.
class TAVORIN_EXPORT IKxLocalSocketNotify
{
public:
    /// The connection has been made.
    virtual void onConnected() = 0;
    /// The connection has ended.
    virtual void onDisconnected() = 0;
    /// A failure; see LocalSocketError.
    virtual void onError(LocalSocketError error) = 0;
    /// The state has changed to `state`.
    virtual void onStateChanged(LocalSocketState state) = 0;
    /// Whatever arrived, up to 256 KiB: framing is the reader's work.
    virtual void onRecvData(char *data, unsigned int length) = 0;

protected:
    virtual ~IKxLocalSocketNotify() = default;
};

/// A connection between two of the user's processes.
class TAVORIN_EXPORT IKxLocalSocket
{
public:
    virtual ~IKxLocalSocket() = default;

    /// Starts connecting and returns at once; the outcome arrives as onConnected() or onError(). A name may carry
    /// the prefix "\\.\pipe\"; the open mode is kept for the callers, a socket is always read and written.
    virtual void connectToServer(const wchar_t *name, unsigned int openMode) = 0;
    /// Closes the connection and tells onDisconnected(), also after a failure that has told it already; what is
    /// queued is dropped. An attempt to connect ends without a word; with nothing open it does nothing.
    virtual void disconnectFromServer() = 0;
    /// Starts the worker thread. Events go to the calling thread, which must run an event loop.
    virtual void init() = 0;
    /// Stops the worker thread. Call disconnectFromServer() first. init() may follow.
    virtual void term() = 0;
    /// The state now.
    [[nodiscard]] virtual LocalSocketState state() = 0;
    /// Whether the object can be used; always true for a KLocalSocket.
    [[nodiscard]] virtual bool isValid() = 0;
    /// Queues a copy of one piece of at most 256 KiB and answers its length, or -1 when the socket is neither
    /// connecting nor connected, the queue holds 1024 pieces already, or the piece is too large.
    virtual int write(const char *data, int length) = 0;
    /// Waits until the worker has handed every queued piece to the system, for `msecs` at most. False when time ran
    /// out or the socket failed, which drops what was queued.
    virtual bool waitForBytesWritten(int msecs) = 0;
};

/// Forwards the events of a socket to its user's notify target, when there is one.
class TAVORIN_EXPORT KLocalSocketBase : public IKxLocalSocket, public IKxLocalSocketNotify
{
public:
    /// Forwards to `notify`, which may be null.
    explicit KLocalSocketBase(IKxLocalSocketNotify *notify);

    void onConnected() override;
    void onDisconnected() override;
    void onError(LocalSocketError error) override;
    void onStateChanged(LocalSocketState state) override;
    void onRecvData(char *data, unsigned int length) override;

private:
    IKxLocalSocketNotify *m_notify;
};

/// The client or the server end of one local connection (see platform/LocalSockets.h). All I/O runs on a worker
/// thread of its own; a peer that closes produces onStateChanged(UnconnectedState), onDisconnected() and onError(9),
/// in that order.
class TAVORIN_EXPORT KLocalSocket : public KLocalSocketBase
{
public:
    /// A socket that tells `notify`, which may be null; nothing runs before init().
    explicit KLocalSocket(IKxLocalSocketNotify *notify);
    /// Stops the worker too, if term() was not called.
    ~KLocalSocket() override;

    void connectToServer(const wchar_t *name, unsigned int openMode) override;
    void disconnectFromServer() override;
    void init() override;
    void term() override;
    [[nodiscard]] LocalSocketState state() override;
    [[nodiscard]] bool isValid() override;
    int write(const char *data, int length) override;
    bool waitForBytesWritten(int msecs) override;

    /// Queues a whole frame, its payload in pieces of 256 KiB, or nothing when the queue has no room for all of it.
    /// The payload is not copied: `owner` keeps it alive until it is sent, so one broadcast buffer serves every
    /// connection.
    [[nodiscard]] bool writeFrame(const QByteArray &header, std::shared_ptr<const void> owner, const char *payload,
                                  quint32 size);
    /// The same for a payload that the socket keeps alive itself.
    [[nodiscard]] bool writeFrame(const QByteArray &header, const QByteArray &payload);

    /// Starts reading; call it after connectToServer() or setSocketDescriptor().
    void startReading();
    /// Adopts a connected descriptor, which the socket then owns (the server side), and tells onConnected(). While
    /// the socket is connecting or connected it does nothing: the descriptor stays open and the caller's. A socket
    /// without init() closes it and logs an error.
    void setSocketDescriptor(qintptr descriptor);
    /// While true, no event is delivered.
    void blockNotifications(bool block);

private:
    Q_DISABLE_COPY_MOVE(KLocalSocket)

    std::unique_ptr<KxLocalSocketImpl> m_impl;
};
