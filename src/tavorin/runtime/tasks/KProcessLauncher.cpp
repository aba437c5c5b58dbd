#include "KProcessLauncher.h"

#include <tavorin/platform/CommandLine.h>
#include <tavorin/platform/Process.h>
#include <tavorin/runtime/config/Deployment.h>

#include <QCoreApplication>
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
    const auto child =
        platform::spawn(program, platform::splitArguments(m_arguments), QCoreApplication::applicationDirPath());
    Q_EMIT finishLaunchingProcess(child.has_value(), nullptr);
}

void tavorin::startProcess(const QString &program, const QString &arguments)
{
    QThreadPool::globalInstance()->start(new KProcessLauncher(arguments, program));
}

bool tavorin::startElevatedProcess(const QString &program, const QString &arguments)
{
    const QString elevation = QString::fromStdString(deployment::value("Process/ElevationCommand"));
    return platform::spawnElevated(elevation, program, platform::splitArguments(arguments)).has_value();
}

#include "moc_KProcessLauncher.cpp"
