#pragma once

#include <tavorin/Export.h>

#include <stdexcept>

/// Every failure of `KSQLite3DB` and `KSQLite3Query`. `what()` reads "SQLITE_BUSY[5]: database is locked".
class TAVORIN_AUTOTEST_EXPORT KSQLite3Exception : public std::runtime_error
{
public:
    /// The code of a failure that the wrapper found itself. All others are SQLite's primary result codes.
    static constexpr int kWrapperError = 1000;

    /// `text` may be null.
    KSQLite3Exception(int code, const char *text);

    [[nodiscard]] int errorCode() const { return m_code; }

private:
    int m_code;
};
