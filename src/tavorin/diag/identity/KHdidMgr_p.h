#pragma once

#include <tavorin/Export.h>

#include <QByteArray>
#include <QString>

#include <chrono>
#include <functional>
#include <future>
#include <mutex>

/// Keeps one generation of the device identity in the user's registry, where all processes share it, and has it
/// computed again in the background once a day. For any thread.
class TAVORIN_AUTOTEST_EXPORT KHdidMgr
{
public:
    struct Generation
    {
        QStringView lockName;
        const char *valueName;
        const char *stampName;
        /// Runs on the writer thread, which may outlive the manager.
        std::function<QByteArray()> compute;
    };

    explicit KHdidMgr(Generation generation);

    /// The stored identity, at once, even if a new one is on its way. Only while there is none does it wait for the
    /// writer; empty if that takes longer than `timeout`. Another caller's lock is waited for just as long.
    [[nodiscard]] QString get(std::chrono::milliseconds timeout);

    /// False when a writer of this manager still runs after `timeout`.
    bool waitForWriter(std::chrono::milliseconds timeout);

private:
    [[nodiscard]] QString storedIdentity() const;
    void startWriter();

    const Generation m_generation;
    std::mutex m_writerMutex;
    std::shared_future<void> m_writerEnd;
};
