/*
 * Checks the language table and the lookups by name, by id and by environment that rest on it. One
 * test takes every row through the lookups and back, others pin the values of chosen rows, and the
 * last two set locale variables and ask which row is nearest. Names have underscores in the
 * functions of "locale" and hyphens in those of "lang", and both share the same ids.
 */
#include <support/Test.h>

#include <tavorin/i18n/LanguageTable_p.h>
#include <tavorin/i18n/LocaleIds.h>

using namespace zrt;

TEST(LocaleIds, EveryRowIsFoundByItsNameAndByItsId)
{
    // The exact size is pinned, so adding or removing a row means changing this number.
    ASSERT_EQ(locale::languageTable().size(), 353);
    for (const locale::LanguageRecord &record : locale::languageTable()) {
        const QString name = QLatin1String(record.name);
        SCOPED_TRACE(name);
        // The upper-case name shows that case is ignored, and the default is an id that tells a
        // failed lookup from a row.
        EXPECT_EQ(locale::toLCID(name.toUpper(), locale::kUnknownLCID), record.lcid);
        EXPECT_EQ(locale::toLocaleName(record.lcid, {}), name);
        EXPECT_EQ(lang::toLCID(lang::toName(record.lcid, {}), locale::kUnknownLCID), record.lcid);
        // The row "C" has no native name and answers null rather than the given "x", whereas its
        // missing script is answered with the default "none".
        EXPECT_EQ(locale::toNativeName(record.lcid, "x").isNull(), name == "C");
        EXPECT_EQ(lang::script(record.lcid, "none") == "none", name == "C");
    }
}

TEST(LocaleIds, AnswersTheFactsOfALocale)
{
    // "zh" and "zh-CN" differ in script, "Hani" against "Hans", and "sr-Latn-RS" has a script
    // within its name.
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
    // The ids come in the order of the table, not of their values, and ElementsAre() requires that
    // order and no further ids.
    EXPECT_THAT(cjk, testing::ElementsAre(17, 1041, 18, 1042, 2066, 30724, 2052, 4, 31748, 3076, 5124, 4100, 1028));
}

namespace {

// Compares names exactly, case included, unlike locale::toLCID(). Gives null for an unknown name,
// so callers assert before they use the row.
const locale::LanguageRecord *row(const QString &name)
{
    for (const locale::LanguageRecord &record : locale::languageTable()) {
        if (name == QLatin1String(record.name))
            return &record;
    }
    return nullptr;
}

} // namespace

TEST(LocaleIds, RowsThatDocumentsAndSettingsRelyOn)
{
    const struct
    {
        unsigned int lcid;
        QString name;
        unsigned int ansiCodePage;
        QString script;
        // Each tag in the list ends with a semicolon, the last one too; the row "C" has an empty
        // list.
        QString scripts;
        QString nativeName;
    } cases[] = {
        {0, "C", 0, "", "", QString()},
        {54, "af", 1252, "Latn", "Latn;", "Afrikaans"},
        {1078, "af_ZA", 1252, "Latn", "Latn;", "Afrikaans (Suid Afrika)"},
        {1031, "de_DE", 1252, "Latn", "Latn;", "Deutsch (Deutschland)"},
        {1033, "en_US", 1252, "Latn", "Latn;", "English (United States)"},
        {17, "ja", 932, "Jpan", "Hani;Hira;Jpan;Kana;", "日本語"},
        {30724, "zh", 936, "Hani", "Hani;Hans;", "中文"},
        {4, "zh_Hans", 936, "Hans", "Hani;Hans;", "中文(简体)"},
        {140, "prs", 1256, "Arab", "Arab;", "دری"},
        {1164, "prs_AF", 1256, "Arab", "Arab;", "دری (افغانستان)"},
        {107, "quz", 1252, "Latn", "Latn;", "Runasimi"},
        {1054, "th_TH", 1054, "Thai", "Thai;", "ไทย (ไทย)"},
    };
    for (const auto &[lcid, name, ansiCodePage, script, scripts, nativeName] : cases) {
        const locale::LanguageRecord *record = row(name);
        ASSERT_TRUE(record) << name;
        EXPECT_EQ(record->lcid, lcid) << name;
        EXPECT_EQ(record->ansiCodePage, ansiCodePage) << name;
        EXPECT_EQ(QLatin1String(record->script), script) << name;
        EXPECT_EQ(QLatin1String(record->scripts), scripts) << name;
        EXPECT_EQ(QString::fromUtf16(record->nativeName), nativeName) << name;
        // Comparing two QStrings treats null and empty as equal, so the missing name of "C" needs
        // this check of its own.
        EXPECT_EQ(QString::fromUtf16(record->nativeName).isNull(), nativeName.isNull()) << name;
    }
}

