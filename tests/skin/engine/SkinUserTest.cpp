/*
 * Checks how a user's edits to a skin are applied, saved and kept apart from those of other users
 * and skins, and how the account, the stored skin and the history decide what a host starts with.
 * saveUserCfg() carries the edits from memory to the user's file, so tests that save and tests
 * that do not expect different results after a user switch. Restarts are played either by a new
 * HostSkin or by a test role that runRole() starts as another process on the same scratch data.
 */
#include "SkinFixture.h"

#include <tavorin/liteui/KDrawHelper.h>
#include <tavorin/platform/registry/RegistrySettings.h>

#include <QPainter>
#include <QSignalSpy>

using namespace tavorin;
using namespace tavorin::test;

namespace {

using SkinUser = SkinTest;

// The user with the empty id is stored in the folder "default", so tests pass that name here and
// {} to the skin.
QString userFile(const QString &user)
{
    return scratchPath("users/" + user + "/userCfg/writer.kuip");
}

/// The items of a user's file as another XML parser sees them: the tag, the attributes by name, the stops.
QStringList itemsOf(const QString &file)
{
    // Attribute values are printed in the order of the attribute names, whatever their order in
    // the file: an image with name back and href a&b.png gives "image a&b.png back". iter() starts
    // with the item itself and goes on to its gradient stops.
    const ProcessResult result = run("python3",
                                     {"-c", R"(
import sys, xml.etree.ElementTree as tree
for item in tree.parse(sys.argv[1]).findall("theme/style[@class='Button']/*"):
    print(item.tag, *(value for part in item.iter() for _, value in sorted(part.items())))
)",
                                      file});
    EXPECT_EQ(result.exitCode, 0);
    return QString::fromUtf8(result.output).split('\n', Qt::SkipEmptyParts);
}

// Leaves what a host reads when it starts: the user id in the registry and the automatic login in
// an ini file. With autologin=false the id is ignored and the default user starts.
void signIn(const QString &userId, const QByteArray &autoLogin)
{
    platform::RegistrySettings(R"(HKCU\Software\Fennick\qpxcloud\UserInfo)").setValue("userid", userId);
    writeFile(scratchPath("data/QPX Cloud Files/userdata/dravo/config.ini"), "[General]\nautologin=" + autoLogin);
}

/// The user and the skin that a host would start with now.
QString startUp()
{
    HostSkin skin;
    skin.start();
    return skin.userName() + ' ' + skin.name();
}

TAVORIN_TEST_ROLE(editAgain)
{
    const TestApplication application;
    HostSkin skin;
    skin.start();
    // The parent process saved #ff000080, and color() gives it back without the alpha.
    EXPECT_EQ(skin.color(), "#ff0000");
    skin.setThemeData("hint", "Button", "added", {"2"});
    skin.setThemeData("hint", "Button", "dropped", {});
    skin.saveUserCfg();
    return 0;
}

TEST_F(SkinUser, EditsSurviveARestartAndASecondSave)
{
    skin.start();
    skin.editColor("#ff000080");
    // After the type come two points, 0,0 and 0.5,1, then pairs of position and colour. The last
    // "1" has no colour and is missing from the saved file, while the two whole stops are kept.
    skin.setThemeData("gradient", "Button", "fill",
                      {"linearGradient", "0", "0", "0.5", "1", "0", "#010203", "0.75", "#040506", "1"});
    skin.setThemeData("image", "Button", "back", {"a&b.png"});
    // "True" with a capital is saved as false and "true" as true, so the case of a flag counts.
    skin.setThemeData("font", "Button", "label", {"Serif", "10.5", "True", "true"});
    skin.setThemeData("hint", "Button", "dropped", {"1"});
    skin.saveUserCfg();

    ASSERT_EQ(runRole("editAgain").exitCode, 0);
    // The child changed only two hints, so the rest shows that a second save writes back what was
    // loaded. The empty value removed "dropped".
    EXPECT_THAT(itemsOf(userFile("default")),
                TextsAre("color text #ff000080", "linearGradient 0.5,1 fill pad 0,0 0 #010203ff 0.75 #040506ff",
                         "image a&b.png back", "font false Serif true label 10.5", "hint added 2"));

    skin.removeUserCfg();
    EXPECT_FALSE(QFile::exists(userFile("default")));
    EXPECT_EQ(skin.color(), "#000000");
}

