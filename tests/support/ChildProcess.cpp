/*
 * Runs helper processes for tests, either other programs or the test binary itself in a named
 * role. The parent writes input, reads lines and calls finish(); the child finds its role through
 * runRequestedRole(), talks through say() and can wait until its input is closed.
 */
#include "ChildProcess.h"

#include <support/Wait.h>

#include <QFile>

#include <gtest/gtest.h>

#include <csignal>
#include <iostream>
#include <limits>
#include <map>

#include <sys/prctl.h>

namespace tavorin::test {
namespace {

constexpr char kRoleOption[] = "--role";
constexpr int kPatienceMs = std::chrono::milliseconds(kPatience).count();

// Built on first use, so roles can be registered from static initializers in any order.
std::map<std::string, RoleFunction> &roles()
{
    static std::map<std::string, RoleFunction> roles;
    return roles;
}

} // namespace

ChildProcess::ChildProcess(const QString &program, const QStringList &arguments)
{
    setProcessChannelMode(ForwardedErrorChannel);
    start(program, arguments);
    if (!waitForStarted(kPatienceMs))
        ADD_FAILURE() << "Cannot start " << qPrintable(program) << ": " << qPrintable(errorString());
}

// Starts the running binary again; the role option must stay first, since runRequestedRole() looks
// at argv[1].
ChildProcess::ChildProcess(Role role, const QStringList &arguments)
    : ChildProcess(QFile::symLinkTarget("/proc/self/exe"),
                   QStringList{kRoleOption, QLatin1String(role.name)} + arguments)
{
}

ChildProcess::~ChildProcess()
{
    killNow();
}

// Empty after a timeout or at the end of output, but also for an empty line.
QByteArray ChildProcess::nextLine()
{
    while (!canReadLine()) {
        if (!waitForReadyRead(kPatienceMs))
            return {};
    }
    return readLine().chopped(1);
}

ProcessResult ChildProcess::finish()
{
    // Lets a child blocked in waitForEndOfInput() go on.
    closeWriteChannel();
    if (state() != NotRunning && !waitForFinished(kPatienceMs))
        killNow();
    // A process that never started still reports a normal exit status, hence the extra check.
    const bool exited = error() != FailedToStart && exitStatus() == NormalExit;
    return {exited ? exitCode() : ProcessResult::kAbnormal, readAllStandardOutput()};
}

void ChildProcess::killNow()
{
    if (state() == NotRunning)
        return;
    kill();
    waitForFinished(kPatienceMs);
}

// Runs in the child before exec; the kernel then kills it if the parent dies.
void ChildProcess::setupChildProcess()
{
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
}

ProcessResult run(const QString &program, const QStringList &arguments, const QByteArray &input)
{
    ChildProcess process(program, arguments);
    process.write(input);
    return process.finish();
}

ProcessResult runRole(const char *name, const QStringList &arguments)
{
    return ChildProcess(ChildProcess::Role{name}, arguments).finish();
}

// The flush makes the line reach a waiting nextLine() at once.
void say(const QString &line)
{
    std::cout << line.toStdString() << std::endl;
}

void waitForEndOfInput()
{
    std::cin.ignore(std::numeric_limits<std::streamsize>::max());
}

bool registerRole(const char *name, RoleFunction function)
{
    if (!roles().emplace(name, function).second)
        qFatal("Two roles are named %s", name);
    return true;
}

std::optional<int> runRequestedRole(char **argv)
{
    if (qstrcmp(argv[1], kRoleOption) != 0)
        return std::nullopt;

    const RoleFunction role = roles().at(argv[2]);
    QStringList arguments;
    for (char **argument = argv + 3; *argument; ++argument)
        arguments += QString::fromUtf8(*argument);
    const int exitCode = role(arguments);
    // Expectations that failed outside a test would otherwise go unnoticed by the parent.
    return testing::UnitTest::GetInstance()->ad_hoc_test_result().Failed() ? EXIT_FAILURE : exitCode;
}

} // namespace tavorin::test
