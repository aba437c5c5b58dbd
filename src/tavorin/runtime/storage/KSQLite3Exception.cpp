#include "KSQLite3Exception_p.h"

#include <sqlite3.h>

#include <iterator>
#include <string>

namespace {

/// Indexed by code.
constexpr const char *kResultNames[] = {
    "SQLITE_OK",       "SQLITE_ERROR",      "SQLITE_INTERNAL", "SQLITE_PERM",      "SQLITE_ABORT", "SQLITE_BUSY",
    "SQLITE_LOCKED",   "SQLITE_NOMEM",      "SQLITE_READONLY", "SQLITE_INTERRUPT", "SQLITE_IOERR", "SQLITE_CORRUPT",
    "SQLITE_NOTFOUND", "SQLITE_FULL",       "SQLITE_CANTOPEN", "SQLITE_PROTOCOL",  "SQLITE_EMPTY", "SQLITE_SCHEMA",
    "SQLITE_TOOBIG",   "SQLITE_CONSTRAINT", "SQLITE_MISMATCH", "SQLITE_MISUSE",    "SQLITE_NOLFS", "SQLITE_AUTH",
    "SQLITE_FORMAT",   "SQLITE_RANGE",
};
static_assert(std::size(kResultNames) == SQLITE_RANGE + 1);

std::string nameOf(int code)
{
    switch (code) {
    case SQLITE_ROW:
        return "SQLITE_ROW";
    case SQLITE_DONE:
        return "SQLITE_DONE";
    case KSQLite3Exception::kWrapperError:
        return "KSQLITE_ERROR";
    default:
        return code >= SQLITE_OK && code <= SQLITE_RANGE ? kResultNames[code] : "UNKNOWN_ERROR";
    }
}

} // namespace

KSQLite3Exception::KSQLite3Exception(int code, const char *text)
    : std::runtime_error(nameOf(code) + '[' + std::to_string(code) + "]: " + (text ? text : ""))
    , m_code(code)
{
}
