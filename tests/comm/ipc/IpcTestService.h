#pragma once

#include <tavorin/comm/ipc/KIPCClientChannel.h>
#include <tavorin/comm/ipc/KLocalServer.h>

#include <Echo.h>
#include <Peer.h>

#include <QString>

#include <optional>
#include <string>
#include <vector>

/// The test services over the library's IPC: a server of Echo, and a client of it that may serve Peer.
namespace tavorin::test::ipc {

/// Serves Echo to every client, each with a handler of its own.
class EchoServer : public KLocalServer
{
public:
    using KLocalServer::KLocalServer;

protected:
    std::shared_ptr<KIPCServerConnection> createConnection(quintptr socketDescriptor) override;
};

/// What a client's Peer service was asked and told.
class PeerHandler : public ipctest::PeerCobSvIf
{
public:
    void answer(std::function<void(const std::string &)> cob, const std::string &question) override;
    void heard(std::function<void()> cob, const std::string &text) override;

    std::vector<std::string> heardTexts;
};

/// Counts the events of a channel.
class ChannelEvents : public KChannelNotifyHandler
{
public:
    void onConnected() override { ++connected; }
    void onDisconnected() override { ++disconnected; }
    void onError(LocalSocketError error) override { errors.push_back(error); }

    int connected = 0;
    int disconnected = 0;
    std::vector<LocalSocketError> errors;
};

/// A client of Echo on the calling thread. The calls wait for their answers while processing events; an empty
/// answer means that the call failed.
class EchoClient
{
public:
    explicit EchoClient(std::shared_ptr<PeerHandler> peer = {});

    /// Connects and waits for the outcome.
    bool connect(const QString &name);

    [[nodiscard]] std::optional<std::string> echo(const std::string &data);
    void note(const std::string &text);
    [[nodiscard]] std::optional<std::vector<std::string>> notes();
    [[nodiscard]] std::optional<std::string> askClient(const std::string &question);
    void shout(const std::string &text);
    /// Starts the call that is never answered; `done` becomes true when it fails.
    void startStall(bool &done, bool &failed);

    std::shared_ptr<ChannelEvents> events = std::make_shared<ChannelEvents>();
    std::shared_ptr<KIPCClientChannel> channel;
    std::unique_ptr<ipctest::EchoCobClient> client;
};

/// The program of a process that serves Echo on the name of its first argument until it is killed.
int runEchoServer(const QStringList &arguments);

} // namespace tavorin::test::ipc
