#include <support/Test.h>
#include <support/TestApplication.h>

#include <tavorin/platform/FileStamp.h>
#include <tavorin/platform/Paths.h>
#include <tavorin/runtime/Dirs.h>
#include <tavorin/runtime/cache/KCacheFileManager.h>
#include <tavorin/runtime/cache/KCacheFile_p.h>
#include <tavorin/runtime/settings/KCommonSettings.h>
#include <tavorin/runtime/tasks/KAsyncScheduler.h>

#include <QDir>
#include <QFile>

using namespace tavorin;
using namespace tavorin::test;

namespace {

constexpr int kLargestEntry = 10 * 1024 * 1024;
constexpr int kHeaderSize = 20;
constexpr int kRowSize = 540;
constexpr int kNameSize = 520;

QByteArray bytesOf(const CacheFileData &content)
{
    return {content.data, content.size};
}

class MergedCache : public testing::Test
{
protected:
    void SetUp() override
    {
        for (const char *part : {"MajorVersion", "FirstVersion", "SecondVersion", "Version"})
            setSetupValue("Version/" + QLatin1String(part), 7);
        m_app.emplace();
        // These managers go before the application, whose own outlives the scheduler. Qt leaks a connection whose
        // receiver is deleted while another thread emits.
        m_app->asyncScheduler()->stop();
    }

    static QString resource(const QString &name) { return installationPath("Mixed Case/" + name); }
    static QString mergedPath() { return zrt::dirs::officeData(false) + "/cache/7_7_7_7binqpxcache.merge"; }

    /// What one run of the application reads, from its start to its end.
    static QByteArrayList readInOneRun(const QStringList &names)
    {
        KCacheFileManager manager;
        QByteArrayList contents;
        for (const QString &name : names)
            contents << manager.getFileContent(resource(name));
        TestApplication::runAndQuit();
        return contents;
    }

    /// The merged file's entries, once Python has verified all of it.
    static QByteArray mergedNames()
    {
        const ProcessResult result = run("python3", {sourcePath("tests/runtime/cache/list_merged.py"), mergedPath()});
        EXPECT_EQ(result.exitCode, 0);
        return result.output.trimmed();
    }

    std::optional<TestApplication> m_app;
};

} // namespace

TEST(CacheChecksum, GivesTheCheckValues)
{
    const QByteArray text = "abc";
    EXPECT_EQ(KCacheFile::checksum(asBytes(text)), 0x024A0126U);
    EXPECT_EQ(KCacheFile::checksum({}), 0U);
    EXPECT_EQ(KCacheFile::crcChecksum(asBytes(text)), 0xCADBBE3DU);
}

TEST_F(MergedCache, TakesInTheProgramsResourcesAndNothingElse)
{
    const QString longName = QString(250, u'n') + ".qm";
    // Bytes of 0xFF bring the checksum's sums closest to an overflow.
    const FileTree files{{"a.qm", randomBytes(1001)},
                         {"A.QM", "other"},
                         {"语.rcc", randomBytes(16)},
                         {"largest.dat", QByteArray(kLargestEntry, '\xFF')},
                         {"too-large.dat", QByteArray(kLargestEntry + 1, 'x')},
                         {"empty.cfg", {}},
                         {"picture.png", "png"},
                         {longName, "long"},
                         {"../../suite6x/beside.qm", "beside"}};
    QDir().mkpath(resource({}));
    writeTree(resource({}), files);

    EXPECT_TRUE(readInOneRun(files.keys()) == files.values());
    EXPECT_EQ(mergedNames(), "A.QM a.qm largest.dat 语.rcc");
}

TEST_F(MergedCache, ServesTheNextRunWithoutTheFilesAndStaysUntouched)
{
    writeFile(resource("a.qm"), "first");
    readInOneRun({"a.qm"});
    QFile::remove(resource("a.qm"));
    const auto stamp = [] { return platform::FileStamp::of(platform::toPath(mergedPath())); };
    const platform::FileStamp before = stamp();

    EXPECT_EQ(readInOneRun({"a.qm", R"(sub\..\.\a.qm)"}), (QByteArrayList{"first", "first"}));
    EXPECT_TRUE(stamp() == before);
}

TEST_F(MergedCache, StoresTheChecksumsThatTheSchedulerComputes)
{
    writeFile(resource("a.qm"), randomBytes(100));
    m_app->asyncScheduler()->startAsGlobalOne();
    KCacheFileManager *manager = m_app->getCacheFileManager();
    manager->getFileContent(resource("a.qm"));

    struct AnswerWatch : QObject
    {
        bool eventFilter(QObject *, QEvent *event) override
        {
            answered |= event->type() == QEvent::MetaCall;
            return false;
        }
        bool answered = false;
    } watch;
    manager->findChild<KCacheFile *>()->installEventFilter(&watch);
    ASSERT_TRUE(waitFor([&] { return watch.answered; }));

    TestApplication::runAndQuit();
    EXPECT_EQ(mergedNames(), "a.qm");
}

