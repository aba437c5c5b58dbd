#pragma once

#include <tavorin/comm/ipc/KLocalServer.h>

#include <QPointer>

#include <thrift/async/TAsyncChannel.h>

/// The channel of KLocalServer::channel(): every message sent through it is broadcast.
class KxNotifyAsyncChannel : public apache::thrift::async::TAsyncChannel
{
public:
    explicit KxNotifyAsyncChannel(KLocalServer *server);

    [[nodiscard]] bool good() const override { return true; }
    [[nodiscard]] bool error() const override { return false; }
    [[nodiscard]] bool timedOut() const override { return false; }
    void sendMessage(const VoidCallback &cob, apache::thrift::transport::TMemoryBuffer *message) override;
    void recvMessage(const VoidCallback &cob, apache::thrift::transport::TMemoryBuffer *message) override;

private:
    QPointer<KLocalServer> m_server;
};
