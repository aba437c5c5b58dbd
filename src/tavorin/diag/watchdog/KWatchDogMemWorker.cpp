#include "KWatchDogMemWorker_p.h"

#include <tavorin/runtime/config/Info.h>
#include <tavorin/runtime/log/Log_p.h>
#include <tavorin/runtime/settings/KCommonSettings.h>

#include <QList>

#include <algorithm>

namespace {

const QString kTag = QStringLiteral("KWatchDogMemWorker");
constexpr quint64 kGiB = quint64(1) << 30;

struct Limits
{
    quint64 first;
    quint64 second;
};

/// A 64-bit system allows more, as the suite's processes there have more room.
const Limits &limits()
{
    static const Limits limits = [] {
        const bool wide = zrt::info::osArch() == QLatin1String("X64");
        const KCommonSettings settings;
        return Limits{settings.value(QStringLiteral("memhold_l1"), wide ? kGiB * 3 / 2 : kGiB).toULongLong(),
                      settings.value(QStringLiteral("memhold_l2"), wide ? kGiB * 3 : kGiB * 2).toULongLong()};
    }();
    return limits;
}

} // namespace

void KWatchDogMemWorker::check(DWORD) { }

void KWatchDogMemWorker::onTimeout()
{
    if (const std::optional<int> load = systemMemoryLoad(); load && *load >= kGlobalHighLoad) {
        Q_EMIT globalMemoryHigh();
        return;
    }

    const Limits &limit = limits();
    QList<DWORD> hits;
    Level level = Level::Normal;
    for (const DWORD pid : targets()) {
        int error = 0;
        const std::optional<tavorin::platform::ProcessMemory> memory = processMemory(pid, &error);
        if (!memory) {
            tavorin::logInfo(
                kTag,
                QStringLiteral("OpenProcess fail pid=%1 lastErr=%2").arg(QString::number(pid), QString::number(error)));
            continue;
        }
        const quint64 use = std::max(memory->workingSet, memory->pageFileUsage);
        if (use > limit.second)
            level = Level::AboveSecond;
        else if (use > limit.first)
            level = std::max(level, Level::AboveFirst);
        else
            continue;
        hits.append(pid);
    }

    switch (level) {
    case Level::Normal:
        m_continuousAboveSecond = 0;
        retime(kInterval);
        return;
    case Level::AboveFirst:
        m_continuousAboveSecond = 0;
        retime(kHighInterval);
        return;
    case Level::AboveSecond:
        ++m_continuousAboveSecond;
        tavorin::logInfo(kTag, QStringLiteral("m_nContinuousException=%1").arg(m_continuousAboveSecond));
        // The warning itself is followed by a calmer tick.
        retime(m_continuousAboveSecond == kRaiseAfter ? kInterval : kCriticalInterval);
        break;
    }
    if (m_continuousAboveSecond < kRaiseAfter)
        return;
    tavorin::logInfo(kTag,
                     QStringLiteral("emit error m_bWarningState=%1 timer=%2")
                         .arg(QString::number(int(level)), QString::number(kInterval.count())));
    for (const DWORD pid : std::as_const(hits))
        Q_EMIT memoryHigh(pid);
}

std::optional<int> KWatchDogMemWorker::systemMemoryLoad() const
{
    return tavorin::platform::systemMemoryLoad();
}

std::optional<tavorin::platform::ProcessMemory> KWatchDogMemWorker::processMemory(DWORD pid, int *error) const
{
    return tavorin::platform::processMemory(pid, error);
}

#include "moc_KWatchDogMemWorker_p.cpp"
