#include "ZEdoraroravMgr.h"

#include <tavorin/app/KCoreApplication.h>
#include <tavorin/platform/Module.h>
#include <tavorin/plugin/KPluginManager.h>
#include <tavorin/plugin/PluginResolver.h>

#include <QDir>
#include <QFileInfo>
#include <QLibrary>

namespace {

constexpr char kModuleName[] = "capturehost";

} // namespace

ZEdoraroravMgr *ZEdoraroravMgr::instance()
{
    static ZEdoraroravMgr bridge;
    return &bridge;
}

ZEdoraroravMgr::ZEdoraroravMgr()
    : m_module(std::make_unique<QLibrary>())
{
}

ZEdoraroravMgr::~ZEdoraroravMgr()
{
    unloadLibrary();
}

int ZEdoraroravMgr::trigger(KscrnGrabHelper::DlgType type, QWidget *parent, QMap<QString, QVariant> params)
{
    const KscrnGrabHelper::ScrnGrabArgs_tag args{type, parent, std::move(params)};
    return _trigger(args);
}

bool ZEdoraroravMgr::queryAbility(int ability)
{
    if (!loadLibrary() || m_isAbilityMissing)
        return false;
    m_queryAbility = reinterpret_cast<QueryAbilityFunc>(m_module->resolve("queryAbility"));
    if (!m_queryAbility) {
        m_isAbilityMissing = true;
        return false;
    }
    return m_queryAbility(ability);
}

int ZEdoraroravMgr::_trigger(const KscrnGrabHelper::ScrnGrabArgs_tag &args)
{
    if (!loadLibrary())
        return -1;
    const TriggerFunc trigger = getTriggerFunc();
    return trigger ? trigger(args) : -1;
}

bool ZEdoraroravMgr::loadLibrary()
{
    if (!isLoaded()) {
        m_module->setFileName(getDllPath());
        m_module->load();
    }
    return isLoaded();
}

void ZEdoraroravMgr::unloadLibrary()
{
    if (isLoaded())
        m_module->unload();
}

bool ZEdoraroravMgr::isLoaded() const
{
    return m_module->isLoaded();
}

ZEdoraroravMgr::TriggerFunc ZEdoraroravMgr::getTriggerFunc()
{
    if (!m_trigger)
        m_trigger = reinterpret_cast<TriggerFunc>(m_module->resolve("trigger"));
    return m_trigger;
}

QString ZEdoraroravMgr::getDllPath()
{
    // Kept once found; while the plug-in is not installed, every call looks again.
    static QString path;
    if (path.isEmpty()) {
        KPluginManager *manager = KCoreApplication::getPluginMgr();
        const QString folder =
            manager && manager->loaded() ? manager->getPluginPath(kModuleName, true) : zrt::getPluginPath(kModuleName);
        path = tavorin::platform::nativeBinaryPath(
            QDir::toNativeSeparators(folder + QDir::separator() + kModuleName + ".dll"));
        if (!QFileInfo::exists(path))
            path.clear();
    }
    return path;
}
