#pragma once

#include <tavorin/Export.h>

namespace tavorin::KLiteVersionHelper {

/// Whether the full package has been installed while this process still runs the older files.
[[nodiscard]] TAVORIN_AUTOTEST_EXPORT bool isInstalledButNotEnabled();

} // namespace tavorin::KLiteVersionHelper