TEST_F(SkinUser, EveryEditIsSignalledExceptAnIncompleteGradient)
{
    skin.start();
    const QSignalSpy edits(&skin, &KSkin::userThemeDataChanged);
    skin.setThemeData("gradient", "Button", "fill", {"linearGradient", "0", "0", "1", "1", "0"});
    EXPECT_EQ(edits.size(), 0);
    // This edit and the next are signalled but leave nothing in the theme: a gradient without
    // points, and a type in the wrong case. With the two edits further down they make the four
    // signals.
    skin.setThemeData("gradient", "Button", "fill", {"radialGradient"});
    skin.setThemeData("Color", "Button", "text", {"#ff0000"});
    EXPECT_FALSE(skin.getTheme()->hasUserClass("Button"));

    skin.editColor("#ff0000");
    skin.setThemeData("color", "Button", "text", {});
    EXPECT_EQ(skin.color(), "#000000");
    ASSERT_EQ(edits.size(), 4);
    EXPECT_EQ(edits.last(), (QVariantList{"color", "Button", "text", QStringList()}));
}

TEST_F(SkinUser, CachedBackgroundFollowsAnEditAndTheUser)
{
    // Only a large background with an image is cached.
    writeTree(
        skinFolder("light"),
        {{"corner.svg", squareSvg("#000000")},
         {"app.kuip", themeXml(colorXml("background", "#0000ff") + "<image name='bgImage' href='corner.svg'/>")}});
    const auto painted = [] {
        QImage window(800, 600, QImage::Format_RGB32);
        QPainter painter(&window);
        KDrawHelper::drawBackGround(&painter, window.rect(), "Button", nullptr);
        return window.pixelColor(100, 100).name();
    };
    skin.start();
    EXPECT_EQ(painted(), "#0000ff");
    skin.editColor("#ff0000", "background");
    EXPECT_EQ(painted(), "#ff0000");
    // The red was never saved, so ann gets the skin's blue. A cached picture of the default user
    // would still be red.
    skin.switchUserId("ann");
    EXPECT_EQ(painted(), "#0000ff");
}

TEST_F(SkinUser, SavingUnderAnotherSkinLosesNothing)
{
    skin.start();
    skin.editColor("#ff0000");
    skin.saveUserCfg();

    skin.switchSkin("dark", false);
    EXPECT_EQ(skin.color(), "#ffffff");
    // The user's file holds the edit made under light. None of the three saves under dark, with no
    // edit, with one and after a reset, may overwrite it.
    skin.saveUserCfg();
    skin.editColor("#00ff00");
    skin.saveUserCfg();
    skin.resetXml();
    skin.saveUserCfg();

    skin.revertDefaultSkin();
    EXPECT_EQ(skin.color(), "#ff0000");
}

TEST_F(SkinUser, UserSwitchUnderAnotherSkinLeaksNoEdit)
{
    skin.start();
    skin.editColor("#111111");
    skin.saveUserCfg();
    skin.setUserUsingSkin({}, "dark", "writer");
    ASSERT_TRUE(skin.switchSkin("dark", false));
    skin.editColor("#222222");

    // Ann starts with a copy of the default user's data, and so with the same skin.
    skin.switchUserId("ann");
    EXPECT_EQ(skin.name(), "dark");
    EXPECT_EQ(skin.color(), "#ffffff");
    // Ann's file must hold only the copied #111111. The unsaved #222222 was made under dark by the
    // default user and belongs in neither file.
    skin.saveUserCfg();
    skin.revertDefaultSkin();
    EXPECT_EQ(skin.color(), "#111111");
    EXPECT_THAT(itemsOf(userFile("ann")), TextsAre("color text #111111ff"));
}

