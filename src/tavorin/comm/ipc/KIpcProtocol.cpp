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
using apache::thrift::protocol::TProtocolFactory;
using apache::thrift::transport::TMemoryBuffer;
using apache::thrift::transport::TTransport;

/// Thrift sizes a string before it reads its bytes, and a container before it reads its elements. Each element takes
/// at least one byte, so no honest count or length exceeds the bytes of the message.
class BoundedBinaryProtocol : public TBinaryProtocol
{
public:
    using TBinaryProtocol::TBinaryProtocol;

    // The method name is read within, by a call that no override reaches: the limits must be in place before.
    uint32_t readMessageBegin_virt(std::string &name, TMessageType &type, int32_t &sequence) override
    {
        // Thrift takes a limit of 0 for none.
        const auto limit =
            std::int32_t(std::clamp<qsizetype>(bytesLeft(), 1, std::numeric_limits<std::int32_t>::max()));
        setStringSizeLimit(limit);
        setContainerSizeLimit(limit);
        return TBinaryProtocol::readMessageBegin(name, type, sequence);
    }

private:
    [[nodiscard]] qsizetype bytesLeft() const
    {
        if (const auto *buffer = dynamic_cast<const TMemoryBuffer *>(trans_))
            return buffer->available_read();
        return kReaderCapacity;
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
