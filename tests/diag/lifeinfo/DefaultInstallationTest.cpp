#include "../usage/Records.h"

#include <support/ChildProcess.h>
#include <support/Sandbox.h>
#include <support/TestApplication.h>
#include <support/Wait.h>

#include <tavorin/diag/lifeinfo/KAppLifeInfoHelper.h>
#include <tavorin/diag/usage/KDcInfoC.h>
#include <tavorin/diag/usage/KUserSpecialService.h>

#include <QFile>
#include <QStandardPaths>

using namespace tavorin::test;

// What a host of the suite does from its start to its end. The user has consented, so that the usage records are
// made and spooled too: only the installation's empty servers keep them on the machine.
TAVORIN_TEST_ROLE(runTheShell)
{
    TestApplication app(QStringLiteral("qpxoffice"));
    setConsent(true);
    app.setupDnsHook();
    (void)KCoreApplication::getPluginMgr();
    KDcInfoC::instance()->postAppStartEvent(0, 0);
    KAppLifeInfoHelper::sendStart("qpxoffice");
    KAppLifeInfoHelper::sendStart("qpx");
    KUserSpecialService::instance()->postData({{"key", "value"}});
    EXPECT_TRUE(waitFor([] { return spooledRecords().size() == 3; }));
    KAppLifeInfoHelper::sendEnd("qpx");
    KAppLifeInfoHelper::sendEnd("qpxoffice");
    KDcInfoC::instance()->postAppEndEvent(0, 0);
    TestApplication::runAndQuit();
    return 0;
}

TEST(DefaultInstallation, ConnectsToNothingFromStartToEnd)
{
    const QString strace = QStandardPaths::findExecutable("strace");
    if (strace.isEmpty())
        GTEST_SKIP() << "strace is not installed";
    // The leak check stops the process's threads with ptrace, which strace already holds.
    qputenv("ASAN_OPTIONS", qgetenv("ASAN_OPTIONS") + ":detect_leaks=0");
    // A display may be reached over TCP, which is not the suite's doing.
    qputenv("QT_QPA_PLATFORM", "offscreen");

    const QString trace = scratchPath("network.trace");
    const ProcessResult result = run(strace,
                                     {"-f", "-q", "-e", "trace=network", "-e", "signal=none", "-o", trace,
                                      QFile::symLinkTarget("/proc/self/exe"), "--role", "runTheShell"});
    ASSERT_EQ(result.exitCode, 0);

    QFile file(trace);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray calls = file.readAll();
    ASSERT_TRUE(calls.contains("+++ exited with 0 +++")); // strace followed the role to its end
    QList<QByteArray> reachingOut;
    // An internet socket of any kind, or a question to a local resolver service.
    for (const QByteArray &call : calls.split('\n')) {
        if (call.contains("AF_INET") || call.contains("nscd") || call.contains("resolve"))
            reachingOut.append(call);
    }
    EXPECT_TRUE(reachingOut.isEmpty()) << reachingOut.join('\n').toStdString();
}
