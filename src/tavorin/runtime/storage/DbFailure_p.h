#pragma once

#include <tavorin/runtime/storage/KSQLite3Exception_p.h>

#include <QString>

#include <optional>

/// Where the wrapper's exceptions end: hosts only see return values.
namespace tavorin::dbfailure {

/// The column that a failed read asked for, if any.
struct Field
{
    std::optional<int> index;
    QStringView name;
};

/// Logs a warning such as "KDB::execQuery failed!, errCode=1, errMsg=...".
void report(const char *operation, const KSQLite3Exception &failure, const Field &field = {});

/// Runs `work`. If that throws, reports it as a failure of `operation` and answers false.
template<typename Work>
bool attempt(const char *operation, Work work, const Field &field = {})
{
    try {
        work();
        return true;
    } catch (const KSQLite3Exception &failure) {
        report(operation, failure, field);
        return false;
    }
}

} // namespace tavorin::dbfailure
