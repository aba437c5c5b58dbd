/*
 * Runs the logger in child processes and checks what they leave on disk. A test sets switches in
 * the registry or spoils a file, starts a role through runRole() or errorsOf(), and reads the
 * result back with the Python reader. Roles that log inside runHost() have quit before the parent
 * reads, so the files are final by then. The helpers share the snapshot file log_qpx and remove it
 * ahead of a run, so that older records are not taken for new ones.
 */
#include "LogReader.h"

#include <support/Configuration.h>
#include <support/LogCapture.h>
#include <support/TestApplication.h>

#include <tavorin/platform/ByteReader.h>
#include <tavorin/platform/KnownFolders.h>
#include <tavorin/platform/Module.h>
#include <tavorin/platform/Paths.h>
#include <tavorin/platform/registry/RegistrySettings.h>
#include <tavorin/runtime/log/KxLoggerLite.h>

#include <QCoreApplication>
#include <QProcess>
#include <QTimer>

#include <atomic>
#include <cstddef>
#include <filesystem>
#include <thread>
#include <vector>

#include <linux/filter.h>
#include <linux/seccomp.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <unistd.h>

using namespace tavorin;
using namespace tavorin::test;
using platform::RegistrySettings;

namespace {

constexpr int kLinesPerThread = 20000;
constexpr int kPaddedLength = 90;

const QString kInitRecord = "Fixed KLOG_INIT Init Successfully.";

/// Runs `body` in a host named "qpx", which then quits.
int runHost(const std::function<void()> &body)
{
    int argc = 0;
    QCoreApplication application(argc, nullptr);
    QCoreApplication::setApplicationName("qpx");
    body();
    // The zero timer fires only once exec() runs the event loop, so the quit takes effect there. A
    // quit() called before exec() would be lost and the host would not end.
    QTimer::singleShot(0, &application, &QCoreApplication::quit);
    return QCoreApplication::exec();
}

QString logPath(const QString &name = {})
{
    return platform::fromPath(platform::folders::privateTemp()) + "/klog/" + name;
}

/// Each line as "level tag message".
QStringList recordsIn(const QStringList &readerArguments)
{
    QStringList records;
    // The fields are time, level, thread, tag and message. Field 3 is taken with everything after
    // it, so an empty tag shows as two spaces, as in "Error  plain".
    for (const QString &line : readLog(readerArguments))
        records.append(line.section(u'\t', 1, 1) + u' ' + line.section(u'\t', 3).replace(u'\t', u' '));
    return records;
}

QStringList savedRecords()
{
    // A missing snapshot counts as no records, so a test can expect an empty list from a run that
    // saves nothing.
    return QFile::exists(logPath("log_qpx")) ? recordsIn({logPath("log_qpx")}) : QStringList();
}

QStringList snapshotAfter(const char *role)
{
    QFile::remove(logPath("log_qpx"));
    EXPECT_EQ(runRole(role).exitCode, 0);
    return savedRecords();
}

/// Runs a role as snapshotAfter() does, and answers its standard error; savedRecords() has the snapshot.
std::string errorsOf(const char *role)
{
    QFile::remove(logPath("log_qpx"));
    QProcess host;
    host.start(QFile::symLinkTarget("/proc/self/exe"), QStringList{"--role", QLatin1String(role)});
    EXPECT_TRUE(host.waitForFinished(std::chrono::milliseconds(kPatience).count()));
    EXPECT_EQ(host.exitCode(), 0);
    return host.readAllStandardError().toStdString();
}

class Logger : public testing::Test
{
protected:
    // The hosts lie outside the program folder, so the registry has to tell them where it is.
    Logger() { m_common.setValue("InstallRoot", sandboxRoot()); }

    RegistrySettings m_common{R"(HKCU\Software\Fennick\Office\6.0\Common)"};
};

} // namespace

