#include "SqliteShell.h"

#include <support/LogCapture.h>

#include <tavorin/platform/Paths.h>
#include <tavorin/runtime/storage/KDB.h>

using namespace tavorin;
using namespace tavorin::test;

namespace {

class Db : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(db.open(path));
        ASSERT_TRUE(db.createTable("t", "id INTEGER PRIMARY KEY, name TEXT"));
    }

    [[nodiscard]] QString rows() const { return sqlite(path, "select * from t"); }

    const QString path = scratchPath(QStringLiteral("\u6570\u636E.db"));
    KDB db;
    const LogCapture log;
};

} // namespace

TEST_F(Db, WritesWhatTheShellReads)
{
    EXPECT_TRUE(db.insertItem("t", "id,name", "1,'" + KDB::toSQLSafeStr("it's %2 %4") + "'"));
    EXPECT_TRUE(db.insertItems("t", "id,name", {"2,'b'", "3,'c'"}));
    EXPECT_FALSE(db.insertItems("t", "id,name", {}));
    EXPECT_FALSE(db.insertItems("t", "id,name", {"9,'lost with the next'", "1,'taken'"}));
    EXPECT_TRUE(db.insertOrIgnoreItem("t", "id,name", "1,'ignored'"));
    EXPECT_TRUE(db.insertOrIgnoreItems("t", "id,name", {"2,'ignored'", "4,'d'"}));
    EXPECT_TRUE(db.replaceItem("t", "id,name", "2,'replaced'"));
    EXPECT_TRUE(db.updateItem("t", "name='updated'", "id=3"));
    EXPECT_TRUE(db.deleteItem("t", "id=4"));
    EXPECT_TRUE(db.addFieldToTable("t", "NAME", "TEXT"));
    EXPECT_TRUE(db.addFieldToTable("t", "size", "INTEGER", "7"));
    EXPECT_TRUE(db.addFieldToTable("t", "note", "TEXT"));
    EXPECT_EQ(rows(), "1|it's %2 %4|7|\n2|replaced|7|\n3|updated|7|\n");

    db.beginTransaction();
    EXPECT_TRUE(db.deleteItem("t", {}));
    EXPECT_NE(rows(), "");
    db.endTransaction();
    EXPECT_EQ(rows(), "");

    bool exists = true;
    EXPECT_TRUE(db.dropTable("t") && db.isTableExist("t", exists));
    EXPECT_FALSE(exists);
}

