#include <support/Test.h>
#include <support/TestApplication.h>

#include <tavorin/filedialog/folder/KFolderModel.h>
#include <tavorin/filedialog/search/IKSearchEngine.h>

#include <QDir>
#include <QFile>
#include <QSignalSpy>

#include <memory>

#include <fcntl.h>
#include <unistd.h>

using namespace tavorin::test;

namespace {

constexpr int kFileCount = 1000;
constexpr int kFolderCount = 3000;
const QStringList kWords{"Plan", "notes", "AIRPLANE", "budget", "planet", "Report", "summary"};
const QStringList kSuffixes{"docx", "txt", "xlsx", "pdf"};

/// The dialog's side of the search (KSearchEngine): each searchDataChanged() asks for the number of results, and the
/// number for all of them.
class Results
{
public:
    explicit Results(IKSearchEngine *engine)
        : m_engine(engine)
    {
        QObject::connect(engine, &IKSearchEngine::searchDataChanged, engine, [engine] { engine->queryFilesCount(); });
        QObject::connect(engine, &IKSearchEngine::sigFilesCount, engine,
                         [engine](int count) { engine->queryFileResults(0, count); });
        QObject::connect(engine, &IKSearchEngine::sigFileResults, engine, [this](const QVector<KSearchResult> &found) {
            m_paths.clear();
            for (const KSearchResult &result : found)
                m_paths += result.filePath();
            ++m_deliveries;
        });
    }

    /// Searches afresh: the results of earlier searches are forgotten, as the engine forgets them.
    void search(const QString &text)
    {
        m_paths.clear();
        m_engine->search(text);
    }

    [[nodiscard]] QStringList paths() const { return m_paths; }
    [[nodiscard]] int deliveries() const { return m_deliveries; }

    /// Waits until as many results have come as `expected` holds, and answers them.
    [[nodiscard]] QStringList awaitCount(qsizetype expected) const
    {
        EXPECT_TRUE(waitFor([&] { return m_paths.size() >= expected; })) << m_paths.size() << " of " << expected;
        return sorted(m_paths);
    }

    static QStringList sorted(QStringList paths)
    {
        paths.sort();
        return paths;
    }

private:
    IKSearchEngine *m_engine;
    QStringList m_paths;
    int m_deliveries = 0;
};

class Search : public testing::Test
{
protected:
    /// The component as the dialog gets it, started.
    IKSearchEngine *startEngine()
    {
        IKSearchEngine *engine = application.createSearchEngine(&owner);
        if (!engine)
            return nullptr;
        const QSignalSpy initialized(engine, &IKSearchEngine::initialized);
        engine->initialize();
        EXPECT_TRUE(waitFor([&] { return !initialized.isEmpty(); }));
        engine->setSearchType("QPXOFFICE FILE", 0);
        return engine;
    }

    /// kFileCount files in folders below the home folder, with hidden ones, links and a folder whose name matches.
    static void writeHomeTree()
    {
        const QString home = QDir::homePath();
        for (int i = 0; i < kFileCount; ++i) {
            const QString folder =
                QString("%1/Documents/%2/%3").arg(home, QString::number(i % 10), QString::number(i % 7));
            const QString name =
                QString("%1 %2.%3").arg(kWords[i % kWords.size()], QString::number(i), kSuffixes[i % kSuffixes.size()]);
            writeFile(folder + '/' + name, "");
        }
        writeFile(home + "/.hidden folder/plan.txt", "");
        writeFile(home + "/Documents/.plan hidden.txt", "");
        writeFile(home + "/Plans/inside.txt", "");
        QFile::link(home + "/Documents/0/0/Plan 0.docx", home + "/link to plan.docx");
        QFile::link(home + "/Documents", home + "/Documents/3/planned loop");
        QFile::link(home + "/nowhere", home + "/broken plan");
    }

    /// What `find` lists for a search of `text`: the files whose names hold it, and links to files, neither of them
    /// hidden nor below a hidden folder.
    static QStringList findOracle(const QString &text)
    {
        const ProcessResult found = run("find",
                                        {QDir::homePath(), "-mindepth", "1", "-name", ".*", "-prune", "-o", "-xtype",
                                         "f", "-iname", '*' + text + '*', "-print"});
        EXPECT_EQ(found.exitCode, 0);
        return Results::sorted(QFile::decodeName(found.output).split('\n', Qt::SkipEmptyParts));
    }

