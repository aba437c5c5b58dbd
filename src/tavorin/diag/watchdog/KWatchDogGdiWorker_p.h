#pragma once

#include "KWatchDogWorkerBase_p.h"

#include <optional>

/// Warns of processes that hold too many objects of the display server: here the X resources of all their client
/// connections, since Qt's own pixmaps live in the client and X11 has no per-process count of drawing objects.
/// The limit is the common setting "gdithreshold" (default 8000), read at the first check of the process.
class TAVORIN_AUTOTEST_EXPORT KWatchDogGdiWorker : public KWatchDogWorkerBase
{
    Q_OBJECT

public:
    static constexpr quint32 kDefaultThreshold = 8000;

Q_SIGNALS:
    /// At every tick while the count is above the limit.
    void gdiObjectCountHigh(DWORD pid, DWORD count);

protected:
    void check(DWORD pid) override;
    /// Empty when the process holds no connection that can be counted.
    [[nodiscard]] virtual std::optional<quint32> resourceCount(DWORD pid) const;
};
