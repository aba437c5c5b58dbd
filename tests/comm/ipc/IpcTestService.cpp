/*
 * Runs a Thrift Echo service over the library's IPC and offers a client that turns its callback
 * calls into waiting ones. createConnection() gives every connection its own EchoHandler behind an
 * async processor, so notes and stalled calls belong to one client. An EchoClient given a
 * PeerHandler also serves Peer on the same channel. askClient() thus goes from client to server,
 * back to that client's answer(), and home again as the Echo reply. The waiting calls all go
 * through callAndWait(), which processes events until the reply or a failure has come.
 */
#include "IpcTestService.h"

#include <support/ChildProcess.h>
#include <support/Wait.h>

#include <tavorin/comm/ipc/KIPCServerToClientChannel.h>
#include <tavorin/comm/ipc/KIpcProtocol.h>

#include <QCoreApplication>

#include <thrift/async/TAsyncProtocolProcessor.h>

using apache::thrift::async::TAsyncProtocolProcessor;

namespace tavorin::test::ipc {
namespace {

/// One client's Echo service. It runs on the thread of that client's connection.
class EchoHandler : public ipctest::EchoCobSvIf
{
public:
    explicit EchoHandler(KLocalServer *server)
        : m_server(server)
    {
    }

    void echo(std::function<void(const std::string &)> cob, const std::string &data) override { cob(data); }

    void note(std::function<void()> cob, const std::string &text) override
    {
        m_notes.push_back(text);
        cob();
    }

    void notes(std::function<void(const std::vector<std::string> &)> cob) override { cob(m_notes); }

    // The Echo reply is sent only once the client's Peer service has answered, so `cob` is copied
    // into the inner callback and called from there, after this method has returned.
    void askClient(std::function<void(const std::string &)> cob, const std::string &question) override
    {
        // Built at the first question, not in the constructor, because `connection` is still null
        // there: createConnection() sets it only after the connection exists.
        if (!m_peer) {
            m_channel = std::make_shared<KIPCServerToClientChannel>(connection);
            m_peer = std::make_unique<ipctest::PeerCobClient>(m_channel, tavorin::ipc::protocolFactory().get());
        }
        m_peer->answer(
            [cob](ipctest::PeerCobClient *client) {
                std::string answer;
                try {
                    client->recv_answer(answer);
                } catch (const std::exception &) {
                    // A failed Peer call still gets a reply. The asker sees "(failed)", which it
                    // can tell from a real answer, as those begin with "re: ".
                    answer = "(failed)";
                }
                cob(answer);
            },
            question);
    }

    // Calls heard() through the server's own channel rather than through one connection, and
    // replies to the shouter without waiting for anyone to hear it.
    void shout(std::function<void()> cob, const std::string &text) override
    {
        ipctest::PeerCobClient everybody(m_server->channel(), tavorin::ipc::protocolFactory().get());
        everybody.heard([](ipctest::PeerCobClient *) {}, text);
        cob();
    }

    // Keeping the callback without calling it leaves the client's call open for as long as this
    // handler lives.
    void stall(std::function<void()> cob) override { m_stalled.push_back(std::move(cob)); }

