// A host that uses all of the runtime at once. These tests say most under scripts/test --thread and --sanitize.

#include <runtime/log/LogReader.h>
#include <support/Test.h>
#include <support/TestApplication.h>

#include <tavorin/i18n/I18n.h>
#include <tavorin/i18n/LocaleIds.h>
#include <tavorin/platform/KnownFolders.h>
#include <tavorin/platform/Paths.h>
#include <tavorin/runtime/Dirs.h>
#include <tavorin/runtime/Identity.h>
#include <tavorin/runtime/SystemUtils.h>
#include <tavorin/runtime/config/Configs.h>
#include <tavorin/runtime/config/Info.h>
#include <tavorin/runtime/config/Product.h>
#include <tavorin/runtime/log/KxLoggerLite.h>
#include <tavorin/runtime/settings/InfoCollect.h>
#include <tavorin/runtime/settings/KCommonSettings.h>
#include <tavorin/runtime/tasks/KAsyncScheduler.h>
#include <tavorin/runtime/tasks/KThreadTaskPoster.h>

#include <cstdlib>
#include <thread>

using namespace tavorin;
using namespace tavorin::test;

namespace {

constexpr KThreadTaskLocation kHere(__FILE__, "test", __LINE__);
constexpr int kRounds = 20;
// Enough for the log to hand a full area to its writer while the workers run.
constexpr int kLinesPerRound = 25;
constexpr int kLineLength = 900;
const QStringList kWorkers{"thread1", "thread2", "task1", "task2", "poster"};

/// Asks for everything that the runtime computes on first use and then keeps.
QStringList keptAnswers()
{
    using namespace zrt;
    return {
        configs::getString("Product/VersionName", configs::AllFiles | configs::AppVariant | configs::LanguageVariants),
        product::distribNumber(),
        info::version(),
        info::sessionId(),
        dirs::cache(),
        dirs::templates(),
        i18n::languages(i18n::HyphenSeparated).join(u' '),
        i18n::language(i18n::HyphenSeparated),
        i18n::uiLanguage(),
        i18n::systemUiLanguages().join(u' '),
        i18n::installedLanguages().join(u' '),
        locale::toLocaleName(locale::systemLCID(), {}),
        deviceID(),
        QVariant(product::isSupported("WriteLog")).toString(),
        QVariant(product::isSupported("NoSuchFeature")).toString(),
        QVariant(infocollect::isEnabled(infocollect::GlobalConsent)).toString(),
    };
}

QStringList work(const QString &worker)
{
    const QStringList answers = keptAnswers();
    for (int round = 1; round <= kRounds; ++round) {
        for (int line = 0; line < kLinesPerRound; ++line)
            KxLoggerLite::writeWarning(worker.toStdWString(), std::wstring(kLineLength, L'x'));
        KCommonSettings().setValue(worker, round);
        EXPECT_EQ(KCommonSettings().value(worker), round);
        zrt::setAppEnv(worker, round);
        EXPECT_EQ(keptAnswers(), answers);
    }
    return answers;
}

using Report = std::function<void(const QStringList &answers)>;

class WorkTask : public KAsyncTask
{
public:
    WorkTask(const QString &worker, Report report)
        : m_worker(worker)
        , m_report(std::move(report))
    {
    }

    void doRun() override { m_answers = work(m_worker); }
    void onRunComplete() override { m_report(m_answers); }

private:
    const QString m_worker;
    const Report m_report;
    QStringList m_answers;
};

} // namespace

TAVORIN_TEST_ROLE(busyHost)
{
    TestApplication app("qpx");
    KThreadTaskPoster poster;

    int reports = 0;
    const Report report = [&reports](const QStringList &answers) {
        EXPECT_EQ(answers, keptAnswers());
        if (++reports == kWorkers.size())
            QCoreApplication::quit();
    };
    const auto workAndReport = [&report](const QString &worker) {
        KThreadTaskPoster::postMainThreadTask([&report, answers = work(worker)](auto &) { report(answers); }, kHere);
    };

    const std::jthread first([&] { workAndReport("thread1"); });
    const std::jthread second([&] { workAndReport("thread2"); });
    app.asyncScheduler()->addTask(new WorkTask("task1", report));
    app.asyncScheduler()->addTask(new WorkTask("task2", report));
    poster.postTask([&](auto &) { workAndReport("poster"); }, kHere);
    return app.exec();
}

TEST(BusyHost, LosesNothingAndQuitsCleanly)
{
    KCommonSettings settings;
    settings.setValue("InstallRoot", sandboxRoot());
    settings.setValue("disablefulllog", "0");
    ASSERT_EQ(runRole("busyHost").exitCode, 0);

    const QStringList lines = readLog(dailyFilesIn(platform::fromPath(platform::folders::privateTemp() / "klog")));
    for (const QString &worker : kWorkers) {
        EXPECT_EQ(lines.filter(u'\t' + worker + u'\t').size(), kRounds * kLinesPerRound) << worker;
        EXPECT_EQ(settings.value(worker), kRounds) << worker;
    }
}

// As an abandoned task would. Registered first, the handler runs after every static that the host has made is gone.
TAVORIN_TEST_ROLE(askWhileExiting)
{
    static constexpr auto sayAnswers = [] { say(keptAnswers().join(u'|')); };
    std::atexit(sayAnswers);
    const TestApplication app;
    sayAnswers();
    return 0;
}

TEST(BusyHost, StillAnswersWhileTheProcessExits)
{
    ChildProcess host(ChildProcess::Role{"askWhileExiting"});
    const QByteArray whileRunning = host.nextLine();
    EXPECT_EQ(host.nextLine(), whileRunning);
    EXPECT_EQ(host.finish().exitCode, 0);
}
