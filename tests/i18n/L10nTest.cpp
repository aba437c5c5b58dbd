/*
 * Checks how localised files, texts, values and hot keys are looked up along the user's list of
 * languages. The tests put small files below the installation folder, or rely on the shipped ones,
 * and compare the answers. File contents are kept after the first lookup until zrt::clear(), so a
 * test has to write its files before it asks.
 */
#include <support/Test.h>

#include <tavorin/i18n/KMuiSettings.h>
#include <tavorin/i18n/L10n.h>
#include <tavorin/i18n/MuiFiles.h>
#include <tavorin/i18n/Texts.h>
#include <tavorin/runtime/Identity.h>
#include <tavorin/runtime/settings/Settings.h>

#include <QDir>

using namespace tavorin::test;
using namespace zrt::i18n;
using namespace zrt::l10n;

namespace {

/// The user's languages are "zh_CN zh default".
class Localised : public testing::Test
{
protected:
    void SetUp() override
    {
        zrt::init("Fennick", "Office", "6.0", "qpx");
        // Has to be set before a test's first lookup, because the list of languages is kept once
        // it has been made.
        zrt::settings::setValue("languages", "zh_CN", true);
    }

    static QString mui(const QString &path) { return installationPath("mui/" + path); }
};

} // namespace

TEST_F(Localised, FilesAreFoundInTheOrderOfTheLanguages)
{
    const QString oem = writeFile(installationPath("oem/a/x.cfg"), {});
    const QString chinese = writeFile(mui("zh_CN/a/x.cfg"), {});
    const QString english = writeFile(mui("en_US/a/x.cfg"), {});
    const QString shared = writeFile(mui("default/a/x.cfg"), {});

    // Without a language given, the user's list decides, so the English file is left out. The oem
    // file appears only in the answer for "en_US", where it comes first.
    EXPECT_EQ(getFilePaths("a/x.cfg"), (QStringList{chinese, shared}));
    EXPECT_EQ(getFilePaths("a/x.cfg", "en_US"), (QStringList{oem, english, shared}));
    // Covers the packs of all languages, but neither "default" nor the oem folder.
    EXPECT_EQ(getAllMuiFilePaths("a/x.cfg"), (QStringList{english, chinese}));
    EXPECT_EQ(getFilePath(R"(a\x.cfg)"), chinese);
    EXPECT_EQ(getFilePath({}), "");
    // A language without a folder must not count as an empty prefix, which would turn this into
    // "/etc/passwd".
    EXPECT_EQ(getFilePath("etc/passwd"), "") << "\"zh\" has no folder";

    writeTree(scratchPath("skin"), {{"fr/a.png", {}}, {"default/a.png", {}}, {"zh_CN/a.png", {}}});
    // There is no "fr_FR" folder here, so the neutral "fr" answers, followed by "default".
    EXPECT_EQ(getMuiFiles(scratchPath("skin"), "a.png", "fr_FR"),
              (QStringList{scratchPath("skin/fr/a.png"), scratchPath("skin/default/a.png")}));

    // The "res:" prefix leaves the choice to Qt's search paths, set by initMuiResource(). The
    // image is then tried as ":/mui/zh_CN/img/logo.png" first and as ":/img/logo.png" last.
    EXPECT_EQ(getFilePath(":/img/logo.png"), "res:/img/logo.png");
    initMuiResource();
    EXPECT_EQ(QDir::searchPaths("res"), (QStringList{":/mui/zh_CN", ":/mui/zh", ":/mui/default", ":"}));
}

TEST_F(Localised, ACopyIsCompleteOrFails)
{
    const QString source = writeFile(mui("zh_CN/x.html"), "page");
    const QString copy = writeFile(scratchPath("copy"), "something longer");
    // The first destination holds a longer text, which would end as "pagething longer" if it were
    // not cut. The second is the source itself, which must not be emptied before it is read.
    for (const QString &destination : {copy, source}) {
        EXPECT_TRUE(copyFileTo("x.html", destination));
        EXPECT_EQ(readFile(destination), "page");
    }

    // A missing folder, a folder as the destination and a missing source all fail, and the last
    // leaves the old copy as it was.
    EXPECT_FALSE(copyFileTo("x.html", scratchPath("missing/copy")));
    EXPECT_FALSE(copyFileTo("x.html", scratchPath()));
    EXPECT_FALSE(copyFileTo("missing.html", copy));
    EXPECT_EQ(readFile(copy), "page");
}

