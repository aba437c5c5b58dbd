#pragma once

#include <QString>

namespace tavorin::test {

/// Counts the questions about files (stat, lstat, fstatat, statx and their 64-bit names; access and faccessat) that any
/// code of this test program asks, Qt's included, of paths below a folder: those of the thread that started counting
/// apart from those of all other threads. The program's own definitions of these functions stand in for the C
/// library's and pass every call on to it.
class StatCounter
{
public:
    /// Counts from now on, for paths that begin with `folder`.
    explicit StatCounter(const QString &folder);
    ~StatCounter();

    /// The calls of the thread that made the counter.
    [[nodiscard]] int onThisThread() const;
    [[nodiscard]] int onOtherThreads() const;
};

} // namespace tavorin::test
