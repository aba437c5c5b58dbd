#include "KPluginManager_p.h"

#include <tavorin/app/KCoreApplication.h>
#include <tavorin/platform/Module.h>
#include <tavorin/plugin/KPlugin.h>
#include <tavorin/plugin/KPluginIndexParser_p.h>
#include <tavorin/plugin/KPluginManager.h>
#include <tavorin/plugin/KPluginReport_p.h>
#include <tavorin/plugin/KPluginUpgradeManager.h>
#include <tavorin/plugin/ListUpdate_p.h>
#include <tavorin/plugin/ManagerSettings_p.h>
#include <tavorin/plugin/PluginList_p.h>
#include <tavorin/plugin/PluginLog_p.h>
#include <tavorin/plugin/PluginResolver.h>
#include <tavorin/plugin/requests/KPluginNetFlowController_p.h>
#include <tavorin/pluginpkg/KxPluginVerifier.h>
#include <tavorin/runtime/Identity.h>
#include <tavorin/runtime/perf/PerfScope.h>
#include <tavorin/runtime/tasks/KThreadTiming.h>

#include <QTimer>

using namespace tavorin;

namespace {

bool hasVersion(const KPlugin *plugin, const QString &version)
{
    return plugin && plugin->getProp("version").toString() == version;
}

void onPluginRunnerVerified(bool ok, const QString &path)
{
    if (!ok)
        logFixed(pluginlog::tag(), "KPluginManagerPrivate::onPluginRunnerVerified verify failed");
    else if (!platform::Module::load(path))
        logFixed(pluginlog::tag(), "KPluginManagerPrivate::onPluginRunnerVerified\t\t\t\tload runner failed");
}

} // namespace

KPluginManagerPrivate::KPluginManagerPrivate(KPluginManager *manager)
    : QObject(manager)
    , upgradeManager(new KPluginUpgradeManager(this))
    , q(manager)
{
    // The steps of all plug-ins run one after another, so they need no locks among themselves.
    m_pool.setMaxThreadCount(1);
}

KPluginManagerPrivate::~KPluginManagerPrivate()
{
    TAVORIN_PERF_SCOPE("KPluginManagerPrivate::~KPluginManagerPrivate");
    // A process that never ran its event loop has had no aboutToQuit().
    term();
}

void KPluginManagerPrivate::init()
{
    if (std::exchange(m_initRequested, true))
        return;
    const KCoreApplication *application = KCoreApplication::instance();
    if (application && !application->getThreadTiming()->isThreadTimingFinished())
        connect(application->getThreadTiming(), &KThreadTiming::threadTiming, this, &KPluginManagerPrivate::doInit);
    else
        doInit();
}

void KPluginManagerPrivate::doInit()
{
    TAVORIN_PERF_SCOPE("KPluginManagerPrivate::doInit");
    if (terminating)
        return;
    inited = true;
    QTimer::singleShot(0, this, [this] {
        if (autoLoadRunner || m_runnerRequested)
            onDoLoadRunner();
    });
    if (managersettings::isOffline()) {
        finishLoading();
        return;
    }

    // It has to hear of logins from now on.
    static_cast<void>(KPluginNetFlowController::instance());
    startListUpdates();
    const bool preferOnline = managersettings::prefersOnline();
    pluginlog::info("KPluginManagerPrivate::doInit mode:%1", preferOnline);
    startLoading(preferOnline);
}

void KPluginManagerPrivate::startListUpdates()
{
    m_listUpdate = std::make_unique<ListUpdate>(&m_pool);
    connect(m_listUpdate.get(), &ListUpdate::endedWithNewList, this, &KPluginManagerPrivate::doAfterUpdate);
    connect(m_listUpdate.get(), &ListUpdate::endedOtherwise, this, &KPluginManagerPrivate::finishConfigUpdate);
    if (managersettings::isHotUpgradeEnabled())
        m_listUpdate->repeatEvery(managersettings::updateInterval());
}

void KPluginManagerPrivate::startLoading(bool preferOnline)
{
    if (!preferOnline)
        doAfterUpdate();
    loadSetupPlugins();
    QTimer::singleShot(0, m_listUpdate.get(), &ListUpdate::start);
}

void KPluginManagerPrivate::reload()
{
    if (!inited) {
        connect(q, &KPluginManager::loadFinished, this, &KPluginManagerPrivate::reload,
                Qt::ConnectionType(Qt::QueuedConnection | Qt::UniqueConnection));
        return;
    }
    if (terminating)
        return;
    m_reloadPending = true;
    if (m_listUpdate)
        startLoading(/*preferOnline=*/false);
    else
        finishLoading();
}

void KPluginManagerPrivate::term()
{
    if (std::exchange(terminating, true))
        return;
    instanceObjects.clear();
    listLoaded = false;
    loadFinished = false;
    if (m_listUpdate) {
        m_listUpdate->stop();
        KPluginNetFlowController::instance()->stop();
    }
    for (const auto &plugin : m_allPlugins)
        plugin->term();
    m_pool.waitForDone();
}

void KPluginManagerPrivate::finishLoading()
{
    if (terminating)
        return;
    if (std::exchange(m_reloadPending, false)) {
        Q_EMIT upgradeManager->reloadFinished();
    } else if (!std::exchange(loadFinished, true)) {
        if (listLoaded)
            zrt::updatePluginPlg();
        Q_EMIT q->loadFinished();
    }
}

