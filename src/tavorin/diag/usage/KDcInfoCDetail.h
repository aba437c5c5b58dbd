#pragma once

#include <tavorin/Export.h>

#include <QString>
#include <QStringList>

/// The identity and context that every usage record carries. For any thread.
///
/// The ids, the distribution number, the version and the registry key are fixed by their first request, also when they
/// come out empty, so that all reports of a process agree. An override must therefore be set before that.
namespace KDcInfoCDetail {

/// The device identity, 32 lower-case hexadecimal digits, in its first and its second generation. The user's very first
/// request waits for the computation, and is empty when that takes more than five seconds.
///@{
[[nodiscard]] TAVORIN_EXPORT QString getHdid();
[[nodiscard]] TAVORIN_EXPORT QString getHdid2();
///@}

/// The installation's GUID as 32 hexadecimal digits. If the installer has stored none, each process makes up its own.
[[nodiscard]] TAVORIN_EXPORT QString getGuid();

/// The MD5 of the GUID and getHdid() or getHdid2(), in lower-case hexadecimal.
///@{
[[nodiscard]] TAVORIN_EXPORT QString getUuid();
[[nodiscard]] TAVORIN_EXPORT QString getUuid2();
///@}

/// The distribution number without leading zeros: "0012.000.0450" gives "12.0.450".
[[nodiscard]] TAVORIN_EXPORT QString getMC();
/// Takes the place of zrt::product::distribNumber() in getMC().
TAVORIN_EXPORT void setMC(const QString &number);

/// The suite version that the installer has stored in the registry, or "0.0.0.X".
[[nodiscard]] TAVORIN_EXPORT QString getVersion();
/// zrt::product::versionName().
[[nodiscard]] TAVORIN_EXPORT QString getVersionName();
/// zrt::product::subVersionName().
[[nodiscard]] TAVORIN_EXPORT QString getSubVersionName();

/// The LCID of the display language, in decimal.
[[nodiscard]] TAVORIN_EXPORT QString getLanguage();

/// The key of the user's hive that holds the GUID and the version.
[[nodiscard]] TAVORIN_EXPORT QString regSubKeyCommon();
/// Overrides that key. The first one that is not empty wins.
TAVORIN_EXPORT void initRegSubKeyCommon(const QString &key);

/// True with the probability `num` / `den`; a `den` of 0 counts as 1.
[[nodiscard]] TAVORIN_EXPORT bool randomHit(long num, long den);

/// Makes `path` the folder in which the SDK keeps its records, if it exists, and answers whether it does.
TAVORIN_EXPORT bool setCachePath(const QString &path);

/// The eleven arguments of an info-collect report. A `start` other than 0 marks the moment from which the seconds in
/// later lists are counted.
[[nodiscard]] TAVORIN_EXPORT QStringList getInfoCollectVarArgs(int start, const QString &func, const QString &extra);

/// The five arguments of a report about a function; an empty `func` stands for the application itself.
[[nodiscard]] TAVORIN_EXPORT QStringList getInfoCollectVarArgsForFunc(const QString &func);

} // namespace KDcInfoCDetail
