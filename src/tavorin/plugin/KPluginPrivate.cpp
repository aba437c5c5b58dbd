#include "KPlugin_p.h"

#include <tavorin/plugin/AddonsPaths.h>
#include <tavorin/plugin/PluginLog_p.h>
#include <tavorin/plugin/PluginNames_p.h>
#include <tavorin/plugin/load/PluginLoad_p.h>
#include <tavorin/plugin/load/PluginTraits_p.h>
#include <tavorin/pluginpkg/KPluginStorage_p.h>
#include <tavorin/pluginpkg/PoolSearch_p.h>
#include <tavorin/runtime/config/IniFile_p.h>

#include <QTimer>

#include <string_view>

using namespace std::chrono_literals;
using namespace tavorin;

namespace {

constexpr std::chrono::milliseconds kRemovalDelay = 1s;
constexpr std::chrono::milliseconds kRemovalRetryDelay = 10s;

constexpr std::pair<std::string_view, QString Attribute::*> kListedProperties[] = {
    {"name", &Attribute::name},
    {"version", &Attribute::version},
    {"desc", &Attribute::desc},
    {"mode", &Attribute::mode},
    {"type", &Attribute::type},
    {"downloadForbidden", &Attribute::download_forbidden},
    {"autorunForbidden", &Attribute::autorun_forbidden},
    {"hotUpgrade", &Attribute::hot_upgrade},
    {"host", &Attribute::host},
    {"url", &Attribute::url},
    {"autorunDelaySecs", &Attribute::autorun_delaysecs},
    {"size", &Attribute::size},
    {"fallbackVersion", &Attribute::fallback_version},
};

/// A plug-in that is installed with the suite has no version.
bool isSafeInPaths(const Attribute &attribute)
{
    return isSafePluginName(attribute.name) && (attribute.version.isEmpty() || isSafePluginVersion(attribute.version));
}

} // namespace

KPluginPrivate::KPluginPrivate(KPlugin *q, const Attribute &attribute, QThreadPool *threadPool, bool allowFallback)
    : QObject(q)
    , m_data(q, attribute, threadPool, allowFallback)
{
}

KPluginPrivate::~KPluginPrivate() = default;

bool KPluginPrivate::init()
{
    if (m_state != KPlugin::Idle || !isSafeInPaths(m_data.attribute))
        return false;
    m_state = KPlugin::Inited;
    return true;
}

void KPluginPrivate::load(unsigned int options, unsigned int loadFlags)
{
    if (m_state == KPlugin::Loading || m_state == KPlugin::Loaded)
        return;
    pluginlog::warning("KPluginPrivate::load %1 with options %2", m_data.attribute.name, options);
    if (!isSafeInPaths(m_data.attribute)) {
        pluginlog::warning("KPluginPrivate::load %1 has an unsafe name or version", m_data.attribute.name);
        onAnswered(false);
        return;
    }

    m_data.options = options;
    m_data.touchByManual = (loadFlags & KPlugin::Manual) != 0;
    m_data.data.clear();
    m_data.choosePackage({}, m_data.attribute.url);
    m_state = KPlugin::Loading;

    m_load = std::make_unique<PluginLoad>(m_data);
    connect(m_load.get(), &PluginLoad::answered, this, &KPluginPrivate::onAnswered);
    connect(m_load.get(), &PluginLoad::progress, m_data.q, &KPlugin::loadProgress);
    connect(m_load.get(), &PluginLoad::foundAbandoned, this, [this] { removeFilesAfter(kRemovalDelay); });
    m_load->start();
}

void KPluginPrivate::onAnswered(bool loaded)
{
    if (loaded) {
        m_state = KPlugin::Loaded;
        Q_EMIT m_data.q->loadSuccess();
    } else {
        pluginlog::warning("KPluginPrivate::setState Invalid: %1 %2", m_data.attribute.name, m_data.attribute.version);
        m_state = KPlugin::Invalid;
        Q_EMIT m_data.q->loadFailed();
    }
}

void KPluginPrivate::stop()
{
    m_load.reset();
    m_state = KPlugin::Idle;
}

void KPluginPrivate::cancel()
{
    stop();
    pluginlog::info("KPluginPrivate::cancel %1", m_data.attribute.name);
    Q_EMIT m_data.q->loadCanceled();
}

void KPluginPrivate::term()
{
    m_data.terminating = true;
    stop();
}

void KPluginPrivate::abandon()
{
    if (!m_data.storage)
        return;
    m_data.storage->abandon();
    removeFilesAfter(kRemovalDelay);
}

void KPluginPrivate::removeFilesAfter(std::chrono::milliseconds delay)
{
    QTimer::singleShot(delay, this, [this] {
        if (!m_data.storage->removeFiles())
            removeFilesAfter(kRemovalRetryDelay);
    });
}

QVariant KPluginPrivate::getProp(const char *name)
{
    const std::string_view property = name ? name : "";
    for (const auto &[listedName, member] : kListedProperties) {
        if (property == listedName)
            return m_data.attribute.*member;
    }
    if (property == "diffVersion")
        return m_data.diffVersion;
    if (property == "currentUrl")
        return m_data.currentUrl;
    if (property == "currentUrlSize")
        return m_data.currentUrlSize;
    if (property == "data")
        return m_data.data;
    if (property == "touchByManual")
        return m_data.touchByManual;
    if (property == "hasOldPlugin")
        return m_data.hasOldPlugin;
    if (property == "hasHistoryVersion")
        return hasHistoryVersion();
    if (property == "customDistSrc")
        return customDistSrc();
    return {};
}

bool KPluginPrivate::hasHistoryVersion()
{
    if (!m_hasHistoryVersion)
        m_hasHistoryVersion = hasOtherLocalVersion(m_data.attribute.name, m_data.attribute.version);
    return *m_hasHistoryVersion;
}

QString KPluginPrivate::customDistSrc()
{
    if (!m_customDistSrc && plugintraits::hasDynamicUrl(m_data.attribute)) {
        const QString folder = zrt::addonsRootPath(zrt::AddonsData, false);
        const IniFile file(QStringLiteral("%1/%2.ini").arg(folder, m_data.attribute.name));
        m_customDistSrc = file.value("plugin/customDistSrc").toString();
    }
    return m_customDistSrc.value_or(QString());
}
