#pragma once

#include <tavorin/Export.h>
#include <tavorin/runtime/config/Configs.h>

#include <QString>
#include <QStringList>

/// Facts about the product, from its configuration. An absent value is false, 0 or empty.
/// Everything here may be called from any thread.
namespace zrt::product {

/// The feature switch "Support/name".
[[nodiscard]] TAVORIN_EXPORT bool isSupported(const QString &name);
/// The switch "Patent/name".
[[nodiscard]] TAVORIN_EXPORT bool isPatentGranted(const QString &name);
/// The base address "Server/name". Empty means that the deployment has no such service, and the caller skips it.
[[nodiscard]] TAVORIN_EXPORT QString serverUrl(const QString &name);

/// The value "Product/key".
///@{
[[nodiscard]] TAVORIN_EXPORT int getInt(const QString &key);
[[nodiscard]] TAVORIN_EXPORT bool getBool(const QString &key);
[[nodiscard]] TAVORIN_EXPORT QString getString(const QString &key, unsigned int flags = configs::AllFiles);
[[nodiscard]] TAVORIN_EXPORT QStringList getStringList(const QString &key, unsigned int flags = configs::AllFiles);
///@}

/// "Product/VersionID", the edition.
[[nodiscard]] TAVORIN_EXPORT int versionID();
/// "Product/SubVersionID".
[[nodiscard]] TAVORIN_EXPORT int subVersionID();
/// "Product/RegionID".
[[nodiscard]] TAVORIN_EXPORT int regionID();
/// "Product/CompanyVersionID".
[[nodiscard]] TAVORIN_EXPORT int companyVersionId();
/// "Product/VersionName".
[[nodiscard]] TAVORIN_EXPORT QString versionName();
/// "Product/SubVersionName".
[[nodiscard]] TAVORIN_EXPORT QString subVersionName();
/// "Product/TavName".
[[nodiscard]] TAVORIN_EXPORT QString tavName();
/// "Setup/Industry".
[[nodiscard]] TAVORIN_EXPORT QString industryNumber();
/// The feature switch "Support/QPXPDFStandalone".
[[nodiscard]] TAVORIN_EXPORT bool IsPDFStandAloneVersion();
/// True for the editions 0 and 2, and so also when no edition is configured.
[[nodiscard]] TAVORIN_EXPORT bool isEnterprise();

/// The distribution channel: the registry's "DistSrc", else "Setup/PipeNumber", else
/// "Product/DistributionChannelNumber". Computed once.
[[nodiscard]] TAVORIN_EXPORT QString distribNumber();

/// Whether the classic interface is in use. Computed once. Hosts pass true to leave it: that call and all later ones
/// answer false.
TAVORIN_EXPORT bool isClassicUI(bool leave);
/// Whether each application has windows of its own instead of tabs in the shell. Computed once; @p refresh answers
/// the present setting without changing the kept answer.
[[nodiscard]] TAVORIN_EXPORT bool isIndependentMode(bool refresh);
/// Whether the Helio interface runs without its shell. Computed once.
[[nodiscard]] TAVORIN_EXPORT bool isHelioShelllessMode();

} // namespace zrt::product
