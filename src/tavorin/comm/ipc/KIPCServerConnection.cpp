#include "KIPCServerConnection.h"

#include "KIpcBuffers_p.h"
#include "KIpcLog_p.h"
#include "KIpcMailbox_p.h"

#include <tavorin/comm/ipc/KIpcFrame.h>
#include <tavorin/comm/ipc/KLocalSocket.h>
#include <tavorin/platform/File.h>

#include <QThread>

#include <thrift/async/TAsyncProtocolProcessor.h>
#include <thrift/transport/TBufferTransports.h>

#include <atomic>
#include <optional>

using apache::thrift::transport::TMemoryBuffer;
using namespace tavorin::ipc;

namespace {

constexpr std::uint32_t kReplyRoom = 1024;

void logInfo(const QString &message)
{
    KIpcLog().info(message);
}

void logError(const QString &message)
{
    KIpcLog().error(message);
}

} // namespace

class KIPCServerConnectionPrivate : public IKxLocalSocketNotify
{
public:
    KIPCServerConnectionPrivate(KIPCServerConnection *q, KIPCServerConnection::Processor processor, qintptr descriptor)
        : q(q)
        , processor(std::move(processor))
        , descriptor(descriptor)
        , unadopted(std::in_place, int(descriptor))
        , mailbox(std::make_shared<KIpcMailbox>(q))
    {
    }

    void onConnected() override { }
    void onDisconnected() override { }
    void onStateChanged(LocalSocketState) override { }
    void onError(LocalSocketError error) override;
    void onRecvData(char *data, unsigned int length) override;

    void process(const KIpcFrameReader::Frame &frame);
    void reply(const std::shared_ptr<TMemoryBuffer> &output, quint32 requestId, bool healthy);
    bool canSend() const;
    void send(const QByteArray &header, std::shared_ptr<const void> owner, const char *payload, quint32 size);
    void finish();

    KIPCServerConnection *q;
    std::unique_ptr<KLocalSocket> socket;
    KIPCServerConnection::Processor processor;
    qintptr descriptor;
    /// The descriptor until the socket takes it over.
    std::optional<tavorin::platform::File> unadopted;
    quint32 sendCounter = 0;
    /// Freed by the connection, or, when the last reference goes on this thread itself, once it has ended.
    std::unique_ptr<QThread> thread = std::make_unique<QThread>();
    KIpcFrameReader reader{kServerReadLimit};
    std::shared_ptr<TMemoryBuffer> spareOutput;
    std::shared_ptr<KIpcMailbox> mailbox;
    std::atomic<bool> open{false};
    bool finished = false;
};

void KIPCServerConnectionPrivate::onError(LocalSocketError error)
{
    if (error == ConnectionError || error == PipeIoError) {
        logError(QStringLiteral("KIPCServerConnectionPrivate on Error %1").arg(int(error)));
        finish();
    }
}

void KIPCServerConnectionPrivate::onRecvData(char *data, unsigned int length)
{
    if (finished)
        return;
    reader.append(data, length);
    KIpcFrameReader::Frame frame;
    while (!finished) {
        switch (reader.next(frame)) {
        case KIpcFrameReader::Status::NeedMore:
            return;
        case KIpcFrameReader::Status::TooLarge:
            logError(QStringLiteral("Client sent too large data"));
            finish();
            return;
        case KIpcFrameReader::Status::BadMagic:
            logError(QStringLiteral("Wrong m_magicFlags %1").arg(QString::fromLatin1(reader.badMagic().toHex())));
            finish();
            return;
        case KIpcFrameReader::Status::BadLength:
            logError(QStringLiteral("Bad Length"));
            finish();
            return;
        case KIpcFrameReader::Status::Frame:
            if (isGoodbye(frame.header, frame.payload, frame.payloadSize)) {
                logInfo(QStringLiteral("KIPCServerConnectionPrivate: Peer requests to close"));
                finish();
                return;
            }
            if (frame.header.flags == kServerCallFlags)
                Q_EMIT q->receivedBuffer(QByteArray(frame.payload, int(frame.payloadSize)), frame.header.requestId);
            else
                process(frame);
            break;
        }
    }
}

void KIPCServerConnectionPrivate::process(const KIpcFrameReader::Frame &frame)
{
    if (!processor)
        return;
    // The processor reads its arguments before it returns, so it may read them where they are.
    auto input = KIpcBuffers::message(frame.payload, frame.payloadSize);
    // The buffer of the last reply serves again once it is sent: a fresh large one would cost a page fault for each
    // page. A new one has room for a reply as large as its call, which is common; room left unused is never touched.
    if (!spareOutput || spareOutput.use_count() > 1)
        spareOutput = std::make_shared<TMemoryBuffer>(frame.payloadSize + kReplyRoom);
    auto output = spareOutput;
    output->resetBuffer();
    const quint32 requestId = frame.header.requestId;
    // The processor may complete later and on any thread, also once this connection is gone.
    auto completion = [mailbox = mailbox, self = this, output, requestId](bool healthy) {
        mailbox->deliver([self, output, requestId, healthy] { self->reply(output, requestId, healthy); });
    };
    try {
        processor->process(completion, input, output);
    } catch (const std::exception &exception) {
        // The call cannot be read, so it can never be answered: the client learns it from the closed connection.
        logError(QStringLiteral("KIPCServerConnectionPrivate: %1").arg(QString::fromUtf8(exception.what())));
        finish();
    }
}

