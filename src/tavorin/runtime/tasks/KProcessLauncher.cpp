#include "KProcessLauncher.h"

#include <tavorin/platform/CommandLine.h>
#include <tavorin/platform/KnownFolders.h>
#include <tavorin/platform/Paths.h>
#include <tavorin/platform/Process.h>
#include <tavorin/runtime/config/Deployment.h>
#include <tavorin/runtime/log/Log_p.h>

#include <QThreadPool>

using namespace tavorin;

KProcessLauncher::KProcessLauncher(const QString &arguments, const QString &program)
    : m_arguments(arguments)
    , m_program(program)
{
}

void KProcessLauncher::run()
{
    // The program never shares a line with the arguments, so nothing in its path can become one.
    const QString program = platform::isQuotedArgument(m_program) ? m_program.mid(1).chopped(1) : m_program;
    // Not applicationDirPath(): that is for the GUI thread, and empty for a launch that overlaps the quit.
    const QString folder = platform::fromPath(platform::folders::executable());
    const auto child = platform::spawn(program, platform::splitArguments(m_arguments), folder);
    // startProcess() answers its caller nothing, so this is the only word of a program that is not there. The
    // arguments stay out of the log: they may carry the user's ids.
    if (!child)
        logWarning(QStringLiteral("KProcessLauncher"), QStringLiteral("could not start \"%1\"").arg(program));
    Q_EMIT finishLaunchingProcess(child.has_value(), nullptr);
}

void tavorin::startProcess(const QString &program, const QString &arguments)
{
    // Qt hands out no pool once the application object is being destroyed, which is when an updater is often started.
    if (QThreadPool *pool = QThreadPool::globalInstance())
        pool->start(new KProcessLauncher(arguments, program));
    else
        KProcessLauncher(arguments, program).run();
}

bool tavorin::startElevatedProcess(const QString &program, const QString &arguments)
{
    const QString elevation = QString::fromStdString(deployment::value("Process/ElevationCommand"));
    return platform::spawnElevated(elevation, program, platform::splitArguments(arguments)).has_value();
}

#include "moc_KProcessLauncher.cpp"
