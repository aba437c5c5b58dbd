#pragma once

#include <tavorin/platform/File.h>

#include <QStringView>

#include <chrono>

namespace tavorin::platform {

/// A lock on a name, shared by all processes of the user. It ends with this object or with its process.
///
/// A name may be any text. One that begins with "Global\" is shared by all users of the machine.
class TAVORIN_EXPORT NamedLock
{
public:
    /// Empty while another holder, in this process or any other, has the name. Never waits.
    [[nodiscard]] static std::optional<NamedLock> tryAcquire(QStringView name);

    /// As tryAcquire(), but other shared holders are welcome: the read side of a read/write lock.
    [[nodiscard]] static std::optional<NamedLock> tryAcquireShared(QStringView name);

    /// Blocks the calling thread until the name is free, for `timeout` at most.
    [[nodiscard]] static std::optional<NamedLock> acquire(QStringView name, std::chrono::milliseconds timeout);

    /// Whether a living process holds the name exclusively.
    [[nodiscard]] static bool isHeld(QStringView name);

private:
    explicit NamedLock(File file);

    File m_file;
};

} // namespace tavorin::platform
