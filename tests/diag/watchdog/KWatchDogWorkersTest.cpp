#include <support/LogCapture.h>

#include <tavorin/diag/watchdog/KWatchDogGdiWorker_p.h>
#include <tavorin/diag/watchdog/KWatchDogMemWorker_p.h>
#include <tavorin/diag/watchdog/KWatchDogWinHungWorker_p.h>
#include <tavorin/runtime/config/Info.h>

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTimer>

#include <gtest/gtest.h>

#include <cerrno>

using namespace tavorin::test;
using std::chrono::milliseconds;

namespace {

int argc = 1;
char programName[] = "watchdog";
char *argv[] = {programName, nullptr};

/// The application with the name of the watchdog's type, which the watchdog's core registers in a real one.
struct Application : QCoreApplication
{
    Application()
        : QCoreApplication(argc, argv)
    {
        qRegisterMetaType<DWORD>("DWORD");
    }
};

/// The workers read what the test sets; the test drives their ticks itself.
class FakeGdiWorker : public KWatchDogGdiWorker
{
public:
    std::optional<quint32> count;

protected:
    std::optional<quint32> resourceCount(DWORD) const override { return count; }
};

class FakeWinHungWorker : public KWatchDogWinHungWorker
{
public:
    bool hung = false;

protected:
    bool isHung(DWORD) const override { return hung; }
};

class FakeMemWorker : public KWatchDogMemWorker
{
public:
    int load = 0;
    QHash<DWORD, tavorin::platform::ProcessMemory> memory;

protected:
    std::optional<int> systemMemoryLoad() const override { return load; }
    std::optional<tavorin::platform::ProcessMemory> processMemory(DWORD pid, int *error) const override
    {
        if (memory.contains(pid))
            return memory.value(pid);
        *error = ESRCH;
        return std::nullopt;
    }
};

QList<DWORD> emittedPids(QSignalSpy &spy)
{
    QList<DWORD> pids;
    for (const QList<QVariant> &arguments : std::as_const(spy))
        pids.append(arguments.at(0).value<DWORD>());
    spy.clear();
    std::sort(pids.begin(), pids.end());
    return pids;
}

TEST(KWatchDogWorkersTest, GdiCountAboveTheLimitWarnsAtEveryTick)
{
    Application application;
    FakeGdiWorker worker;
    worker.addTarget(42);
    QSignalSpy high(&worker, &KWatchDogGdiWorker::gdiObjectCountHigh);

    const std::optional<quint32> counts[] = {8000, 8001, std::nullopt, 8001};
    for (const std::optional<quint32> count : counts) {
        worker.count = count;
        worker.onTimeout();
    }
    ASSERT_EQ(high.count(), 2);
    EXPECT_EQ(high.at(1), (QList<QVariant>{QVariant::fromValue<DWORD>(42), QVariant::fromValue<DWORD>(8001)}));
}

TEST(KWatchDogWorkersTest, HungWindowWarnsAtEveryTickAndReportsChangesOnce)
{
    Application application;
    FakeWinHungWorker worker;
    worker.addTarget(7);
    QSignalSpy hung(&worker, &KWatchDogWinHungWorker::windowHung);
    QSignalSpy changed(&worker, &KWatchDogWinHungWorker::windowHungStateChanged);

    for (const bool state : {false, true, true, false, true}) {
        worker.hung = state;
        worker.onTimeout();
    }
    EXPECT_EQ(hung.count(), 3);
    const auto change = [](bool state) { return QList<QVariant>{QVariant::fromValue<DWORD>(7), state}; };
    EXPECT_EQ(changed, (QList<QList<QVariant>>{change(true), change(false), change(true)}));

    // A thread that is watched again starts as not hung.
    changed.clear();
    worker.removeTarget(7);
    worker.addTarget(7);
    worker.onTimeout();
    EXPECT_EQ(changed, (QList<QList<QVariant>>{change(true)}));
}

/// The default limits of a 64-bit system.
constexpr quint64 kGiB = quint64(1) << 30;
constexpr quint64 kFirst = kGiB * 3 / 2;
constexpr quint64 kSecond = kGiB * 3;

struct MemoryTick
{
    int load;
    quint64 first; // working set of the first process
    quint64 second; // page-file use of the second
    milliseconds interval;
    QList<DWORD> raised;
    bool global = false;
};

TEST(KWatchDogWorkersTest, MemoryAboveTheSecondLimitWarnsFromTheThirdTickInARow)
{
    ASSERT_EQ(zrt::info::osArch(), "X64");
    Application application;
    const LogCapture log;
    FakeMemWorker worker;
    constexpr DWORD kFirstPid = 1;
    constexpr DWORD kSecondPid = 2;
    constexpr DWORD kGonePid = 3;
    for (const DWORD pid : {kFirstPid, kSecondPid, kGonePid})
        worker.addTarget(pid);
    QSignalSpy high(&worker, &KWatchDogMemWorker::memoryHigh);
    QSignalSpy global(&worker, &KWatchDogMemWorker::globalMemoryHigh);

    const MemoryTick ticks[] = {
        {95, kSecond + 1, 0, milliseconds(1500), {}},
        {95, kSecond + 1, 0, milliseconds(1500), {}},
        // Every process above the first limit is named, and a calmer tick follows.
        {95, kSecond + 1, kFirst + 1, milliseconds(5000), {kFirstPid, kSecondPid}},
        {95, kSecond + 1, 0, milliseconds(1500), {kFirstPid}},
        // A full system is all that such a tick looks at, and it leaves the count as it is.
        {96, 0, 0, milliseconds(1500), {}, true},
        {0, kSecond + 1, 0, milliseconds(1500), {kFirstPid}},
        // Equal values do not count, and a lower level starts the count again.
        {0, kSecond, 0, milliseconds(3000), {}},
        {0, 0, kSecond + 1, milliseconds(1500), {}},
        {0, kFirst, kFirst, milliseconds(5000), {}},
    };
    int tick = 0;
    for (const MemoryTick &expected : ticks) {
        SCOPED_TRACE(++tick);
        worker.load = expected.load;
        worker.memory = {{kFirstPid, {expected.first, 0}}, {kSecondPid, {0, expected.second}}};
        worker.onTimeout();
        EXPECT_EQ(worker.timer()->intervalAsDuration(), expected.interval);
        EXPECT_EQ(emittedPids(high), expected.raised);
        EXPECT_EQ(global.count(), expected.global ? 1 : 0);
        global.clear();
    }
    EXPECT_TRUE(log.contains("Info", QStringLiteral("OpenProcess fail pid=3 lastErr=%1").arg(ESRCH))) << log.text();
    EXPECT_TRUE(log.contains("Info", "m_nContinuousException=3")) << log.text();
    EXPECT_TRUE(log.contains("Info", "emit error m_bWarningState=2 timer=5000")) << log.text();
}

} // namespace
