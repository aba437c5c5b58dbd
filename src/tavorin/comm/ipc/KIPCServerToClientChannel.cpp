#include "KIPCServerToClientChannel.h"

#include <tavorin/comm/ipc/KIPCServerConnection.h>
#include <tavorin/comm/ipc/KIpcFrame.h>
#include <tavorin/runtime/log/KxLoggerLite.h>

#include <QPointer>

#include <thrift/transport/TBufferTransports.h>

#include <map>

using apache::thrift::transport::TMemoryBuffer;
using namespace tavorin::ipc;

namespace {

constexpr wchar_t kTag[] = L"Thrift IPC";

void logInfo(const QString &message)
{
    KxLoggerLite::writeInfo(kTag, message.toStdWString());
}

QByteArray takeFrame(const KIpcFrameHeader &header, TMemoryBuffer *buffer)
{
    uint8_t *bytes = nullptr;
    uint32_t size = 0;
    buffer->getBuffer(&bytes, &size);
    QByteArray frame = frameHeader(header, size);
    frame.append(reinterpret_cast<const char *>(bytes), int(size));
    buffer->resetBuffer();
    return frame;
}

} // namespace

class KIPCServerToClientChannelPrivate
{
public:
    struct Call
    {
        apache::thrift::async::TAsyncChannel::VoidCallback cob;
        TMemoryBuffer *reply;
    };

    QPointer<KIPCServerConnection> connection;
    std::map<quint32, Call> calls;
    // The first call carries id 2: the counter is incremented before each call.
    quint32 counter = 1;
};

KIPCServerToClientChannel::KIPCServerToClientChannel(KIPCServerConnection *connection)
    : d(std::make_unique<KIPCServerToClientChannelPrivate>())
{
    d->connection = connection;
    if (connection) {
        connect(connection, &KIPCServerConnection::connectionFinished, this,
                &KIPCServerToClientChannel::connectionFinished);
        connect(connection, &KIPCServerConnection::connectionFinished, this,
                &KIPCServerToClientChannel::failPendingCalls);
        // A server that stops destroys its connections without finishing them.
        connect(connection, &QObject::destroyed, this, &KIPCServerToClientChannel::failPendingCalls);
        connect(connection, &KIPCServerConnection::receivedBuffer, this, &KIPCServerToClientChannel::onReceivedBuffer);
    }
}

KIPCServerToClientChannel::~KIPCServerToClientChannel() = default;

bool KIPCServerToClientChannel::good() const
{
    return d->connection && d->connection->good();
}

bool KIPCServerToClientChannel::error() const
{
    return !good();
}

bool KIPCServerToClientChannel::timedOut() const
{
    return false;
}

void KIPCServerToClientChannel::sendMessage(const VoidCallback &, TMemoryBuffer *message)
{
    const QByteArray frame = takeFrame({0, 0, 0}, message);
    if (const QPointer<KIPCServerConnection> connection = d->connection) {
        QMetaObject::invokeMethod(
            connection,
            [connection, frame] {
                if (connection)
                    connection->sendBuffer(frame, 0);
            },
            Qt::QueuedConnection);
    }
}

void KIPCServerToClientChannel::recvMessage(const VoidCallback &, TMemoryBuffer *) { }

void KIPCServerToClientChannel::sendAndRecvMessage(const VoidCallback &cob, TMemoryBuffer *sendBuf,
                                                   TMemoryBuffer *recvBuf)
{
    if (!good()) {
        logInfo(QStringLiteral("sendMessage disconnected"));
        sendBuf->resetBuffer();
        recvBuf->resetBuffer();
        cob();
        return;
    }
    const quint32 id = d->counter = nextRequestId(d->counter);
    d->calls[id] = {cob, recvBuf};
    const QByteArray frame = takeFrame({kServerCallFlags, id, 0}, sendBuf);
    const QPointer<KIPCServerConnection> connection = d->connection;
    QMetaObject::invokeMethod(
        connection,
        [connection, frame, id] {
            if (connection)
                connection->sendBuffer(frame, id);
        },
        Qt::QueuedConnection);
}

void KIPCServerToClientChannel::onReceivedBuffer(QByteArray payload, quint32 requestId)
{
    const auto found = d->calls.find(requestId);
    if (found == d->calls.end()) {
        logInfo(QStringLiteral("KIPCServerConnectionPrivate: no cob %1").arg(requestId));
        return;
    }
    const auto call = std::move(found->second);
    d->calls.erase(found);
    // Thrift copies even an empty reply into a buffer it has not allocated.
    if (payload.isEmpty())
        call.reply->resetBuffer();
    else
        call.reply->resetBuffer(reinterpret_cast<uint8_t *>(payload.data()), uint32_t(payload.size()),
                                TMemoryBuffer::COPY);
    try {
        call.cob();
    } catch (const std::exception &exception) {
        logInfo(QStringLiteral("KIPCServerConnectionPrivate: %1").arg(QString::fromUtf8(exception.what())));
    }
}

void KIPCServerToClientChannel::failPendingCalls()
{
    // The callbacks may call again, and then fail at once.
    auto calls = std::exchange(d->calls, {});
    for (auto &[id, call] : calls) {
        call.reply->resetBuffer();
        try {
            call.cob();
        } catch (const std::exception &exception) {
            logInfo(QStringLiteral("KIPCServerConnectionPrivate: %1").arg(QString::fromUtf8(exception.what())));
        }
    }
}
