#pragma once

#include <tavorin/Export.h>

namespace KRspSamplerHelper {

/// Records whether this process is busy. Only changes are written, unless `force` is set; a change to busy also
/// adds 1 to the process's counter. Safe to call from any thread.
TAVORIN_AUTOTEST_EXPORT void setProcessBusyStatus(bool busy, bool force);

} // namespace KRspSamplerHelper
