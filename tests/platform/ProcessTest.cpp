#include <support/Test.h>

#include <tavorin/platform/Process.h>

#include <QFile>
#include <QScopeGuard>

#include <csignal>

#include <sys/wait.h>
#include <unistd.h>

using namespace tavorin::test;
using namespace tavorin::platform;

namespace {

QString writeProgram(const QString &name, const QByteArray &content)
{
    const QString path = writeFile(scratchPath(name), content);
    QFile::setPermissions(path, QFile::ReadOwner | QFile::ExeOwner);
    return path;
}

/// A zombie keeps its folder in /proc.
bool waitUntilReaped(std::optional<ProcessId> child)
{
    return child && waitFor([&] { return !QFile::exists(QStringLiteral("/proc/%1").arg(*child)); });
}

} // namespace

TEST(Process, StartsAChildWithoutOurFilesOrSignalsAndReapsIt)
{
    constexpr int kInheritable = 77;
    ASSERT_EQ(dup2(STDERR_FILENO, kInheritable), kInheritable);
    std::signal(SIGPIPE, SIG_IGN);
    const QString program = writeProgram("a tool", "#!/bin/sh\nls /proc/$$/fd > files\nkill -PIPE $$\n: > survived\n");

    ASSERT_TRUE(waitUntilReaped(spawn(program + ".exe", {})));
    EXPECT_THAT(readFile("files").split('\n'), testing::Not(testing::Contains(QByteArray::number(kInheritable))));
    EXPECT_FALSE(QFile::exists("survived"));
}

TEST(Process, ReportsWhatCannotBeExecuted)
{
    EXPECT_FALSE(spawn("", {}));
    EXPECT_FALSE(spawn(scratchPath("missing"), {}));
    EXPECT_FALSE(spawn(writeFile(scratchPath("data"), "#!/bin/sh\n"), {}));
    EXPECT_FALSE(spawn(writeProgram("for-a-shell", "true\n"), {}));
    EXPECT_FALSE(spawn("true", {}, scratchPath("missing")));
    EXPECT_TRUE(spawn("true", {}, scratchPath()));
}

TEST(Process, ElevatesThroughTheGivenCommand)
{
    const QString program = writeProgram("setup", "#!/bin/sh\necho \"$WHO:$1\" > result\n");

    ASSERT_TRUE(waitUntilReaped(spawnElevated(R"(env "WHO=the admin")", program + ".exe", {"/S $x"})));
    EXPECT_EQ(readFile("result"), "the admin:/S $x\n");
    EXPECT_FALSE(spawnElevated("", program, {}));
    EXPECT_FALSE(spawnElevated("env", scratchPath("missing"), {}));
}

TEST(Process, CountsNeitherZombiesNorGroupsAsRunning)
{
    const pid_t child = fork();
    if (child == 0)
        _exit(0);
    siginfo_t ignored;
    ASSERT_EQ(waitid(P_PID, child, &ignored, WEXITED | WNOWAIT), 0);

    EXPECT_TRUE(isProcessRunning(getpid()));
    for (const ProcessId id : {ProcessId(child), ProcessId(0), ProcessId(-1), (ProcessId(1) << 32) + getpid()})
        EXPECT_FALSE(isProcessRunning(id)) << id;
    waitpid(child, nullptr, 0);
    EXPECT_FALSE(isProcessRunning(child));
}

TEST(Process, KnowsTheDescendantsOfAProcess)
{
    // A child that starts a grandchild and waits for it.
    ChildProcess child("/bin/sh", {"-c", "sleep 1000 & echo $! && wait"});
    const ProcessId grandchild = child.nextLine().toLongLong();
    ASSERT_GT(grandchild, 0);
    const auto endGrandchild = qScopeGuard([&] { ::kill(static_cast<pid_t>(grandchild), SIGKILL); });

    EXPECT_TRUE(isSameOrDescendant(getpid(), getpid()));
    EXPECT_TRUE(isSameOrDescendant(child.processId(), getpid()));
    EXPECT_TRUE(isSameOrDescendant(grandchild, getpid()));
    EXPECT_TRUE(isSameOrDescendant(grandchild, child.processId()));
    EXPECT_FALSE(isSameOrDescendant(getpid(), child.processId()));
    EXPECT_FALSE(isSameOrDescendant(getppid(), getpid()));
    EXPECT_FALSE(isSameOrDescendant(getpid(), 1));
    EXPECT_FALSE(isSameOrDescendant(getpid(), 0));
}
