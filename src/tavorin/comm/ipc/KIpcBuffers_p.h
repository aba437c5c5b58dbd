#pragma once

#include <thrift/transport/TBufferTransports.h>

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
};
