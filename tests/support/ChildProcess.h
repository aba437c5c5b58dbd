#pragma once

#include <QProcess>

#include <optional>

namespace tavorin::test {

struct ProcessResult
{
    /// The exit code of a process that crashed, hung or did not start.
    static constexpr int kAbnormal = -1;

    int exitCode = kAbnormal;
    QByteArray output;
};

/// A process that shares the test's sandbox and standard error, and never outlives the test.
class ChildProcess : public QProcess
{
public:
    /// Names a TAVORIN_TEST_ROLE of this test program.
    struct Role
    {
        const char *name;
    };

    explicit ChildProcess(const QString &program, const QStringList &arguments = {});
    explicit ChildProcess(Role role, const QStringList &arguments = {});
    ~ChildProcess() override;

    /// Waits for the next line of output and answers it without its end; empty when none comes.
    [[nodiscard]] QByteArray nextLine();

    /// Closes the input and waits for the end. The result holds the output that has not been read.
    ProcessResult finish();

    /// Ends the process with SIGKILL and waits until it is gone.
    void killNow();

protected:
    void setupChildProcess() override;
};

/// Runs a program to its end, with `input` as its standard input.
ProcessResult run(const QString &program, const QStringList &arguments = {}, const QByteArray &input = {});

/// Runs a TAVORIN_TEST_ROLE to its end.
ProcessResult runRole(const char *name, const QStringList &arguments = {});

/// For a role: prints a line that the test can wait for with nextLine().
void say(const QString &line);

/// For a role: blocks until the test finishes or kills this process.
void waitForEndOfInput();

using RoleFunction = int (*)(const QStringList &arguments);
bool registerRole(const char *name, RoleFunction function);

/// Runs the role that the command line asks for, if any, and answers its exit code.
[[nodiscard]] std::optional<int> runRequestedRole(char **argv);

} // namespace tavorin::test

/// Defines what a further process of this test program does. The body gets `arguments` and returns the exit code;
/// an assertion that fails in it fails the process.
///
///     TAVORIN_TEST_ROLE(holdLock) { ...; return 0; }
///     ChildProcess holder(ChildProcess::Role{"holdLock"}, {"name"});
#define TAVORIN_TEST_ROLE(name) \
    static int name##Role(const QStringList &arguments); \
    [[maybe_unused]] static const bool name##IsRegistered = tavorin::test::registerRole(#name, &name##Role); \
    static int name##Role([[maybe_unused]] const QStringList &arguments)
