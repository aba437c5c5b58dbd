#include "KBackupCenterMgr.h"

#include <tavorin/comm/services/KBackupCenterHelper.h>
#include <tavorin/plugin/KPluginManager.h>
#include <tavorin/plugin/PluginResolver.h>

#include <QDesktopServices>
#include <QFileInfo>
#include <QMetaEnum>
#include <QUrl>

namespace {

const QString kPluginName = QStringLiteral("backupdesk");
constexpr char kEntryPoint[] = "bk_OpenBackupCenter";

[[nodiscard]] QString pluginFolder()
{
    KPluginManager *const plugins = KPluginManager::getInstance();
    return plugins && plugins->loaded() ? plugins->getPluginPath(kPluginName, true) : zrt::getPluginPath(kPluginName);
}

} // namespace

KBackupCenterMgr::KBackupCenterMgr() = default;

KBackupCenterMgr::~KBackupCenterMgr()
{
    unloadLibrary();
}

KBackupCenterMgr *KBackupCenterMgr::instance()
{
    static KBackupCenterMgr manager;
    return &manager;
}

bool KBackupCenterMgr::isValid()
{
    return !getDllPath().isEmpty();
}

bool KBackupCenterMgr::openBackupCenter(PageType page, const QVariantMap &params)
{
    if (!isValid())
        return openBackupDir();
    if (!isLoaded())
        loadLibrary();
    if (!m_open)
        return openBackupDir();
    return m_open(page, params);
}

QString KBackupCenterMgr::convertPageType(PageType page)
{
    return QString::fromLatin1(QMetaEnum::fromType<PageType>().valueToKey(page));
}

KBackupCenterMgr::PageType KBackupCenterMgr::convertPageType(const QString &name)
{
    bool known = false;
    const int value = QMetaEnum::fromType<PageType>().keyToValue(name.toLatin1().constData(), &known);
    return known ? PageType(value) : Backup_Home;
}

void KBackupCenterMgr::loadLibrary()
{
    m_library = tavorin::platform::Module::load(getDllPath());
    m_open = m_library ? m_library->resolve<decltype(bk_OpenBackupCenter)>(kEntryPoint) : nullptr;
}

void KBackupCenterMgr::unloadLibrary()
{
    m_open = nullptr;
    if (m_library)
        m_library->unload();
    m_library.reset();
}

bool KBackupCenterMgr::isLoaded() const
{
    return m_library.has_value();
}

bool KBackupCenterMgr::openBackupDir()
{
    return QDesktopServices::openUrl(QUrl::fromLocalFile(KBackupCenterHelper::backupPath()));
}

QString KBackupCenterMgr::getDllPath()
{
    // A plug-in list that does not name it gives no folder, which must not become the root folder.
    const QString folder = m_dllPath.isEmpty() ? pluginFolder() : QString();
    if (!folder.isEmpty()) {
        const QString path = folder + u'/' + kPluginName + QStringLiteral(".dll");
        if (QFileInfo(tavorin::platform::nativeBinaryPath(path)).isFile())
            m_dllPath = path;
    }
    return m_dllPath;
}

#include "moc_KBackupCenterMgr.cpp"
