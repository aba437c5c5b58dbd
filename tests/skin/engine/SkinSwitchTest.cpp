/*
 * Switches a skin object between folders written to scratch space and checks what a running
 * program sees afterwards: colours, images, icons, resource files, fonts, style and announcements.
 * The tests write or damage skin folders first, call start() where a skin has to be on show
 * already, then switch and read the state back. Whether a skin is on show changes what some calls
 * do, so moving start() changes what a test means.
 */
#include "SkinFixture.h"

#include <tavorin/liteui/KStyleFactory.h>
#include <tavorin/platform/Paths.h>
#include <tavorin/skin/CurrentSkin_p.h>

#include <QProxyStyle>

#include <filesystem>
#include <tuple>

using namespace tavorin;
using namespace tavorin::test;

namespace {

using SkinSwitch = SkinTest;

TEST_F(SkinSwitch, AllThatIsHeldFollows)
{
    // The theme names back.svg without a folder while the file lies in default/app, so the image
    // check passes only if that subfolder is searched.
    writeTree(skinFolder("dark"),
              {{"own.ttf", readFile("/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf")},
               {"default/app/back.svg", squareSvg("#00ff00")},
               {"app.kuip",
                "<shell><theme><style class='Button'>" + colorXml("text", "#ffffff")
                    + "<image name='back' href='back.svg'/></style>"
                      "<style class='Dark'><image name='front' href='front.svg'/></style></theme>"
                      "<resource><font custompath='own.ttf' pointSize='23'/></resource></shell>"}});
    writeFile(skinFolder("light/front.svg"), squareSvg("#0000ff"));
    const QFont plainFont = QApplication::font();
    skin.start();
    // The icon and the widget are created once, before the switch, so the later checks fail if
    // only newly made ones follow the skin.
    const QIcon icon = skin.getResourceLoader()->getIcon("open");
    const QWidget widget;
    EXPECT_EQ(iconColor(icon), "#ff0000");
    EXPECT_EQ(skin.color("secret"), "#123456");

    ASSERT_TRUE(skin.switchSkin("dark", false));
    EXPECT_EQ(skin.color(), "#ffffff");
    EXPECT_EQ(skin.color("border"), "#808080");
    EXPECT_EQ(skin.color("secret"), "none");
    EXPECT_EQ(skin.getTheme()->getImage("Button", "back", {}).pixelColor(1, 1).name(), "#00ff00");
    // From the folder of the skin's base.
    EXPECT_EQ(skin.getTheme()->getImage("Dark", "front", {}).pixelColor(1, 1).name(), "#0000ff");
    EXPECT_EQ(iconColor(icon), "#0000ff");
    EXPECT_EQ(resource("res:/who.txt"), "dark");
    // who.txt answers for dark and this file still for light: the light resources stay reachable
    // beneath dark's, which hide files of the same name.
    EXPECT_EQ(resource("res:/only-light.txt"), "yes");
    EXPECT_EQ(widget.font().family(), "DejaVu Serif");
    EXPECT_EQ(widget.font().pointSize(), 23);

    skin.revertDefaultSkin();
    EXPECT_EQ(skin.color(), "#000000");
    EXPECT_EQ(iconColor(icon), "#ff0000");
    EXPECT_EQ(resource("res:/who.txt"), "light");
    EXPECT_EQ(widget.font(), plainFont);
}

TEST_F(SkinSwitch, IsAnnouncedInOrderExceptForTheFirst)
{
    QStringList heard;
    skin.setSkinChangeSlot([&] { heard += "slot " + skin.name(); });
    QObject::connect(&skin, &KLiteSkin::inner_skinChanged, [&] { heard += "inner"; });
    QObject::connect(&skin, &KLiteSkin::skinChanged, [&] { heard += "queued"; });

    skin.start();
    {
        const LogCapture log;
        // light is already on show and the second argument is false, so the call returns false and
        // logs nothing. With true, as further down, the same skin is switched to again.
        EXPECT_FALSE(skin.switchSkin("light", false));
        EXPECT_THAT(log.messages(), TextsAre());
    }
    QCoreApplication::processEvents();
    EXPECT_THAT(heard, TextsAre());

    // The slot and inner_skinChanged arrive inside switchSkin, skinChanged only when events are
    // processed. In the last check "queued" therefore stands between the two switches, and the
    // second switch has not queued its own yet.
    EXPECT_TRUE(skin.switchSkin("dark", false));
    EXPECT_THAT(heard, TextsAre("slot dark", "inner"));
    QCoreApplication::processEvents();
    EXPECT_TRUE(skin.switchSkin("dark", true));
    EXPECT_THAT(heard, TextsAre("slot dark", "inner", "queued", "slot dark", "inner"));
}

TEST_F(SkinSwitch, RefusalIsAWarningWithItsCauseAndChangesNothing)
{
    const QByteArray theme = themeXml(colorXml("text", "#ff00ff"));
    writeTree(skinFolder("foreign"), {{"app.kuip", theme}, {"skin.ini", "[common]\nxmlFile=other.kui"}});
    writeSkin(skinFolder("cut"), theme.chopped(5));
    writeSkin(skinFolder("onCut"), theme, "cut");
    writeSkin(skinFolder("importsCut"), themeXml({}, "<import path='../cut/app.kuip'/>"));
    // All tags are closed, but 100,000 elements are nested. Loading has to end in an ordinary Fail
    // and must not run out of stack.
    writeSkin(skinFolder("deep"), QByteArray("<a>").repeated(100'000) + QByteArray("</a>").repeated(100'000));
    writeSkin(scratchPath("office/outside"), theme);
    writeSkin(skinFolder("climber"), theme, "../outside");
    writeSkin(skinFolder("onClimber"), theme, "climber");
    writeFile(skinFolder("viewerOnly/viewer.kuip"), theme);

    skin.start();
    const QIcon icon = skin.getResourceLoader()->getIcon("open");
    skin.editColor("#00ff00");
    skin.setSkinChangeSlot([] { ADD_FAILURE() << "A refusal was announced"; });

    // Name, reason and the start of the cause are joined to one message, for cut
    // "KLiteSkin::switchSkin cut Fail: not well-formed". The cause of foreign stops in
    // mid-sentence, so contains() has to match part of a message.
    const std::tuple<QString, QString, QString> cases[] = {
        {"foreign", "uiFile unMatch", ": it is made for other.kui, and the skin shown for "},
        {"unknown", "skin notFound", ": none of " + skinFolder("unknown")},
        {"../outside", "skin notFound", R"(: "../outside" is no folder name)"},
        {"dark/.", "skin notFound", R"(: "dark/." is no folder name)"},
        {"viewerOnly", "skin notFound",
         ": " + skinFolder("viewerOnly") + R"( has no theme file app.kuip for the application name "app")"},
        {"cut", "Fail", ": not well-formed"},
        {"onCut", "Fail", ": not well-formed"},
        {"importsCut", "Fail", ": not well-formed"},
        {"deep", "Fail", ": not well-formed"},
        {"climber", "Fail", ": the base skin is named by a path: ../outside"},
        {"onClimber", "Fail", ": the base skin is named by a path: ../outside"},
    };
    for (const auto &[name, reason, cause] : cases) {
        SCOPED_TRACE(name);
        const LogCapture log;
        EXPECT_FALSE(skin.switchSkin(name, true));
        EXPECT_TRUE(log.contains("Warning", "KLiteSkin::switchSkin " + name + ' ' + reason + cause)) << log.text();
        EXPECT_EQ(skin.name(), "light");
        EXPECT_EQ(skin.color(), "#00ff00");
        EXPECT_EQ(iconColor(icon), "#ff0000");
    }

    // Nothing of a refused skin is remembered that would keep it out once it is mended.
    skin.setSkinChangeSlot({});
    // onCut and onClimber themselves are not touched. They succeed once the base they name is
    // rewritten, so that base must be read again. The slot was cleared first because it reports a
    // failure when called.
    writeSkin(skinFolder("cut"), theme);
    writeSkin(skinFolder("climber"), theme, "light");
    writeSkin(skinFolder("unknown"), theme);
    EXPECT_TRUE(skin.switchSkin("onCut", false));
    EXPECT_TRUE(skin.switchSkin("onClimber", false));
    EXPECT_TRUE(skin.switchSkin("unknown", false));
}

TEST_F(SkinSwitch, WithoutItsFolderTheDefaultSkinIsRefusedWithAWarning)
{
    std::filesystem::remove_all(platform::toPath(skinFolder({})));
    {
        const LogCapture log;
        EXPECT_FALSE(skin.switchSkin("light", false));
        EXPECT_TRUE(log.contains(
            "Warning", "KLiteSkin::switchSkin light Fail: the skin folder " + skinFolder("light") + " is missing"))
            << log.text();
    }

    // A host that builds its default skin from the missing folder has none to give.
    skin.setDefaultBaseSkinInfo({});
    skin.addSearchPath(skinFolder({}));
    const LogCapture log;
    EXPECT_FALSE(skin.switchSkin({}, false));
    // The skin name is empty, which leaves two spaces before Fail.
    EXPECT_TRUE(log.contains("Warning",
                             "KLiteSkin::switchSkin  Fail: the host's default skin, which stands in for one "
                             "that is not found, has no folder, and these folders of skins are missing: "
                                 + skinFolder({})))
        << log.text();
}

TEST_F(SkinSwitch, CyclesEndAndACutResourceFileIsLeftOut)
{
    // x imports its own file, and the bases run from x to y to z and back to x, so loading must
    // notice what it has already visited.
    writeSkin(skinFolder("x"), themeXml(colorXml("text", "#000001"), "<import path='app.kuip'/>"), "y");
    writeSkin(skinFolder("y"), themeXml(colorXml("text", "#000002") + colorXml("near", "#000002")), "z");
    writeSkin(skinFolder("z"), themeXml(colorXml("near", "#000003") + colorXml("far", "#000003")), "x");
    writeSkin(skinFolder("self"), themeXml(colorXml("text", "#000004")), "self");
    writeRcc(skinFolder("z/skin.rcc"), {{"who.txt", "z"}});
    // Half of dark's resource file goes into x. The check expects who.txt from z, two bases down,
    // so the damaged file is passed over without failing the switch.
    const QByteArray whole = readFile(skinFolder("dark/skin.rcc"));
    writeFile(skinFolder("x/skin.rcc"), whole.left(whole.size() / 2));

    skin.start();
    ASSERT_TRUE(skin.switchSkin("x", false));
    // The skin nearest to x wins: text is set by x and y and comes from x, near by y and z and
    // comes from y.
    EXPECT_THAT((QStringList{skin.color(), skin.color("near"), skin.color("far")}),
                TextsAre("#000001", "#000002", "#000003"));
    EXPECT_EQ(resource("res:/who.txt"), "z");

    ASSERT_TRUE(skin.switchSkin("self", false));
    EXPECT_EQ(skin.color(), "#000004");
}

TEST_F(SkinSwitch, DefaultSkinStandsInForTheFirstAndForAMissingBase)
{
    {
        const LogCapture log;
        // No skin is on show yet, so a name that is not found brings up the default skin and
        // returns true. After start() the same name is refused.
        EXPECT_TRUE(skin.switchSkin("unknown", false));
        EXPECT_THAT(log.messages(), TextsAre("KLiteSkin::switchSkin:unknown 0", "KLiteSkin::switchSkin light Sucess"));
    }
    EXPECT_EQ(skin.name(), "light");

    skin.addSearchPath(skinFolder({}));
    writeSkin(skinFolder("orphan"), themeXml({}), "gone");
    ASSERT_TRUE(skin.switchSkin("orphan", false));
    // The base does not exist, so light's theme stands in and gives border its colour. Light's
    // resource files do not come along, and who.txt is empty.
    EXPECT_EQ(skin.color("border"), "#808080");
    EXPECT_EQ(resource("res:/who.txt"), "");

    EXPECT_TRUE(skin.switchSkin({}, false));
    EXPECT_EQ(skin.name(), "light");
}

TEST_F(SkinSwitch, SearchesInOrder)
{
    const QString first = scratchPath("first");
    const QString second = scratchPath("second");
    // The names lie in more than one place, so that each check settles a step of the search: the
    // skin folder and the plugins before added paths, added paths in the order they were added, a
    // user's own path after them. Nothing ranks the skin folder against the plugins.
    for (const QString &folder :
         {first + "/light", first + "/a", first + "/b", second + "/b", second + "/c", scratchPath("own/c"),
          scratchPath("own/d"), scratchPath("removed/d"), KLiteSkin::getSkinPathInPlugins("a")})
        writeSkin(folder, themeXml({}));
    // This folder has no app.kuip, so the search for c must go on to second.
    writeFile(first + "/c/other.kuip", themeXml({}));
    for (const QString &folder : {scratchPath("removed"), first, second})
        skin.addSearchPath(folder);
    skin.removeSearchPath(scratchPath("removed"));
    skin.setUserSkinPath({}, "c", scratchPath("own/c"));
    skin.setUserSkinPath({}, "d", scratchPath("own/d"));

    // This object is given no path of its own and still finds d, so setUserSkinPath() stores the
    // path where other skin objects read it.
    HostSkin later;
    EXPECT_EQ(later.tryFindSkin("d").path, scratchPath("own/d"));
    EXPECT_EQ(skin.tryFindSkin("light").path, skinFolder("light"));
    EXPECT_EQ(skin.tryFindSkin("a").path, KLiteSkin::getSkinPathInPlugins("a"));
    EXPECT_EQ(skin.tryFindSkin("b").path, first + "/b");
    EXPECT_EQ(skin.tryFindSkin("c").path, second + "/c");
    EXPECT_EQ(skin.tryFindSkin("d").path, scratchPath("own/d"));
}

TEST_F(SkinSwitch, ReadsTheHostsGroupOfSkinIni)
{
    // The group app has no rccFile, so that value comes from common, where the key is found
    // although it is written in capitals.
    const QByteArray ini = "[common]\nstyle=common\nxmlFile=common\nRCCFILE=common\n"
                           "[app]\nstyle=app\nxmlFile=app\n[extra]\nstyle=extra\n";
    for (const QString &name : QStringList{"plain", "double"})
        writeTree(skinFolder(name), {{"app.kuip", themeXml({})}, {"skin.ini", ini}});
    writeTree(
        skinFolder("old"),
        {{"app.kuip", themeXml(colorXml("text", "#000001"))}, {"extra.kuip", themeXml(colorXml("text", "#000002"))}});
    const auto fields = [&](const QString &name) {
        const KLiteSkinInfo info = skin.tryFindSkin(name);
        return QStringList{info.style, info.xmlFile, info.rccFile, info.baseSkin};
    };
    skin.start();
    EXPECT_THAT(fields("plain"), TextsAre("app", "app", "common", ""));

    KLitOfficeInfo host = skin.officeInfo();
    host.extraUiName = "extra";
    host.hasExtraUi = true;
    skin.setOfficeInfo(host);
    // xmlFile comes from common and not from app: the group of the extra UI replaces the host's
    // group and is not laid over it.
    EXPECT_THAT(fields("double"), TextsAre("extra", "common", "common", ""));

    // old has no skin.ini, so the values set here answer for it. Its colour comes from extra.kuip
    // because the host still has its extra UI.
    skin.setOldVersionSkinInfo(skin.defaultBaseSkinInfo());
    EXPECT_THAT(fields("old"), TextsAre("NoSuchStyle", "main.kui", "skin.rcc", ""));
    EXPECT_TRUE(skin.switchSkin("old", false));
    EXPECT_EQ(skin.color(), "#000002");
}

TEST_F(SkinSwitch, StyleWrapsTheBaseStyleAndNeverTheLastProxy)
{
    KStyleFactoryItem<QProxyStyle> item("Proxy");
    KStyleFactory::registerCommand(&item);
    writeFile(skinFolder("dark/skin.ini"), "[common]\nxmlFile=main.kui\nstyle=Proxy");
    // Deleting a QProxyStyle also deletes a base style it owns. The QPointer turns null if
    // replacing a proxy takes the first style along, and the comparison in the loop fails.
    const QPointer<QStyle> base = QApplication::style();

    skin.start();
    EXPECT_EQ(QApplication::style(), base);
    // The second round goes from dark to dark. A proxy put around the current style would add a
    // layer with each switch.
    for (int round = 0; round < 2; ++round) {
        const QPointer<QStyle> last = QApplication::style();
        ASSERT_TRUE(skin.switchSkin("dark", true));
        const auto *proxy = qobject_cast<QProxyStyle *>(QApplication::style());
        ASSERT_TRUE(proxy && proxy != last);
        EXPECT_EQ(proxy->baseStyle(), base);
    }
}

TEST_F(SkinSwitch, ResourcesOfPluginsSurviveAndYieldToTheSkinsVersion)
{
    writeRcc(scratchPath("plugin/p.rcc"), {{"p/look.txt", "plugin"}, {"p/own.txt", "own"}});
    writeRcc(skinFolder("dark/p.rcc"), {{"p/look.txt", "dark"}});
    skin.addPluginResource("p.rcc", scratchPath("plugin"));
    skin.start();
    EXPECT_EQ(resource(":/p/look.txt"), "plugin");

    QByteArray seenBySlot;
    // Reading inside the slot checks the order: the new skin's resources must be in place before
    // the slot runs.
    skin.setSkinChangeSlot([&] { seenBySlot = resource(":/p/look.txt"); });
    skin.switchSkin("dark", false);
    EXPECT_EQ(seenBySlot, "dark");
    EXPECT_EQ(resource(":/p/own.txt"), "own");
    skin.switchSkin("light", false);
    EXPECT_EQ(seenBySlot, "plugin");

    skin.switchSkin("dark", false);
    // The file is now added twice and removed once. One removal is enough, and it takes dark's
    // version of look.txt away as well.
    skin.addPluginResource("p.rcc", scratchPath("plugin"));
    skin.removePluginResource("p.rcc", scratchPath("plugin"));
    EXPECT_EQ(resource(":/p/look.txt"), "");
    skin.switchSkin("light", false);
    EXPECT_EQ(seenBySlot, "");
}

TEST(CurrentSkin, IsTheFirstUntilItEnds)
{
    const TestApplication application;
    auto first = std::make_unique<KLiteSkin>();
    std::make_unique<KSkin>().reset();
    const KLiteSkin second;
    EXPECT_EQ(currentSkin(), first.get());
    EXPECT_EQ(qobject_cast<IKLiteSkin *>(static_cast<QObject *>(first.get())), first.get());

    first.reset();
    // second is still alive, but it does not move up when the first one ends.
    EXPECT_EQ(currentSkin(), nullptr);
}

} // namespace
