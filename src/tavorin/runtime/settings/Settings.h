#pragma once

#include <tavorin/Export.h>

#include <QSettings>
#include <QString>
#include <QStringList>
#include <QVariant>

/// Registry values by key. All functions may be called from any thread.
///
/// A key such as "6.0/Common/DistSrc" is looked up in two stores of the current user: the product store,
/// "Software\<organization>\<product name>", and the application store, which is its sub-key named appName(). A process
/// without an application name has no application store, and one whose application object has not yet named the
/// product has no store at all: such a call reads and writes nothing, and is a warning.
namespace zrt::settings {

/// The value in the application store, else in the product store, else `defaultValue`.
///@{
[[nodiscard]] TAVORIN_EXPORT QString queryString(const QString &key, const QString &defaultValue = {});
[[nodiscard]] TAVORIN_EXPORT QStringList queryStringList(const QString &key);
///@}

/// Writes into the product store or the application store; without an application store, that write is dropped.
///@{
TAVORIN_EXPORT void setValue(const QString &key, const QString &value, bool toProductStore);
TAVORIN_EXPORT void setValue(const QString &key, const QStringList &value, bool toProductStore);
///@}

/// The value `name` of the key `path`, such as "Software\Fennick\Office", in the hive of `scope` alone. Only an
/// absent value gives `defaultValue`: a list without a text form, or an unknown type, gives an invalid QVariant.
[[nodiscard]] TAVORIN_EXPORT QVariant queryValue(QSettings::Scope scope, const QString &path, const QString &name,
                                                 const QVariant &defaultValue = {});
/// queryValue() as a text.
[[nodiscard]] TAVORIN_EXPORT QString queryString(QSettings::Scope scope, const QString &path, const QString &name,
                                                 const QString &defaultValue = {});
/// Writes the value `name` of the key `path` in the hive of `scope`, creating the key.
TAVORIN_EXPORT void setValue(QSettings::Scope scope, const QString &path, const QString &name, const QVariant &value);

} // namespace zrt::settings
