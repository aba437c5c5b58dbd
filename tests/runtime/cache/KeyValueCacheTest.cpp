#include <support/HostileCacheValues.h>
#include <support/Test.h>

#include <tavorin/platform/NamedLock.h>
#include <tavorin/runtime/Dirs.h>
#include <tavorin/runtime/Identity.h>
#include <tavorin/runtime/cache/Cache.h>
#include <tavorin/runtime/cache/KCacheEngineStorage_p.h>
#include <tavorin/runtime/cache/KCacheFile_p.h>

#include <QBrush>
#include <QCoreApplication>
#include <QDir>
#include <QFile>

using namespace tavorin::test;

namespace {

constexpr int kBatch = 10;

struct Source final : KCacheSource
{
    bool isChanged() override { return false; }
    unsigned int id() override { return 1234; }
};

// Each call has a source of its own, which is gone afterwards.

QVariant fetch(const QString &key)
{
    return zrt::cache::value(std::make_unique<Source>().get(), key, "none");
}

bool store(const QString &key, const QVariant &value)
{
    return zrt::cache::setValue(std::make_unique<Source>().get(), key, value);
}

/// Ends the engine, which writes what it has queued, as the end of a process does.
void restart()
{
    zrt::clear();
    zrt::init("Fennick", "Office", "6.0", "qpx");
}

QString cachePath(const QString &ending)
{
    return zrt::dirs::cache() + "/1234." + ending;
}

class KeyValueCache : public testing::Test
{
protected:
    void SetUp() override { restart(); }
    void TearDown() override { zrt::clear(); }

    static void storeAndProcessEvents(const QString &prefix, int count)
    {
        for (int i = 0; i < count; ++i)
            EXPECT_TRUE(store(prefix + QString::number(i), i));
        QCoreApplication::sendPostedEvents();
    }

    int m_argumentCount = 0;
    QCoreApplication m_app{m_argumentCount, nullptr};
};

} // namespace

/// Prints the value of each "key" among its arguments, and stores each "key=value".
TAVORIN_TEST_ROLE(useCache)
{
    restart();
    for (const QString &argument : arguments) {
        if (argument.contains(u'='))
            store(argument.section(u'=', 0, 0), argument.section(u'=', 1));
        else
            say(fetch(argument).toString());
    }
    zrt::clear();
    return 0;
}

TAVORIN_TEST_ROLE(holdCacheLock)
{
    const auto lock = tavorin::platform::NamedLock::tryAcquire(QString("KCacheEngineReadSem " + arguments[0]));
    say(QLatin1String(lock ? "locked" : "refused"));
    waitForEndOfInput();
    return 0;
}

TEST_F(KeyValueCache, WritesTheAgreedFormat)
{
    store("k", 7);
    restart();
    EXPECT_EQ(readFile(cachePath("values")).toHex(), "00000002" /* int */ "00" /* not null */ "00000007");
    EXPECT_EQ(readFile(cachePath("keys")),
              QByteArray::fromHex("00000001 00000002 006b 0000000000000000 0000000000000009 00130009"));
    EXPECT_EQ(fetch("k"), QVariant(7));
}

TEST_F(KeyValueCache, SharesValuesOnceTenHaveGathered)
{
    storeAndProcessEvents("a", kBatch - 1);
    EXPECT_EQ(fetch("a3"), QVariant(3));
    EXPECT_EQ(runRole("useCache", {"a3"}).output, "none\n");

    storeAndProcessEvents("b", 1);
    EXPECT_EQ(runRole("useCache", {"a3", "b0"}).output, "3\n0\n");

    storeAndProcessEvents("c", kBatch - 1);
    EXPECT_EQ(runRole("useCache", {"c0"}).output, "none\n");
}

TEST_F(KeyValueCache, TheFirstWriterOfAKeyWinsInTheFiles)
{
    store("both", "ours");
    runRole("useCache", {"both=theirs", "other=theirs"});
    storeAndProcessEvents("a", kBatch);

    EXPECT_EQ(fetch("both").toString(), "ours");
    EXPECT_EQ(fetch("other").toString(), "theirs");
    EXPECT_EQ(runRole("useCache", {"both", "other", "a9"}).output, "theirs\ntheirs\n9\n");
}

TEST_F(KeyValueCache, NeitherWaitsForALockHolderNorSuffersFromItsDeath)
{
    runRole("useCache", {"early=1"});
    ChildProcess holder(ChildProcess::Role{"holdCacheLock"}, {cachePath("keys")});
    ASSERT_EQ(holder.nextLine(), "locked");
    const QByteArray index = readFile(cachePath("keys"));

    storeAndProcessEvents("a", kBatch);
    EXPECT_EQ(fetch("early").toString(), "none");
    EXPECT_EQ(readFile(cachePath("keys")), index);

    holder.killNow();
    storeAndProcessEvents("b", 1);
    EXPECT_EQ(runRole("useCache", {"early", "a9", "b0"}).output, "1\n9\n0\n");
}

