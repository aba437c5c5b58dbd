#pragma once

#include <thrift/async/TAsyncChannel.h>
#include <thrift/transport/TBufferTransports.h>

#include <cstdint>
#include <functional>
#include <map>

/// The calls of a channel that wait for their replies, by request id. Each is answered exactly once: with its reply,
/// or with an empty one, which the generated client reports as a transport error. A callback that answer() or
/// failAll() runs, from the channel's events, is logged when it throws; the failures that fail() and failNow() tell
/// at once reach the caller of the call, which sees what its callback throws.
class KIpcPendingCalls
{
public:
    using Callback = apache::thrift::async::TAsyncChannel::VoidCallback;
    using Buffer = apache::thrift::transport::TMemoryBuffer;

    /// Waits for the reply to `id`, which fills `reply`.
    void add(std::uint32_t id, Callback cob, Buffer *reply) { m_calls[id] = {std::move(cob), reply}; }
    /// Answers `id` with the payload, which the callback reads where it lies: a generated client reads its reply
    /// within the callback, and gives the buffer to its next call before it reads it again. False when no call
    /// waits for `id`.
    bool answer(std::uint32_t id, const char *payload, std::uint32_t size);
    /// Answers `id` with an empty reply; false when no call waits for it.
    bool fail(std::uint32_t id);
    /// Answers every waiting call with an empty reply. A callback may call again: that call waits for a reply of
    /// its own.
    void failAll();
    /// Forgets every waiting call without answering it, for an owner of the callbacks that is going too.
    void clear() { m_calls.clear(); }

    /// Answers a call that was never added with an empty reply.
    static void failNow(const Callback &cob, Buffer *reply);

private:
    struct Call
    {
        Callback cob;
        Buffer *reply;
    };

    std::map<std::uint32_t, Call> m_calls;
};

/// Runs a callback of the IPC layer; one that throws is logged under `what`. False when it threw.
bool runGuarded(const std::function<void()> &function, const char *what);
