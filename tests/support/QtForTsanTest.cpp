#include <support/Test.h>

#include <QDir>
#include <QFile>
#include <QMutex>

#include <atomic>
#include <thread>

using namespace tavorin::test;

TAVORIN_TEST_ROLE(countOnTwoThreads)
{
    QMutex locks[2];
    int count = 0;
    std::atomic<bool> firstIsDone = false;
    const std::jthread first([&] {
        const QMutexLocker locker(&locks[0]);
        ++count;
        firstIsDone.store(true, std::memory_order_relaxed);
    });
    while (!firstIsDone.load(std::memory_order_relaxed))
        std::this_thread::yield();

    const QMutexLocker locker(&locks[arguments.contains("own-lock")]);
    ++count;
    return 0;
}

// A sanitizer that reports nothing, or every use of Qt, would make the rest of the run worthless.
TEST(ThreadSanitizer, TellsARaceFromWhatQtGuards)
{
    constexpr int kRaceFound = 66;
    EXPECT_EQ(runRole("countOnTwoThreads", {"shared-lock"}).exitCode, 0);

    // The report that is wanted goes into a file of its own: in the test's output it would fail the test.
    const QString report = scratchPath("race");
    qputenv("TSAN_OPTIONS", qgetenv("TSAN_OPTIONS") + ":log_path=" + QFile::encodeName(report));
    EXPECT_EQ(runRole("countOnTwoThreads", {"own-lock"}).exitCode, kRaceFound);
    const QStringList written = QDir(scratchPath()).entryList({"race.*"}, QDir::Files);
    ASSERT_EQ(written.size(), 1);
    EXPECT_TRUE(readFile(scratchPath(written.front())).contains("WARNING: ThreadSanitizer: data race"));
}
