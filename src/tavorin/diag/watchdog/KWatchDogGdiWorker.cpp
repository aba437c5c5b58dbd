#include "KWatchDogGdiWorker_p.h"

#include <tavorin/platform/XClientResources.h>
#include <tavorin/runtime/settings/KCommonSettings.h>

namespace {

quint32 threshold()
{
    // Stored as an int: a negative limit is beyond every count.
    static const auto limit = static_cast<quint32>(
        KCommonSettings().value(QStringLiteral("gdithreshold"), KWatchDogGdiWorker::kDefaultThreshold).toInt());
    return limit;
}

} // namespace

void KWatchDogGdiWorker::check(DWORD pid)
{
    const quint32 limit = threshold();
    if (const std::optional<quint32> count = resourceCount(pid); count && *count > limit)
        Q_EMIT gdiObjectCountHigh(pid, *count);
}

std::optional<quint32> KWatchDogGdiWorker::resourceCount(DWORD pid) const
{
    return tavorin::platform::xResourceCount(pid);
}

#include "moc_KWatchDogGdiWorker_p.cpp"
