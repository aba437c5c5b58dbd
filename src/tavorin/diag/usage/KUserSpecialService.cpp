#include "KUserSpecialService.h"

#include <tavorin/diag/usage/UserServiceApi.h>
#include <tavorin/platform/Module.h>
#include <tavorin/platform/registry/RegistrySettings.h>
#include <tavorin/plugin/KPluginManager.h>
#include <tavorin/plugin/PluginResolver.h>
#include <tavorin/runtime/config/Deployment.h>

#include <QCoreApplication>
#include <QDir>

#include <optional>

namespace {

using tavorin::platform::Module;

constexpr char kApplicationProperty[] = "__Tavorin_UserspecialservicePropName__";
constexpr char kSdkName[] = "usersvcsdk";
constexpr char kSwitchKey[] = R"(HKEY_CURRENT_USER\SOFTWARE\Fennick\Office\6.0\plugins\userspecialservice)";

// A "disable" alone is not enough, so that a stray value does not silence the service; the code proves intent. A
// deployment without a code has nothing to prove it with, so an empty "magic" does not match it.
bool isSwitchedOff()
{
    static const bool isOff = [] {
        const tavorin::platform::RegistrySettings settings(QString::fromLatin1(kSwitchKey));
        const QString accessCode = QString::fromStdString(tavorin::deployment::value("UserService/AccessCode"));
        return !accessCode.isEmpty() && settings.value("magic").toString() == accessCode
            && settings.value("disable", false).toBool();
    }();
    return isOff;
}

} // namespace

/// The entry points in the order that they are looked up; all null unless every one was found.
struct KUserSpecialService::Sdk
{
    [[nodiscard]] bool isLoaded() const { return module.has_value(); }

    bool resolve(const Module &from)
    {
        return from.resolve("uss_init", init) && from.resolve("uss_uninit", uninit)
            && from.resolve("uss_create_handle", createHandle) && from.resolve("uss_detroy_handle", destroyHandle)
            && from.resolve("uss_add_value", addValue) && from.resolve("uss_post_info", postInfo)
            && from.resolve("uss_last_error", lastError) && from.resolve("uss_error_string", errorString);
    }

    std::optional<Module> module;
    decltype(&::uss_init) init = nullptr;
    decltype(&::uss_uninit) uninit = nullptr;
    decltype(&::uss_create_handle) createHandle = nullptr;
    decltype(&::uss_detroy_handle) destroyHandle = nullptr;
    decltype(&::uss_add_value) addValue = nullptr;
    decltype(&::uss_post_info) postInfo = nullptr;
    decltype(&::uss_last_error) lastError = nullptr;
    decltype(&::uss_error_string) errorString = nullptr;
};

KUserSpecialService::KUserSpecialService(QObject *parent)
    : QObject(parent)
    , m_sdk(std::make_unique<Sdk>())
{
    if (isSwitchedOff())
        return;
    loadSdk();
    if (m_sdk->isLoaded())
        m_sdk->init();
}

KUserSpecialService::~KUserSpecialService()
{
    if (m_sdk->isLoaded())
        m_sdk->uninit();
}

KUserSpecialService *KUserSpecialService::instance()
{
    QCoreApplication *application = QCoreApplication::instance();
    if (!application)
        return nullptr;
    if (auto *known = application->property(kApplicationProperty).value<QObject *>())
        return qobject_cast<KUserSpecialService *>(known);

    auto *service = new KUserSpecialService(application);
    application->setProperty(kApplicationProperty, QVariant::fromValue<QObject *>(service));
    return service;
}

void KUserSpecialService::postData(const QMap<QString, QVariant> &values)
{
    if (!m_sdk->isLoaded())
        return;
    const UssHandle record = m_sdk->createHandle();
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        m_sdk->addValue(record, it.key().utf16(), it.value().toString().utf16());
    m_sdk->postInfo(record);
    m_sdk->destroyHandle(record);
}

bool KUserSpecialService::alive()
{
    return m_sdk->isLoaded() && m_sdk->lastError() == 0;
}

QString KUserSpecialService::sdkPath()
{
    static const QString &path = *new QString([] {
        KPluginManager *manager = KPluginManager::getInstance();
        const QString folder =
            manager && manager->loaded() ? manager->getPluginPath(kSdkName, true) : zrt::getPluginPath(kSdkName);
        return QDir::toNativeSeparators(folder + QDir::separator() + kSdkName + ".dll");
    }());
    return path;
}

void KUserSpecialService::loadSdk()
{
    if (m_sdk->isLoaded())
        return;
    std::optional<Module> module = Module::load(sdkPath());
    Sdk resolved;
    if (module && resolved.resolve(*module)) {
        resolved.module = std::move(module);
        *m_sdk = std::move(resolved);
    }
}

#include "moc_KUserSpecialService.cpp"
