#pragma once

#include <tavorin/Export.h>

#include <string>

namespace tavorin {

/// The constraint that the first record installs. It reads its switches once for the process.
[[nodiscard]] bool passesDefaultLogConstraint(const std::wstring &level, const std::wstring &tag,
                                              const std::wstring &message);

/// The switches that hold whatever the constraint is.
struct TAVORIN_AUTOTEST_EXPORT LogSwitches
{
    [[nodiscard]] static LogSwitches read();

    bool storesRecords;
    bool writesDailyFiles;
    int daysKept;
};

} // namespace tavorin