TEST_F(SkinUser, UsersKeepTheirEditsApart)
{
    skin.start();
    skin.editColor("#111111");
    // Signing in again as the same user loses no edit.
    skin.switchUserId({});
    EXPECT_EQ(skin.color(), "#111111");
    skin.saveUserCfg();

    skin.switchUserId("ann");
    EXPECT_EQ(skin.color(), "#111111");
    skin.editColor("#aaaaaa");
    skin.saveUserCfg();

    // Not even a refusal of his own skin leaves Bob with Ann's edits.
    skin.setUserUsingSkin("bob", "gone", "writer");
    // Ann began with a copy of the default user's #111111. Bob does not, as something was stored
    // for him before he first signed in, and so he sees the skin's own colour.
    skin.switchUserId("bob");
    EXPECT_EQ(skin.color(), "#000000");
    skin.editColor("#bbbbbb", "border");
    skin.saveUserCfg();
    EXPECT_THAT(itemsOf(userFile("bob")), TextsAre("color border #bbbbbbff"));

    // Ann has no history yet, and still is no new user.
    skin.switchUserId("ann");
    EXPECT_EQ(skin.color(), "#aaaaaa");
    EXPECT_EQ(skin.color("border"), "#808080");

    skin.setUserUsingSkin({}, "dark", "writer");
    skin.switchUserId("cyd");
    EXPECT_EQ(skin.name(), "dark");
}

TEST_F(SkinUser, AnIdThatIsAPathReachesNoFile)
{
    skin.start();
    skin.setUserUsingSkin({}, "dark", "writer");
    const FileTree before = readTree(scratchPath());
    for (const QString &id : QStringList{"../outside", "..", ".", "a\\b"}) {
        SCOPED_TRACE(id);
        const LogCapture log;
        skin.switchUserId(id);
        EXPECT_TRUE(log.contains("Warning", id));
        EXPECT_EQ(skin.getUserId(), "");
        skin.setUserUsingSkin(id, "dark", "writer");
        skin.addSkinHistory(id, "writer", "dark");
        EXPECT_EQ(skin.getLastUsingSkin(id, "writer"), "");
    }
    EXPECT_EQ(readTree(scratchPath()), before);

    // signIn() writes a file itself, so it comes after the folders are compared. An id from the
    // account is turned down like one passed in.
    signIn("../outside", "true");
    EXPECT_EQ(startUp(), "default light");
}

TEST_F(SkinUser, FirstSkinComesFromTheAccountAndItsHistory)
{
    skin.setUserUsingSkin("ann", "dark", QStringList{"sheet", "writer"});
    signIn("ann", "false");
    EXPECT_EQ(startUp(), "default light");
    signIn("ann", "true");
    EXPECT_EQ(startUp(), "ann light");
    // Until this call ann's stored skin is passed over. The setting is made on one object and read
    // by the next, so it is kept outside both.
    skin.disableAutoSwitchSkin();
    EXPECT_EQ(startUp(), "ann dark");

    writeSkin(skinFolder("2013"), themeXml({}));
    skin.setUserUsingSkin("ann", "2013", "writer");
    EXPECT_EQ(startUp(), "ann light");
    // 2013 is not given back although its folder exists, and the host starts with light. 2013Blue
    // works, so the whole name is compared and not its beginning.
    EXPECT_EQ(HostSkin().getLastUsingSkin("ann", "writer"), "");
    writeSkin(skinFolder("2013Blue"), themeXml({}));
    skin.setUserUsingSkin("ann", "2013Blue", "writer");
    EXPECT_EQ(startUp(), "ann 2013Blue");

    writeSkin(skinFolder("broken"), "<shell>");
    skin.setUserUsingSkin("ann", "broken", "writer");
    EXPECT_EQ(startUp(), "ann light");

    writeSkin(scratchPath("users/ann/draft"), themeXml({}));
    skin.setUserUsingSkin("ann", "draft", "writer");
    // The skin lies in ann's own folder, which is searched only once development mode is set in
    // the registry.
    EXPECT_EQ(startUp(), "ann light");
    platform::RegistrySettings(R"(HKCU\Software\Fennick\Office\6.0\Common)").setValue("IsDevelopmentMode", true);
    EXPECT_EQ(startUp(), "ann draft");
}

