#include "Settings.h"

#include <tavorin/platform/registry/RegistrySettings.h>
#include <tavorin/platform/registry/RegistryVariant_p.h>
#include <tavorin/runtime/Identity.h>
#include <tavorin/runtime/log/Log_p.h>

#include <optional>

using namespace tavorin::platform;

namespace zrt::settings {
namespace {

/// None before the application object has given the process the names of the store: the key would otherwise be
/// taken as one directly below "Software", where nothing reads it back.
std::optional<RegistrySettings> productStore(const char *call, const QString &key)
{
    if (organization().isEmpty() || productName().isEmpty()) {
        tavorin::logAndPrintWarning(
            "Settings",
            QStringLiteral("zrt::settings::%1(\"%2\") was called before the application object exists, "
                           "which names the product's registry key: nothing is read or written")
                .arg(QLatin1String(call), key));
        return std::nullopt;
    }
    return std::optional<RegistrySettings>(std::in_place, QSettings::UserScope, organization(), productName());
}

/// The product store's name for a key of the application store, if there is one.
std::optional<QString> applicationKey(const QString &key)
{
    const QString application = appName();
    if (application.isEmpty())
        return std::nullopt;
    return application + '/' + key;
}

QVariant queryStores(const char *call, const QString &key)
{
    const std::optional<RegistrySettings> store = productStore(call, key);
    if (!store)
        return {};
    if (const auto ownKey = applicationKey(key)) {
        if (QVariant value = store->value(*ownKey); !value.isNull())
            return value;
    }
    return store->value(key);
}

void writeStore(const QString &key, const QVariant &value, bool toProductStore)
{
    // The store first: before the application object, the application's own store has no name either.
    std::optional<RegistrySettings> store = productStore("setValue", key);
    if (!store)
        return;
    if (const auto storeKey = toProductStore ? key : applicationKey(key))
        store->setValue(*storeKey, value);
}

RegistrySettings storeAt(QSettings::Scope scope, const QString &path)
{
    return RegistrySettings(
        QLatin1String(scope == QSettings::SystemScope ? "HKEY_LOCAL_MACHINE\\" : "HKEY_CURRENT_USER\\") + path);
}

/// Empty when the value is absent; an invalid QVariant when it is a list or of an unknown type.
std::optional<QVariant> readRawValue(QSettings::Scope scope, const QString &path, const QString &name)
{
    const RegistryRoot root = scope == QSettings::SystemScope ? RegistryRoot::LocalMachine : RegistryRoot::CurrentUser;
    const auto value = RegistryKey(root, path.toStdString()).value(name.toStdString());
    if (!value)
        return std::nullopt;
    if (value->type == RegistryType::MultiString) {
        qWarning("zrt::setting not support REG_MULTI_SZ");
        return QVariant();
    }
    if (auto converted = fromRegistryValue(*value))
        return converted;
    qWarning("QSettings: Unknown data %d type in Windows registry", static_cast<int>(value->type));
    return QVariant();
}

} // namespace

QString queryString(const QString &key, const QString &defaultValue)
{
    const QVariant value = queryStores("queryString", key);
    return value.isNull() ? defaultValue : value.toString();
}

QStringList queryStringList(const QString &key)
{
    return queryStores("queryStringList", key).toStringList();
}

void setValue(const QString &key, const QString &value, bool toProductStore)
{
    writeStore(key, value, toProductStore);
}

void setValue(const QString &key, const QStringList &value, bool toProductStore)
{
    writeStore(key, value, toProductStore);
}

QVariant queryValue(QSettings::Scope scope, const QString &path, const QString &name, const QVariant &defaultValue)
{
    if (QVariant value = storeAt(scope, path).value(name); !value.toString().isEmpty())
        return value;
    return readRawValue(scope, path, name).value_or(defaultValue);
}

QString queryString(QSettings::Scope scope, const QString &path, const QString &name, const QString &defaultValue)
{
    return queryValue(scope, path, name, defaultValue).toString();
}

void setValue(QSettings::Scope scope, const QString &path, const QString &name, const QVariant &value)
{
    storeAt(scope, path).setValue(name, value);
}

} // namespace zrt::settings
