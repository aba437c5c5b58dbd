/*
 * Checks that demoScratchFolder() answers a folder under the private temporary one, sets its mode
 * back to 0700 on a later call, and answers an empty string where a link stands in its place.
 */
#include <support/Test.h>

#include <tavorin/platform/KnownFolders.h>
#include <tavorin/platform/Paths.h>

#include <DemoFolders.h>

#include <QDir>

namespace fs = std::filesystem;
using namespace tavorin;
using namespace tavorin::test;

TEST(DemoFolders, PagesWriteIntoAFolderOfTheUsersOwn)
{
    const QString expected = platform::fromPath(platform::folders::privateTemp() / "demo");
    EXPECT_EQ(demoScratchFolder(), expected);
    EXPECT_EQ(modeOf(expected), 0700);
    EXPECT_FALSE(QDir(QDir::temp().filePath("tavorin-demo")).exists());

    // As whoever made it first left it.
    fs::permissions(platform::toPath(expected), fs::perms(0777));
    EXPECT_EQ(demoScratchFolder(), expected);
    EXPECT_EQ(modeOf(expected), 0700);

    // A link leads elsewhere, to a folder that is not the demo's.
    ASSERT_TRUE(QDir(expected).removeRecursively());
    ASSERT_TRUE(QDir().mkpath(scratchPath("elsewhere")));
    // Differs from 0700, so that a mode set through the link would show in the last check.
    fs::permissions(platform::toPath(scratchPath("elsewhere")), fs::perms(0755));
    // QFile::link() does not replace an existing entry, hence the removal before it.
    ASSERT_TRUE(QFile::link(scratchPath("elsewhere"), expected));
    EXPECT_EQ(demoScratchFolder(), "");
    EXPECT_EQ(modeOf(scratchPath("elsewhere")), 0755);
}
