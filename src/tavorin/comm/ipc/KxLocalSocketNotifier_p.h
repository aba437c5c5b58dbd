#pragma once

#include <tavorin/comm/ipc/KLocalSocket.h>

#include <QObject>

#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

/// The worker's read buffers, used again once their data was delivered: a fresh large allocation would cost a page
/// fault for each of its pages, on every read.
class KxReadBuffers
{
public:
    using Buffer = std::vector<char>;

    [[nodiscard]] Buffer take();
    void give(Buffer buffer);

private:
    std::mutex m_mutex;
    std::vector<Buffer> m_free;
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
