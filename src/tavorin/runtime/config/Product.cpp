#include "Product.h"

#include <tavorin/runtime/KLockedVariantMap_p.h>

namespace zrt::product {
namespace {

constexpr int kDefaultEdition = 0;
constexpr int kEnterpriseEdition = 2;

QString productKey(const QString &name)
{
    return QLatin1String("Product/") + name;
}

} // namespace

bool isSupported(const QString &name)
{
    // Switches are asked at every use of a feature. Building the key and parsing the text would be most of the cost.
    static auto &switches = *new KLockedVariantMap;
    if (const QVariant known = switches.value(name); known.isValid())
        return known.toBool();

    const QVariant value = configs::getValue(QLatin1String("Support/") + name);
    if (value.isValid())
        switches.setValue(name, value.toBool());
    return value.toBool();
}

bool isPatentGranted(const QString &name)
{
    return configs::getBool(QLatin1String("Patent/") + name);
}

QString serverUrl(const QString &name)
{
    return configs::getString(QLatin1String("Server/") + name);
}

int getInt(const QString &key)
{
    return configs::getInt(productKey(key));
}

bool getBool(const QString &key)
{
    return configs::getBool(productKey(key));
}

QString getString(const QString &key, unsigned int flags)
{
    return configs::getString(productKey(key), flags);
}

QStringList getStringList(const QString &key, unsigned int flags)
{
    return configs::getStringList(productKey(key), flags);
}

int versionID()
{
    return getInt(QStringLiteral("VersionID"));
}

int subVersionID()
{
    return getInt(QStringLiteral("SubVersionID"));
}

int regionID()
{
    return getInt(QStringLiteral("RegionID"));
}

int companyVersionId()
{
    return getInt(QStringLiteral("CompanyVersionID"));
}

QString versionName()
{
    return getString(QStringLiteral("VersionName"));
}

QString subVersionName()
{
    return getString(QStringLiteral("SubVersionName"));
}

QString tavName()
{
    return getString(QStringLiteral("TavName"));
}

QString industryNumber()
{
    return configs::getString(QStringLiteral("Setup/Industry"));
}

bool IsPDFStandAloneVersion()
{
    return isSupported(QStringLiteral("QPXPDFStandalone"));
}

bool isEnterprise()
{
    const int edition = versionID();
    return edition == kDefaultEdition || edition == kEnterpriseEdition;
}

} // namespace zrt::product
