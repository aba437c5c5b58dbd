#include <support/LogCapture.h>
#include <support/Test.h>
#include <support/TestApplication.h>

#include <tavorin/i18n/KAppTranslators.h>
#include <tavorin/i18n/KTranslator.h>
#include <tavorin/i18n/Texts.h>
#include <tavorin/runtime/settings/Settings.h>

#include <QFile>

#include <filesystem>

using namespace tavorin::test;

namespace {

void installSamples(const QString &root)
{
    writeTree(root, readTree(buildPath("tests/i18n/mui")));
}

QString sample(const char *text, int n = -1)
{
    return QCoreApplication::translate("Sample", text, nullptr, n);
}

} // namespace

TAVORIN_TEST_ROLE(showChineseTexts)
{
    TestApplication app;
    zrt::settings::setValue("languages", "zh_CN", true);
    EXPECT_TRUE(app.setupTranslators({"missing", "broken", "sample"}));
    say(sample("Open") + u'|' + sample("%n file(s)", 3) + u'|' + sample("Close") + u'|' + sample("Unknown"));
    app.runAndQuit();
    return 0;
}

TEST(Translators, TheSecondStartNeedsNoTranslationFile)
{
    const QByteArray expected = "打开|3 个文件|Shared close|Unknown\n";
    installSamples(installationPath("mui"));
    writeFile(installationPath("mui/zh_CN/broken.qm"), "no translations");
    EXPECT_EQ(runRole("showChineseTexts").output, expected);

    EXPECT_TRUE(QFile::remove(installationPath("mui/zh_CN/sample.qm")));
    EXPECT_TRUE(QFile::remove(installationPath("mui/default/sample.qm")));
    const ProcessResult second = runRole("showChineseTexts");
    EXPECT_EQ(second.output, expected);
    EXPECT_EQ(second.exitCode, 0);
}

TEST(Translators, AnUnknownModuleAndADamagedFileAreWarnings)
{
    installSamples(installationPath("mui"));
    writeFile(installationPath("mui/zh_CN/broken.qm"), "no translations");
    // A module written in German has no German pack.
    writeFile(installationPath("mui/de_DE/german.qm"), readFile(installationPath("mui/zh_CN/sample.qm")));
    TestApplication app;
    zrt::settings::setValue("languages", "zh_CN", true);
    const LogCapture log;
    // The translators are in place for the modules that were found, and for those of skins.
    EXPECT_TRUE(app.setupTranslators({"nosuchmodule", "broken", "sample", "german"}));

    const QStringList warnings = log.messages();
    EXPECT_EQ(warnings.filter("KCoreApplication::setupTranslators").size(), 1) << log.text();
    EXPECT_TRUE(
        log.contains("Warning", "no language pack in " + installationPath("mui") + R"( has the module "nosuchmodule")"))
        << log.text();
    EXPECT_TRUE(log.contains("Warning", "zh_CN/broken.qm cannot be read: it is no translation file")) << log.text();
    EXPECT_EQ(warnings.filter("sample").size(), 0) << log.text();
}

TEST(Translators, AMissingNeutralPackIsAWarning)
{
    // Without it, the library's dialogs show their source ids, such as "Folder Select".
    std::filesystem::remove_all(installationPath("mui/default").toStdString());
    TestApplication app;
    const LogCapture log;
    EXPECT_TRUE(app.setupTranslators({}));
    EXPECT_TRUE(log.contains("Warning",
                             "setupTranslators: the language pack " + installationPath("mui/default") + " is missing"))
        << log.text();
}

TEST(Translators, AreSetUpOnceUntilTheyAreReset)
{
    installSamples(installationPath("mui"));
    TestApplication app;
    zrt::KAppTranslators *translators = app.translator();
    translators->setup({"missing"});
    EXPECT_TRUE(translators->setup({"sample"}));
    EXPECT_TRUE(translators->tranlator("en_US")->isEmpty());
    EXPECT_EQ(translators->tranlator("en"), nullptr);

    translators->reset();
    EXPECT_FALSE(translators->isInstalled());
    translators->setup({"sample.qm"});
    EXPECT_FALSE(translators->tranlator("en_US")->isEmpty());
    EXPECT_EQ(sample("Close"), "Shared close");

    translators->reset();
    EXPECT_EQ(sample("Close"), "Close");
}

TEST(Translators, ASkinAddsAndRemovesItsOwnWithoutACacheManager)
{
    installSamples(scratchPath("Skin"));
    int argumentCount = 0;
    const QCoreApplication app(argumentCount, nullptr);
    zrt::KAppTranslators translators;
    translators.setup({});

    translators.installTranslation(scratchPath("Skin\\"), {"sample"});
    translators.uninstallTranslation(scratchPath("Other/"));
    EXPECT_EQ(sample("%n file(s)", 1), "one file");
    EXPECT_EQ(sample("Close"), "Shared close");

    translators.uninstallTranslation(scratchPath("Skin/"));
    EXPECT_EQ(sample("%n file(s)", 1), "1 file(s)");
    EXPECT_EQ(sample("Close"), "Close");
}

TEST(Translators, CachedTextsKeepTheirAddressAndFollowTheCount)
{
    installSamples(installationPath("mui"));
    TestApplication app;
    app.setupTranslators({"sample"});
    const auto open = [] { return zrt::kCachedTr("Sample", "Open"); };
    const auto files = [](int n) { return QString::fromUtf16(zrt::kCachedTrUtf8("Sample", "%n file(s)", nullptr, n)); };

    const char16_t *first = open();
    EXPECT_EQ(files(1), "one file");
    for (int n = 2; n < 100; ++n)
        EXPECT_EQ(files(n), QString::number(n) + " files");

    app.translator()->reset();
    EXPECT_EQ(open(), first);
    EXPECT_EQ(QString::fromUtf16(first), "Open file");
}
