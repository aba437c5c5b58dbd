#include <comm/ipc/HostileMessages.h>
#include <comm/ipc/IpcTestService.h>
#include <fuzz/FuzzApplication.h>
#include <fuzz/FuzzTarget.h>
#include <support/Test.h>

#include <tavorin/comm/ipc/KIPCServerConnection.h>
#include <tavorin/comm/ipc/KIpcFrame.h>
#include <tavorin/comm/ipc/KIpcProtocol.h>
#include <tavorin/platform/File.h>

#include <CloudClient.h>

#include <thrift/async/TAsyncProtocolProcessor.h>

#include <atomic>

#include <sys/socket.h>
#include <unistd.h>

namespace tavorin::fuzz {
namespace {

using apache::thrift::protocol::TProtocol;
using apache::thrift::protocol::TType;

/// The input: a byte that chooses the service, then records of a kind byte, a 16-bit big-endian length and that
/// many bytes of payload, each sent as one frame. The kind's lowest bit marks a client's reply to a call of the
/// server; the other bits are the request id.
enum Service : std::uint8_t { kEcho, kCloud, kServiceCount };
constexpr std::uint8_t kReplyToServer = 1;
constexpr std::size_t kRecordHeader = 3;
constexpr int kByteBits = 8;
/// What one input may add to the peak of the process's memory, the sanitizers' own bookkeeping included.
constexpr qint64 kMostGrowth = 4 * test::ipc::kFewMiB;

/// Makes connections as the Echo test server does; it never listens.
class EchoConnections : public test::ipc::EchoServer
{
public:
    using EchoServer::createConnection;
};

std::shared_ptr<KIPCServerConnection> connect(Service service, int descriptor)
{
    if (service == kEcho) {
        static EchoConnections server;
        return server.createConnection(quintptr(descriptor));
    }
    auto processor = std::make_shared<apache::thrift::async::TAsyncProtocolProcessor>(
        std::make_shared<dravocloud::CloudClientAsyncProcessor>(std::make_shared<dravocloud::CloudClientCobSvNull>()),
        ipc::protocolFactory());
    return std::make_shared<KIPCServerConnection>(processor, descriptor);
}

QByteArray record(std::uint8_t kind, const QByteArray &payload)
{
    return QByteArray(1, char(kind)) + char(payload.size() >> kByteBits) + char(payload.size()) + payload;
}

QByteArray call(const std::string &method, const test::ipc::ThriftWriter &fields,
                apache::thrift::protocol::TMessageType type = apache::thrift::protocol::T_CALL)
{
    return test::ipc::thriftBytes([&](TProtocol &protocol) {
        protocol.writeMessageBegin(method, type, 0);
        protocol.writeStructBegin("");
        fields(protocol);
        protocol.writeFieldStop();
        protocol.writeStructEnd();
        protocol.writeMessageEnd();
    });
}

test::ipc::ThriftWriter strings(std::initializer_list<std::string> values)
{
    return [values](TProtocol &protocol) {
        std::int16_t field = 0;
        for (const std::string &value : values) {
            protocol.writeFieldBegin("", apache::thrift::protocol::T_STRING, ++field);
            protocol.writeString(value);
            protocol.writeFieldEnd();
        }
    };
}

void none(TProtocol &) { }

} // namespace

QList<QByteArray> seeds()
{
    const auto id = [](std::uint8_t request) { return std::uint8_t(request << 1); };
    const auto cmdNotify = [](TProtocol &protocol) {
        protocol.writeFieldBegin("", apache::thrift::protocol::T_LIST, 1);
        protocol.writeListBegin(apache::thrift::protocol::T_STRING, 2);
        protocol.writeString("tavdravo://type=openWebsite");
        protocol.writeString("logintype:1");
        protocol.writeListEnd();
        protocol.writeFieldEnd();
    };
    const auto on = [](TProtocol &protocol) {
        protocol.writeFieldBegin("", apache::thrift::protocol::T_BOOL, 1);
        protocol.writeBool(true);
        protocol.writeFieldEnd();
    };
    // The first call of a server to its client has request id 2.
    const QByteArray answer = call(
        "answer",
        [](TProtocol &protocol) {
            protocol.writeFieldBegin("", apache::thrift::protocol::T_STRING, 0);
            protocol.writeString("because");
            protocol.writeFieldEnd();
        },
        apache::thrift::protocol::T_REPLY);
    return {
        char(kEcho) + record(id(1), call("echo", strings({"hi"}))) + record(id(1), call("note", strings({"n"})))
            + record(id(2), call("notes", none)) + record(id(3), call("shout", strings({"all"}))),
        char(kEcho) + record(id(1), call("askClient", strings({"why"}))) + record(id(2) | kReplyToServer, answer)
            + record(id(4), call("stall", none)),
        char(kCloud) + record(id(1), call("login", strings({"ada", "lovelace"})))
            + record(id(2), call("cmdNotify", cmdNotify)) + record(id(3), call("setContentSearch", on))
            + record(id(4), call("account", none)),
        char(kCloud) + record(id(1), call("openAutoLoginUrl", strings({"https://cloud.test/"})))
            + record(id(2), test::ipc::hugeList("cmdNotify", 1)) + record(id(3), test::ipc::hugeMethodName()),
    };
}

/// A real connection of a server reads the frames from a socket, and its service's processor their calls; then the
/// client says goodbye. Whatever the frames hold, the connection ends, and what it read costs no more than a little
/// memory.
void consume(Bytes input)
{
    if (input.empty())
        return;
    makeApplication();
    int ends[2];
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends), 0);
    const platform::File client(ends[1]);
    std::atomic<bool> finished{false};
    auto connection = connect(Service(input[0] % kServiceCount), ends[0]);
    QObject::connect(
        connection.get(), &KIPCServerConnection::connectionFinished, connection.get(), [&finished] { finished = true; },
        Qt::DirectConnection);

    QByteArray stream;
    for (Bytes rest = input.subspan(1); rest.size() >= kRecordHeader;) {
        const std::uint8_t kind = rest[0];
        const std::size_t size = std::min(std::size_t(rest[1] << kByteBits | rest[2]), rest.size() - kRecordHeader);
        const char *payload = reinterpret_cast<const char *>(rest.data() + kRecordHeader);
        const ipc::KIpcFrameHeader header{(kind & kReplyToServer) ? ipc::kServerCallFlags : 0, std::uint32_t(kind >> 1),
                                          0};
        stream += ipc::frameHeader(header, std::uint32_t(size)) + QByteArray(payload, int(size));
        rest = rest.subspan(kRecordHeader + size);
    }
    stream += ipc::frameHeader({}, sizeof(ipc::kGoodbye) - 1) + ipc::kGoodbye;

    ASSERT_TRUE(test::ipc::resetPeakMemory(::getpid()));
    const qint64 before = test::ipc::peakMemory(::getpid());
    QMetaObject::invokeMethod(connection.get(), &KIPCServerConnection::initialize, Qt::QueuedConnection);
    // The socket's buffer holds far more than an input.
    ASSERT_EQ(::send(client.descriptor(), stream.constData(), stream.size(), MSG_NOSIGNAL), stream.size());
    ASSERT_TRUE(test::waitFor([&] { return finished.load(); }));
    connection.reset();
    EXPECT_LT(test::ipc::peakMemory(::getpid()) - before, kMostGrowth);
}

} // namespace tavorin::fuzz
