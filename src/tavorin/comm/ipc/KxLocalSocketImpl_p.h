#pragma once

#include <tavorin/comm/ipc/KLocalSocket.h>
#include <tavorin/comm/ipc/KxLocalSocketNotifier_p.h>
#include <tavorin/platform/LocalSockets.h>

#include <QObject>
#include <QString>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

class KxLocalSocketImpl
{
public:
    KxLocalSocketImpl() = default;
    ~KxLocalSocketImpl();

    void init(IKxLocalSocketNotify *notify);
    void term();
    void connectToServer(const QString &name);
    void disconnectFromServer();
    [[nodiscard]] LocalSocketState state() const { return m_state; }
    int write(const char *data, int length);
    bool writeFrame(const QByteArray &header, std::shared_ptr<const void> owner, const char *payload, quint32 size);
    bool waitForBytesWritten(int msecs);
    void setSocketDescriptor(qintptr descriptor);
    void startReading();
    void blockNotifications(bool block);

private:
    struct Piece
    {
        std::shared_ptr<const void> owner;
        const char *data;
        std::size_t size;
    };

    void work();
    void wake();
    bool enqueue(const QByteArray &header, std::shared_ptr<const void> owner, const char *payload, quint32 size);
    /// Called with the lock held; the lock is released while connecting.
    void tryConnecting(std::unique_lock<std::mutex> &lock);
    void readOnce();
    void writeSome();
    void setState(LocalSocketState state);
    void setError(LocalSocketError error, int systemError);
    void closeSocket();

    KxLocalSocketNotifier *m_notifier = nullptr;
    std::optional<tavorin::platform::localsockets::WakeUp> m_wake;
    std::thread m_worker;
    std::shared_ptr<KxReadBuffers> m_readBuffers = std::make_shared<KxReadBuffers>();
    std::atomic<LocalSocketState> m_state{UnconnectedState};

    // Shared with the worker, under m_mutex.
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::optional<tavorin::platform::localsockets::Connection> m_socket;
    std::uint64_t m_generation = 0; ///< Counts the sockets that m_socket has held.
    QString m_name;
    std::deque<Piece> m_queue;
    std::size_t m_written = 0; ///< Of the first piece of the queue.
    bool m_quit = false;
    bool m_connecting = false;
    bool m_reading = false;
    bool m_failed = false; ///< The socket stays open but is no longer read or written.
    std::chrono::steady_clock::time_point m_connectDeadline;
};
