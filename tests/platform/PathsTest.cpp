#include <support/Test.h>

#include <tavorin/platform/KnownFolders.h>
#include <tavorin/platform/Paths.h>

using namespace tavorin::test;
using namespace tavorin::platform;
namespace fs = std::filesystem;

TEST(Paths, UntrustedPathsStayBelowTheirFolder)
{
    EXPECT_EQ(joinBelow("/base", "a\\b/../c"), "/base/a/c");
    EXPECT_EQ(joinBelow("/base/", "..a"), "/base/..a");

    const QStringList refused = {"",      ".",    "a/..",        "..",    "../base/x", "a/../../x",
                                 "..\\x", "/etc", "\\\\host\\x", "C:\\x", "./c:x",     QString::fromLatin1("a\0b", 3)};
    for (const QString &relative : refused)
        EXPECT_EQ(joinBelow("/base", relative), std::nullopt) << relative;
}

TEST(Paths, ContainmentGoesByWholeComponents)
{
    EXPECT_TRUE(isInside("/suite6/a", "/suite6/"));
    EXPECT_TRUE(isInside("/suite6", "/suite6"));
    EXPECT_TRUE(isInside("/a", "/"));
    EXPECT_FALSE(isInside("/suite6x", "/suite6"));
    EXPECT_FALSE(isInside("/suite6/../a", "/suite6"));
    EXPECT_FALSE(isInside("/a", ""));
}

TEST(KnownFolders, LibraryFolderIsTheOneItWasLoadedThrough)
{
    EXPECT_EQ(fromPath(folders::library()), installationPath());
}

TEST(KnownFolders, PrivateTempIsClosedToOthersAndNeverALink)
{
    const fs::path first = folders::privateTemp();
    EXPECT_EQ(fs::status(first).permissions(), fs::perms::owner_all);

    fs::remove_all(first);
    fs::create_directory_symlink(toPath(scratchPath()), first);
    const fs::path second = folders::privateTemp();
    EXPECT_TRUE(isInside(fromPath(second), fromPath(folders::home())));
    EXPECT_EQ(fs::symlink_status(second).permissions(), fs::perms::owner_all);
}