void KIPCServerConnectionPrivate::reply(const std::shared_ptr<TMemoryBuffer> &output, quint32 requestId, bool healthy)
{
    uint8_t *bytes = nullptr;
    uint32_t size = 0;
    output->getBuffer(&bytes, &size);
    // A one-way call completes healthy with nothing to say: a reply would meet no call at the client.
    if (size == 0) {
        if (!healthy) {
            logError(QStringLiteral("KIPCServerConnectionPrivate: the processor failed on call %1").arg(requestId));
            finish();
        }
        return;
    }
    if (!canSend())
        return;
    const QByteArray header = frameHeader({0, requestId, sendCounter++}, size);
    send(header, output, reinterpret_cast<const char *>(bytes), size);
}

bool KIPCServerConnectionPrivate::canSend() const
{
    if (socket && socket->state() == ConnectedState)
        return true;
    logInfo(QStringLiteral("sendMessage disconnected"));
    return false;
}

void KIPCServerConnectionPrivate::send(const QByteArray &header, std::shared_ptr<const void> owner, const char *payload,
                                       quint32 size)
{
    if (!socket->writeFrame(header, std::move(owner), payload, size)) {
        logError(QStringLiteral("KIPCServerConnectionPrivate::sendMessage: Not enqueued"));
        finish();
    }
}

void KIPCServerConnectionPrivate::finish()
{
    if (finished)
        return;
    finished = true;
    open = false;
    Q_EMIT q->connectionFinished();
}

KIPCServerConnection::KIPCServerConnection(Processor processor, qintptr socketDescriptor)
    : d(std::make_unique<KIPCServerConnectionPrivate>(this, std::move(processor), socketDescriptor))
{
    moveToThread(d->thread.get());
    d->thread->start(QThread::InheritPriority);
    logInfo(QStringLiteral("KIPCServerConnection: thread is running %1").arg(d->thread->isRunning() ? 1 : 0));
}

KIPCServerConnection::~KIPCServerConnection()
{
    d->mailbox->close();
    if (QThread::currentThread() == d->thread.get()) {
        // A service handler let go of the last reference: the thread cannot wait for itself, so it ends once this
        // event is done, and the thread that made it frees it.
        QThread *thread = d->thread.release();
        QObject::connect(thread, &QThread::finished, thread, &QObject::deleteLater);
        thread->quit();
    } else {
        d->thread->quit();
        d->thread->wait();
    }
    if (d->socket)
        d->socket->blockNotifications(true);
    terminate();
    logInfo(QStringLiteral("KIPCServerConnection::~KIPCServerConnection"));
}

bool KIPCServerConnection::good() const
{
    return d->open;
}

bool KIPCServerConnection::error() const
{
    return !good();
}

void KIPCServerConnection::initialize()
{
    if (d->socket)
        return;
    d->socket = std::make_unique<KLocalSocket>(d.get());
    d->socket->init();
    d->socket->setSocketDescriptor(d->unadopted->release());
    d->unadopted.reset();
    d->open = d->socket->state() == ConnectedState;
    d->socket->startReading();
}

void KIPCServerConnection::terminate()
{
    if (!d->socket)
        return;
    d->open = false;
    d->socket->disconnectFromServer();
    d->socket->term();
    d->socket.reset();
}

void KIPCServerConnection::sendMessage(Buffer buffer, quint32 requestId)
{
    if (!buffer || !d->canSend())
        return;
    uint8_t *bytes = nullptr;
    uint32_t size = 0;
    buffer->getBuffer(&bytes, &size);
    const QByteArray header = frameHeader({0, requestId, d->sendCounter++}, size);
    d->send(header, buffer, reinterpret_cast<const char *>(bytes), size);
}

void KIPCServerConnection::sendBuffer(QByteArray frame, quint32)
{
    if (!d->canSend() || frame.size() < qsizetype(kHeaderSize))
        return;
    auto owner = std::make_shared<QByteArray>(std::move(frame));
    const char *payload = owner->constData() + kHeaderSize;
    d->send(owner->left(kHeaderSize), owner, payload, quint32(owner->size() - kHeaderSize));
}

qintptr KIPCServerConnection::getSocketDescriptor() const
{
    return d->descriptor;
}

KIPCServerConnectionHolder::KIPCServerConnectionHolder(std::shared_ptr<KIPCServerConnection> connection)
    : m_connection(std::move(connection))
{
}

KIPCServerConnectionHolder::~KIPCServerConnectionHolder() = default;

void KIPCServerConnectionHolder::setConnection(std::shared_ptr<KIPCServerConnection> connection)
{
    m_connection = std::move(connection);
}
