#include "KxCefPluginState.h"

#include <tavorin/platform/Module.h>
#include <tavorin/plugin/KPlugin.h>
#include <tavorin/plugin/KPluginManager.h>
#include <tavorin/plugin/KPluginMonitor.h>
#include <tavorin/runtime/Dirs.h>
#include <tavorin/webview/cef/CefModules_p.h>
#include <tavorin/webview/cef/KxCefPluginStateMonitor_p.h>

#include <QDir>
#include <QFile>
#include <QTimer>

#include <algorithm>
#include <limits>

using namespace tavorin;
using namespace tavorin::cef;

namespace {

constexpr char kRendererHost[] = "heliocefpluginhost.exe";
constexpr int kMillisecondsPerSecond = 1000;
/// The second word of KPlugin::load() for a full load that the state starts.
constexpr unsigned int kFullLoadFlags = KPlugin::Manual;

/// Whether the loaded plug-in's folder holds the module.
bool hasModuleFile(const KPlugin &plugin, int bit)
{
    const QString folder = plugin.localPath();
    return plugin.state() == KPlugin::Loaded && !folder.isEmpty()
        && cefModuleExists(folder + QDir::separator() + QString::fromLatin1(cefModuleFileName(bit)));
}

/// Loads the plug-in from the disk at once when nothing has been tried yet.
void loadLocallyWhenIdle(KPlugin &plugin)
{
    if (plugin.state() == KPlugin::Idle || plugin.state() == KPlugin::Inited)
        plugin.load(KPlugin::LocalOnly, 0);
}

} // namespace

KxCefPluginStateMonitor &KxCefPluginStateMonitor::instance()
{
    // Kept until the process ends: loads that end late must still reach the states that wait.
    static auto *monitor = new KxCefPluginStateMonitor;
    return *monitor;
}

KxCefPluginStateMonitor::KxCefPluginStateMonitor()
{
    const bool build49 = isCef49Forced();
    KPluginManager *manager = KPluginManager::getInstance();
    for (const int bit : kRequiredModuleBits) {
        auto *context = new CefPluginMonitorSlotContext(
            this, [this, bit](bool ok) { Q_EMIT loaded(bit, ok); },
            [this, bit](long long total, long long done) { Q_EMIT loadProgress(bit, total, done); });
        auto *pluginMonitor = new KPluginMonitor(this, manager, cefModulePluginName(bit));
        connect(pluginMonitor, &KPluginMonitor::loadFinished, context, &CefPluginMonitorSlotContext::loaded);
        connect(pluginMonitor, &KPluginMonitor::loadProgress, context, &CefPluginMonitorSlotContext::loadProgress);
        m_monitors.insert(bit, pluginMonitor);
        pluginMonitor->execute(!build49);
    }
}

KxCefPluginState::KxCefPluginState(QObject *parent, int timeoutSeconds)
    : QObject(parent)
{
    // The monitor watches from the first use on, so that later outcomes reach every waiting state.
    static_cast<void>(KxCefPluginStateMonitor::instance());
    if (timeoutSeconds > 0) {
        wait(timeoutSeconds);
    } else {
        m_emitted = true;
        check();
    }
}

KxCefPluginState::~KxCefPluginState() = default;

void KxCefPluginState::wait(int timeoutSeconds)
{
    KxCefPluginStateMonitor &monitor = KxCefPluginStateMonitor::instance();
    bool allPresent = true;
    for (const int bit : kRequiredModuleBits) {
        m_moduleStatus[bit] = ModulePending;
        if (cefModuleExists(cefModuleFallbackPath(bit))) {
            m_moduleStatus[bit] = ModulePresent;
            continue;
        }
        if (KPlugin *plugin = monitor.monitor(bit)->getPlugin()) {
            loadLocallyWhenIdle(*plugin);
            if (hasModuleFile(*plugin, bit)) {
                m_moduleStatus[bit] = ModulePresent;
                continue;
            }
            connect(plugin, &KPlugin::loadProgress, this,
                    qOverload<long long, long long>(&KxCefPluginState::onPluginLoadProgress), Qt::UniqueConnection);
            allPresent = false;
            plugin->load(0, kFullLoadFlags);
            continue;
        }
        const KPluginManager *manager = KPluginManager::getInstance();
        if (manager && manager->isLoadFinished()) {
            // The plug-in list is complete and does not name the plug-in.
            m_state = Failed;
            QMetaObject::invokeMethod(this, "cefPluginLoadFinished", Qt::QueuedConnection, Q_ARG(bool, false));
            return;
        }
        connect(&monitor, &KxCefPluginStateMonitor::loadProgress, this,
                qOverload<int, long long, long long>(&KxCefPluginState::onPluginLoadProgress), Qt::UniqueConnection);
        allPresent = false;
    }
    if (allPresent) {
        m_state = Loaded;
        QMetaObject::invokeMethod(this, "cefPluginLoadFinished", Qt::QueuedConnection, Q_ARG(bool, true));
        return;
    }
    connect(&monitor, &KxCefPluginStateMonitor::loaded, this, &KxCefPluginState::onPluginLoadFinished);
    auto *timer = new QTimer(this);
    timer->setSingleShot(true);
    connect(timer, &QTimer::timeout, this, &KxCefPluginState::cefPluginLoadTimeout);
    // A wait longer than a timer holds is the longest that it holds, rather than a product that wraps round.
    timer->start(int(std::min<long long>(timeoutSeconds * static_cast<long long>(kMillisecondsPerSecond),
                                         std::numeric_limits<int>::max())));
}