TEST_F(Db, ReadsWhatTheShellWrote)
{
    // This changes the schema behind the open connection's back.
    sqlite(path,
           QStringLiteral("create table u (small, big, real, text); insert into u values "
                          "(1, 5000000000, 0.5, '\u4E2D'), (2, null, null, null), (3, 0, 0, '')"));
    int count = 0;
    EXPECT_TRUE(db.getCount("t", count) && count == 0);
    EXPECT_TRUE(db.getCount("u", count) && count == 3);
    EXPECT_TRUE(db.getCount("u", count, "small>1") && count == 2);

    KDBQuery query;
    ASSERT_TRUE(db.getItems("u", query, "small<3", "ORDER BY small DESC"));
    EXPECT_EQ(query.getIntField(0, -1), 2);
    EXPECT_EQ(query.getIntField("big", -1), -1);
    EXPECT_EQ(query.getInt64Field(1, -1), -1);
    EXPECT_EQ(query.getFloatField(2, -1), -1);
    EXPECT_EQ(query.getStringField(3, "null"), "null");
    ASSERT_TRUE(query.nextRow());
    EXPECT_EQ(query.getInt64Field("big"), 5'000'000'000);
    EXPECT_EQ(query.getFloatField("real"), 0.5);
    EXPECT_EQ(query.getStringField("text"), QStringLiteral("\u4E2D"));
    EXPECT_TRUE(query.nextRow() && query.eof());
    EXPECT_EQ(query.getIntField(0, -1), -1);

    ASSERT_TRUE(db.getItem("u", query, {}, "ORDER BY small DESC"));
    EXPECT_EQ(query.getStringField(3, "null"), "");
    EXPECT_TRUE(query.nextRow() && query.eof());
    EXPECT_EQ(log.messages(), QStringList());
}

TEST_F(Db, ACursorHasOneOwnerAndSaysWhatFailed)
{
    KDBQuery source;
    ASSERT_TRUE(db.execQuery("select 1 as one", source));
    const KDBQuery query = source;
    EXPECT_EQ(query.getIntField("one"), 1);
    EXPECT_TRUE(source.eof());
    EXPECT_EQ(source.getInt64Field("one", -1), -1);
    EXPECT_EQ(query.getStringField("%2", "none"), "none");
    EXPECT_EQ(query.getFloatField(1, -1), -1);

    const QString wrapper = "errCode=1000, errMsg=KSQLITE_ERROR[1000]: ";
    const QStringList expected = {
        "KDBQuery::eof() failed!, " + wrapper + "Null Virtual Machine pointer\n",
        "KDBQuery::getInt64Field failed!, fieldName=one, " + wrapper + "Null Virtual Machine pointer\n",
        "KDBQuery::getStringField failed!, fieldName=%2, " + wrapper + "Invalid field name requested\n",
        "KDBQuery::getFloatField failed!, fieldIndex=1, " + wrapper + "Invalid field index requested\n",
    };
    EXPECT_EQ(log.messages(), expected);
}

TEST_F(Db, NothingThatTookEffectRunsTwice)
{
    EXPECT_FALSE(db.execDML("insert into t (name) values ('first'); insert into missing values (1)"));
    EXPECT_EQ(log.messages().size(), 1);

    KDBQuery query;
    EXPECT_TRUE(db.execQuery("insert into t (name) values ('second')", query) && query.nextRow());
    EXPECT_EQ(rows(), "1|first\n2|second\n");

    EXPECT_FALSE(db.insertItem("t", "id,name", "1,'one; statement'"));
    const QString warning =
        "KDB::_tryExecDML failed!, errCode=19, errMsg=SQLITE_CONSTRAINT[19]: UNIQUE constraint failed: t.id\n";
    EXPECT_EQ(log.messages().mid(1), QStringList({warning, warning}));
    EXPECT_EQ(log.records().last(), (LogCapture::Record{"Warning", "KDB", warning}));
}

TEST_F(Db, RefusesQuietlyAfterAFailedOpen)
{
    KDBQuery query;
    ASSERT_TRUE(db.execQuery("select * from sqlite_master", query));
    EXPECT_FALSE(db.open(scratchPath("missing/x.db"), true));
    EXPECT_EQ(log.messages().size(), 1);

    bool exists = false;
    EXPECT_FALSE(db.execDML("select 1; select 2") || db.getItems("t", query) || db.isTableExist("t", exists)
                 || db.addFieldToTable("t", "name", "TEXT") || db.backup(scratchPath("copy.db")));
    EXPECT_EQ(log.messages().size(), 1);
}

TEST_F(Db, RebuildsOnlyADamagedFileAndOnlyWhenAsked)
{
    bool exists = false;
    EXPECT_TRUE(db.open(path, true) && db.isTableExist("t", exists) && exists);
    db.close();

    const QByteArray badSchema = readFile(path).replace(100, 8, "XXXXXXXX");
    for (const QByteArray &damaged : {QByteArray(2000, 'x'), badSchema}) {
        writeFile(path, damaged);
        EXPECT_TRUE(db.open(path, false));
        EXPECT_FALSE(db.createTable("fresh", "a"));
        EXPECT_EQ(readFile(path), damaged);

        EXPECT_TRUE(db.open(path, true));
        EXPECT_TRUE(db.createTable("fresh", "a"));
        EXPECT_EQ(sqlite(path, "select name from sqlite_master"), "fresh\n");
        db.close();
    }
}

TEST_F(Db, ANewDatabaseOrBackupIsTheUsersAlone)
{
    const QString copy = scratchPath("new copy.db");
    EXPECT_TRUE(db.backup(copy));
    EXPECT_EQ(modeOf(path), 0600);
    EXPECT_EQ(modeOf(copy), 0600);

    // The caller's file keeps its mode, and a name that is no file names none.
    std::filesystem::permissions(platform::toPath(copy), std::filesystem::perms(0640));
    EXPECT_TRUE(db.open(copy));
    EXPECT_EQ(modeOf(copy), 0640);
    EXPECT_TRUE(db.open(":memory:"));
    EXPECT_EQ(modeOf(scratchPath(":memory:")), -1);
}

TEST_F(Db, BacksUpOnlyAnIntactDatabase)
{
    const QString copy = scratchPath("copy.db");
    sqlite(copy, "create table old (a)");
    ASSERT_TRUE(db.insertItem("t", "id,name", "1,'kept'"));
    EXPECT_TRUE(db.backup(copy));
    EXPECT_EQ(sqlite(copy, "select name from sqlite_master; select * from t"), "t\n1|kept\n");
    EXPECT_FALSE(db.backup({}));
    EXPECT_FALSE(db.backup(scratchPath("missing/copy.db")));

    // A NULL in a column that forbids it is something that only the integrity check finds.
    sqlite(path,
           "insert into t values (2, null); pragma writable_schema=on;"
           "update sqlite_master set sql=replace(sql, 'TEXT', 'TEXT NOT NULL')");
    const QByteArray before = readFile(copy);
    ASSERT_TRUE(db.open(path));
    EXPECT_FALSE(db.backup(copy));
    EXPECT_EQ(readFile(copy), before);
}
