#pragma once

#include <tavorin/Export.h>
#include <tavorin/runtime/log/KxLoggerLite.h>

namespace tavorin {

/// Installs a constraint that the first record of the process will not replace, and returns the one before it.
TAVORIN_AUTOTEST_EXPORT KxLoggerLite::Constraint exchangeLogConstraint(KxLoggerLite::Constraint constraint);

} // namespace tavorin