TAVORIN_TEST_ROLE(logEveryLevel)
{
    return runHost([] {
        KxLoggerLite::writeInfo(L"T", L"i");
        KxLoggerLite::writeWarning(L"T", L"w");
        // An empty message leaves no record: the expected lists have a single Warning.
        KxLoggerLite::writeWarning(L"T", L"");
        // Levels are compared with case: this one lands among the ordinary records, while the
        // Error below goes to the key area.
        KxLoggerLite::writeMsg(L"error", L"T", L"lower");
        KxLoggerLite::writeMsg(KxLoggerLite::Fixed(), L"T", L"x");
        KxLoggerLite::writeError(L"T", L"e");
        KxLoggerLite::writeFatal(L"T", L"f");
        // The entry point is looked up by its name in the host at run time. Its null tag is
        // accepted and saved as an empty one.
        const auto plain = platform::Module::host().resolve<decltype(_tav_log_msg)>("_tav_log_msg");
        plain(L"Error", nullptr, L"plain");
    });
}

TEST_F(Logger, SwitchesDecideWhatIsSaved)
{
    // The key area is read before the ordinary one, so "Fixed T x" comes ahead of "Warning T w",
    // which was written earlier.
    const QStringList key = {kInitRecord, "Fixed T x", "Error T e", "Fatal T f", "Error  plain"};
    const QStringList ordinary = {"Warning T w", "error T lower"};
    EXPECT_EQ(snapshotAfter("logEveryLevel"), key + ordinary);
    EXPECT_EQ(dailyFilesIn(logPath()), QStringList());

    RegistrySettings(R"(HKCU\Software\TavLogViewer)").setValue("InfoTypeLogSwitch", 1);
    EXPECT_EQ(snapshotAfter("logEveryLevel"), key + QStringList{"Info T i"} + ordinary);

    m_common.setValue("disabletavlog", 1);
    EXPECT_EQ(snapshotAfter("logEveryLevel"), QStringList());

    // This switch is lifted first, so that the empty list below can only come from the product's
    // own setting.
    m_common.remove("disabletavlog");
    setProductValue("Support/WriteLog", false);
    EXPECT_EQ(snapshotAfter("logEveryLevel"), QStringList());
}

TAVORIN_TEST_ROLE(logWithConstraints)
{
    return runHost([] {
        // Refuses everything, yet "first" is expected in the snapshot: a constraint does not apply
        // to the first record.
        KxLoggerLite::setConstraint([](auto &, auto &, auto &) { return false; });
        KxLoggerLite::writeWarning(L"T", L"first");
        KxLoggerLite::setConstraint([](auto &, auto &tag, auto &) { return tag == L"Wanted"; });
        KxLoggerLite::writeInfo(L"Wanted", L"second");
        KxLoggerLite::writeFatal(L"T", L"refused");
        // An empty constraint lifts the refusal by tag. Info is saved both before and after this
        // line, although the test sets no switch for it.
        KxLoggerLite::setConstraint({});
        KxLoggerLite::writeInfo(L"T", L"third");
        // Ends the logging ahead of the real quit, so the error after it is dropped although its
        // level is a key one.
        KxLoggerLite::onAboutToQuit();
        KxLoggerLite::writeError(L"T", L"after the quit");
    });
}

TEST_F(Logger, AConstraintHoldsOnlyAfterTheFirstRecordAndNeverOverTheProduct)
{
    EXPECT_EQ(snapshotAfter("logWithConstraints"),
              QStringList({kInitRecord, "Warning T first", "Info Wanted second", "Info T third"}));

    setProductValue("Support/WriteLog", false);
    EXPECT_EQ(snapshotAfter("logWithConstraints"), QStringList());
}

TAVORIN_TEST_ROLE(logInShell)
{
    // The application is still named qpx, so the name log_heliodor can only come from this module.
    EXPECT_TRUE(platform::Module::load(buildPath("tests/runtime/log/heliodorhost.dll")));
    return runHost([] { KxLoggerLite::writeWarning(L"T", L"shell"); });
}

TEST_F(Logger, TheShellNamesTheLog)
{
    ASSERT_EQ(runRole("logInShell").exitCode, 0);
    EXPECT_EQ(recordsIn({logPath("log_heliodor")}), QStringList({kInitRecord, "Warning T shell"}));
}

TAVORIN_TEST_ROLE(logFromTwoThreads)
{
    return runHost([] {
        const auto flood = [](const std::wstring &tag) {
            // Consecutive numbers make a lost, doubled or swapped line visible. A line takes more
            // than 120 bytes, so each thread writes over 2.4 million bytes, more than the 1843200
            // of the ordinary area.
            for (int number = 0; number < kLinesPerThread; ++number)
                KxLoggerLite::writeWarning(tag, QString::number(number).rightJustified(kPaddedLength).toStdWString());
        };
        // Both threads are joined when the body ends, before runHost() arranges the quit, so no
        // line comes after it.
        const std::jthread first(flood, L"A");
        const std::jthread second(flood, L"\u6587");
    });
}

