#include "KIPCClientChannel.h"

#include "KIpcBuffers_p.h"
#include "KIpcLog_p.h"
#include "KIpcMailbox_p.h"
#include "KIpcPendingCalls_p.h"

#include <tavorin/comm/ipc/KIpcFrame.h>

#include <thrift/async/TAsyncProtocolProcessor.h>
#include <thrift/transport/TBufferTransports.h>

using apache::thrift::transport::TMemoryBuffer;
using namespace tavorin::ipc;

namespace {

constexpr KIpcLog kLog(L"KIPCClientChannel");
constexpr unsigned int kReadWrite = 3;

void logInfo(const QString &message)
{
    kLog.info(message);
}

} // namespace

KChannelNotifyHandler::~KChannelNotifyHandler() = default;
void KChannelNotifyHandler::onConnected() { }
void KChannelNotifyHandler::onDisconnected() { }
void KChannelNotifyHandler::onError(LocalSocketError) { }

class KIPCClientChannelPrivate
{
public:
    bool good() const;
    bool send(const KIpcFrameHeader &header, const QByteArray &payload);
    /// Sends the message's bytes and empties it.
    bool send(const KIpcFrameHeader &header, TMemoryBuffer *message);
    void close(bool answerCalls = true);
    void onRecvData(const char *data, unsigned int length);
    void serve(const KIpcFrameReader::Frame &frame, bool answer);

    KIPCClientChannel *q = nullptr; ///< Null once the channel is being destroyed.
    std::unique_ptr<KLocalSocket> socket;
    quint32 counter = 0;
    std::weak_ptr<KChannelNotifyHandler> handler;
    std::shared_ptr<apache::thrift::async::TAsyncProtocolProcessor> processor;
    KIpcPendingCalls calls;
    std::wstring name;
    KIpcFrameReader reader;
    std::unique_ptr<QObject> context; ///< On the thread that connected the channel.
    std::shared_ptr<KIpcMailbox> mailbox;
    std::shared_ptr<TMemoryBuffer> spare; ///< The bytes of the last message, or room for the next.
};

bool KIPCClientChannelPrivate::good() const
{
    if (!socket)
        return false;
    const LocalSocketState state = socket->state();
    return state == ConnectedState || state == ConnectingState;
}

bool KIPCClientChannelPrivate::send(const KIpcFrameHeader &header, const QByteArray &payload)
{
    return socket && socket->writeFrame(frameHeader(header, quint32(payload.size())), payload);
}

bool KIPCClientChannelPrivate::send(const KIpcFrameHeader &header, TMemoryBuffer *message)
{
    // The spare goes to the socket with the message's bytes, and the message keeps the spare's room for the next
    // call: a fresh large buffer would cost a page fault for each page. The spare of a message that is still being
    // sent is not taken.
    if (!spare || spare.use_count() > 1)
        spare = std::make_shared<TMemoryBuffer>();
    if (!KIpcBuffers::exchange(*message, *spare)) {
        uint8_t *bytes = nullptr;
        uint32_t size = 0;
        message->getBuffer(&bytes, &size);
        spare->resetBuffer();
        spare->write(bytes, size);
    }
    message->resetBuffer();
    uint8_t *bytes = nullptr;
    uint32_t size = 0;
    spare->getBuffer(&bytes, &size);
    return socket && socket->writeFrame(frameHeader(header, size), spare, reinterpret_cast<const char *>(bytes), size);
}

void KIPCClientChannelPrivate::close(bool answerCalls)
{
    reader.clear();
    if (socket) {
        logInfo(QStringLiteral("KCloudChannel::close disconnectFromServer and term"));
        socket->disconnectFromServer();
        socket->term();
    }
    // Only now, so that a callback that calls again fails at once instead of waiting on a socket that is closing.
    if (answerCalls)
        calls.failAll();
    else
        calls.clear();
}

void KIPCClientChannelPrivate::onRecvData(const char *data, unsigned int length)
{
    reader.append(data, length);
    KIpcFrameReader::Frame frame;
    // A callback may close the channel or destroy it; `q` tells.
    while (q) {
        switch (reader.next(frame)) {
        case KIpcFrameReader::Status::NeedMore:
            return;
        case KIpcFrameReader::Status::TooLarge:
            logInfo(QStringLiteral("!!onRecvData a frame is larger than a reader holds"));
            close();
            return;
        case KIpcFrameReader::Status::BadMagic:
            logInfo(QStringLiteral("!!onRecvData 2 %1").arg(QString::fromLatin1(reader.badMagic().toHex())));
            close();
            return;
        case KIpcFrameReader::Status::BadLength:
            logInfo(QStringLiteral("!!onRecvData 3"));
            close();
            return;
        case KIpcFrameReader::Status::Frame:
            break;
        }

        if (frame.header.flags == kServerCallFlags) {
            serve(frame, true);
            continue;
        }
        // Broadcasts and one-way messages of the server meet no call of ours.
        if (frame.header.requestId == 0) {
            serve(frame, false);
            continue;
        }
        if (!calls.answer(frame.header.requestId, frame.payload, frame.payloadSize)) {
            logInfo(QStringLiteral("!!onRecvData 7"));
            close();
            return;
        }
    }
}

