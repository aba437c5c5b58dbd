#include "KxNotifyAsyncChannel_p.h"

#include <thrift/transport/TBufferTransports.h>

using apache::thrift::transport::TMemoryBuffer;

KxNotifyAsyncChannel::KxNotifyAsyncChannel(KLocalServer *server)
    : m_server(server)
{
}

void KxNotifyAsyncChannel::sendMessage(const VoidCallback &, TMemoryBuffer *message)
{
    if (m_server) {
        uint8_t *bytes = nullptr;
        uint32_t size = 0;
        message->getBuffer(&bytes, &size);
        auto copy = std::make_shared<TMemoryBuffer>(bytes, size, TMemoryBuffer::COPY);
        QMetaObject::invokeMethod(
            m_server,
            [server = m_server, copy] {
                if (server)
                    server->broadcast(copy);
            },
            Qt::QueuedConnection);
    }
    message->resetBuffer();
}

void KxNotifyAsyncChannel::recvMessage(const VoidCallback &, TMemoryBuffer *) { }
