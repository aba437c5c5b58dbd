#include <support/Test.h>

#include <tavorin/i18n/LanguageTable_p.h>
#include <tavorin/i18n/LocaleIds.h>

using namespace zrt;

TEST(LocaleIds, EveryRowIsFoundByItsNameAndByItsId)
{
    ASSERT_EQ(locale::languageTable().size(), 353);
    for (const locale::LanguageRecord &record : locale::languageTable()) {
        const QString name = QLatin1String(record.name);
        SCOPED_TRACE(name);
        EXPECT_EQ(locale::toLCID(name.toUpper(), locale::kUnknownLCID), record.lcid);
        EXPECT_EQ(locale::toLocaleName(record.lcid, {}), name);
        EXPECT_EQ(lang::toLCID(lang::toName(record.lcid, {}), locale::kUnknownLCID), record.lcid);
        EXPECT_EQ(locale::toNativeName(record.lcid, "x").isNull(), name == "C");
        EXPECT_EQ(lang::script(record.lcid, "none") == "none", name == "C");
    }
}

TEST(LocaleIds, AnswersTheFactsOfALocale)
{
    const struct
    {
        unsigned int lcid;
        QString tag;
        QString script;
        QString nativeName;
    } cases[] = {
        {1033, "en-US", "Latn", "English (United States)"},
        {1078, "af-ZA", "Latn", "Afrikaans (Suid Afrika)"},
        {30724, "zh", "Hani", "中文"},
        {2052, "zh-CN", "Hans", "中文(中国)"},
        {9242, "sr-Latn-RS", "Latn", "srpski (latinica, Srbija)"},
    };
    for (const auto &[lcid, tag, script, nativeName] : cases) {
        EXPECT_EQ(lang::toName(lcid, {}), tag);
        EXPECT_EQ(lang::script(lcid, {}), script);
        EXPECT_EQ(locale::toNativeName(lcid, {}), nativeName);
    }

    QList<unsigned int> cjk;
    for (const locale::LanguageRecord &record : locale::languageTable()) {
        if (lang::isUseCJKScript(record.lcid))
            cjk.append(record.lcid);
    }
    EXPECT_THAT(cjk, testing::ElementsAre(17, 1041, 18, 1042, 2066, 30724, 2052, 4, 31748, 3076, 5124, 4100, 1028));
}

TEST(LocaleIds, GivesTheDefaultForWhatItDoesNotKnow)
{
    EXPECT_EQ(locale::toLCID("en-US", 7), 7);
    EXPECT_EQ(locale::toLCID("\u212Ao_KR", 7), 7) << "the Kelvin sign is no K";
    EXPECT_EQ(locale::toLocaleName(0x10409, "x_y"), "x_y");
    EXPECT_EQ(lang::toName(0x10409, "x_y_z"), "x-y-z");
    EXPECT_FALSE(lang::isUseCJKScript(0x10411));
}

TEST(LocaleIds, MapsTheEnvironmentToTheNearestLocale)
{
    const std::pair<const char *, QString> cases[] = {
        {"", "en_US"},
        {"C.UTF-8", "en_US"},
        {"POSIX", "en_US"},
        {"de_AT.UTF-8", "de_AT"},
        {"de_DE@euro", "de_DE"},
        {"de_BE.UTF-8", "de_DE"},
        {"zh", "zh_CN"},
        {"sr_RS.UTF-8", "sr_Cyrl_RS"},
        {"sr_RS.UTF-8@latin", "sr_Latn_RS"},
        {"uz_UZ", "uz_Latn_UZ"},
        {"uz_UZ@cyrillic", "uz_Cyrl_UZ"},
        {"eo", "unknown"},
    };
    for (const auto &[posixName, name] : cases) {
        qputenv("LANG", posixName);
        EXPECT_EQ(locale::toLocaleName(locale::userDefaultLCID(), "unknown"), name) << posixName;
    }
}

TEST(LocaleIds, FollowsThePrecedenceOfTheLocaleVariables)
{
    qunsetenv("LC_CTYPE");
    qputenv("LANG", "ja_JP.UTF-8");
    qputenv("LC_NUMERIC", "de_DE.UTF-8");
    EXPECT_EQ(locale::systemDefaultLCID(), 1041);
    EXPECT_EQ(locale::userDefaultLCID(), 1031);
    EXPECT_EQ(locale::keyboardLCID(), 1031) << "without a GUI there is no layout to ask";

    qputenv("LC_ALL", "zh_CN.UTF-8");
    EXPECT_EQ(locale::systemDefaultLCID(), 2052);
    EXPECT_EQ(locale::userDefaultLCID(), 2052);
    EXPECT_EQ(locale::systemLCID(), 2052);
}