void KxCefPluginState::check()
{
    KxCefPluginStateMonitor &monitor = KxCefPluginStateMonitor::instance();
    for (const int bit : kRequiredModuleBits) {
        if (cefModuleExists(cefModuleFallbackPath(bit))) {
            m_moduleStatus[bit] = ModulePresent;
            continue;
        }
        KPlugin *plugin = monitor.monitor(bit)->getPlugin();
        if (!plugin) {
            m_state = Pending;
            return;
        }
        loadLocallyWhenIdle(*plugin);
        switch (plugin->state()) {
        case KPlugin::Idle:
        case KPlugin::Inited:
        case KPlugin::Loading:
        case KPlugin::Invalid:
            plugin->load(0, kFullLoadFlags);
            m_moduleStatus[bit] = ModulePending;
            m_state = Pending;
            return;
        case KPlugin::Loaded:
            if (hasModuleFile(*plugin, bit)) {
                m_moduleStatus[bit] = ModulePresent;
                continue;
            }
            break;
        }
        m_moduleStatus[bit] = ModuleFailed;
        m_state = Failed;
        return;
    }
    m_state = Loaded;
}

bool KxCefPluginState::isRendererFileExists()
{
    return QFile::exists(platform::nativeBinaryPath(zrt::dirs::launchExePath()))
        && QFile::exists(
               platform::nativeBinaryPath(zrt::dirs::office() + QDir::separator() + QLatin1String(kRendererHost)));
}

void KxCefPluginState::cefPluginLoadTimeout()
{
    emitLoaded(false, TimedOut);
}

void KxCefPluginState::cefPluginLoadFinished(bool ok)
{
    emitLoaded(ok, ok ? Loaded : Failed);
}

void KxCefPluginState::onPluginLoadProgress(long long total, long long done)
{
    const auto *plugin = qobject_cast<const KPlugin *>(sender());
    const int key = plugin ? cefPluginModuleMask(plugin->getProp("name").toString()) : 0;
    onPluginLoadProgress(key, total, done);
}

void KxCefPluginState::onPluginLoadProgress(int key, long long total, long long done)
{
    if (!(key & kRequiredModules))
        return;
    m_progress.insert(key, {total, done});
    long long totalSum = 0;
    long long doneSum = 0;
    for (const auto &[keyTotal, keyDone] : std::as_const(m_progress)) {
        totalSum += keyTotal;
        doneSum += keyDone;
    }
    Q_EMIT loadProgress(totalSum, doneSum);
}

void KxCefPluginState::onPluginLoadFinished(int bit, bool ok)
{
    if (!(bit & kRequiredModules))
        return;
    const KPlugin *plugin = KxCefPluginStateMonitor::instance().monitor(bit)->getPlugin();
    if (!ok) {
        // The failure of an earlier attempt, such as the monitor's first look at the disk, while a load that this
        // state started is still running.
        if (plugin && plugin->state() == KPlugin::Loading)
            return;
        m_moduleStatus[bit] = ModuleFailed;
    } else {
        // A plug-in may report success with a folder that lacks the module: that module is not there yet.
        const bool present = cefModuleExists(cefModuleFallbackPath(bit)) || (plugin && hasModuleFile(*plugin, bit));
        m_moduleStatus[bit] = present ? ModulePresent : ModulePending;
    }
    updateState();
    if (m_state == Loaded || m_state == Failed)
        emitLoaded(m_state == Loaded, m_state);
}

void KxCefPluginState::updateState()
{
    if (m_state == TimedOut)
        return;
    for (const int bit : kRequiredModuleBits) {
        switch (m_moduleStatus.value(bit, ModulePending)) {
        case ModulePending:
            m_state = Pending;
            return;
        case ModuleFailed:
            m_state = Failed;
            return;
        case ModulePresent:
            break;
        }
    }
    m_state = Loaded;
}

void KxCefPluginState::emitLoaded(bool ok, State state)
{
    if (m_emitted)
        return;
    m_state = state;
    m_emitted = true;
    Q_EMIT loaded(ok);
}

#include "moc_KxCefPluginState.cpp"
#include "moc_KxCefPluginStateMonitor_p.cpp"
