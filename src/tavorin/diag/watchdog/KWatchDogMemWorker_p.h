#pragma once

#include "KWatchDogWorkerBase_p.h"

#include <tavorin/platform/ProcessMemory.h>

#include <optional>

/// Warns of processes that use too much memory, and of a system that runs out of it.
///
/// At each tick: when the system's memory load is kGlobalHighLoad or more, globalMemoryHigh() and nothing else.
/// Otherwise every target whose working set or page-file use (its anonymous and swapped-out memory) is above the
/// first limit is a hit; the tick's level is the highest that a target reached. Above the second limit the worker
/// looks closer (kCriticalInterval) and raises memoryHigh() for every hit from the kRaiseAfter-th such tick in a row
/// on; above the first only, it ticks at kHighInterval and raises nothing. The limits are the common settings
/// "memhold_l1" and "memhold_l2", in bytes, read at the first tick of the process.
class TAVORIN_AUTOTEST_EXPORT KWatchDogMemWorker : public KWatchDogWorkerBase
{
    Q_OBJECT

public:
    enum class Level { Normal, AboveFirst, AboveSecond };

    static constexpr int kGlobalHighLoad = 96;
    static constexpr std::chrono::milliseconds kHighInterval{3000};
    static constexpr std::chrono::milliseconds kCriticalInterval{1500};
    static constexpr int kRaiseAfter = 3;

public Q_SLOTS:
    void onTimeout() override;

Q_SIGNALS:
    void memoryHigh(DWORD pid);
    void globalMemoryHigh();

protected:
    /// Does nothing: onTimeout() looks at all targets together.
    void check(DWORD pid) override;
    [[nodiscard]] virtual std::optional<int> systemMemoryLoad() const;
    [[nodiscard]] virtual std::optional<tavorin::platform::ProcessMemory> processMemory(DWORD pid, int *error) const;

private:
    /// Ticks in a row above the second limit. It is not reset by raising, so the warnings go on at every tick.
    int m_continuousAboveSecond = 0;
};
