#include "SkinFixture.h"

#include <tavorin/runtime/settings/KCommonSettings.h>
#include <tavorin/runtime/settings/Settings.h>
#include <tavorin/skin/user/KHelioIconThemeMgr.h>

#include <optional>

using namespace tavorin::test;

namespace {

// The class "Button" serves as the icon theme.
using IconTheme = SkinTest;

TEST_F(IconTheme, GeneratedIconFollowsEditsAndSwitches)
{
    skin.start();
    QObject area;
    const QObject child(&area);
    skin.regIconThemeArea(&area, "Button");
    const QIcon plain = skin.getResourceLoader()->getIcon("open");
    const QIcon themed = skin.generatedThemeIcon(&child, plain);
    EXPECT_EQ(iconColor(themed), "#111111");
    EXPECT_EQ(iconColor(plain), "#ff0000");
    EXPECT_EQ(skin.bindIconColor(&area, plain).cacheKey(), themed.cacheKey());
    EXPECT_EQ(skin.bindIconColor(&child, themed).cacheKey(), themed.cacheKey());
    EXPECT_EQ(skin.getResourceLoader()->getIconName(themed), "open");

    skin.setThemeData("icon_color", "Button", {}, {"#222222", "#333333"});
    EXPECT_EQ(iconColor(themed), "#222222");
    skin.setThemeData("icon_color", "Button", {}, {"#444444"});
    EXPECT_EQ(iconColor(themed), "#444444");
    EXPECT_EQ(skin.color("IconThemeColor"), "#333333");
    skin.setThemeData("icon_color", "Button", {}, {});
    EXPECT_EQ(iconColor(themed), "#111111");

    skin.switchSkin("dark", false);
    EXPECT_EQ(iconColor(themed), "#eeeeee");
    EXPECT_EQ(iconColor(plain), "#0000ff");
}

TEST_F(IconTheme, BelongsToTheObjectAndNotToItsAddress)
{
    skin.start();
    const QIcon icon = skin.getResourceLoader()->getIcon("open");
    std::optional<QObject> area(std::in_place);
    std::optional<QObject> object(std::in_place, &*area);
    const auto drawn = [&] { return iconColor(skin.bindIconColor(&*object, icon)); };
    EXPECT_EQ(drawn(), "#ff0000");
    skin.regIconThemeArea(&*area, "Button");
    EXPECT_EQ(drawn(), "#ff0000");

    object.emplace(&*area);
    EXPECT_EQ(drawn(), "#111111");
    object.emplace();
    EXPECT_EQ(drawn(), "#ff0000");
    area.emplace();
    EXPECT_EQ(skin.findObjectIconThemeName(&*area), "");
}

TEST_F(IconTheme, CanBeSwitchedOff)
{
    KCommonSettings().setValue("IsSupportChangeColor", false);
    skin.start();
    const QObject area;
    skin.regIconThemeArea(&area, "Button");
    const QIcon icon = skin.getResourceLoader()->getIcon("open");
    EXPECT_EQ(skin.bindIconColor(&area, icon).cacheKey(), icon.cacheKey());
    EXPECT_EQ(skin.findObjectIconThemeName(&area), "");
}

TEST(FileIconTheme, IsAppliedByTheUtilityHoweverThatEnds)
{
    const TestApplication application;
    KHelioIconThemeMgr manager;
    QStringList applied;
    const auto apply = [&] {
        manager.applyIconThemeAsync([&](const QString &name) { applied += name; });
        manager.setIconTheme({}, {});
        return waitFor([&] { return manager.children().isEmpty(); });
    };
    EXPECT_EQ(manager.getIconTheme(), manager.getIconThemeList().constFirst().name());
    ASSERT_TRUE(apply());
    EXPECT_THAT(applied, TextsAre());

    const QString tool = writeFile(installationPath("tavmisc"), "#!/bin/sh\necho \"$@\" >arguments\nexit 3\n");
    QFile::setPermissions(tool, QFile::ReadOwner | QFile::ExeOwner);
    manager.setIconTheme("flat", "/themes/flat");
    EXPECT_EQ(KBaseSettings().value("6.0/plugins/kicontheme/IconThemePath"), "/themes/flat");
    ASSERT_TRUE(apply());
    EXPECT_THAT(applied, TextsAre("flat"));
    EXPECT_EQ(readFile(scratchPath("arguments")), "-changeicon\n");
    EXPECT_EQ(manager.getIconTheme(), "default");
}

TAVORIN_TEST_ROLE(sayIconThemeName)
{
    TestApplication application;
    zrt::settings::setValue("languages", arguments[0], true);
    application.setupTranslators({});
    say(KHelioIconThemeMgr().getIconThemeList().constFirst().displayName());
    return 0;
}

TEST(FileIconTheme, IsNamedInTheUsersLanguage)
{
    const std::pair<QString, QString> cases[] = {{"en_US", "2019 (default)"},
                                                 {"zh_CN", QStringLiteral("2019\uff08\u9ed8\u8ba4\uff09")}};
    for (const auto &[language, name] : cases) {
        const ProcessResult result = runRole("sayIconThemeName", {language});
        ASSERT_EQ(result.exitCode, 0);
        EXPECT_EQ(QString::fromUtf8(result.output).trimmed(), name) << language;
    }
}

} // namespace
