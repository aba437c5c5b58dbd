#include <support/Test.h>

#include <tavorin/runtime/Cleanup_p.h>
#include <tavorin/runtime/Identity.h>
#include <tavorin/runtime/TrimChar.h>

namespace tavorin::test {
namespace {

QStringList identity()
{
    return {zrt::organization(), zrt::productName(), zrt::productVersion(), zrt::appName()};
}

TEST(Identity, TheFirstInitWinsUntilClear)
{
    EXPECT_FALSE(zrt::isInited());
    EXPECT_THAT(identity(), testing::Each(QString()));

    const QStringList first = {"Fennick", "Office", "6.0", "vcs"};
    EXPECT_TRUE(zrt::init("Fennick", "Office", "6.0", "vcs"));
    EXPECT_TRUE(zrt::init("a", "b", "c", "d"));
    EXPECT_EQ(identity(), first);

    zrt::setAppEnv("HDID", 1);
    zrt::setAppEnv("HDID", 2);
    zrt::clear();
    EXPECT_FALSE(zrt::isInited());
    EXPECT_EQ(identity(), first);
    EXPECT_EQ(zrt::getAppEnv("HDID"), 2);
    EXPECT_FALSE(zrt::getAppEnv("hdid").isValid());

    zrt::init("a", "b", "c", "d");
    EXPECT_EQ(identity(), QStringList({"a", "b", "c", "d"}));
}

TEST(Identity, ClearRunsEachCleanupOnceAndInOrder)
{
    static std::string order;
    const auto dropCaches = [] { order += "caches "; };
    addCleanup(CleanupStage::CacheEngines, dropCaches);
    addCleanup(CleanupStage::CacheEngines, dropCaches);
    addCleanup(CleanupStage::Locales, [] {
        order += "locales ";
        addCleanup(CleanupStage::LocalisedConfiguration, [] { order += "l10n "; });
    });

    zrt::clear();
    EXPECT_EQ(order, "");
    for (int round = 0; round < 2; ++round) {
        zrt::init("Fennick", "Office", "6.0", "vcs");
        zrt::clear();
        EXPECT_EQ(std::exchange(order, {}), "locales l10n caches ");
    }
}

TEST(Identity, HasLibraryLooksForTheNativeFile)
{
    EXPECT_FALSE(zrt::hasLibrary("extra"));
    writeFile(installationPath("extra.so"), {});
    EXPECT_TRUE(zrt::hasLibrary("extra"));
    EXPECT_FALSE(zrt::hasLibrary("extra.dll"));
}

TEST(TrimChar, StripsBothEndsOnly)
{
    const std::pair<std::wstring, std::wstring> cases[] = {{L"''a'b'", L"a'b"}, {L"'''", L""}, {L"", L""}};
    for (auto [text, expected] : cases) {
        zrt::trimChar(text, L'\'');
        EXPECT_EQ(text, expected);
    }
}

} // namespace
} // namespace tavorin::test
