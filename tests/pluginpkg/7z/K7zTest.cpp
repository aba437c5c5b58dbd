/*
 * Extracts 7z archives, built in memory by helpers or packed with bsdtar, to a scratch folder and
 * to a map of files, and compares the outcome with what went in. Most tests on disk go through
 * extract(), which writes the archive to a.7z, and extractFile(), which folds the error value and
 * the detail into one string. Output goes to deep/out, so that a test can look in deep for
 * anything that landed beside it. Tests that extract repeatedly share that folder, and either
 * clear it between runs or count on what the last run left.
 */
#include <pluginpkg/7z/ArchiveBuilder.h>
#include <support/Test.h>

#include <tavorin/platform/Paths.h>
#include <tavorin/pluginpkg/7z/K7z.h>
#include <tavorin/pluginpkg/7z/K7z_p.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <csignal>
#include <filesystem>

#include <sys/resource.h>

namespace fs = std::filesystem;

namespace tavorin::test {
namespace {

struct Extraction
{
    QString failure; ///< The error value and the detail, or empty.
    QStringList files;
};

QString out(const QString &relative = {})
{
    return scratchPath("deep/out/" + relative);
}

// Success must agree with the out parameters: no error value and a null detail. On failure the
// string reads like "5 link/evil;5", the error value, a space and the detail. The file list is
// returned either way, since files can be finished before the failure.
Extraction extractFile(const QString &path, const QString &root = "/", const QString &destination = out())
{
    K7zError error{};
    QString detail;
    QStringList files;
    const bool done = K7z::extractSync(path, destination, root, true, &error, &detail, &files);
    EXPECT_EQ(done, error == K7zError{} && detail.isNull());
    return {done ? QString() : QString::number(error) + ' ' + detail, files};
}

Extraction extract(const QByteArray &archive, const QString &root = "/")
{
    return extractFile(writeFile(scratchPath("a.7z"), archive), root);
}

QByteArray archiveOf(const QList<ArchivedFile> &files)
{
    return buildArchive({makeBlock(files, Packing::Lzma2)});
}

int modeOf(const QString &path)
{
    return int(fs::status(platform::toPath(path)).permissions());
}

TEST(K7z, CanBeStoppedWithinASolidBlock)
{
    const QByteArray archive = archiveOf({{"only", randomBytes(400'000)}});
    int asked = 0;
    // The headers and the entry account for fewer questions than this.
    const auto isCancelled = [&] { return ++asked > 10; };

    const auto failure =
        sevenz::extractArchive(writeFile(scratchPath("a.7z"), archive), out(), {}, true, nullptr, isCancelled);
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->detail, "only;9");
    // The eleventh question is the first one answered with yes, so a count of exactly 11 shows
    // that extraction stops there and asks no more.
    EXPECT_EQ(asked, 11);

    FileTree files;
    asked = 0;
    EXPECT_FALSE(sevenz::extractArchive(archive, files, isCancelled));
}

TEST(K7z, UnpacksWhatBsdtarPackedToDiskAndToMemory)
{
    const FileTree tree = {
        {"run", machineCode(50000)},
        {"empty", ""},
        {"lib/deep/noise", randomBytes(70000)},
        {QString::fromUtf8("lib/\U0001F4E6 ü.txt"), "text"},
    };
    writeTree(scratchPath("tree"), tree);
    QDir().mkpath(scratchPath("tree/lib/void"));
    // The relative path needs the scratch folder to be the current directory. The mode has setuid
    // and a write bit for the group, and extraction must keep neither: 0773 without 0022 gives the
    // 0751 expected below.
    fs::permissions("tree/run", fs::perms(04773));

    for (const QString &method : QStringList{"store", "lzma1", "lzma2"}) {
        SCOPED_TRACE(method);
        // Bytes behind the end of the archive, here 128 of them, must not disturb the reading of
        // it.
        const QByteArray signedPackage =
            packWithBsdtar(scratchPath("tree"), {"run", "empty", "lib"}, method) + QByteArray(128, 'F');
        const Extraction extraction = extract(signedPackage);
        EXPECT_EQ(extraction.failure, "");
        // The list names files only. The empty folder lib/void is missing from it, yet has to be
        // created on disk.
        EXPECT_THAT(extraction.files, testing::UnorderedElementsAreArray(tree.keys()));
        EXPECT_EQ(readTree(out()), tree);
        EXPECT_TRUE(QFileInfo(out("lib/void")).isDir());
        EXPECT_EQ(modeOf(out("run")), 0751);
        QDir(out()).removeRecursively();

        const FileTree below = {{"deep/noise", tree["lib/deep/noise"]},
                                {QString::fromUtf8("\U0001F4E6 ü.txt"), "text"}};
        const Extraction belowLib = extract(signedPackage, "/lib");
        EXPECT_EQ(belowLib.failure, "");
        EXPECT_THAT(belowLib.files, testing::UnorderedElementsAreArray(below.keys()));
        EXPECT_EQ(readTree(out()), below);
        EXPECT_TRUE(QFileInfo(out("void")).isDir());
        QDir(out()).removeRecursively();

        // Unpacking to memory adds to the map: an entry of the same name is replaced and others
        // stay. Taking "earlier" out leaves just what came from the archive.
        FileTree files = {{"earlier", "kept"}, {"run", "replaced"}};
        EXPECT_TRUE(K7z::extractSync(signedPackage, &files));
        EXPECT_EQ(files.take("earlier"), "kept");
        EXPECT_EQ(files, tree);
    }
}

TEST(K7z, SelectsTheEntriesBelowTheRoot)
{
    writeTree(scratchPath("tree"), {{"a/x.txt", "x"}, {"ab/y.txt", "y"}});
    const QByteArray archive = packWithBsdtar(scratchPath("tree"), {"a", "ab"}, "lzma2");
    const QStringList all = {"a/x.txt", "ab/y.txt"};
    // A root counts only with a leading slash, so "a" selects everything. It matches whole path
    // components, so "/a" leaves out ab/y.txt, and it heeds case. A root that matches nothing is
    // still a success, and the destination is created all the same.
    const std::pair<QString, QStringList> cases[] = {
        {"/", all}, {"", all}, {"a", all}, {"/a", {"x.txt"}}, {"/a/", {"x.txt"}}, {"/A", {}},
    };
    for (const auto &[root, expected] : cases) {
        SCOPED_TRACE(root);
        const Extraction extraction = extract(archive, root);
        EXPECT_EQ(extraction.failure, "");
        EXPECT_EQ(extraction.files, expected);
        EXPECT_EQ(readTree(out()).keys(), expected);
        EXPECT_TRUE(QFileInfo(out()).isDir());
        QDir(out()).removeRecursively();
    }
}

TEST(K7z, CleansNamesOnDiskButNotInMemory)
{
    // On disk "." and empty components drop out, ".." takes back the one before it and a backslash
    // separates, so "./a//b/../c" becomes a/c. In memory the names are plain keys and stay as
    // stored.
    const QByteArray archive = archiveOf({{"./a//b/../c", "1"}, {"d\\e", "2"}});
    EXPECT_EQ(extract(archive).files, (QStringList{"a/c", "d/e"}));
    EXPECT_EQ(readTree(out()), (FileTree{{"a/c", "1"}, {"d/e", "2"}}));
    EXPECT_EQ(extract(archiveOfFolder("./")).failure, "");

    FileTree files;
    EXPECT_TRUE(K7z::extractSync(archive, &files));
    EXPECT_EQ(files.keys(), (QStringList{"./a//b/../c", "d\\e"}));
    // Without a map there is nowhere to put them.
    EXPECT_FALSE(K7z::extractSync(archive, nullptr));
}

TEST(K7z, TouchesNothingOutsideTheDestination)
{
    const QString names[] = {"../evil", "..\\evil",       "a/../../evil",
                             "X:/evil", "\\\\host\\evil", scratchPath("deep/evil")};
    for (const QString &name : names) {
        // A refused name gives error 5 for a file and 4 for a folder, with the name as stored and
        // no number behind it. The destination already exists by then, but stays empty.
        EXPECT_EQ(extract(archiveOf({{name, "x"}})).failure, "5 " + name);
        EXPECT_EQ(extract(archiveOfFolder(name)).failure, "4 " + name);
        EXPECT_EQ(QDir(scratchPath("deep")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"out"});
        EXPECT_TRUE(QDir(out()).isEmpty());
    }

    // The upper 16 bits hold a Unix mode, here that of a symbolic link, and 0x8000 marks them as
    // present.
    const quint32 linkAttributes = 0120777U << 16 | 0x8000;
    EXPECT_EQ(extract(archiveOf({{"link", "..", linkAttributes}, {"link/evil", "x"}})).failure, "5 link/evil;5");
    // The link entry is written as an ordinary file that holds the text of its target. That is why
    // link/evil then fails: its parent is a file, not a folder.
    EXPECT_EQ(readTree(scratchPath("deep")), (FileTree{{"out/link", ".."}}));
    EXPECT_EQ(modeOf(out("link")), 0755);
}

TEST(K7z, PassesThroughNoLinkOnTheWayToAFile)
{
    // Whether a link leads out or stays inside, the file behind it is not written: the archive makes no links.
    struct Case
    {
        QString link;
        QString target;
        QString entry;
    };
    const Case cases[] = {
        {"d", "../elsewhere", "d/x"}, {"a/b/d", "../../../elsewhere", "a/b/d/c/x"}, {"d", "inside", "d/x"}};
    for (const Case &link : cases) {
        SCOPED_TRACE(link.link);
        QDir(scratchPath("deep")).removeRecursively();
        QDir().mkpath(scratchPath("deep/elsewhere"));
        QDir().mkpath(out("inside"));
        // The folders above the link have to exist before the link can be made, as a/b does for
        // a/b/d.
        QDir().mkpath(QFileInfo(out(link.link)).path());
        ASSERT_TRUE(QFile::link(link.target, out(link.link)));

        EXPECT_EQ(extract(archiveOf({{link.entry, "x"}})).failure, "5 " + link.entry + ";5");
        EXPECT_EQ(extract(archiveOfFolder(link.entry)).failure, "4 " + link.entry);
        EXPECT_TRUE(QDir(scratchPath("deep/elsewhere")).isEmpty());
        EXPECT_TRUE(QDir(out("inside")).isEmpty());
    }
}

TEST(K7z, ReplacesFilesWithoutWritingIntoThem)
{
    // The open handle keeps the old file alive. If extraction wrote into the file rather than
    // putting a new one in its place, readAll() below would return the new content.
    QFile inUse(writeFile(out("library"), "old and longer"));
    ASSERT_TRUE(inUse.open(QIODevice::ReadOnly));
    QFile::link(writeFile(scratchPath("outside"), "old"), out("link"));

    // 0x21 includes the read-only attribute, which has to clear every write bit of "fixed".
    const QByteArray archive = archiveOf({{"library", "new"}, {"link", "new"}, {"fixed", "new", 0x21}});
    EXPECT_EQ(extract(archive).failure, "");
    EXPECT_EQ(readTree(out()), (FileTree{{"library", "new"}, {"link", "new"}, {"fixed", "new"}}));
    EXPECT_EQ(inUse.readAll(), "old and longer");
    EXPECT_EQ(readFile(scratchPath("outside")), "old");

    EXPECT_EQ(modeOf(out("fixed")) & 0222, 0);
    // The second run replaces the first two files again, but stops at "fixed", because a file that
    // is read-only is not replaced.
    EXPECT_EQ(extract(archive).failure, "5 fixed;5");
}

TEST(K7z, NamesTheStageAndTheObjectOfAFailure)
{
    const QString file = writeFile(out("file"), "no archive");
    // The leading number tells the step: 1 for an archive that cannot be opened, 2 for one that
    // cannot be read as an archive, 4 for a folder and 5 for a file that cannot be created. The
    // detail begins with the path or the entry concerned.
    EXPECT_EQ(extractFile(out("missing")).failure, "1 " + out("missing") + ";2");
    EXPECT_EQ(extractFile(file).failure, "2 " + file + ";17");
    EXPECT_EQ(extractFile(out()).failure, "2 " + out() + ";8");
    EXPECT_EQ(extractFile(out("missing"), "/", file).failure, "4 " + file);
    EXPECT_EQ(extract(archiveOfFolder("file")).failure, "4 file");
    QDir().mkpath(out("folder"));
    EXPECT_EQ(extract(archiveOf({{"folder", "x"}})).failure, "5 folder;5");
    EXPECT_FALSE(K7z::extractSync(file, out(), "/", false, nullptr, nullptr, nullptr));
}

TEST(K7z, KeepsWhatCameBeforeDamagedData)
{
    Block damaged = makeBlock({{"top/second", "two"}}, Packing::Lzma);
    // An LZMA stream has to begin with a zero byte, so the second block fails at its very start
    // while the stored first block stays intact.
    damaged.packStreams[0][0] = 1;
    const QByteArray archive = buildArchive({makeBlock({{"top/first", "one"}}, Packing::Copy), damaged});

    const Extraction extraction = extract(archive, "/top");
    // The failed entry is named relative to the root, "second" rather than "top/second".
    EXPECT_EQ(extraction.failure, "3 second;1");
    EXPECT_EQ(extraction.files, QStringList{"first"});
    EXPECT_EQ(readTree(out()), (FileTree{{"first", "one"}}));

    FileTree files;
    EXPECT_FALSE(K7z::extractSync(archive, &files));
    EXPECT_EQ(files, (FileTree{{"top/first", "one"}}));
}

TEST(K7z, ReportsAShortWrite)
{
    // The name looks like a placeholder of QString::arg() and must reach the detail unchanged. The
    // archive is written before the limit is lowered.
    const QString archive = writeFile(scratchPath("a.7z"), archiveOf({{"%2", QByteArray(5000, 'x')}}));
    rlimit usual{};
    ::getrlimit(RLIMIT_FSIZE, &usual);
    const rlimit small{1000, usual.rlim_max};
    // Without this the signal for exceeding the file size limit would end the process. Ignored, it
    // lets the write fail, after 1000 of 5000 bytes.
    std::signal(SIGXFSZ, SIG_IGN);

    ::setrlimit(RLIMIT_FSIZE, &small);
    const Extraction extraction = extractFile(archive);
    ::setrlimit(RLIMIT_FSIZE, &usual);
    EXPECT_EQ(extraction.failure, "6 %2;1000;5000");
}

} // namespace
} // namespace tavorin::test
