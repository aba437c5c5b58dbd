#include "SqliteShell.h"

#include <tavorin/platform/Paths.h>
#include <tavorin/runtime/storage/KxLocalStorage.h>

using namespace tavorin;
using namespace tavorin::test;

namespace {

constexpr int kSharedKeys = 25;

QString storagePath()
{
    return scratchPath("localstorage.db");
}

QString storedRows()
{
    return sqlite(storagePath(), "select key, value, stamp from localstorage_hex_v0 order by rowid");
}

/// "value@stamp", or "failed".
QString lookUp(KxLocalStorage &storage, const QString &key)
{
    QString value = "stale";
    QString stamp = "stale";
    return storage.webStorageGet(key, value, stamp) ? value + u'@' + stamp : QString("failed");
}

} // namespace

TAVORIN_TEST_ROLE(writeSharedKeys)
{
    say("ready");
    waitForEndOfInput();
    KxLocalStorage storage;
    storage.init(storagePath());
    for (int key = 0; key < kSharedKeys; ++key)
        EXPECT_TRUE(storage.webStorageAdd(QString::number(key), arguments.first(), "s")) << key;
    return 0;
}

TEST(LocalStorage, KeepsWhateverAPageWrites)
{
    const QString chinese = QStringLiteral("\u4E2D");
    const QString marked = QStringLiteral("\uFEFFa");
    const std::tuple<QString, QString, QString, QString> cases[] = {
        {"it's", "a'b", "o'clock", "612762"},
        {"%1 %2 %3 %4", "%2", "%1", "2532"},
        {"x'; drop table localstorage_hex_v0; --", "", "", ""},
        {chinese, chinese, chinese, "e4b8ad"},
        {"a text that begins like a file", marked, marked, "efbbbf61"},
    };
    KxLocalStorage writer, reader;
    writer.init(storagePath());
    reader.init(storagePath());
    QString expected;
    for (const auto &[key, value, stamp, hex] : cases) {
        EXPECT_TRUE(writer.webStorageAdd(key, "old", "old"));
        EXPECT_TRUE(writer.webStorageSet(key, value, stamp));
        EXPECT_EQ(lookUp(reader, key), value + u'@' + stamp);
        EXPECT_TRUE(writer.webStorageDel(key));
        EXPECT_TRUE(writer.webStorageAdd(key, value, stamp));
        expected += QStringList{key, hex, stamp}.join(u'|') + u'\n';
    }
    EXPECT_EQ(storedRows(), expected);
}

TEST(LocalStorage, KeysIgnoreCaseAndAbsenceIsNoFailure)
{
    KxLocalStorage storage;
    storage.init(storagePath());
    EXPECT_TRUE(storage.webStorageAdd("Theme", "a", "1"));
    EXPECT_TRUE(storage.webStorageAdd("theme", "b", "2"));
    EXPECT_TRUE(storage.webStorageSet("absent", "c", "3"));
    EXPECT_TRUE(storage.webStorageDel("absent"));
    EXPECT_EQ(lookUp(storage, "THEME"), "b@2");
    EXPECT_EQ(lookUp(storage, "absent"), "@");
    EXPECT_TRUE(storage.webStorageAdd("cut", QStringLiteral("a\0b"), "3"));
    EXPECT_EQ(lookUp(storage, "cut"), "a@3");
    EXPECT_EQ(storedRows(), "Theme|62|2\ncut|610062|3\n");
}

TEST(LocalStorage, RefusesWithoutAKeyOrAWorkingFile)
{
    KxLocalStorage storage;
    const auto refuses = [&](const QString &key) {
        return !storage.webStorageAdd(key, "v", "s") && !storage.webStorageSet(key, "v", "s")
            && !storage.webStorageDel(key) && lookUp(storage, key) == "failed";
    };
    storage.init({});
    EXPECT_TRUE(refuses("key"));

    storage.init(storagePath());
    EXPECT_TRUE(refuses({}));
    storage.unInit();
    EXPECT_TRUE(refuses("key"));

    const QByteArray damaged(2000, 'x');
    storage.init(writeFile(storagePath(), damaged));
    EXPECT_TRUE(refuses("key"));
    EXPECT_EQ(readFile(storagePath()), damaged);
}

TEST(LocalStorage, TwoProcessesAddTheSameKeysToANewFile)
{
    ChildProcess first(ChildProcess::Role{"writeSharedKeys"}, {"a"});
    ChildProcess second(ChildProcess::Role{"writeSharedKeys"}, {"b"});
    ASSERT_EQ(first.nextLine() + second.nextLine(), "readyready");
    first.closeWriteChannel();
    EXPECT_EQ(second.finish().exitCode, 0);
    EXPECT_EQ(first.finish().exitCode, 0);
    EXPECT_EQ(sqlite(storagePath(), "select count(*) from localstorage_hex_v0 where value in ('61', '62')").toInt(),
              kSharedKeys);
}

TEST(LocalStorage, TheFileAndItsJournalsAreTheUsersAlone)
{
    const QString path = storagePath();
    const auto journalModes = [&](const QStringList &suffixes) {
        QList<int> modes;
        for (const QString &suffix : suffixes)
            modes << modeOf(path + suffix);
        return modes;
    };
    {
        KxLocalStorage storage;
        storage.init(path);
        EXPECT_EQ(modeOf(path), 0600);
        // A journal lives as long as a transaction.
        storage.db()->beginTransaction();
        EXPECT_TRUE(storage.webStorageAdd("k", "v", "s"));
        EXPECT_EQ(journalModes({"-journal"}), QList<int>{0600});
        storage.db()->endTransaction();
        EXPECT_TRUE(storage.db()->execDML("PRAGMA journal_mode=WAL"));
        EXPECT_TRUE(storage.webStorageAdd("k", "w", "s"));
        EXPECT_EQ(journalModes({"-wal", "-shm"}), QList<int>({0600, 0600}));
    }

    // As an earlier version left it.
    std::filesystem::permissions(platform::toPath(path), std::filesystem::perms(0644));
    writeFile(path + "-journal", {});
    std::filesystem::permissions(platform::toPath(path + "-journal"), std::filesystem::perms(0644));
    KxLocalStorage storage;
    storage.init(path);
    EXPECT_EQ(lookUp(storage, "k"), "w@s");
    EXPECT_EQ(journalModes({"", "-journal"}), QList<int>({0600, 0600}));
}
