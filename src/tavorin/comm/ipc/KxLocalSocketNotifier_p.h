#pragma once

#include <tavorin/comm/ipc/KLocalSocket.h>
#include <tavorin/platform/LocalSockets.h>

#include <QObject>

#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

/// The worker's read buffers, used again once their data was delivered: a fresh large allocation would cost a page
/// fault for each of its pages, on every read. They also count the bytes that wait for delivery, so that a peer that
/// sends faster than the owner's thread takes its data waits in the system's buffers, not in our memory.
class KxReadBuffers
{
public:
    using Buffer = std::vector<char>;

    [[nodiscard]] Buffer take();
    /// Keeps a full-sized buffer for the next read.
    void give(Buffer buffer);

    /// The worker reads no more while this is true.
    [[nodiscard]] bool isFull() const;
    void posted(std::size_t size);
    /// Wakes the worker through `wake` when the buffers have room again.
    void delivered(std::size_t size);
    /// Null for none; it must outlive its use here.
    void setWake(const tavorin::platform::localsockets::WakeUp *wake);

private:
    mutable std::mutex m_mutex;
    std::vector<Buffer> m_free;
    std::size_t m_pending = 0;
    const tavorin::platform::localsockets::WakeUp *m_wake = nullptr;
};

/// Delivers the events that the worker posts, on the thread that made it.
class KxLocalSocketNotifier : public QObject
{
public:
    enum Kind { Connected, Disconnected, Error, StateChanged, Data };

    explicit KxLocalSocketNotifier(IKxLocalSocketNotify *target);

    /// Thread-safe.
    void post(Kind kind, int value = 0);
    /// The data event for the first `size` bytes of a read buffer, which goes back to `buffers` afterwards.
    void postData(std::shared_ptr<KxReadBuffers> buffers, KxReadBuffers::Buffer buffer, std::size_t size);
    /// Nothing more is delivered; the object deletes itself, also from within one of its own deliveries.
    void retire();

    std::atomic<bool> blocked{false};

protected:
    bool event(QEvent *event) override;

private:
    IKxLocalSocketNotify *m_target;
    int m_delivering = 0;
    bool m_retired = false;
};
