/*
 * Runs the demo's counting script and turns its calls into signals. start() fetches the plug-in if
 * its path is not known yet, and run() hands the script to the interpreter. The script then comes
 * back through call(), to ask for the limit and to report progress, the result and its end.
 */
#include "ScriptHost.h"

#include <tavorin/plugin/KPluginManager.h>
#include <tavorin/plugin/KPluginMonitor.h>
#include <tavorin/pluginpkg/script/KxRubyEnv.h>
#include <tavorin/runtime/log/KxLoggerLite.h>

#include <QCoreApplication>

namespace {

constexpr char kName[] = "demo";
constexpr char kPlugin[] = "tally";
constexpr char kScript[] = "/tally.rbx";

} // namespace

ScriptHost::ScriptHost()
    : KxRubyPluginCommunicator(QCoreApplication::instance())
{
    setObjectName(kName);
    connect(KxRubyEnv::getInstance(), &KxRubyEnv::initFinished, this, [this](bool ok) {
        if (ok)
            return;
        // Kept for later, since the failure may come before anyone calls start(), which then
        // answers at once.
        m_interpreterFailed = true;
        Q_EMIT unavailable();
    });
}

void ScriptHost::start(qint64 limit)
{
    m_limit = limit;
    if (m_interpreterFailed) {
        Q_EMIT unavailable();
        return;
    }
    if (!m_scriptPath.isEmpty()) {
        run();
        return;
    }
    // A second start() during the fetch adds no run, but its limit counts: start(1000) and then
    // start(5000) give one run up to 5000.
    if (std::exchange(m_fetching, true))
        return;
    auto *monitor = new KPluginMonitor(this, KPluginManager::getInstance(), kPlugin);
    connect(monitor, &KPluginMonitor::loadFinished, this, [this, monitor](bool ok) {
        monitor->deleteLater();
        // Cleared on failure as well, so that a later start() can fetch again.
        m_fetching = false;
        if (!ok) {
            Q_EMIT unavailable();
            return;
        }
        m_scriptPath = monitor->getPluginPath() + kScript;
        run();
    });
    monitor->execute(/*localOnly=*/false);
}

void ScriptHost::end(const QString &stoppedBy)
{
    // In the log, which is saved at quit, for those who stop the demo while it counts.
    if (!stoppedBy.isEmpty())
        KxLoggerLite::writeWarning(L"demo",
                                   QStringLiteral("The script was stopped by %1").arg(stoppedBy).toStdWString());
    Q_EMIT ended(stoppedBy);
}

void ScriptHost::run()
{
    KxRubyEnv::getInstance()->run(m_scriptPath);
}

QVariant ScriptHost::call(const QString &name, const QVariant &argument)
{
    // Read when the script asks, so it gets the latest limit. A name that is not known here gets
    // an invalid QVariant, as the reports do.
    if (name == u"limit")
        return m_limit;
    if (name == u"progress")
        Q_EMIT progressed(argument.toDouble());
    else if (name == u"counted")
        Q_EMIT counted(argument.toLongLong());
    else if (name == u"ended")
        end(argument.toString());
    return {};
}

#include "moc_ScriptHost.cpp"
