#include <support/Test.h>

#include <tavorin/platform/AtomicFile.h>
#include <tavorin/platform/Files.h>
#include <tavorin/platform/Folder.h>
#include <tavorin/platform/MappedFile.h>
#include <tavorin/platform/Paths.h>

using namespace tavorin;
using namespace tavorin::test;

TEST(Files, ReplacingLeavesAMappingOfTheOldContentIntact)
{
    const QString path = scratchPath("new/folder/file");
    ASSERT_TRUE(platform::replaceFile(path, "old content"));
    const auto mapping = platform::MappedFile::open(platform::toPath(path));
    ASSERT_TRUE(mapping);

    ASSERT_TRUE(platform::replaceFile(path, "new"));
    EXPECT_EQ(asChars(mapping->bytes()), "old content");
    EXPECT_EQ(readTree(scratchPath()), (FileTree{{"new/folder/file", "new"}}));
}

TEST(Files, AFailedOrAbandonedReplacementLeavesNoTrace)
{
    const FileTree before = {{"file", "old"}, {"folder/inner", ""}};
    writeTree(scratchPath(), before);

    EXPECT_FALSE(platform::replaceFile(scratchPath("folder"), "new"));
    EXPECT_TRUE(platform::AtomicFile::create("file")->file().write(asBytes(std::string("new"))));
    EXPECT_EQ(readTree(scratchPath()), before);
}

TEST(Files, RemovingATreeDoesNotFollowLinks)
{
    writeTree(scratchPath(), {{"kept/file", "x"}, {"tree/file", "y"}});
    ASSERT_TRUE(QFile::link(scratchPath("kept"), scratchPath("tree/link")));
    ASSERT_TRUE(QFile::link(scratchPath("kept"), scratchPath("link")));

    EXPECT_TRUE(platform::removeTree(scratchPath("tree")));
    EXPECT_TRUE(platform::removeTree(scratchPath("link/")));
    EXPECT_TRUE(platform::removeTree(scratchPath("missing")));
    EXPECT_EQ(readTree(scratchPath()), (FileTree{{"kept/file", "x"}}));
}

TEST(Folder, MakesAPathBelowItWithoutPassingThroughALink)
{
    QDir().mkpath(scratchPath("base/inside"));
    ASSERT_TRUE(QFile::link(scratchPath("base"), scratchPath("alias")));
    ASSERT_TRUE(QFile::link("inside", scratchPath("base/link")));
    writeFile(scratchPath("base/file"), "x");
    // The folder itself is the caller's choice, and may be reached through a link.
    const auto base = platform::Folder::open(platform::toPath(scratchPath("alias")));
    ASSERT_TRUE(base);

    const auto made = base->makeBelow("a/./b//c/");
    ASSERT_TRUE(made);
    EXPECT_TRUE(made->openFile("new", platform::File::Mode::CreateNew));
    EXPECT_TRUE(QFile::exists(scratchPath("base/a/b/c/new")));

    const std::pair<const char *, int> refused[] = {
        {"link/deeper", ENOTDIR}, {"link", ENOTDIR}, {"file/deeper", ENOTDIR}, {"a/../x", EINVAL}, {"/tmp", EINVAL}};
    for (const auto &[path, error] : refused) {
        errno = 0;
        EXPECT_FALSE(base->makeBelow(path)) << path;
        EXPECT_EQ(errno, error) << path;
    }
    EXPECT_FALSE(base->openFile("link", platform::File::Mode::Read));
    EXPECT_TRUE(QDir(scratchPath("base/inside")).isEmpty());
    EXPECT_FALSE(QFile::exists(scratchPath("base/x")));
}
