#pragma once

#include <tavorin/Export.h>

#include <QStringList>

#include <optional>

namespace tavorin::platform {

/// A process's id, as the system numbers them.
using ProcessId = qint64;

/// Starts a program, never through a shell, and does not wait for it. Empty when it could not be executed.
///
/// `program` may carry its ".exe" name. A relative one is looked for beside the running executable and then, if it
/// is a bare name, on the PATH. An empty `workingDirectory` means the caller's. The child gets the environment and
/// the three standard streams but no other descriptor, outlives the caller, and leaves no zombie when it ends.
TAVORIN_EXPORT std::optional<ProcessId> spawn(const QString &program, const QStringList &arguments,
                                              const QString &workingDirectory = {});

/// As spawn(), through `elevationCommand`: a command line such as "pkexec" or "sudo -A" that runs what follows it
/// as the administrator. A result only says that this command has started; the user may still refuse.
TAVORIN_EXPORT std::optional<ProcessId> spawnElevated(const QString &elevationCommand, const QString &program,
                                                      const QStringList &arguments);

/// Whether a process of any user runs under this id. One that has ended does not, even before it is reaped.
[[nodiscard]] TAVORIN_EXPORT bool isProcessRunning(ProcessId id);

/// Whether `process` is `ancestor` or was started by it, directly or by a process that it started, and so on. A process
/// whose parent has ended belongs to the system's reaper from then on, and so no longer descends from `ancestor`.
[[nodiscard]] TAVORIN_EXPORT bool isSameOrDescendant(ProcessId process, ProcessId ancestor);

} // namespace tavorin::platform
