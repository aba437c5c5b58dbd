#pragma once

#include <tavorin/platform/Process.h>

#include <optional>

namespace tavorin::platform {

/// What a process holds of the machine's memory, in bytes.
struct ProcessMemory
{
    /// Its pages in memory now (VmRSS).
    quint64 workingSet = 0;
    /// What only it holds and the system must keep somewhere, in memory or swapped out (RssAnon + VmSwap). Its address
    /// space (VmSize) is no measure of this: reserved and mapped files are no load on the swap.
    quint64 pageFileUsage = 0;
};

/// The memory of process `pid`. Empty when the process cannot be read; `error` (when given) then takes errno. A
/// process without an address space of its own, such as a kernel thread or a zombie, holds none.
///
/// These readings are cheap, made for being taken every second or so: one small read of /proc, without allocating.
[[nodiscard]] TAVORIN_EXPORT std::optional<ProcessMemory> processMemory(ProcessId pid, int *error = nullptr);

/// The system's memory load in percent, 1 - MemAvailable/MemTotal rounded down; empty when unreadable.
[[nodiscard]] TAVORIN_EXPORT std::optional<int> systemMemoryLoad();

/// The process's main thread (its own id while it runs), 0 when there is no such process.
[[nodiscard]] TAVORIN_EXPORT ProcessId mainThreadOfProcess(ProcessId pid);

/// The process a thread id belongs to (its Tgid), 0 when there is no such thread.
[[nodiscard]] TAVORIN_EXPORT ProcessId processOfThread(ProcessId tid);

} // namespace tavorin::platform
