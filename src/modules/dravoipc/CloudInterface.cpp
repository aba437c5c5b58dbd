/*
 * Creates one binary Thrift protocol factory on first use and shares it with later callers.
 */
#include "CloudInterface.h"

#include <thrift/protocol/TBinaryProtocol.h>

namespace dravocloud {

std::shared_ptr<apache::thrift::protocol::TProtocolFactory> protocolFactory()
{
    static const auto factory = std::make_shared<apache::thrift::protocol::TBinaryProtocolFactory>();
    return factory;
}

} // namespace dravocloud