    // A plain pointer, so that the handler does not keep its own connection alive. It must be set
    // before the first askClient().
    KIPCServerConnection *connection = nullptr;

private:
    KLocalServer *m_server;
    std::vector<std::string> m_notes;
    std::shared_ptr<KIPCServerToClientChannel> m_channel;
    std::unique_ptr<ipctest::PeerCobClient> m_peer;
    std::vector<std::function<void()>> m_stalled;
};

// `start` begins a call and is handed a function to run when the reply is in. That function takes
// `receive`, which reads the reply into a value or throws. The result stays empty when `receive`
// throws or the wait runs out.
template<typename Result, typename Start>
std::optional<Result> callAndWait(Start start)
{
    std::optional<Result> result;
    bool done = false;
    start([&](auto receive) {
        try {
            Result value;
            receive(value);
            result = std::move(value);
        } catch (const std::exception &) {
        }
        // Set after a failure too, so that a failed call ends the wait at once.
        done = true;
    });
    static_cast<void>(waitFor([&] { return done; }));
    return result;
}

} // namespace

// The handler needs the connection and the connection needs the processor around the handler, so
// the handler is made first and told of its connection last.
std::shared_ptr<KIPCServerConnection> EchoServer::createConnection(quintptr socketDescriptor)
{
    auto handler = std::make_shared<EchoHandler>(this);
    auto processor = std::make_shared<TAsyncProtocolProcessor>(std::make_shared<ipctest::EchoAsyncProcessor>(handler),
                                                               tavorin::ipc::protocolFactory());
    auto connection = std::make_shared<KIPCServerConnection>(processor, qintptr(socketDescriptor));
    handler->connection = connection.get();
    return connection;
}

void PeerHandler::answer(std::function<void(const std::string &)> cob, const std::string &question)
{
    cob("re: " + question);
}

void PeerHandler::heard(std::function<void()> cob, const std::string &text)
{
    heardTexts.push_back(text);
    cob();
}

// `channel` is built from `events` and `client` from `channel`, so the order in which the class
// declares them matters.
EchoClient::EchoClient(std::shared_ptr<PeerHandler> peer)
    : channel(std::make_shared<KIPCClientChannel>(events))
    , client(std::make_unique<ipctest::EchoCobClient>(channel, tavorin::ipc::protocolFactory().get()))
{
    if (peer) {
        channel->setServiceProcessor(std::make_shared<TAsyncProtocolProcessor>(
            std::make_shared<ipctest::PeerAsyncProcessor>(peer), tavorin::ipc::protocolFactory()));
    }
}

bool EchoClient::connect(const QString &name)
{
    // The counts before the attempt are the baseline: after one earlier success `connected` is 1,
    // and only 2 counts as success now.
    const int connected = events->connected;
    const std::size_t errors = events->errors.size();
    channel->connectToServer(name.toStdWString());
    static_cast<void>(waitFor([&] { return events->connected > connected || events->errors.size() > errors; }));
    return events->connected > connected;
}

std::optional<std::string> EchoClient::echo(const std::string &data)
{
    return callAndWait<std::string>([&](auto done) {
        client->echo([done](ipctest::EchoCobClient *c) { done([c](std::string &r) { c->recv_echo(r); }); }, data);
    });
}

// Returns without waiting, so it does not tell whether the server got the text.
void EchoClient::note(const std::string &text)
{
    client->note([](ipctest::EchoCobClient *) {}, text);
}

std::optional<std::vector<std::string>> EchoClient::notes()
{
    return callAndWait<std::vector<std::string>>([&](auto done) {
        client->notes(
            [done](ipctest::EchoCobClient *c) { done([c](std::vector<std::string> &r) { c->recv_notes(r); }); });
    });
}

std::optional<std::string> EchoClient::askClient(const std::string &question)
{
    return callAndWait<std::string>([&](auto done) {
        client->askClient([done](ipctest::EchoCobClient *c) { done([c](std::string &r) { c->recv_askClient(r); }); },
                          question);
    });
}

void EchoClient::shout(const std::string &text)
{
    client->shout([](ipctest::EchoCobClient *) {}, text);
}

// Both flags are captured by reference and must outlive the call, which may end long after this
// method has returned.
void EchoClient::startStall(bool &done, bool &failed)
{
    client->stall([&done, &failed](ipctest::EchoCobClient *c) {
        try {
            c->recv_stall();
        } catch (const std::exception &) {
            failed = true;
        }
        // Set last, so that whoever waits for `done` finds `failed` already decided.
        done = true;
    });
}

int runEchoServer(const QStringList &arguments)
{
    // QCoreApplication keeps a reference to `argc`, which therefore has to outlive it.
    int argc = 0;
    QCoreApplication application(argc, nullptr);
    EchoServer server(arguments.value(0));
    server.serve();
    // Told before exec(), which does not return while the server runs. A refused name ends the
    // process with code 1 instead.
    say(server.isListening() ? QStringLiteral("listening") : QStringLiteral("refused"));
    return server.isListening() ? application.exec() : 1;
}

} // namespace tavorin::test::ipc
