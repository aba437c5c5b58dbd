#pragma once

#include <thrift/TConfiguration.h>
#include <thrift/transport/TBufferTransports.h>

#include <memory>

/// Lets a channel take the bytes that a generated client wrote into its message buffer without copying them.
/// TMemoryBuffer swaps its contents only with its own kind, through a protected member that a derived class may
/// name; nothing here adds state to it.
class KIpcBuffers : private apache::thrift::transport::TMemoryBuffer
{
public:
    /// Gives `message` the room of `spare`, and `spare` the bytes of `message`, when `message` owns them: a buffer
    /// that only observes another's memory must not lend it past the call. Answers whether they were exchanged.
    static bool exchange(TMemoryBuffer &message, TMemoryBuffer &spare)
    {
        if (!(message.*&KIpcBuffers::owner_))
            return false;
        (message.*&KIpcBuffers::swap)(spare);
        return true;
    }

    /// A buffer that observes one message where it lies in its frame, for a processor that reads it before it
    /// returns. Thrift holds the counts that it reads against the size of the message that its buffer knows, which
    /// is otherwise its default of 100 MB; here it is the message's own, whatever protocol the processor makes.
    static std::shared_ptr<TMemoryBuffer> message(const char *payload, std::uint32_t size)
    {
        return std::make_shared<TMemoryBuffer>(reinterpret_cast<uint8_t *>(const_cast<char *>(payload)), size, OBSERVE,
                                               std::make_shared<apache::thrift::TConfiguration>(int(size)));
    }
};
