#pragma once

#include <QString>

/// The system's file cache, seen from outside, for tests of what reads a file ahead.
namespace tavorin::test {

/// Writes a file out and drops it from the system's cache. False when some of it stays: on a file system that lives
/// in memory, such as tmpfs, every page stays, and no test can see a read there.
[[nodiscard]] bool dropFromCache(const QString &path);

/// How many bytes of a file the system's cache holds, read and valid. Pages whose read is still under way do not
/// count. -1 when the file cannot be opened or mapped.
[[nodiscard]] qint64 cachedBytes(const QString &path);

} // namespace tavorin::test