    TestApplication application;
    QObject owner;
};

TEST_F(Search, FindsTheFilesThatFindFinds)
{
    writeHomeTree();
    IKSearchEngine *engine = application.createSearchEngine(&owner);
    ASSERT_NE(engine, nullptr);
    EXPECT_EQ(engine->parent(), &owner);

    // Started from the event loop, not within the call.
    const QSignalSpy initialized(engine, &IKSearchEngine::initialized);
    engine->initialize();
    EXPECT_FALSE(engine->isInitialized());
    EXPECT_TRUE(initialized.isEmpty());
    ASSERT_TRUE(waitFor([&] { return !initialized.isEmpty(); }));
    EXPECT_TRUE(engine->isInitialized());
    engine->setSearchType("QPXOFFICE FILE", 0);

    Results results(engine);
    for (const QString &text : QStringList{"plan", "REPORT 1", "xlsx"}) {
        const QStringList expected = findOracle(text);
        ASSERT_GT(expected.size(), 10) << text;
        results.search(text);
        EXPECT_EQ(results.awaitCount(expected.size()), expected) << text;
    }
    EXPECT_TRUE(findOracle("plan").contains(QDir::homePath() + "/link to plan.docx"));
}

TEST_F(Search, KeepsOnlyTheResultsOfTheLatestSearch)
{
    writeHomeTree();
    IKSearchEngine *engine = startEngine();
    ASSERT_NE(engine, nullptr);
    Results results(engine);

    results.search("plan");
    results.search("notes");
    const QStringList expected = findOracle("notes");
    EXPECT_EQ(results.awaitCount(expected.size()), expected);

    // An empty text finds nothing, and says so.
    const int deliveries = results.deliveries();
    results.search("");
    ASSERT_TRUE(waitFor([&] { return results.deliveries() > deliveries; }));
    EXPECT_TRUE(results.paths().isEmpty());
}

TEST_F(Search, SearchesAHomeFolderThatIsALink)
{
    const QString target = scratchPath("home on another disk");
    writeFile(target + "/plan.txt", "");
    const QString home = scratchPath("home");
    ASSERT_TRUE(QFile::link(target, home));
    qputenv("HOME", QFile::encodeName(home));

    IKSearchEngine *engine = startEngine();
    ASSERT_NE(engine, nullptr);
    Results results(engine);
    results.search("plan");
    EXPECT_EQ(results.awaitCount(1), QStringList{home + "/plan.txt"});
}

QStringList threads()
{
    return QDir("/proc/self/task").entryList(QDir::Dirs | QDir::NoDotAndDotDot);
}

TEST_F(Search, DeletingTheEngineEndsItsWalk)
{
    const QString home = QDir::homePath();
    for (int i = 0; i < kFolderCount; ++i)
        ASSERT_TRUE(QDir().mkpath(QString("%1/many/%2/%3").arg(home, QString::number(i % 30), QString::number(i))));
    IKSearchEngine *engine = startEngine();
    ASSERT_NE(engine, nullptr);
    const QStringList before = threads();

    bool changed = false;
    QObject::connect(engine, &IKSearchEngine::searchDataChanged, &owner, [&] { changed = true; });
    engine->search("plan");
    delete engine;
    // Its thread is gone with it, and nothing that it posted arrives.
    for (const QString &thread : threads())
        EXPECT_TRUE(before.contains(thread)) << thread;
    QCoreApplication::processEvents();
    EXPECT_FALSE(changed);
}

TEST_F(Search, NamesThatAreNoUtf8OpenTheirFile)
{
    // The dialog's folder model makes such names round-trip through QString; the results follow the same rule.
    const KFolderModel folderModel;
    const QByteArray raw = QFile::encodeName(QDir::homePath()) + "/caf\xe9 plan-\x80.txt";
    const int fd = ::open(raw.constData(), O_CREAT | O_WRONLY | O_CLOEXEC, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::write(fd, "latin", 5), 5);
    ::close(fd);
    writeFile(QDir::homePath() + "/报告 Plan.docx", "utf-8");

    IKSearchEngine *engine = startEngine();
    ASSERT_NE(engine, nullptr);
    Results results(engine);
    results.search("PLAN");
    const QStringList paths = results.awaitCount(2);
    ASSERT_EQ(paths.size(), 2);
    EXPECT_EQ(readFile(paths[0]), "latin");
    EXPECT_EQ(QFile::encodeName(paths[0]), raw);
    EXPECT_EQ(readFile(paths[1]), "utf-8");
}

} // namespace