TEST_F(KeyValueCache, ARebuildLeavesALiveReaderItsValues)
{
    const QByteArray large = randomBytes(100'000);
    store("damaged", "text");
    store("large", large);
    restart();
    writeFile(cachePath("values"), readFile(cachePath("values")).replace(0, 1, "X"));
    EXPECT_EQ(fetch("absent").toString(), "none");

    EXPECT_EQ(runRole("useCache", {"damaged", "damaged=again"}).output, "none\n");
    EXPECT_LT(readFile(cachePath("values")).size(), large.size());
    EXPECT_EQ(fetch("large").toByteArray(), large);
    EXPECT_EQ(runRole("useCache", {"damaged", "large"}).output, "again\nnone\n");
}

TEST_F(KeyValueCache, HealsADamagedIndex)
{
    const QMap<QString, QByteArray> indexes{
        {"cut short", "00000001 00000002 006b 00000000"},
        {"endless", "7fffffff"},
        {"negative offset", "00000001 00000002 006b fffffffffff00000 0000000000100009 00130009"},
        {"negative length", "00000001 00000002 006b 0000000000000009 fffffffffffffff7 00130009"},
        {"past the end", "00000001 00000002 006b 0000000000000001 0000000000000009 00130009"},
        {"no value", "00000001 00000002 006b 0000000000000000 0000000000000000 00000000"},
    };
    for (auto index = indexes.begin(); index != indexes.end(); ++index) {
        SCOPED_TRACE(index.key());
        restart();
        writeFile(cachePath("keys"), QByteArray::fromHex(index.value()));
        writeFile(cachePath("values"), QByteArray::fromHex("00000002 00 00000007"));
        EXPECT_EQ(fetch("k").toString(), "none");

        store("k", 8);
        restart();
        EXPECT_EQ(fetch("k"), QVariant(8));
        EXPECT_EQ(readFile(cachePath("values")), QByteArray::fromHex("00000002 00 00000008"));
    }
}

TEST_F(KeyValueCache, HostileValuesReadAsMissingAndAreWrittenAnew)
{
    const QMap<QString, QByteArray> values = hostileCacheValues();
    for (auto value = values.begin(); value != values.end(); ++value) {
        SCOPED_TRACE(value.key());
        restart();
        writeFile(cachePath("values"), value.value());
        const KCacheRecord record{0, value.value().size(), KCacheFile::checksum(tavorin::asBytes(value.value()))};
        ASSERT_TRUE(KCacheEngineKeysStorage(cachePath("keys")).write({{"k", record}}));
        EXPECT_EQ(fetch("k").toString(), "none");

        store("k", 8);
        restart();
        EXPECT_EQ(fetch("k"), QVariant(8));
        EXPECT_EQ(readFile(cachePath("values")), QByteArray::fromHex("00000002 00 00000008"));
    }
}

TEST_F(KeyValueCache, LeavesAnIconThatOnlyAGuiProcessMakesToTheOthers)
{
    // Sound in itself, but no pixmap can be made in a process without a GUI application.
    const QByteArray icon = iconValue(pngFile(1, 1), 0);
    writeFile(cachePath("values"), icon);
    const KCacheRecord record{0, icon.size(), KCacheFile::checksum(tavorin::asBytes(icon))};
    ASSERT_TRUE(KCacheEngineKeysStorage(cachePath("keys")).write({{"icon", record}}));
    EXPECT_EQ(fetch("icon").toString(), "none");

    store("k", 8);
    restart();
    EXPECT_EQ(fetch("k"), QVariant(8));
    EXPECT_EQ(readFile(cachePath("values")), icon + QByteArray::fromHex("00000002 00 00000008"));
    EXPECT_TRUE(KCacheEngineKeysStorage(cachePath("keys")).read().value().contains("icon"));
}

TEST_F(KeyValueCache, KeepsAValueThatItWouldNotReadBackOutOfTheFiles)
{
    const QBrush brush(Qt::red);
    store("brush", brush);
    store("k", 7);
    store("overwritten", 1);
    EXPECT_EQ(fetch("brush"), QVariant(brush));
    restart();
    EXPECT_EQ(fetch("brush").toString(), "none");
    EXPECT_EQ(fetch("k"), QVariant(7));
    EXPECT_EQ(fetch("overwritten"), QVariant(1));

    // The value that it replaced is gone from the files too, for the other processes and after a restart.
    store("overwritten", brush);
    EXPECT_EQ(fetch("overwritten"), QVariant(brush));
    restart();
    EXPECT_EQ(fetch("overwritten").toString(), "none");
    EXPECT_EQ(runRole("useCache", {"overwritten", "k"}).output, "none\n7\n");
}

TEST_F(KeyValueCache, UnusableFilesAreTriedAgainAndAFailedWriteLosesNothing)
{
    QDir().mkpath(cachePath("values"));
    EXPECT_FALSE(store("k", 1));
    EXPECT_EQ(fetch("k").toString(), "none");
    QDir().rmdir(cachePath("values"));
    storeAndProcessEvents("a", kBatch);

    QFile::rename(cachePath("values"), cachePath("aside"));
    QDir().mkpath(cachePath("values"));
    storeAndProcessEvents("b", kBatch);
    QDir().rmdir(cachePath("values"));
    QFile::rename(cachePath("aside"), cachePath("values"));
    EXPECT_EQ(runRole("useCache", {"a9", "b9"}).output, "9\nnone\n");

    restart();
    EXPECT_EQ(fetch("b9"), QVariant(9));
}
