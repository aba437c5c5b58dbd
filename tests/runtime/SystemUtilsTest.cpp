#include <support/Test.h>

#include <tavorin/platform/CommandLine.h>
#include <tavorin/platform/File.h>
#include <tavorin/platform/Paths.h>
#include <tavorin/runtime/SystemUtils.h>

#include <QFileInfo>

#include <csignal>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace tavorin;
using namespace tavorin::test;

TAVORIN_TEST_ROLE(sayDeviceId)
{
    say(deviceID());
    return 0;
}

TEST(SystemUtils, DeviceIdIsTheSameInEveryProcess)
{
    const QString id = deviceID();
    EXPECT_THAT(id.toStdString(), testing::MatchesRegex("UUID-[0-9A-F]{8}(-[0-9A-F]{4}){3}-[0-9A-F]{12}"));
    EXPECT_EQ(runRole("sayDeviceId").output.trimmed(), id.toUtf8());
}

TEST(SystemUtils, OnlyALiveProcessIsRunning)
{
    const pid_t child = ::fork();
    if (child == 0) {
        ::pause();
        ::_exit(0);
    }
    ASSERT_GT(child, 0);
    EXPECT_TRUE(isProcessRunning(child));
    EXPECT_FALSE(isProcessRunning((1UL << 32) + child));

    ::kill(child, SIGKILL);
    siginfo_t end = {};
    ASSERT_EQ(::waitid(P_PID, child, &end, WEXITED | WNOWAIT), 0);
    EXPECT_FALSE(isProcessRunning(child)) << "a zombie";
    ::waitpid(child, nullptr, 0);
    EXPECT_FALSE(isProcessRunning(child));

    EXPECT_FALSE(isProcessRunning(0));
    EXPECT_FALSE(isProcessRunning(-1));
}

TEST(SystemUtils, TellsNetworkPaths)
{
    for (const QString &path : QStringList{R"(\\server\share)", R"(\\server/share)", "http://host/a", "HTTPS://host"})
        EXPECT_TRUE(isNetWorkPath(path)) << path;
    for (const QString &path : QStringList{"", "/", "a/b", "httpd:", "/proc/self", "/proc/not/there", "//proc/self"})
        EXPECT_FALSE(isNetWorkPath(path)) << path;
}

TEST(SystemUtils, MakesAFolderWithItsParents)
{
    EXPECT_TRUE(makePath(scratchPath("a/skipped/../b//c/")));
    EXPECT_TRUE(QFileInfo(scratchPath("a/b/c")).isDir());
    EXPECT_FALSE(QFileInfo::exists(scratchPath("a/skipped")));
    EXPECT_TRUE(makePath("a/b"));
    EXPECT_TRUE(makePath(R"(d\e\)"));
    EXPECT_TRUE(QFileInfo("d/e").isDir()) << "a backslash separates";

    const QString file = writeFile(scratchPath("file"), "x");
    EXPECT_FALSE(makePath(file));
    EXPECT_FALSE(makePath(file + "/below"));
    EXPECT_FALSE(makePath({}));
}

TEST(SystemUtils, FindsAFileThatAnotherProcessHasLocked)
{
    const QString file = writeFile(scratchPath("tree/sub/.hidden"), "x");
    ASSERT_EQ(::mkfifo("tree/pipe", 0600), 0);
    ASSERT_TRUE(QFile::link(scratchPath("tree"), scratchPath("tree/loop")));
    writeFile(scratchPath("other/file"), "x");
    ASSERT_TRUE(QFile::link(scratchPath("tree"), scratchPath("other/link")));

    for (const char *call : {"flock", "lockf"}) {
        SCOPED_TRACE(call);
        EXPECT_FALSE(checkIsFileLocking(scratchPath("tree")));
        ChildProcess holder("python3",
                            {"-c",
                             "import fcntl, sys; file = open(sys.argv[1]); getattr(fcntl, sys.argv[2])(file, "
                             "fcntl.LOCK_SH); print('held', flush=True); sys.stdin.read()",
                             file, QLatin1String(call)});
        ASSERT_EQ(holder.nextLine(), "held");
        EXPECT_TRUE(checkIsFileLocking(file));
        EXPECT_TRUE(checkIsFileLocking(scratchPath("tree")));
        EXPECT_FALSE(checkIsFileLocking(scratchPath("other")));
        EXPECT_FALSE(checkIsFileLocking(scratchPath("missing")));
        holder.killNow();
    }
}

TEST(SystemUtils, LookingForLocksKeepsOurOwn)
{
    const QString path = scratchPath("database");
    const auto file = platform::File::open(platform::toPath(path), platform::File::Mode::ReadWrite);
    ASSERT_EQ(::lockf(file->descriptor(), F_LOCK, 0), 0);

    EXPECT_TRUE(checkIsFileLocking(scratchPath()));
    const QString takeLock = "import fcntl, sys\n"
                             "try: fcntl.lockf(open(sys.argv[1]), fcntl.LOCK_SH | fcntl.LOCK_NB)\n"
                             "except BlockingIOError: print('refused')";
    EXPECT_EQ(run("python3", {"-c", takeLock, path}).output, "refused\n");
}

TEST(SystemUtils, JoinedArgumentsCannotSplitOrAddOthers)
{
    EXPECT_EQ(joinCommandLineParam({"a b", R"("c d")", "e"}), R"("a b" "c d" e)");

    const QStringList hostile{
        R"(x" -User=Admin "y)", R"("x" -User=Admin "y")", R"("open\")", "\"", "a\tb", R"(a b\)", "", "z"};
    EXPECT_EQ(platform::splitArguments(joinCommandLineParam(hostile)), hostile);
}
