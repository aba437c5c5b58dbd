#include <support/ChildProcess.h>
#include <support/Wait.h>

#include <tavorin/diag/watchdog/KResponseSampler.h>
#include <tavorin/diag/watchdog/KRspSamplerHelper.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <thread>

using namespace tavorin::test;
using KRspSamplerHelper::KProcessBusyStatusSettings;

namespace {

const QString kApplication = QStringLiteral("sampled");
/// The name of the sampler thread as the system shows it (at most 15 characters).
const QByteArray kThreadName = "KResponseSample";
constexpr std::chrono::milliseconds kPollStep{10};

int argc = 1;
char programName[] = "sampled";
char *argv[] = {programName, nullptr};

/// Samples every second, answers within one.
void configureFastSampling(int disable)
{
    KProcessBusyStatusSettings settings;
    settings.setValue(QStringLiteral("SampleIntervalSec"), 1);
    settings.setValue(QStringLiteral("ResponseTimeoutSec"), 1);
    KCommonSettings().setValue(QStringLiteral("DisableResponseSample"), disable);
}

QString busyFlag(qint64 pid)
{
    return KProcessBusyStatusSettings().value(QStringLiteral("busystatus_%1_%2").arg(kApplication).arg(pid)).toString();
}

bool hasSamplerThread()
{
    for (const QString &task : QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile comm(QStringLiteral("/proc/self/task/%1/comm").arg(task));
        if (comm.open(QIODevice::ReadOnly) && comm.readAll().trimmed() == kThreadName)
            return true;
    }
    return false;
}

/// Keeps the GUI thread from its events until the sampler has seen it busy.
void blockUntilBusy()
{
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    while (busyFlag(QCoreApplication::applicationPid()) != "1" && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(kPollStep);
}

/// One busy episode: the flag says "0", the GUI thread blocks until it says "1", and it says "0" again once the
/// thread answers.
[[nodiscard]] bool busyEpisode()
{
    const qint64 pid = QCoreApplication::applicationPid();
    if (!waitFor([&] { return busyFlag(pid) == "0"; }))
        return false;
    blockUntilBusy();
    return busyFlag(pid) == "1" && waitFor([&] { return busyFlag(pid) == "0"; });
}

TAVORIN_TEST_ROLE(sampledProcess)
{
    QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationName(kApplication);
    KResponseSampler sampler;
    sampler.beginSample();
    if (!busyEpisode())
        return 1;
    say("recovered");

    // Stopping waits for the thread, so the flag is gone for good; a restart samples the same GUI thread again. The
    // system may list the finished thread for a moment longer.
    QMetaObject::invokeMethod(&sampler, "endSample");
    if (!busyFlag(QCoreApplication::applicationPid()).isEmpty() || !waitFor([] { return !hasSamplerThread(); }))
        return 2;
    sampler.beginSample();
    if (!busyEpisode())
        return 3;
    say("recovered again");
    waitForEndOfInput();
    return 0;
}

TEST(KResponseSamplerTest, AnotherProcessReadsBusyEpisodes)
{
    configureFastSampling(0);
    QCoreApplication::setApplicationName(kApplication);
    ChildProcess child(ChildProcess::Role{"sampledProcess"});
    const qint64 childPid = child.processId();
    const QString pid = QString::number(childPid);

    ASSERT_EQ(child.nextLine(), "recovered");
    EXPECT_EQ(KRspSamplerHelper::getRspTimeOutCount(childPid), (QMap<QString, QString>{{pid, "1"}}));
    ASSERT_EQ(child.nextLine(), "recovered again");
    EXPECT_EQ(busyFlag(childPid), "0");
    EXPECT_EQ(KRspSamplerHelper::getRspTimeOutCount(-1), (QMap<QString, QString>{{pid, "2"}}));

    EXPECT_EQ(child.finish().exitCode, 0);
    EXPECT_TRUE(busyFlag(childPid).isEmpty()) << "the flag goes with the sampler; the counter stays";
    EXPECT_EQ(KRspSamplerHelper::getRspTimeOutCount(childPid), (QMap<QString, QString>{{pid, "2"}}));
}

/// Only 1 disables sampling. Until sampling begins there is no thread.
class KResponseSamplerDisableTest : public testing::TestWithParam<std::pair<int, bool>>
{
};

TEST_P(KResponseSamplerDisableTest, StartsThreadOnlyWhenEnabled)
{
    const auto [disable, samples] = GetParam();
    configureFastSampling(disable);
    QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationName(kApplication);

    KResponseSampler sampler;
    EXPECT_FALSE(hasSamplerThread());
    sampler.beginSample();
    EXPECT_EQ(waitFor(hasSamplerThread, samples ? kPatience : std::chrono::milliseconds(0)), samples);
    if (samples) {
        EXPECT_TRUE(waitFor([] { return busyFlag(QCoreApplication::applicationPid()) == "0"; }));
    }
}

INSTANTIATE_TEST_SUITE_P(Settings, KResponseSamplerDisableTest,
                         testing::Values(std::pair{0, true}, std::pair{1, false}, std::pair{2, true}));

} // namespace