TEST_F(Logger, DailyFileHoldsEveryLineOfTwoThreadsOnce)
{
    m_common.setValue("disablefulllog", "0");
    // With one day to keep, the clean-up removes the older of the two folders made below and
    // spares the newer.
    m_common.setValue("fulllogdays", "1");
    QDir(logPath()).mkpath("kflog/2001-01-01");
    QDir(logPath()).mkpath("kflog/2001-01-02");
    ASSERT_EQ(runRole("logFromTwoThreads").exitCode, 0);

    const QStringList daily = readLog(dailyFilesIn(logPath()));
    QMap<QString, int> countByWriter;
    for (const QString &line : daily) {
        // The key is thread and tag, so each writer has its own count from 0. The first line that
        // is missing, repeated or out of order breaks the equality below.
        int &count = countByWriter[line.section(u'\t', 2, 3)];
        ASSERT_EQ(line.section(u'\t', 4), QString::number(count++).rightJustified(kPaddedLength));
    }
    EXPECT_EQ(countByWriter.values(), QList<int>({kLinesPerThread, kLinesPerThread}));

    // The snapshot holds the last of them, in order and each once.
    const QStringList kept = readLog({"--area=ordinary", logPath("log_qpx")});
    // Without a lower bound an empty snapshot would pass the next check, as the last zero lines
    // are equal too.
    EXPECT_GT(kept.size(), kLinesPerThread / 2);
    EXPECT_EQ(kept, daily.mid(daily.size() - kept.size()));
    EXPECT_EQ(recordsIn({"--area=key", logPath("log_qpx")}), QStringList{kInitRecord});
    EXPECT_FALSE(QFile::exists(logPath("kflog/2001-01-01")));
    EXPECT_TRUE(QFile::exists(logPath("kflog/2001-01-02")));
}

namespace {

// The signal handler reads and writes these while other threads run, hence the atomics. In
// g_fileCall, -1 stands for no call, since system call numbers start at 0.
std::atomic<pid_t> g_watchedThread = 0;
std::atomic<long> g_fileCall = -1;

// Runs in place of the trapped call. Threads that inherited the filter end up here too, so the
// thread is compared. The exchange succeeds only while g_fileCall is -1, which keeps the first
// number and ignores later ones.
void noteFileCall(int, siginfo_t *info, void *)
{
    long none = -1;
    if (::gettid() == g_watchedThread)
        g_fileCall.compare_exchange_strong(none, info->si_syscall);
}

/// From now on, a call of the calling thread that touches a file fails, and the first is noted in g_fileCall. Threads
/// that it starts inherit the failures.
bool failFileCallsOfThisThread()
{
    const long fileCalls[] = {
        SYS_read,       SYS_write,     SYS_pread64,   SYS_pwrite64, SYS_readv,      SYS_writev,    SYS_openat,
        SYS_newfstatat, SYS_statx,     SYS_faccessat, SYS_mkdirat,  SYS_unlinkat,   SYS_renameat2, SYS_fcntl,
        SYS_flock,      SYS_ftruncate, SYS_fsync,     SYS_lseek,    SYS_getdents64,
#ifdef SYS_open
        SYS_open,       SYS_stat,      SYS_lstat,     SYS_access,   SYS_mkdir,      SYS_unlink,    SYS_rename,
#endif
    };
    // The filter loads the number of the system call and compares it with one entry after another.
    // On a match the jump goes 0 instructions ahead, to the trap; otherwise it goes 1 ahead and
    // skips it. A number that matches none reaches the final allow.
    std::vector<sock_filter> program = {BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr))};
    for (const long call : fileCalls) {
        program.push_back(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, static_cast<std::uint32_t>(call), 0, 1));
        program.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_TRAP));
    }
    program.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW));
    const sock_fprog filter = {static_cast<unsigned short>(program.size()), program.data()};

    struct sigaction action = {};
    action.sa_sigaction = &noteFileCall;
    action.sa_flags = SA_SIGINFO;
    g_watchedThread = ::gettid();
    // The order matters: an unhandled SIGSYS ends the process, so the handler comes first, and
    // without privileges the kernel takes a filter only after PR_SET_NO_NEW_PRIVS.
    return ::sigaction(SIGSYS, &action, nullptr) == 0 && ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0
        && ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &filter) == 0;
}

} // namespace

