#include "KxBestDnsBindHelper.h"

#include <tavorin/platform/registry/RegistrySettings.h>

namespace {

constexpr char kEnableValue[] = "enable";
constexpr char kEnabledByDefault[] = "1";

} // namespace

KxBestDnsBindHelper::KxBestDnsBindHelper(quint8 kind)
    : m_kind(kind)
{
}

void KxBestDnsBindHelper::guardedInit(const QString &regPath)
{
    // The switch is all that is set up here: HTTP-DNS and the process's resolver hook, which it turns on, are
    // installed by the resolving component of the communication layer.
    // Name resolution must go on whatever the set-up meets, so nothing that it throws may leave here.
    try {
        m_enabled = tavorin::platform::RegistrySettings(regPath).value(kEnableValue, kEnabledByDefault).toBool();
    } catch (...) {
        m_enabled = false;
    }
}

KxBestDnsBindHelper *bestDnsBindHelper0()
{
    static KxBestDnsBindHelper helper(0);
    return &helper;
}

KxBestDnsBindHelper *bestDnsBindHelper1()
{
    static KxBestDnsBindHelper helper(1);
    return &helper;
}

#include "moc_KxBestDnsBindHelper.cpp"
