#pragma once

#include <tavorin/Export.h>
#include <tavorin/platform/Hardware.h>

#include <QByteArray>

/// How the device identity follows from the hardware. Servers know machines by it, so no rule here may change.
namespace tavorin::hdid {

/// The first generation: the MD5 of the disk, "|" and the addresses of the wired PCI adapters, as 32 lower-case
/// hexadecimal digits. Either part may be empty.
[[nodiscard]] TAVORIN_AUTOTEST_EXPORT QByteArray identityV1(const platform::Hardware &hardware);

/// The second generation. It differs only on a machine without such an adapter, where other addresses stand in.
[[nodiscard]] TAVORIN_AUTOTEST_EXPORT QByteArray identityV2(const platform::Hardware &hardware);

} // namespace tavorin::hdid
