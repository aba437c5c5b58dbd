#pragma once

#include <tavorin/comm/ipc/KLocalSocket.h>

#include <thrift/async/TAsyncChannel.h>

#include <memory>
#include <string>

namespace apache::thrift::async {
class TAsyncProtocolProcessor;
} // namespace apache::thrift::async

class KIPCClientChannelPrivate;

/// Tells the owner of a client channel about its connection. Each slot does nothing here.
class TAVORIN_EXPORT KChannelNotifyHandler
{
public:
    virtual ~KChannelNotifyHandler();
    /// The channel has connected.
    virtual void onConnected();
    /// The connection has ended.
    virtual void onDisconnected();
    /// ServerNotFoundError when no server answered, PipeIoError when the connection broke (after onDisconnected()).
    virtual void onError(LocalSocketError error);
};

/// The client end of a service that a KLocalServer offers in another process: the channel of a generated
/// asynchronous Thrift client. It pairs each reply with its call, and when a service processor is set it also
/// answers the server's calls and takes its broadcasts. A server call that finds no processor, or that the
/// processor cannot read, gets an empty reply, which fails it.
///
/// Everything happens on the thread that connected the channel, which must run an event loop; callbacks run there
/// too and may start new calls. A call completes exactly once: with its reply, or with an empty reply, which the
/// generated client reports as a transport error, when the call cannot be sent or the connection ends first.
class TAVORIN_EXPORT KIPCClientChannel : public IKxLocalSocketNotify, public apache::thrift::async::TAsyncChannel
{
public:
    /// Keeps only a weak reference to the handler, which may be empty.
    explicit KIPCClientChannel(std::shared_ptr<KChannelNotifyHandler> handler = {});
    ~KIPCClientChannel() override;
    KIPCClientChannel(const KIPCClientChannel &) = delete;
    KIPCClientChannel &operator=(const KIPCClientChannel &) = delete;

    /// Starts connecting, or reconnecting once the server went away; does nothing while connecting or connected.
    /// The second argument is not used.
    void connectToServer(const std::wstring &name, unsigned int = 0);
    /// The socket's state; UnconnectedState before connectToServer().
    [[nodiscard]] LocalSocketState state() const;

    /// Connected or connecting: calls made while connecting wait for the connection.
    [[nodiscard]] bool good() const override;
    /// Neither connected nor connecting.
    [[nodiscard]] bool error() const override;
    /// Always false: a call waits for its reply or for the connection's end.
    [[nodiscard]] bool timedOut() const override;
    /// One-way: `cob` is called only when the message cannot be sent.
    void sendMessage(const VoidCallback &cob, apache::thrift::transport::TMemoryBuffer *message) override;
    /// Does nothing.
    void recvMessage(const VoidCallback &cob, apache::thrift::transport::TMemoryBuffer *message) override;
    /// Sends a call and completes it, with `recvBuf` filled, as the class describes.
    void sendAndRecvMessage(const VoidCallback &cob, apache::thrift::transport::TMemoryBuffer *sendBuf,
                            apache::thrift::transport::TMemoryBuffer *recvBuf) override;

    /// Answers the server's calls, and takes its one-way messages and broadcasts. An empty pointer removes it.
    void setServiceProcessor(std::shared_ptr<apache::thrift::async::TAsyncProtocolProcessor> processor);

    /// Asks the server to close this connection (the frame with the payload "DISCONNET_REQUEST110").
    void sayGoodBye();

    /// The socket's events, which the channel handles and passes on to its handler.
    ///@{
    void onConnected() override;
    void onDisconnected() override;
    void onError(LocalSocketError error) override;
    void onStateChanged(LocalSocketState state) override;
    ///@}
    void onRecvData(char *data, unsigned int length) override;

private:
    friend class KIPCClientChannelPrivate;
    std::shared_ptr<KIPCClientChannelPrivate> d;
};
