/*
 * Turns a request into a path in the plug-in's folder, then calls the module or starts the program
 * there. A startup function publishes the runner once the application object exists. From then on
 * run() passes requests to runFile(), which hands modules on to callModule(). The reason for a
 * failure travels back as text for run() to log, since its callers get no result.
 */
#include "PluginRunner.h"

#include <tavorin/platform/CommandLine.h>
#include <tavorin/platform/Module.h>
#include <tavorin/platform/Paths.h>
#include <tavorin/platform/Process.h>
#include <tavorin/plugin/KPluginManager.h>
#include <tavorin/runtime/log/KxLoggerLite.h>

#include <QCoreApplication>

using namespace tavorin;

namespace {

constexpr char kRunnerName[] = "pluginrunhost";

/// Why a plug-in did not run.
using Failure = std::optional<QString>;

Failure callModule(const QString &path, const QString &params)
{
    QString error;
    const auto module = platform::Module::load(path, &error);
    if (!module)
        return error;
    const auto runPlugin = module->resolve<void(const QString &)>("RunPlugin");
    if (!runPlugin)
        return path + " exports no RunPlugin";
    runPlugin(params);
    return std::nullopt;
}

// For the name "ruby", an empty entry and the type "EXE", run() passes "ruby" as the file and
// "exe" as the type, so the path ends in "/ruby.exe".
Failure runFile(const QString &name, const QString &file, const QString &params, const QString &type)
{
    // Both become parts of a path, so they are checked before any folder is looked up.
    if (!platform::isPlainFileName(name) || !platform::isPlainFileName(file))
        return "not a plain name";
    KPluginManager *const manager = KPluginManager::getInstance();
    if (!manager)
        return "the plug-in manager has stopped";

    const QString folder = manager->getPluginPath(name, /*localFirst=*/true);
    const QString path = QStringLiteral("%1/%2.%3").arg(folder, file, type);
    if (type == u"dll")
        return callModule(path, params);
    if (type != u"exe")
        return "unknown type " + type;
    if (!platform::spawn(path, platform::splitArguments(params), folder))
        return "cannot start " + path;
    return std::nullopt;
}

void publishRunner()
{
    // The application object is the parent and deletes the runner.
    KPluginManager::registerPluginInstanceObject(kRunnerName, new PluginRunner(QCoreApplication::instance()));
}

} // namespace

// The manager only loads this module and calls nothing in it.
Q_COREAPP_STARTUP_FUNCTION(publishRunner)

void PluginRunner::run(const QString &name, const QString &entry, const QString &params, const QString &type)
{
    if (const Failure failure = runFile(name, entry.isEmpty() ? name : entry, params, type.toLower())) {
        const QString message = QStringLiteral("PluginRunner::run %1 failed: %2").arg(name, *failure);
        KxLoggerLite::writeError(QString(kRunnerName).toStdWString(), message.toStdWString());
    }
}

#include "moc_PluginRunner.cpp"
