#include "KIPCServerToClientChannel.h"

#include "KIpcLog_p.h"
#include "KIpcPendingCalls_p.h"

#include <tavorin/comm/ipc/KIPCServerConnection.h>
#include <tavorin/comm/ipc/KIpcFrame.h>

#include <QPointer>

#include <thrift/transport/TBufferTransports.h>

using apache::thrift::transport::TMemoryBuffer;
using namespace tavorin::ipc;

namespace {

void logInfo(const QString &message)
{
    KIpcLog().info(message);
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
    QPointer<KIPCServerConnection> connection;
    KIpcPendingCalls calls;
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
        KIpcPendingCalls::failNow(cob, recvBuf);
        return;
    }
    const quint32 id = d->counter = nextRequestId(d->counter);
    d->calls.add(id, cob, recvBuf);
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
    if (!d->calls.answer(requestId, payload.constData(), quint32(payload.size())))
        logInfo(QStringLiteral("KIPCServerConnectionPrivate: no cob %1").arg(requestId));
}

void KIPCServerToClientChannel::failPendingCalls()
{
    d->calls.failAll();
}