TEST_F(Localised, TheShippedFilesAnswer)
{
    EXPECT_EQ(trId("Language/Name"), QStringLiteral("简体中文"));
    EXPECT_EQ(QString::fromUtf16(zrt::kCachedTrId("Application/pdf")), "PDF");
    EXPECT_TRUE(trId("Unknown").isNull());
    // The cached form gives an empty string for an unknown id where trId() gives a null one, so
    // its result can be dereferenced.
    EXPECT_EQ(*zrt::kCachedTrId("Unknown"), u'\0');

    EXPECT_EQ(getString("DEFAULT_MEASUREMENTUNIT"), "mm");
    EXPECT_EQ(getString("DEFAULT_MEASUREMENTUNIT", "en_US"), "in");
    // No French pack is shipped, and the answer is neither the English nor the Chinese one.
    EXPECT_EQ(getString("DEFAULT_MEASUREMENTUNIT", "fr_FR"), "cm");
    EXPECT_EQ(translateShortcut("Ctrl+B"), "Ctrl+B");
}

TEST_F(Localised, TheApplicationsFileComesFirstInEveryLanguage)
{
    writeFile(mui("zh_CN/l10n/qpx.cfg"), "[l10n]\nempty=\nList[1]=a\n");
    writeFile(mui("default/l10n/qpx.cfg"), "[L10N]\nEmpty=x\nNumber=-4\nList[1]=x\nList[2]=y\n");
    writeFile(mui("zh_CN/l10n/common.cfg"), "[L10N]\nNumber=9\nCommon=5\nOther[1]=b\nOther[2]=c\n");

    // The application's file in any language goes before common.cfg: -4 from "default" beats 9
    // from "zh_CN". Within qpx.cfg the earlier language wins, even with an empty value, as for
    // "Empty". Arrays are not merged, so "List" is just "a" without the "y" of "default". Case is
    // ignored in section and key names.
    EXPECT_EQ(getInt("Number"), -4);
    EXPECT_EQ(getUInt("Common"), 5U);
    EXPECT_EQ(getString("Empty"), "");
    EXPECT_TRUE(getValue("Absent").isNull());
    EXPECT_EQ(getArray("List"), QVariantList{"a"});
    EXPECT_EQ(getArray("Other"), (QVariantList{"b", "c"}));

    const zrt::KMuiSettings settings("l10n/common.cfg", "L10N");
    EXPECT_EQ(settings.value("Absent", 7), QVariant(7));
    // Asked again with another default, to show that the first default was not kept as the value.
    EXPECT_EQ(settings.value("Absent", 8), QVariant(8));
}

TEST_F(Localised, OnlyTwoWordsMeanTrue)
{
    // Quotes, spaces and case are ignored, and "|" separates alternatives of which one true word
    // is enough, as in "OFF | on". Numbers and "yes" do not count.
    writeFile(mui("zh_CN/l10n/common.cfg"), "[L10N]\na=true\nb=\" On \"\nc=OFF | on\nd=1\ne=yes\nf=FALSE|OFF\ng=\n");
    for (const char *key : {"a", "b", "c"})
        EXPECT_TRUE(getBool(QLatin1String(key))) << key;
    for (const char *key : {"d", "e", "f", "g", "absent"})
        EXPECT_FALSE(getBool(QLatin1String(key))) << key;
}

TEST_F(Localised, HotKeysChangeSingleLettersOnly)
{
    writeFile(mui("zh_CN/config/hotkeylettermap.cfg"), "[HotKeyLetterMap]\nS=G\nF=Ф\nB=N\nb=m\n");
    // 's' has no entry of its own and takes that of 'S', giving 'G'; 'b' has one and becomes 'm',
    // while 'B' becomes 'N'.
    EXPECT_EQ(translateHotKey("&Ss/Bb"), "&GG/Nm");
    EXPECT_EQ(translateShortcut("Shift+F"), QStringLiteral("Shift+Ф"));
    EXPECT_EQ(translateShortcut("Shift+F1"), "Shift+F1");
    // Here the last "+" is the key itself and must survive the split at the plus signs.
    EXPECT_EQ(translateShortcut("Ctrl++"), "Ctrl++");
}

TEST_F(Localised, FilesAreReadAgainOnlyAfterClear)
{
    // Changes both files and then asks for a value from each, so one string shows the state of
    // both caches.
    const auto writeAndAsk = [](const QByteArray &text) {
        writeFile(mui("zh_CN/l10n/common.cfg"), "[L10N]\nKey=" + text);
        writeFile(mui("zh_CN/config/hotkeylettermap.cfg"), "[HotKeyLetterMap]\nS=" + text);
        return QString(getString("Key") + u' ' + translateHotKey("S"));
    };
    EXPECT_EQ(writeAndAsk("old"), "old old");
    EXPECT_EQ(writeAndAsk("newer"), "old old");
    zrt::clear();
    EXPECT_EQ(writeAndAsk("newer"), "newer newer");
}