TAVORIN_TEST_ROLE(logWithoutFileCalls)
{
    return runHost([] {
        KxLoggerLite::writeWarning(L"T", L"set-up"); // Reads the switches and makes the folders.
        // A filter cannot be taken off a thread again, so a thread of its own is given up to it.
        // The main thread can still use files when the host quits.
        std::thread([] {
            ASSERT_TRUE(failFileCallsOfThisThread());
            // More than the ordinary area holds, so that the writer gets a block.
            for (int number = 0; number < kLinesPerThread; ++number)
                KxLoggerLite::writeWarning(L"T", QString::number(number).rightJustified(kPaddedLength).toStdWString());
            // The parent looks for this record, which shows that the log was on while file calls
            // were blocked.
            KxLoggerLite::writeError(L"T", L"measured");
        }).join();
        EXPECT_EQ(g_fileCall, -1);
    });
}

TEST_F(Logger, ARecordCallsNoFileFunction)
{
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "The sanitizers' runtime makes file calls of its own on the watched thread";
#endif
    m_common.setValue("disablefulllog", "0");
    const ProcessResult result = runRole("logWithoutFileCalls");
    ASSERT_EQ(result.exitCode, 0) << result.output.toStdString();
    EXPECT_TRUE(recordsIn({"--area=key", logPath("log_qpx")}).contains("Error T measured"));
}

TAVORIN_TEST_ROLE(findOwnBuffer)
{
    const QString path = "/dev/shm/tavlog_" + QString::number(QCoreApplication::applicationPid());
    // The stale text is longer than the 8 bytes expected below, so the logger has to replace the
    // file's content, not just write over its beginning.
    writeFile(path, "left by a killed process");
    KxLoggerLite::writeError(L"T", L"in memory");

    const QByteArray mapping = readFile(path);
    EXPECT_EQ(mapping.size(), 8);
    EXPECT_EQ(std::filesystem::status(platform::toPath(path)).permissions(), std::filesystem::perms{0600});
    // The 8 bytes are the address of the buffer. It is valid only in the process that owns it, so
    // the role checks the content itself and hands just the path to the parent.
    const auto *buffer = reinterpret_cast<const char *>(ByteReader(asBytes(mapping)).read<std::uint64_t>());
    EXPECT_EQ(QByteArray(buffer, 4), "KL13");
    EXPECT_TRUE(QByteArray(buffer, 1000).contains("\tT\tin memory\n"));
    say(path);
    return 0;
}

TEST_F(Logger, PublishesItsBufferUntilTheProcessEnds)
{
    const ProcessResult result = runRole("findOwnBuffer");
    ASSERT_EQ(result.exitCode, 0);
    EXPECT_FALSE(QFile::exists(QString::fromUtf8(result.output.trimmed())));
}

TAVORIN_TEST_ROLE(logOverDamagedRegistry)
{
    return runHost([] { KxLoggerLite::writeWarning(L"T", L"w"); });
}

// The user's hive is the one that gets spoilt, so InstallRoot goes to HKLM, and the fixture, which
// writes to HKCU, is not used.
TEST(LoggerAndRegistry, DamageFoundWhileReadingTheSwitchesIsLogged)
{
    RegistrySettings(R"(HKLM\Software\Fennick\Office\6.0\Common)").setValue("InstallRoot", sandboxRoot());
    writeFile(platform::fromPath(platform::registryFile(platform::RegistryRoot::CurrentUser)), randomBytes(8192));

    EXPECT_THAT(errorsOf("logOverDamagedRegistry"), testing::HasSubstr("hkcu.db is damaged"));
    const QStringList records = savedRecords();
    // The damage is met while the logger reads its own switches, so the report arises as the log
    // is starting. It must be neither lost nor repeated.
    EXPECT_EQ(records.filter("Error Registry").filter("damaged").size(), 1) << records.join(u'\n');
    EXPECT_TRUE(records.contains("Warning T w"));
}

