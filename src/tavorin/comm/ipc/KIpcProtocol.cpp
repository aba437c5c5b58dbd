#include "KIpcProtocol.h"

#include <tavorin/comm/ipc/KIpcFrame.h>

#include <thrift/protocol/TBinaryProtocol.h>
#include <thrift/transport/TBufferTransports.h>

#include <algorithm>
#include <limits>

namespace tavorin::ipc {
namespace {

using apache::thrift::protocol::TBinaryProtocol;
using apache::thrift::protocol::TMessageType;
using apache::thrift::protocol::TProtocol;
using apache::thrift::protocol::TProtocolException;
using apache::thrift::protocol::TProtocolFactory;
using apache::thrift::protocol::TType;
using apache::thrift::transport::TMemoryBuffer;
using apache::thrift::transport::TTransport;

constexpr std::int32_t kMessageTypeMask = 0xff;

/// The type of a field or of an element, or an exception for a code that names none that can be read. Thrift would
/// convert any byte into its enumeration, where most have no value.
TType typeOf(std::int8_t code, bool stopAllowed)
{
    switch (code) {
    case apache::thrift::protocol::T_STOP:
        if (!stopAllowed)
            break;
        [[fallthrough]];
    case apache::thrift::protocol::T_BOOL:
    case apache::thrift::protocol::T_BYTE:
    case apache::thrift::protocol::T_DOUBLE:
    case apache::thrift::protocol::T_I16:
    case apache::thrift::protocol::T_I32:
    case apache::thrift::protocol::T_I64:
    case apache::thrift::protocol::T_STRING:
    case apache::thrift::protocol::T_STRUCT:
    case apache::thrift::protocol::T_MAP:
    case apache::thrift::protocol::T_SET:
    case apache::thrift::protocol::T_LIST:
        return TType(code);
    default:
        break;
    }
    throw TProtocolException(TProtocolException::INVALID_DATA, "Unknown type");
}

TMessageType messageTypeOf(std::int32_t code)
{
    switch (code) {
    case apache::thrift::protocol::T_CALL:
    case apache::thrift::protocol::T_REPLY:
    case apache::thrift::protocol::T_EXCEPTION:
    case apache::thrift::protocol::T_ONEWAY:
        return TMessageType(code);
    default:
        throw TProtocolException(TProtocolException::INVALID_DATA, "Unknown message type");
    }
}

/// Thrift sizes a string before it reads its bytes, and a container before it reads its elements, from the counts
/// that the message claims. Here no string may be longer than the message, and no container may have more elements
/// than the bytes left could hold, each taking at least one byte. The readers of the header of a message, a field
/// and a container are this protocol's own, so that they also refuse type codes that name no type. They hide
/// Thrift's, which is how Thrift's skipping of unknown fields finds them too.
class BoundedBinaryProtocol : public TBinaryProtocol
{
public:
    using TBinaryProtocol::TBinaryProtocol;

    uint32_t readMessageBegin(std::string &name, TMessageType &type, int32_t &sequence)
    {
        // Thrift takes a limit of 0 for none.
        const auto limit =
            std::int32_t(std::clamp<qsizetype>(bytesLeft(), 1, std::numeric_limits<std::int32_t>::max()));
        setStringSizeLimit(limit);
        // Not needed by this protocol's own readers of containers, which are stricter.
        setContainerSizeLimit(limit);
        std::int32_t word = 0;
        uint32_t result = readI32(word);
        std::int32_t code = 0;
        if (word < 0) {
            if ((word & VERSION_MASK) != VERSION_1)
                throw TProtocolException(TProtocolException::BAD_VERSION, "Bad version identifier");
            code = word & kMessageTypeMask;
            result += readString(name);
        } else {
            // A message without the version: the length of its name, the name, and its type in a byte.
            result += readStringBody(name, word);
            std::int8_t byte = 0;
            result += readByte(byte);
            code = byte;
        }
        type = messageTypeOf(code);
        return result + readI32(sequence);
    }

    uint32_t readFieldBegin(std::string &, TType &type, int16_t &id)
    {
        std::int8_t code = 0;
        const uint32_t result = readByte(code);
        type = typeOf(code, true);
        id = 0;
        return type == apache::thrift::protocol::T_STOP ? result : result + readI16(id);
    }

    uint32_t readMapBegin(TType &keyType, TType &valueType, uint32_t &size)
    {
        std::int8_t keyCode = 0;
        std::int8_t valueCode = 0;
        uint32_t result = readByte(keyCode);
        result += readByte(valueCode);
        keyType = typeOf(keyCode, false);
        valueType = typeOf(valueCode, false);
        return result + readCount(size, getMinSerializedSize(keyType) + getMinSerializedSize(valueType));
    }

    uint32_t readListBegin(TType &elementType, uint32_t &size) { return readContainer(elementType, size); }
    uint32_t readSetBegin(TType &elementType, uint32_t &size) { return readContainer(elementType, size); }

    uint32_t readMessageBegin_virt(std::string &name, TMessageType &type, int32_t &sequence) override
    {
        return readMessageBegin(name, type, sequence);
    }
    uint32_t readFieldBegin_virt(std::string &name, TType &type, int16_t &id) override
    {
        return readFieldBegin(name, type, id);
    }
    uint32_t readMapBegin_virt(TType &keyType, TType &valueType, uint32_t &size) override
    {
        return readMapBegin(keyType, valueType, size);
    }
    uint32_t readListBegin_virt(TType &elementType, uint32_t &size) override
    {
        return readListBegin(elementType, size);
    }
    uint32_t readSetBegin_virt(TType &elementType, uint32_t &size) override { return readSetBegin(elementType, size); }
    uint32_t skip_virt(TType type) override { return apache::thrift::protocol::skip(*this, type); }

private:
    [[nodiscard]] qsizetype bytesLeft() const
    {
        if (const auto *buffer = dynamic_cast<const TMemoryBuffer *>(trans_))
            return buffer->available_read();
        return kReaderCapacity;
    }

    uint32_t readContainer(TType &elementType, uint32_t &size)
    {
        std::int8_t code = 0;
        const uint32_t result = readByte(code);
        elementType = typeOf(code, false);
        return result + readCount(size, getMinSerializedSize(elementType));
    }

    uint32_t readCount(uint32_t &size, int elementBytes)
    {
        std::int32_t count = 0;
        const uint32_t result = readI32(count);
        if (count < 0)
            throw TProtocolException(TProtocolException::NEGATIVE_SIZE);
        if (qint64(count) * std::max(elementBytes, 1) > bytesLeft())
            throw TProtocolException(TProtocolException::SIZE_LIMIT);
        size = uint32_t(count);
        return result;
    }
};

class BoundedBinaryProtocolFactory : public TProtocolFactory
{
public:
    std::shared_ptr<TProtocol> getProtocol(std::shared_ptr<TTransport> transport) override
    {
        return std::make_shared<BoundedBinaryProtocol>(std::move(transport));
    }
};

} // namespace

std::shared_ptr<TProtocolFactory> protocolFactory()
{
    static const auto factory = std::make_shared<BoundedBinaryProtocolFactory>();
    return factory;
}

} // namespace tavorin::ipc
