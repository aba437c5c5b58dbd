#pragma once

#include <support/Test.h>

namespace tavorin::test {

/// What the sqlite3 program prints for `sql`: a line for each row, with "|" between the columns.
inline QString sqlite(const QString &path, const QString &sql)
{
    const ProcessResult result = run("sqlite3", {"-batch", "-bail", path}, sql.toUtf8());
    EXPECT_EQ(result.exitCode, 0) << sql;
    return QString::fromUtf8(result.output);
}

} // namespace tavorin::test
