#include "SkinFixture.h"

#include <tavorin/runtime/Dirs.h>
#include <tavorin/runtime/settings/KCommonSettings.h>
#include <tavorin/skin/plugins/KLiteuiSkinUtil.h>
#include <tavorin/skin/plugins/KSkinDownloadMgr.h>

using namespace tavorin::test;

namespace {

class PluginSkin : public SkinTest
{
protected:
    /// Records a skin as the skin centre does.
    void record(const QString &name)
    {
        KCompendSkinInfo info;
        info.name = name;
        info.md5 = "digest";
        info.limit = QStringList{"vip", "a,b"};
        info.skinId = "42";
        skin.writePluginSkinInfoData(&info);
        util.writeSkinConfigMd5(util.getFileMd5(skin.getSkinConfigPath(), true));
    }

    static QStringList recorded(KSkinDownloadMgr &&manager = KSkinDownloadMgr())
    {
        bool complete = false;
        QStringList names;
        for (const KCompendSkinInfo &info : manager.getPluginSkinCompendInfoList(complete))
            names += info.name;
        return complete ? names : names << "incomplete";
    }

    KLiteuiSkinUtil &util = KLiteuiSkinUtil::getInstance();
    KSkinDownloadMgr &downloads = *skin.getSkinDownloadMgr();
};

TEST_F(PluginSkin, HasTheSkinCentresDigestAndCanBeShown)
{
    const QString folder = downloads.getSkinNamePath("sea");
    writeSkin(folder, themeXml(colorXml("text", "#0000aa")), "light");
    // "img/" sorts before "img2" and "imgA" only when it is joined by "/".
    writeTree(folder, {{"img/x", "1"}, {"img2", "2"}, {"imgA", "3"}, {"Z", "4"}, {"a.zip", "5"}, {".hidden", "6"}});
    const ProcessResult oracle = run("python3",
                                     {"-c", R"(
import glob, hashlib, os, sys
paths = [p for p in glob.glob(sys.argv[1] + "/**", recursive=True) if os.path.isfile(p) and not p.endswith(".zip")]
paths.sort(key=lambda p: p.replace("/", "\\"))
print(hashlib.md5(b"".join(open(p, "rb").read() for p in paths)).hexdigest(), end="")
)",
                                      folder});
    const QString digest = QString::fromLatin1(oracle.output);
    ASSERT_TRUE(QFile::link(folder, folder + "/loop"));

    EXPECT_EQ(util.getFileMd5(folder, true), digest);
    EXPECT_TRUE(downloads.isSkinMd5Equal("sea", digest, true));
    EXPECT_FALSE(downloads.isSkinMd5Equal("sea", digest, false));
    EXPECT_FALSE(downloads.isSkinMd5Equal("../skinitemsv2/sea", digest, true));
    EXPECT_EQ(util.getFileMd5(folder + "/img/x", false), "c4ca4238a0b923820dcc509a6f75849b");

    skin.start();
    EXPECT_TRUE(skin.switchSkin("sea", false));
    EXPECT_EQ(skin.color(), "#0000aa");
}

TEST_F(PluginSkin, RecordsAreReadOnlyFromAnIntactFolder)
{
    KCompendSkinInfo info;
    bool complete = true;
    EXPECT_FALSE(downloads.getPluginSkinCompendInfo("sea", info, complete));
    EXPECT_FALSE(complete);

    record("sea");
    record("../sky");
    ASSERT_TRUE(downloads.getPluginSkinCompendInfo("sea", info, complete));
    EXPECT_TRUE(complete && info.valid);
    EXPECT_THAT((QStringList{info.md5, info.skinId} + info.limit), TextsAre("digest", "42", "vip", "a,b"));
    EXPECT_FALSE(downloads.getPluginSkinCompendInfo("Sea", info, complete));

    writeFile(skin.getSkinConfigPath() + "/more/planted", "x");
    EXPECT_THAT(recorded(), TextsAre("incomplete"));
    EXPECT_EQ(downloads.getPluginSkinCompendInfoList(complete).size(), 1);
    KCommonSettings().setValue("IsDevelopmentMode", true);
    EXPECT_THAT(recorded(), TextsAre("sea"));
}

TEST_F(PluginSkin, RecordsOfAnOlderReleaseAreTakenOver)
{
    writeFile(zrt::dirs::officeData(false) + "/skinconfig/pluginskinconfig.ini", "[old]\nmd5=1\n");
    record("new");
    EXPECT_THAT(recorded(), TextsAre("new", "old"));
}

TEST_F(PluginSkin, RecordGoesWhenItsSkinFallsOffTheHistory)
{
    record("0");
    record("1");
    for (int number = 0; number < 10; ++number)
        skin.addCurrentUserSkinHistory(QString::number(number));
    EXPECT_THAT(recorded(), TextsAre("0", "1"));

    skin.addCurrentUserSkinHistory("x");
    EXPECT_EQ(skin.getCurrentUserSkinHistory().join(QString()), "x987654321");
    // The digest is the skin centre's to renew.
    EXPECT_THAT(recorded(), TextsAre("incomplete"));
    record("x");
    EXPECT_THAT(recorded(), TextsAre("1", "x"));
}

TAVORIN_TEST_ROLE(printClientType)
{
    say(KLiteuiSkinUtil::getInstance().getClientType());
    return 0;
}

TEST(SkinCentre, KnowsTheClientTypeOfEachEdition)
{
    const std::pair<int, QByteArray> editions[] = {{0, "8"}, {1, "2"}, {2, "8"}, {3, "2"},
                                                   {4, "4"}, {6, "2"}, {-1, "2"}};
    for (const auto &[edition, clientType] : editions) {
        SCOPED_TRACE(edition);
        setProductValue("Product/VersionID", edition);
        const ProcessResult result = runRole("printClientType");
        ASSERT_EQ(result.exitCode, 0);
        EXPECT_EQ(result.output.trimmed(), clientType);
    }
}

TEST(SkinCentre, KnowsTheClientByEditionAndVersion)
{
    setProductValue("Product/VersionID", 5);
    KCommonSettings().setValue("Version", "11.1..1000");
    EXPECT_EQ(KLiteuiSkinUtil::getInstance().getClientType(), "16");
    EXPECT_EQ(KLiteuiSkinUtil::getInstance().getClientVersion(), "1111000");
}

} // namespace