void KIPCClientChannelPrivate::serve(const KIpcFrameReader::Frame &frame, bool answer)
{
    const KIpcFrameHeader replyHeader{frame.header.flags, frame.header.requestId, 0};
    // A server call that cannot be served gets an empty reply, so that it fails at once instead of waiting for ever.
    const auto refuse = [this, replyHeader, answer] {
        if (answer && !send(replyHeader, QByteArray()))
            logInfo(QStringLiteral("Fail on sendMessage"));
    };
    if (!processor) {
        logInfo(answer ? QStringLiteral("Request is received but no serviceProcessor is set")
                       : QStringLiteral("A message of the server is dropped: no serviceProcessor is set"));
        refuse();
        return;
    }
    // The processor reads its arguments before it returns, so it may read them where they are.
    auto input = KIpcBuffers::message(frame.payload, frame.payloadSize);
    auto output = std::make_shared<TMemoryBuffer>();
    auto completion = [mailbox = mailbox, self = this, output, replyHeader, answer](bool) {
        if (!answer)
            return;
        mailbox->deliver([self, output, replyHeader] {
            if (!self->send(replyHeader, output.get()))
                logInfo(QStringLiteral("Fail on sendMessage"));
        });
    };
    // Keeps the processor if a handler removes it meanwhile.
    const auto keep = processor;
    if (!runGuarded([&] { keep->process(completion, input, output); }, "!!onRecvData exception"))
        refuse();
}

KIPCClientChannel::KIPCClientChannel(std::shared_ptr<KChannelNotifyHandler> handler)
    : d(std::make_shared<KIPCClientChannelPrivate>())
{
    d->q = this;
    d->handler = handler;
}

KIPCClientChannel::~KIPCClientChannel()
{
    d->q = nullptr;
    if (d->mailbox)
        d->mailbox->close();
    if (d->socket) {
        // The owner of the callbacks is going too: they are dropped, not called.
        d->close(false);
        d->socket.reset();
    }
}

void KIPCClientChannel::connectToServer(const std::wstring &name, unsigned int)
{
    logInfo(QStringLiteral("connectToServer"));
    if (name.empty())
        return;
    d->name = name;
    if (d->socket) {
        if (d->good()) {
            logInfo(QStringLiteral("KCloudChannel::connectToServer"));
            return;
        }
        logInfo(QStringLiteral("Server is to close"));
        d->close();
    } else {
        d->socket = std::make_unique<KLocalSocket>(this);
    }
    if (!d->context) {
        d->context = std::make_unique<QObject>();
        d->mailbox = std::make_shared<KIpcMailbox>(d->context.get());
    }
    d->socket->init();
    d->socket->connectToServer(d->name.c_str(), kReadWrite);
    if (d->socket->state() != UnconnectedState)
        d->socket->startReading();
    else
        logInfo(QStringLiteral("Server is not connected"));
}

LocalSocketState KIPCClientChannel::state() const
{
    return d->socket ? d->socket->state() : UnconnectedState;
}

bool KIPCClientChannel::good() const
{
    return d->good();
}

bool KIPCClientChannel::error() const
{
    const LocalSocketState current = state();
    return !d->socket || current == UnconnectedState || current == ClosingState;
}

bool KIPCClientChannel::timedOut() const
{
    return false;
}

void KIPCClientChannel::sendAndRecvMessage(const VoidCallback &cob, TMemoryBuffer *sendBuf, TMemoryBuffer *recvBuf)
{
    if (!d->good()) {
        logInfo(QStringLiteral("On sendAndRecvMessage"));
        sendBuf->resetBuffer();
        KIpcPendingCalls::failNow(cob, recvBuf);
        return;
    }
    const quint32 id = d->counter = nextRequestId(d->counter);
    d->calls.add(id, cob, recvBuf);
    if (!d->send({0, id, 0}, sendBuf)) {
        logInfo(QStringLiteral("Fail on sendMessage"));
        d->calls.fail(id);
    }
}

void KIPCClientChannel::sendMessage(const VoidCallback &cob, TMemoryBuffer *message)
{
    if (!d->send({0, d->counter, 0}, message)) {
        logInfo(QStringLiteral("Fail on sendMessage"));
        cob();
    }
}

void KIPCClientChannel::recvMessage(const VoidCallback &, TMemoryBuffer *) { }

void KIPCClientChannel::setServiceProcessor(std::shared_ptr<apache::thrift::async::TAsyncProtocolProcessor> processor)
{
    d->processor = std::move(processor);
}

void KIPCClientChannel::sayGoodBye()
{
    if (d->good() && !d->send({0, 0, 0}, QByteArray(kGoodbye)))
        logInfo(QStringLiteral("Fail on sayGoodBye"));
}

void KIPCClientChannel::onConnected()
{
    logInfo(QStringLiteral("onConnected"));
    if (const auto handler = d->handler.lock()) {
        logInfo(QStringLiteral("onConnected notify"));
        handler->onConnected();
    }
}

void KIPCClientChannel::onDisconnected()
{
    logInfo(QStringLiteral("onDisconnected"));
    const auto self = d;
    self->reader.clear();
    self->calls.failAll();
    if (!self->q)
        return;
    if (const auto handler = self->handler.lock()) {
        logInfo(QStringLiteral("onDisConnected notify"));
        handler->onDisconnected();
    }
}

void KIPCClientChannel::onError(LocalSocketError error)
{
    const auto self = d;
    if (const auto handler = self->handler.lock()) {
        logInfo(QStringLiteral("onError notify"));
        handler->onError(error);
    }
    if (!self->q)
        return;
    if (error == ServerNotFoundError) {
        logInfo(QStringLiteral("onError ServerNotFoundError"));
        self->close();
    } else if (error == ConnectionError || error == PipeIoError) {
        self->close();
        logInfo(QStringLiteral("onError: %1").arg(int(error)));
    } else {
        logInfo(QStringLiteral("onError: %1").arg(int(error)));
    }
}

void KIPCClientChannel::onStateChanged(LocalSocketState state)
{
    logInfo(QStringLiteral("onStateChanged %1").arg(int(state)));
}

void KIPCClientChannel::onRecvData(char *data, unsigned int length)
{
    const auto self = d;
    self->onRecvData(data, length);
}
