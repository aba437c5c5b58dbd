#include <support/LogCapture.h>
#include <support/Test.h>
#include <support/TestApplication.h>

#include <tavorin/platform/CommandLine.h>
#include <tavorin/runtime/tasks/KProcessLauncher.h>

#include <QFile>
#include <QSignalSpy>

using namespace tavorin::test;

namespace {

/// A program that reports its process id, its folder and its arguments, each ended by a NUL.
QString writeReporter()
{
    const QString path = writeFile(scratchPath("my tools/report"),
                                   "#!/bin/sh\n"
                                   "printf '%s\\0' \"$$\" \"$(pwd -P)\" \"$@\" > \"$HOME/part\"\n"
                                   "mv \"$HOME/part\" \"$HOME/report\"\n");
    QFile::setPermissions(path, QFile::ReadOwner | QFile::ExeOwner);
    return path;
}

/// The report without the process id.
QStringList takeReport(qint64 *processId = nullptr)
{
    const QString path = QDir::home().filePath("report");
    EXPECT_TRUE(waitFor([&] { return QFile::exists(path); }));
    QStringList report;
    for (const QByteArray &field : readFile(path).chopped(1).split('\0'))
        report += QString::fromUtf8(field);
    QFile::remove(path);
    if (processId)
        *processId = report.value(0).toLongLong();
    return report.mid(1);
}

} // namespace

TEST(ProcessLauncher, PassesHostileArgumentsUnchanged)
{
    const TestApplication app;
    const QStringList arguments{"",           "a b",         "\" -User=Admin \"", "tab\there", "dir x\\",
                                "a\\\"b\\\\", "line\nbreak", "$(id);*`id`",       "文档"};
    QString line;
    for (const QString &argument : arguments)
        line += u' ' + tavorin::platform::quoteArgument(argument);

    const QString program = writeReporter();
    for (const QString &spelling : QStringList{program, u'"' + program + ".exe\""}) {
        tavorin::startProcess(spelling, line);
        qint64 child = 0;
        EXPECT_EQ(takeReport(&child), QStringList(app.applicationDirPath()) + arguments);
        // A zombie would keep its folder in /proc.
        EXPECT_TRUE(waitFor([child] { return !QFile::exists(QStringLiteral("/proc/%1").arg(child)); })) << child;
    }
}

TEST(ProcessLauncher, StartsInTheSameFolderWhenTheApplicationHasGone)
{
    const QString folder = TestApplication().applicationDirPath();
    tavorin::startProcess(writeReporter(), {});
    EXPECT_EQ(takeReport(), QStringList(folder));
}

TEST(ProcessLauncher, TellsWhetherTheProgramStartedAndLogsTheProgramThatDidNot)
{
    const TestApplication app;
    const QString missing = scratchPath("missing");
    const std::pair<QString, bool> cases[] = {{"true", true}, {"/bin/true", true}, {"", false}, {missing, false}};
    for (const auto &[program, started] : cases) {
        const LogCapture log;
        KProcessLauncher launcher("--user=1234", program);
        QSignalSpy spy(&launcher, &KProcessLauncher::finishLaunchingProcess);
        launcher.run();
        ASSERT_EQ(spy.count(), 1);
        EXPECT_EQ(spy.first().first().toBool(), started) << program;
        // The caller of startProcess() hears nothing, so the log is the only word of a program that is not there.
        EXPECT_EQ(log.contains("Warning", "could not start \"" + program + '"'), !started) << log.text();
        // Arguments may carry a user's ids.
        EXPECT_FALSE(log.contains("Warning", "1234")) << log.text();
    }
    // The same through the pool, as a host starts the updater.
    const LogCapture log;
    tavorin::startProcess(u'"' + missing + ".exe\"", "/from=manual");
    EXPECT_TRUE(waitFor([&] { return log.contains("Warning", missing); })) << log.text();
}

TEST(ProcessLauncher, ElevatesWithTheCommandOfTheDeployment)
{
    writeFile(installationPath("cfgs/deployment.ini"),
              "[Process]\nElevationCommand=" + tavorin::platform::quoteArgument(writeReporter()).toUtf8() + " -A\n");
    const QString installer = writeFile(scratchPath("setup"), {});

    ASSERT_TRUE(tavorin::startElevatedProcess(installer + ".exe", "/S"));
    EXPECT_EQ(takeReport().mid(1), (QStringList{"-A", installer, "/S"}));
}
