#include "SqliteShell.h"

#include <tavorin/runtime/storage/KSQLite3DB_p.h>
#include <tavorin/runtime/storage/KSQLite3Exception_p.h>

using namespace tavorin::test;

namespace {

std::string failureOf(const std::function<void()> &work)
{
    try {
        work();
        return "no failure";
    } catch (const KSQLite3Exception &failure) {
        return failure.what();
    }
}

} // namespace

#define EXPECT_FAILURE(expression, message) EXPECT_EQ(failureOf([&] { (void)(expression); }), message)

TEST(Sqlite, AFailureOfTheConnectionNamesItsCode)
{
    KSQLite3DB db;
    EXPECT_FAILURE(db.execDML("select 1"), "KSQLITE_ERROR[1000]: Database not open");
    EXPECT_FAILURE(db.open(u"missing/x.db"), "SQLITE_CANTOPEN[14]: unable to open database file");

    writeFile(scratchPath("text.db"), QByteArray(2000, 'x'));
    db.open(u"text.db");
    EXPECT_FAILURE(db.tableExists("t"), "UNKNOWN_ERROR[26]: ");

    db.open(u"x.db");
    db.execDML("create table t (a unique); insert into t values (1)");
    EXPECT_FAILURE(db.execQuery("selekt"), "SQLITE_ERROR[1]: ");
    EXPECT_FAILURE(db.execDML("selekt"), "SQLITE_ERROR[1]: near \"selekt\": syntax error");
    EXPECT_FAILURE(db.execQuery("insert into t values (1)"), "SQLITE_CONSTRAINT[19]: UNIQUE constraint failed: t.a");
    EXPECT_FAILURE(db.execScalar("select a from t where 0"), "KSQLITE_ERROR[1000]: Invalid scalar query");
}

TEST(Sqlite, AQueryChecksItsColumnsAndLosesItsStatementOnAFailure)
{
    KSQLite3DB db;
    db.open(u":memory:");
    KSQLite3Query query = db.execQuery("select abs(column1) as name from (values (-1), (-9223372036854775807 - 1))");
    EXPECT_EQ(query.getIntField("name", 0), 1);
    EXPECT_FAILURE(query.fieldIndex("Name"), "KSQLITE_ERROR[1000]: Invalid field name requested");
    EXPECT_FAILURE(query.getIntField(1, 0), "KSQLITE_ERROR[1000]: Invalid field index requested");
    EXPECT_FAILURE(query.getIntField(-1, 0), "KSQLITE_ERROR[1000]: Invalid field index requested");
    EXPECT_FAILURE(query.nextRow(), "SQLITE_ERROR[1]: integer overflow");
    EXPECT_FAILURE(query.eof(), "KSQLITE_ERROR[1000]: Null Virtual Machine pointer");
}

TEST(Sqlite, TakesAnyTableNameLiterally)
{
    KSQLite3DB db;
    db.open(u":memory:");
    const QByteArray name = "it's " + QByteArray(300, 'n');
    db.execDML("create table \"" + name + "\" (a)");
    EXPECT_TRUE(db.tableExists(name));
    EXPECT_FALSE(db.tableExists("x' or '1'='1"));
}

TEST(Sqlite, TellsOneStatementFromSeveral)
{
    KSQLite3DB db;
    db.open(u":memory:");
    for (const char *sql : {"select 1", "select 1; \n", "select ';' /* ; */;", "select * from missing;"})
        EXPECT_TRUE(db.isSingleStatement(sql)) << sql;
    for (const char *sql : {"select 1; select 2", "/* it's */ select 1; select 2", "select * from missing; select 2"})
        EXPECT_FALSE(db.isSingleStatement(sql)) << sql;
}