TEST(LoggerAndRegistry, AFileThatCannotBeReadIsLoggedAndPrinted)
{
    RegistrySettings(R"(HKLM\Software\Fennick\Office\6.0\Common)").setValue("InstallRoot", sandboxRoot());
    const QString hive = platform::fromPath(platform::registryFile(platform::RegistryRoot::CurrentUser));
    QFile::remove(hive);
    // A folder in the file's place exists but cannot be read as a file. The file is removed first,
    // since mkpath() fails where one stands.
    ASSERT_TRUE(QDir().mkpath(hive));

    EXPECT_THAT(errorsOf("logOverDamagedRegistry"), testing::HasSubstr("hkcu.db cannot be read"));
    const QStringList records = savedRecords();
    EXPECT_EQ(records.filter("Error Registry").filter("cannot be read").size(), 1) << records.join(u'\n');
    EXPECT_TRUE(records.contains("Warning T w"));
}

TAVORIN_TEST_ROLE(startOverTheInstallation)
{
    const TestApplication application;
    KxLoggerLite::writeWarning(L"T", L"w");
    TestApplication::runAndQuit();
    return 0;
}

TEST_F(Logger, ADamagedConfigurationIsAWarningAndTheLogStaysOn)
{
    // The inner lambda copies the name, because the argument is gone by the time the damage is
    // done.
    const auto remove = [](const QString &file) { return [=] { QFile::remove(installationPath(file)); }; };
    const struct
    {
        std::function<void()> damage;
        QString warning;
    } cases[] = {
        {remove("cfgs/deployment.ini"), "cfgs/deployment.ini cannot be read: it is missing"},
        {[] { writeFile(installationPath("cfgs/deployment.ini"), "[Keys]\nConfigura"); },
         "cfgs/deployment.ini is damaged: it has no Keys/Configuration of 32 characters"},
        {[] { setDeploymentValue("Keys/Configuration", QString(32, u'k')); },
         "cfgs/product.dat cannot be deciphered with the key of deployment.ini"},
        {remove("cfgs/product.dat"), "cfgs/product.dat cannot be read: it is missing"},
        {remove("cfgs/setup.cfg"), "cfgs/setup.cfg cannot be read: it is missing"},
        {[] { QDir().mkpath(installationPath("cfgs/oem.ini")); }, "cfgs/oem.ini cannot be read: it is a folder"},
        {[] { std::filesystem::remove_all(platform::toPath(installationPath("cfgs"))); },
         installationPath("cfgs") + " is missing"},
    };
    // These files are restored before each case. The folder made for oem.ini is not among them, so
    // it stays until the last case removes the whole of cfgs; a case put between the two would
    // find it there.
    const QStringList files = {"deployment.ini", "product.dat", "setup.cfg"};
    for (const auto &[damage, warning] : cases) {
        SCOPED_TRACE(warning.toStdString());
        for (const QString &file : files)
            writeFile(installationPath("cfgs/" + file), readFile(buildPath("stage/suite6/cfgs/" + file)));
        damage();

        EXPECT_THAT(errorsOf("startOverTheInstallation"),
                    testing::AllOf(testing::HasSubstr("Configuration: "), testing::HasSubstr(warning.toStdString())));
        const QStringList records = savedRecords();
        EXPECT_EQ(records.filter("Warning Configuration ").filter(warning).size(), 1) << records.join(u'\n');
        EXPECT_TRUE(records.contains("Warning T w")) << records.join(u'\n');
    }
}

TEST_F(Logger, ASoundConfigurationIsNotWarnedOf)
{
    EXPECT_THAT(errorsOf("startOverTheInstallation"), testing::Not(testing::HasSubstr("Configuration")));
    EXPECT_EQ(savedRecords(), QStringList({kInitRecord, "Warning T w"}));
}

// The innermost capture takes the records: "one" goes to `inner` alone, and `outer` receives again
// once `inner` is gone.
TEST(LogCapture, SeesEveryLevelWhileItLives)
{
    const LogCapture outer;
    {
        const LogCapture inner;
        KxLoggerLite::writeInfo(L"T", L"one");
        EXPECT_TRUE(inner.contains("Info", "one")) << inner.text();
        EXPECT_FALSE(inner.contains("Error", "one"));
    }
    KxLoggerLite::writeError(L"T", L"two");
    EXPECT_EQ(outer.messages(), QStringList{"two"});
}