TEST_F(MergedCache, HealsWhateverIsDamaged)
{
    writeTree(resource({}), {{"a.qm", "aaaa"}, {"b.qm", "bbbb"}});
    readInOneRun({"a.qm", "b.qm"});
    const QByteArray good = readFile(mergedPath());
    const auto with = [&](int offset, const QByteArray &bytes) {
        return QByteArray(good).replace(offset, bytes.size(), bytes);
    };
    const FileTree damages{
        {"magic", with(0, "X")},
        {"cut short", good.chopped(1)},
        {"half a header", good.left(10)},
        {"table past the end", with(12, "\xFF\xFF\xFF\xFF")},
        {"data past the end", with(kHeaderSize + kRowSize + kNameSize + 4, "\xFF\xFF\xFF\x7F")},
        {"name without an end", with(kHeaderSize, QByteArray(kNameSize, 'x'))},
        {"name twice", with(kHeaderSize + kRowSize, good.mid(kHeaderSize, kNameSize))},
        {"content", with(good.size() - 1, "X")},
    };
    for (auto damage = damages.begin(); damage != damages.end(); ++damage) {
        SCOPED_TRACE(damage.key());
        writeFile(mergedPath(), damage.value());
        EXPECT_EQ(readInOneRun({"a.qm", "b.qm"}), (QByteArrayList{"aaaa", "bbbb"}));
        EXPECT_EQ(mergedNames(), "a.qm b.qm");
    }

    // A damaged entry that nobody asked for is never passed on.
    writeFile(mergedPath(), damages["content"]);
    writeFile(resource("c.qm"), "cccc");
    readInOneRun({"c.qm"});
    EXPECT_FALSE(QFile::exists(mergedPath()));
}

TEST_F(MergedCache, ForgetsARemovedFileButKeepsItsLentBytes)
{
    writeTree(resource({}), {{"a.qm", "a"}, {"b.qm", "old"}, {"c.qm", "c"}});
    readInOneRun({"a.qm", "b.qm", "c.qm"});
    {
        KCacheFileManager manager;
        const CacheFileData lent = manager.getFileCache(resource("b.qm"), KCacheFileManager::Transient);
        EXPECT_FALSE(manager.removeFileCache(resource("./b.qm")));
        EXPECT_TRUE(manager.removeFileCache(resource("b.qm")));
        writeFile(resource("b.qm"), "newer");
        EXPECT_EQ(manager.getFileContent(resource("b.qm")), "newer");
        EXPECT_TRUE(manager.removeFileCache(resource("a.qm")));
        TestApplication::runAndQuit();
        EXPECT_EQ(bytesOf(lent), "old");
    }
    EXPECT_EQ(mergedNames(), "c.qm b.qm");

    KCacheFileManager manager;
    EXPECT_TRUE(manager.removeFileCache(resource("b.qm")) && manager.removeFileCache(resource("c.qm")));
    TestApplication::runAndQuit();
    EXPECT_FALSE(QFile::exists(mergedPath()));
}

TEST_F(MergedCache, CanBeSwitchedOff)
{
    KCommonSettings().setValue("ResourceManager/Enable_Merge_bin", false);
    writeFile(resource("a.qm"), "a");
    EXPECT_EQ(readInOneRun({"a.qm"}), QByteArrayList{"a"});
    EXPECT_FALSE(QFile::exists(mergedPath()));
}

TEST_F(MergedCache, OtherModulesFindTheManagerAndCallItByName)
{
    QObject *manager = m_app->property("__KCacheFileManager__").value<QObject *>();
    ASSERT_EQ(manager, m_app->getCacheFileManager());
    const QString path = writeFile(scratchPath("outside.rcc"), "first");
    const auto persistent = [&] {
        CacheFileData content;
        QMetaObject::invokeMethod(manager, "getFileCache", Q_RETURN_ARG(CacheFileData, content), Q_ARG(QString, path));
        return content;
    };
    const CacheFileData kept = persistent();
    EXPECT_FALSE(kept.owned);

    writeFile(path, "second");
    EXPECT_EQ(persistent().data, kept.data);
    EXPECT_EQ(bytesOf(kept), "first");
    QByteArray copy;
    QMetaObject::invokeMethod(manager, "getFileContent", Q_RETURN_ARG(QByteArray, copy), Q_ARG(QString, path));
    EXPECT_EQ(copy, "second");

    const CacheFileData own = m_app->getCacheFileManager()->getFileCache("outside.rcc", KCacheFileManager::Transient);
    ASSERT_TRUE(own.owned);
    EXPECT_EQ(bytesOf(own), "second");
    delete[] own.data;
    EXPECT_EQ(m_app->getCacheFileManager()->getFileCache(resource("missing.rcc")).data, nullptr);

    TestApplication::runAndQuit();
    EXPECT_FALSE(m_app->property("__KCacheFileManager__").isValid());
}
