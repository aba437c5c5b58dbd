#include "InfoCollect.h"

#include <tavorin/platform/registry/RegistrySettings.h>
#include <tavorin/runtime/Identity.h>
#include <tavorin/runtime/config/Product.h>

#include <QHash>

#include <mutex>

namespace zrt::infocollect {
namespace {

const QLatin1String kConsentKey("Common/UserInfo/ACUPI");

struct Switches
{
    std::mutex mutex;
    QHash<int, bool> byType;
};

Switches &switches()
{
    // Never destroyed: abandoned threads and exit handlers still ask.
    static auto &instance = *new Switches;
    return instance;
}

tavorin::platform::RegistrySettings consentStore()
{
    const QString application =
        product::IsPDFStandAloneVersion() ? QStringLiteral("PDF") : productName() + QLatin1String("/6.0");
    return {QSettings::UserScope, organization(), application};
}

bool storedConsent()
{
    return consentStore().value(kConsentKey, false).toBool();
}

/// Asking settles the consent for this process, which is all that a collection call does without an engine.
void consultSwitch()
{
    static_cast<void>(isEnabled(DefaultEngine));
}

} // namespace

bool isEnabled(EngineType type)
{
    if (product::isSupported(QStringLiteral("DisableGlobalInfoCollect")))
        return false;

    auto &[mutex, byType] = switches();
    const std::scoped_lock lock(mutex);
    if (!byType.contains(GlobalConsent))
        byType.insert(GlobalConsent, storedConsent());
    return byType.value(GlobalConsent) && byType.value(type);
}

void setEnabled(bool enabled, EngineType type)
{
    auto &[mutex, byType] = switches();
    const std::scoped_lock lock(mutex);
    // Not compared with isEnabled(): a withdrawal must be stored also while the configuration forbids collection.
    if (type == GlobalConsent && storedConsent() != enabled)
        consentStore().setValue(kConsentKey, enabled);
    byType.insert(type, enabled);
}

void collectView(const QString &, const QString &)
{
    consultSwitch();
}

void collectEvent(const QString &, const QString &, const QString &, int, const QString &)
{
    consultSwitch();
}

void collectExpView(const QString &, const QString &, const QString &, const QString &)
{
    consultSwitch();
}

void collectExpEvent(const QString &, const QString &, const QString &, const QString &, const QString &, int,
                     const QString &)
{
    consultSwitch();
}

void collectDynEvent(DynType, const QString &) { }

} // namespace zrt::infocollect
