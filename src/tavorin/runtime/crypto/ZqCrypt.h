#pragma once

#include <tavorin/Export.h>

#include <QByteArray>
#include <QString>

/// Protects data with a password, through the module "zqcrypt" of the program folder. The first call loads the module.
/// While it is missing or lacks an entry point, every call answers false and the next one tries again.
/// Usable from any thread.
namespace zrt::zqcrypt {

/// Whether the module is loaded with its entry points.
[[nodiscard]] TAVORIN_EXPORT bool IsLoaded();

/// Whether `data` is an unaltered result of `Encode` with this password. The shipped module does not change `data`.
[[nodiscard]] TAVORIN_EXPORT bool VerifyPasswd(const QString &password, QByteArray &data);

/// Enciphers `data` in place.
[[nodiscard]] TAVORIN_EXPORT bool Encode(const QString &password, QByteArray &data);

/// Undoes `Encode` in place. False, with `data` unchanged, for a wrong password or altered data.
[[nodiscard]] TAVORIN_EXPORT bool Decode(const QString &password, QByteArray &data);

} // namespace zrt::zqcrypt
