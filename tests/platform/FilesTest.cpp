#include <support/Test.h>

#include <tavorin/platform/AtomicFile.h>
#include <tavorin/platform/Files.h>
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
