#include "Process.h"

#include <tavorin/platform/CommandLine.h>
#include <tavorin/platform/KnownFolders.h>
#include <tavorin/platform/Module.h>
#include <tavorin/platform/Paths.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <cerrno>
#include <csignal>
#include <limits>
#include <thread>
#include <vector>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

namespace tavorin::platform {
namespace {

/// What sets a child apart from its parent: its folder, a session of its own, and none of the parent's files,
/// blocked signals or ignored signals.
class ChildSetup
{
public:
    explicit ChildSetup(const QString &workingDirectory)
    {
        posix_spawn_file_actions_init(&m_actions);
        posix_spawn_file_actions_addclosefrom_np(&m_actions, STDERR_FILENO + 1);
        if (!workingDirectory.isEmpty())
            posix_spawn_file_actions_addchdir_np(&m_actions, QFile::encodeName(workingDirectory).constData());

        posix_spawnattr_init(&m_attributes);
        posix_spawnattr_setflags(&m_attributes, POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
        sigset_t set;
        sigemptyset(&set);
        posix_spawnattr_setsigmask(&m_attributes, &set);
        sigfillset(&set);
        posix_spawnattr_setsigdefault(&m_attributes, &set);
    }

    ~ChildSetup()
    {
        posix_spawnattr_destroy(&m_attributes);
        posix_spawn_file_actions_destroy(&m_actions);
    }

    std::optional<pid_t> start(const QStringList &command) const
    {
        std::vector<QByteArray> encoded;
        std::vector<char *> argv;
        for (const QString &argument : command)
            argv.push_back(encoded.emplace_back(QFile::encodeName(argument)).data());
        argv.push_back(nullptr);

        pid_t child = 0;
        if (posix_spawn(&child, argv.front(), &m_actions, &m_attributes, argv.data(), environ) != 0)
            return std::nullopt;
        return child;
    }

private:
    Q_DISABLE_COPY_MOVE(ChildSetup)

    posix_spawn_file_actions_t m_actions;
    posix_spawnattr_t m_attributes;
};

/// The absolute path of the program; empty when there is none.
QString locateProgram(const QString &program)
{
    if (program.isEmpty())
        return {};
    const QString path = nativeBinaryPath(QDir(fromPath(folders::executable())).absoluteFilePath(program));
    if (QFileInfo(path).isFile())
        return path;
    return program.contains(u'/') ? QString() : QStandardPaths::findExecutable(program);
}

// A thread waits for the child: the SIGCHLD handler is the host's, and pkexec refuses to run as an orphan, which rules
// out forking twice.
void reapWhenFinished(pid_t child)
{
    std::thread([child] {
        while (waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
        }
    }).detach();
}

/// The fields of /proc/<id>/stat from the state on; empty when the process is gone.
QList<QByteArray> statusFields(ProcessId id)
{
    QFile file(QStringLiteral("/proc/%1/stat").arg(id));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // They follow the name, which stands in parentheses and may itself hold any character.
    const QByteArray status = file.readAll();
    return status.mid(status.lastIndexOf(')') + 1).simplified().split(' ');
}

bool isZombie(pid_t id)
{
    const QList<QByteArray> fields = statusFields(id);
    return !fields.isEmpty() && (fields.first().startsWith('Z') || fields.first().startsWith('X'));
}

ProcessId parentOf(ProcessId id)
{
    constexpr int kParentField = 1;
    const QList<QByteArray> fields = statusFields(id);
    return fields.size() > kParentField ? fields[kParentField].toLongLong() : 0;
}

} // namespace

std::optional<ProcessId> spawn(const QString &program, const QStringList &arguments, const QString &workingDirectory)
{
    const QString path = locateProgram(program);
    if (path.isEmpty())
        return std::nullopt;
    const std::optional<pid_t> child = ChildSetup(workingDirectory).start(QStringList(path) + arguments);
    if (child)
        reapWhenFinished(*child);
    return child;
}

std::optional<ProcessId> spawnElevated(const QString &elevationCommand, const QString &program,
                                       const QStringList &arguments)
{
    const QStringList elevation = splitCommandLine(elevationCommand.trimmed());
    const QString path = locateProgram(program);
    if (elevation.isEmpty() || path.isEmpty())
        return std::nullopt;
    return spawn(elevation.first(), elevation.mid(1) + QStringList(path) + arguments);
}

bool isProcessRunning(ProcessId id)
{
    // To kill(), zero and negative numbers mean groups of processes.
    if (id <= 0 || id > std::numeric_limits<pid_t>::max())
        return false;
    const auto pid = static_cast<pid_t>(id);
    return (kill(pid, 0) == 0 || errno == EPERM) && !isZombie(pid);
}

bool isSameOrDescendant(ProcessId process, ProcessId ancestor)
{
    // Process 1 is everybody's ancestor, and 0 the kernel's threads'.
    constexpr ProcessId kInit = 1;
    if (ancestor <= kInit)
        return false;
    for (ProcessId id = process; id > kInit; id = parentOf(id)) {
        if (id == ancestor)
            return true;
    }
    return false;
}

} // namespace tavorin::platform