TEST(LocaleIds, OnlyAFewRowsHaveARuntimeLocale)
{
    // The group size is the character's value, as in the C library's localeconv(): a character
    // with code 3, not the digit '3'.
    const QString groupsOfThree(QChar(3));
    // Kept in the order of the table, because the names are compared below with a list gathered
    // from it. "th", "th_TH" and "zh_HK" have a runtime locale but no number format.
    const struct
    {
        QString name;
        QString crtLocale;
        QString decimalPoint;
        QString thousandsSeparator;
        QString grouping;
    } cases[] = {
        {"C", "C", ".", "", ""},
        {"en_AU", "English_Australia.1252", ".", ",", groupsOfThree},
        {"en_CA", "English_Canada.1252", ".", ",", groupsOfThree},
        {"en_GB", "English_United Kingdom.1252", ".", ",", groupsOfThree},
        {"en_NZ", "English_New Zealand.1252", ".", ",", groupsOfThree},
        {"en_US", "English_United States.1252", ".", ",", groupsOfThree},
        {"ja_JP", "Japanese_Japan.932", ".", ",", groupsOfThree},
        {"th", "Thai_Thailand.874", "", "", ""},
        {"th_TH", "Thai_Thailand.1054", "", "", ""},
        {"vi_VN", "Vietnamese_Vietnam.1258", ",", ".", groupsOfThree},
        {"zh_CN", "Chinese (Simplified)_People's Republic of China.936", ".", ",", groupsOfThree},
        {"zh_HK", "Chinese (Traditional)_Hong Kong S.A.R..950", "", "", ""},
        {"zh_MO", "Chinese (Traditional)_Macau S.A.R..950", ".", ",", groupsOfThree},
        {"zh_TW", "Chinese (Traditional)_Taiwan.950", ".", ",", groupsOfThree},
    };
    QStringList expectedNames;
    for (const auto &[name, crtLocale, decimalPoint, thousandsSeparator, grouping] : cases) {
        expectedNames.append(name);
        const locale::LanguageRecord *record = row(name);
        ASSERT_TRUE(record) << name;
        EXPECT_EQ(QLatin1String(record->crtLocale), crtLocale);
        EXPECT_EQ(QLatin1String(record->numberFormat.decimalPoint), decimalPoint) << name;
        EXPECT_EQ(QLatin1String(record->numberFormat.thousandsSeparator), thousandsSeparator) << name;
        EXPECT_EQ(QLatin1String(record->numberFormat.grouping), grouping) << name;
    }

    // The other direction: a row with a runtime locale that is not listed above fails the
    // comparison, and a row without one must have no decimal point either.
    QStringList withRuntimeLocale;
    for (const locale::LanguageRecord &record : locale::languageTable()) {
        if (*record.crtLocale)
            withRuntimeLocale.append(QLatin1String(record.name));
        else
            EXPECT_STREQ(record.numberFormat.decimalPoint, "") << record.name;
    }
    EXPECT_EQ(withRuntimeLocale, expectedNames);
}

TEST(LocaleIds, GivesTheDefaultForWhatItDoesNotKnow)
{
    // The functions of "locale" do not know the hyphenated form, so the default comes back.
    EXPECT_EQ(locale::toLCID("en-US", 7), 7);
    // Unicode lower-cases the Kelvin sign to 'k', so ignoring case has to be limited to ASCII, or
    // this would find "ko_KR".
    EXPECT_EQ(locale::toLCID("\u212Ao_KR", 7), 7) << "the Kelvin sign is no K";
    // The low 16 bits are 0x409, or 1033, the id of "en_US". An id cut to 16 bits would be found
    // by mistake.
    EXPECT_EQ(locale::toLocaleName(0x10409, "x_y"), "x_y");
    // The default is given in the hyphenated form as well.
    EXPECT_EQ(lang::toName(0x10409, "x_y_z"), "x-y-z");
    // Cut to 16 bits this would be 1041, Japanese, and the answer true.
    EXPECT_FALSE(lang::isUseCJKScript(0x10411));
}

TEST(LocaleIds, MapsTheEnvironmentToTheNearestLocale)
{
    // The encoding after the dot is dropped, but a modifier may choose the script: "sr_RS" is
    // Cyrillic unless "@latin" follows, and "uz_UZ" is Latin unless "@cyrillic" does. A country
    // without a row goes to the language's main one, as "de_BE" to "de_DE". "eo" has no row at
    // all, so the caller's default shows.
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
        // The variable is read at each call, so no reset is needed between the cases.
        qputenv("LANG", posixName);
        EXPECT_EQ(locale::toLocaleName(locale::userDefaultLCID(), "unknown"), name) << posixName;
    }
}

TEST(LocaleIds, FollowsThePrecedenceOfTheLocaleVariables)
{
    // LC_CTYPE would otherwise go before LANG for the system's id.
    qunsetenv("LC_CTYPE");
    qputenv("LANG", "ja_JP.UTF-8");
    qputenv("LC_NUMERIC", "de_DE.UTF-8");
    // The system's id comes from LANG here, while the user's comes from LC_NUMERIC.
    EXPECT_EQ(locale::systemDefaultLCID(), 1041);
    EXPECT_EQ(locale::userDefaultLCID(), 1031);
    EXPECT_EQ(locale::keyboardLCID(), 1031) << "without a GUI there is no layout to ask";

    // Overrules both variables set above, so all ids agree.
    qputenv("LC_ALL", "zh_CN.UTF-8");
    EXPECT_EQ(locale::systemDefaultLCID(), 2052);
    EXPECT_EQ(locale::userDefaultLCID(), 2052);
    EXPECT_EQ(locale::systemLCID(), 2052);
}
