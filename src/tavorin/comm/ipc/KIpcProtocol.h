#pragma once

#include <tavorin/Export.h>

#include <memory>

namespace apache::thrift::protocol {
class TProtocolFactory;
} // namespace apache::thrift::protocol

namespace tavorin::ipc {

/// The protocol of every IPC service and client, at both ends: Thrift's binary protocol, strict when it writes and
/// lenient when it reads. Whatever a message claims, it reads no string or method name longer than the bytes that
/// the message has left when it begins, and no container with more elements than the bytes left could hold, so that
/// a short frame cannot make its reader allocate more than a small multiple of what the frame holds. It also refuses
/// type codes that name no type. Such a message fails to read. Each message takes its limits anew, also in the one
/// protocol that a generated client keeps over the buffer that every reply refills. Over a transport that is no
/// memory buffer the limit is the largest frame that a reader holds.
///
/// Build every processor, generated client and server channel client with it.
[[nodiscard]] TAVORIN_EXPORT std::shared_ptr<apache::thrift::protocol::TProtocolFactory> protocolFactory();

} // namespace tavorin::ipc
