// What a host costs while it waits: the libraries that it maps once started, and how often its threads wake.

#include <support/OwnDisplay.h>
#include <support/Test.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <chrono>
#include <thread>

using namespace tavorin::test;

namespace {

/// The web engines, Ruby and curl are for the modules that load on first use.
const QStringList kLoadedOnUse{"libQt5WebKit", "libQt5WebEngine", "libruby", "libcurl"};

/// A timer that polls while nothing happens wakes its thread far more often than once a second, the most allowed.
constexpr std::chrono::seconds kIdleSpan{4};
constexpr int kMostWakeUpsPerSecond = 1;

QByteArray readProcFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

/// The thread's name and the times that it went to sleep, by thread id.
QMap<QString, QPair<QString, int>> sleepsByThread(qint64 pid)
{
    static const QRegularExpression sleeps("^voluntary_ctxt_switches:\\s+(\\d+)$", QRegularExpression::MultilineOption);
    const QString tasks = QString("/proc/%1/task").arg(pid);
    QMap<QString, QPair<QString, int>> result;
    for (const QString &thread : QDir(tasks).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString folder = tasks + '/' + thread;
        const QString status = QString::fromLatin1(readProcFile(folder + "/status"));
        result.insert(
            thread,
            {QString::fromUtf8(readProcFile(folder + "/comm")).trimmed(), sleeps.match(status).captured(1).toInt()});
    }
    return result;
}

class IdleHost : public testing::Test
{
protected:
    void SetUp() override { ASSERT_EQ(m_host.nextLine(), "started"); }

    [[nodiscard]] QStringList loadedOnUse() const
    {
        const QString maps = QString::fromUtf8(readProcFile(QString("/proc/%1/maps").arg(m_host.processId())));
        QStringList loaded;
        for (const QString &library : kLoadedOnUse) {
            if (maps.contains(library))
                loaded.append(library);
        }
        return loaded;
    }

    // The windows of other tests would send the host events through a display that they share.
    OwnDisplay m_display;
    ChildProcess m_host{buildPath("tests/app/idle_host")};
};

} // namespace

TEST_F(IdleHost, MapsNoWebEngineRubyOrCurl)
{
    EXPECT_EQ(loadedOnUse(), QStringList());
}

TEST_F(IdleHost, WakesNoThreadMoreThanOnceASecond)
{
#ifdef __SANITIZE_THREAD__
    GTEST_SKIP() << "ThreadSanitizer's runtime wakes a thread of its own ten times a second";
#endif
    const auto before = sleepsByThread(m_host.processId());
    std::this_thread::sleep_for(kIdleSpan);
    const auto after = sleepsByThread(m_host.processId());

    const int most = int(kIdleSpan.count()) * kMostWakeUpsPerSecond;
    for (auto thread = after.begin(); thread != after.end(); ++thread) {
        const int wakeUps = thread->second - before.value(thread.key()).second;
        EXPECT_LE(wakeUps, most) << thread->first << " (" << thread.key() << ")";
    }
    // Whatever started meanwhile has loaded nothing either.
    EXPECT_EQ(loadedOnUse(), QStringList());
}
