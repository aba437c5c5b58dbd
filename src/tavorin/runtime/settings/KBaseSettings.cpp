#include "KBaseSettings.h"

KBaseSettings::KBaseSettings()
    : RegistrySettings(QSettings::UserScope, _organizationName(), _productName())
{
}

KBaseSettings::~KBaseSettings() = default;

QString KBaseSettings::_organizationName()
{
    return QStringLiteral("Fennick");
}

QString KBaseSettings::_productName()
{
    return QStringLiteral("Office");
}

QString KBaseSettings::_productVersion()
{
    return QStringLiteral("6.0");
}