void KPluginManagerPrivate::finishConfigUpdate()
{
    // Another process may have fetched a list meanwhile.
    if (!m_listParsed || m_indexVersion < KPluginIndexParser::mirrored().version())
        doAfterUpdate();
    finishLoading();
}

void KPluginManagerPrivate::doAfterUpdate()
{
    pluginlog::info("KPluginManagerPrivate::doAfterUpdate");
    // Without a list, those who wait go on waiting: the update that follows may bring one.
    if (std::optional<QByteArray> cipherText = checkConfigFile()) {
        parseConfig(std::move(*cipherText));
        finishLoading();
    }
}

void KPluginManagerPrivate::parseConfig(QByteArray cipherText)
{
    TAVORIN_PERF_SCOPE("KPluginManagerPrivate::_doParseConfig");
    std::optional<PluginList> list = PluginList::parse(std::move(cipherText), m_filter);
    if (!list) {
        KPluginReport::writeInfoCollect(KPluginReport::ManagerInfo, KPluginReport::PLUGINMGR_CONFIG_READ_FAILED);
        return;
    }
    const int indexVersion = KPluginIndexParser::mirrored().version();
    if (!list->applicable || !list->fitsIndex(indexVersion)
        || (m_listParsed && !managersettings::isHotUpgradeEnabled())) {
        return;
    }

    m_indexVersion = indexVersion;
    std::erase_if(list->entries,
                  [this](const Attribute &entry) { return !m_filter.accept(entry, /*skipHostCheck=*/false); });
    // The first list fills the map even when the setup plug-ins are in it already: otherwise a first run would get
    // the listed plug-ins only as upgrades.
    listLoaded = true;
    if (std::exchange(m_listParsed, true))
        queueUpgrades(list->entries);
    else
        fillPluginMap(list->entries);
}

void KPluginManagerPrivate::fillPluginMap(const std::vector<Attribute> &entries)
{
    TAVORIN_PERF_SCOPE("KPluginManagerPrivate::_doFirstTimeParse");
    pluginlog::info("KPluginManagerPrivate::_doFirstTimeParse");
    for (const Attribute &entry : entries) {
        if (plugins.contains(entry.name))
            continue;
        if (KPlugin *plugin = makePlugin(entry, /*allowFallback=*/true))
            plugins.insert(entry.name, plugin);
    }
}

void KPluginManagerPrivate::queueUpgrades(const std::vector<Attribute> &entries)
{
    for (const Attribute &entry : entries) {
        // Any other version counts, so that the publisher can take a release back.
        if (hasVersion(plugins.value(entry.name), entry.version)
            || hasVersion(upgraded.value(entry.name), entry.version))
            continue;
        KPlugin *plugin = makePlugin(entry, /*allowFallback=*/false);
        if (!plugin)
            continue;
        const bool first = !upgraded.contains(entry.name);
        upgraded.insert(entry.name, plugin);
        pluginlog::info(first ? "KPluginManagerPrivate::doParse new %1" : "KPluginManagerPrivate::doParse upgrade %1",
                        entry.name);
        Q_EMIT upgradeManager->upgradePluginFinished(entry.name, first);
    }
}

void KPluginManagerPrivate::loadSetupPlugins()
{
    const QStringList items = KxPluginVerifier::setupPluginsList();
    if (items.isEmpty() || terminating)
        return;
    for (const QString &item : items) {
        const QStringList nameAndType = item.split(':');
        if (nameAndType.size() != 2)
            continue;
        Attribute attribute;
        attribute.name = nameAndType.first();
        attribute.type = nameAndType.last();
        attribute.mode = QStringLiteral("auto");
        attribute.host = zrt::appName();
        attribute.url = QStringLiteral("localsetup");
        KPlugin *plugin = makePlugin(attribute, /*allowFallback=*/true);
        if (!plugin)
            continue;
        // The old object must give up its locks, or the new one would wait for them for ever.
        if (KPlugin *replaced = std::exchange(plugins[attribute.name], plugin))
            replaced->term();
    }
    listLoaded = true;
}

KPlugin *KPluginManagerPrivate::makePlugin(const Attribute &attribute, bool allowFallback)
{
    auto plugin = std::make_unique<KPlugin>(attribute, &m_pool, allowFallback);
    if (terminating || !plugin->init())
        return nullptr;
    return m_allPlugins.emplace_back(std::move(plugin)).get();
}

void KPluginManagerPrivate::onDoLoadRunner()
{
    TAVORIN_PERF_SCOPE("KPluginManagerPrivate::onDoLoadRunner");
    m_runnerRequested = true;
    if (!inited || terminating || std::exchange(m_runnerStarted, true))
        return;
    const QString path = q->getPluginPath("pluginrunhost", /*localFirst=*/true) + QLatin1String("/pluginrunhost.dll");
    // It deletes itself.
    auto *verifier = new KxPluginVerifier;
    connect(verifier, &KxPluginVerifier::onVerified, this, &onPluginRunnerVerified);
    verifier->doVerify(path);
}

#include "moc_KPluginManager_p.cpp"
