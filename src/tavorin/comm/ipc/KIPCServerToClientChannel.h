#pragma once

#include <tavorin/Export.h>

#include <QByteArray>
#include <QObject>

#include <thrift/async/TAsyncChannel.h>

#include <memory>

class KIPCServerConnection;
class KIPCServerToClientChannelPrivate;

/// Lets the server call one of its clients: a channel for a generated Thrift client whose calls go to the client of
/// `connection`, which answers them with its channel's service processor. Replies arrive on the thread of this
/// object, which must run an event loop.
///
/// A call made while the connection is down, and every call still waiting when it finishes or is destroyed,
/// completes with an empty reply, which the generated client reports as a transport error.
class TAVORIN_EXPORT KIPCServerToClientChannel : public QObject, public apache::thrift::async::TAsyncChannel
{
    Q_OBJECT

public:
    /// A channel to the client of `connection`, which it follows until that connection ends.
    explicit KIPCServerToClientChannel(KIPCServerConnection *connection);
    ~KIPCServerToClientChannel() override;

    /// Whether the connection is open.
    [[nodiscard]] bool good() const override;
    /// The opposite of good().
    [[nodiscard]] bool error() const override;
    /// Always false: a call waits for its reply or for the connection's end.
    [[nodiscard]] bool timedOut() const override;
    /// One-way: a frame with flags 0 and request id 0. `cob` is not called.
    void sendMessage(const VoidCallback &cob, apache::thrift::transport::TMemoryBuffer *message) override;
    /// Does nothing.
    void recvMessage(const VoidCallback &cob, apache::thrift::transport::TMemoryBuffer *message) override;
    /// Sends a call and completes it, with `recvBuf` filled, as the class describes.
    void sendAndRecvMessage(const VoidCallback &cob, apache::thrift::transport::TMemoryBuffer *sendBuf,
                            apache::thrift::transport::TMemoryBuffer *recvBuf) override;

Q_SIGNALS:
    /// The connection has ended.
    void connectionFinished();

private Q_SLOTS:
    void onReceivedBuffer(QByteArray payload, quint32 requestId);

private:
    void failPendingCalls();

    std::unique_ptr<KIPCServerToClientChannelPrivate> d;
};
