#pragma once

#include <tavorin/Export.h>

#include <QObject>
#include <QRunnable>
#include <QString>

/// Starts a program from a pool thread, in the folder of the running executable. Nothing waits for the child.
/// The pool deletes the launcher.
class TAVORIN_EXPORT KProcessLauncher : public QObject, public QRunnable
{
    Q_OBJECT

public:
    /// `arguments` is one line in the notation of <tavorin/platform/CommandLine.h>; no shell ever sees it.
    /// `program` is a path, with or without double quotes around it.
    KProcessLauncher(const QString &arguments, const QString &program);

    /// Starts the program and emits finishLaunchingProcess(). A program that cannot be started is logged as a warning,
    /// by its path alone.
    void run() override;

Q_SIGNALS:
    /// Emitted once, on the pool thread: whether the program could be executed. `hProcess` is always null.
    void finishLaunchingProcess(bool result, void *hProcess);

private:
    const QString m_arguments;
    const QString m_program;
};

namespace tavorin {

/// Hands a KProcessLauncher to the global thread pool. Returns at once and reports nothing to the caller (the log
/// tells of a program that could not be started). It also works during
/// and after the destruction of the application object.
TAVORIN_EXPORT void startProcess(const QString &program, const QString &arguments);

/// Starts `program` as the administrator, through the deployment's "Process/ElevationCommand", and does not wait for
/// it. True only says that this command has started; the user may still refuse.
TAVORIN_EXPORT bool startElevatedProcess(const QString &program, const QString &arguments);

} // namespace tavorin
