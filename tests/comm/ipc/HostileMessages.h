#pragma once

#include <support/Wait.h>

#include <tavorin/comm/ipc/KIpcFrame.h>
#include <tavorin/platform/LocalSockets.h>

#include <QFile>
#include <QRegularExpression>

#include <thrift/protocol/TBinaryProtocol.h>
#include <thrift/transport/TBufferTransports.h>

#include <cerrno>
#include <functional>
#include <string>

#include <sys/socket.h>
#include <sys/types.h>
#include <unistd.h>

/// Thrift messages that claim far more bytes than their frames hold, and what reading them costs a process.
namespace tavorin::test::ipc {

/// What a message claims: more than a test process ever holds, and much less than the machine has.
inline constexpr std::int32_t kClaimedBytes = 256 * 1024 * 1024;
/// What reading such a message may add to the peak of a process's memory.
inline constexpr qint64 kFewMiB = 8 * 1024 * 1024;

using ThriftWriter = std::function<void(apache::thrift::protocol::TProtocol &)>;

/// The bytes that `write` makes with Thrift's binary protocol.
inline QByteArray thriftBytes(const ThriftWriter &write)
{
    auto buffer = std::make_shared<apache::thrift::transport::TMemoryBuffer>();
    apache::thrift::protocol::TBinaryProtocol protocol(buffer);
    write(protocol);
    return QByteArray::fromStdString(buffer->getBufferAsString());
}

/// A call whose method name claims kClaimedBytes, of which it has one.
inline QByteArray hugeMethodName()
{
    return thriftBytes([](apache::thrift::protocol::TProtocol &protocol) {
        constexpr std::int32_t kVersion = std::int32_t(0x80010000);
        protocol.writeI32(kVersion | apache::thrift::protocol::T_CALL);
        protocol.writeI32(kClaimedBytes);
        protocol.writeByte('a');
    });
}

/// A message of `method` whose field `field` is a string that claims kClaimedBytes, of which it has one.
inline QByteArray hugeString(const std::string &method, std::int16_t field,
                             apache::thrift::protocol::TMessageType type = apache::thrift::protocol::T_CALL)
{
    return thriftBytes([&](apache::thrift::protocol::TProtocol &protocol) {
        protocol.writeMessageBegin(method, type, 0);
        protocol.writeFieldBegin("", apache::thrift::protocol::T_STRING, field);
        protocol.writeI32(kClaimedBytes);
        protocol.writeByte('a');
    });
}

/// A call of `method` whose field `field` is a list of strings that claims as many of them as would take
/// kClaimedBytes before one is read, and has none.
inline QByteArray hugeList(const std::string &method, std::int16_t field)
{
    return thriftBytes([&](apache::thrift::protocol::TProtocol &protocol) {
        protocol.writeMessageBegin(method, apache::thrift::protocol::T_CALL, 0);
        protocol.writeFieldBegin("", apache::thrift::protocol::T_LIST, field);
        protocol.writeListBegin(apache::thrift::protocol::T_STRING, kClaimedBytes / sizeof(std::string));
    });
}

/// A value of /proc/<pid>/status in bytes, or -1.
inline qint64 processStatus(qint64 pid, const char *key)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QRegularExpression line(QStringLiteral("^%1:\\s+(\\d+) kB$").arg(QLatin1String(key)),
                                  QRegularExpression::MultilineOption);
    const auto match = line.match(QString::fromLatin1(status.readAll()));
    constexpr qint64 kKiB = 1024;
    return match.hasMatch() ? match.captured(1).toLongLong() * kKiB : -1;
}

/// The peak of a process's resident memory since it started or since resetPeakMemory().
inline qint64 peakMemory(qint64 pid)
{
    return processStatus(pid, "VmHWM");
}

/// Makes a process's resident memory of now its peak, so that what comes after cannot hide below an earlier one.
inline bool resetPeakMemory(qint64 pid)
{
    QFile clear(QStringLiteral("/proc/%1/clear_refs").arg(pid));
    constexpr char kResetPeak[] = "5";
    return clear.open(QIODevice::WriteOnly) && clear.write(kResetPeak) == qint64(sizeof(kResetPeak) - 1);
}

/// Sends one call frame with `payload` to the server of `name`, and answers whether the server then closed the
/// connection.
inline bool serverCloses(QStringView name, const QByteArray &payload)
{
    const auto connection = platform::localsockets::connect(name);
    if (!connection)
        return false;
    const QByteArray frame = tavorin::ipc::frameHeader({0, 1, 0}, std::uint32_t(payload.size())) + payload;
    if (::send(connection->descriptor(), frame.constData(), frame.size(), MSG_NOSIGNAL) != frame.size())
        return false;
    return waitFor([&] {
        char byte;
        const ssize_t received = ::recv(connection->descriptor(), &byte, sizeof byte, MSG_DONTWAIT);
        // A socket that closes with unread bytes resets the connection.
        return received == 0 || (received < 0 && errno == ECONNRESET);
    });
}

} // namespace tavorin::test::ipc