TAVORIN_TEST_ROLE(addToHistory)
{
    const TestApplication application;
    HostSkin().addCurrentUserSkinHistory(QStringLiteral("\u591c, 2"));
    return 0;
}

TEST_F(SkinUser, ProcessesShareTheHistory)
{
    const QString night = QStringLiteral("\u591c, 2");
    skin.addCurrentUserSkinHistory("a");
    skin.addCurrentUserSkinHistory("b");
    ASSERT_EQ(runRole("addToHistory").exitCode, 0);
    // The child has added its entry since this object last wrote. Adding "a" again must read the
    // stored list anew and move "a" to the front without doubling it. The comma inside the child's
    // entry must not split it in two.
    skin.addCurrentUserSkinHistory("a");
    EXPECT_THAT(skin.getCurrentUserSkinHistory(), TextsAre("a", night, "b"));
    EXPECT_TRUE(readFile(scratchPath("users/default/histroy.ini")).contains(night.toUtf8()));
    EXPECT_THAT(skin.getSkinHistory({}, "sheet"), TextsAre());

    skin.removeCurrentUserSkinHistory(night);
    EXPECT_THAT(skin.getCurrentUserSkinHistory(), TextsAre("a", "b"));
    skin.setUserUsingSkin({}, "b", "writer");
    skin.clearCurrentUserSkinHistory();
    // Clearing keeps the skin that is recorded as in use.
    EXPECT_THAT(skin.getCurrentUserSkinHistory(), TextsAre("b"));
}

TEST(EducationEdition, HasItsOwnDefaultSkinAndHistory)
{
    setProductValue("Product/VersionID", 4);
    writeLightAndDark();
    writeSkin(skinFolder("school"), themeXml({}), "light");
    writeFile(userFile("default"), themeXml(colorXml("text", "#ff0000")));

    const TestApplication application;
    HostSkin skin;
    KLiteSkinInfo light = skin.defaultBaseSkinInfo();
    light.eduFallbackSkin = "school";
    skin.setDefaultBaseSkinInfo(light);
    skin.start();
    EXPECT_EQ(skin.name(), "school");
    EXPECT_EQ(skin.color(), "#ff0000");
    EXPECT_THAT(skin.defaultSkinList(), TextsAre("school", "light"));
    EXPECT_EQ(skin.tryFindSkin("unknown").name, "school");
    EXPECT_EQ(skin.tryFindSkin("LIGHT").name, "light");

    skin.setUserUsingSkin({}, "dark", "writer");
    skin.addCurrentUserSkinHistory("dark");
    // The keys have names of their own for this edition, and the exact comparison shows that no
    // other history or last skin is written beside them.
    EXPECT_EQ(readFile(scratchPath("users/default/histroy.ini")), "[writer]\nhistory_edu=dark\nlastSkinEdu=dark\n");
}

TEST(EducationEdition, WithoutAFallbackShowsTheDefaultSkin)
{
    setProductValue("Product/VersionID", 4);
    writeLightAndDark();
    const TestApplication application;
    HostSkin skin;
    skin.start();
    EXPECT_EQ(skin.name(), "light");
    // Without a fallback the default skin fills both places, so the list can hold a name twice.
    EXPECT_THAT(skin.defaultSkinList(), TextsAre("light", "light"));
}

} // namespace
