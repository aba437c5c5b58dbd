/*
 * Compiles small rcc files on the spot, registers them through the resource loader or the shared
 * interface resources, and reads them back through resource paths. The stored bytes name the file
 * they came from, so one comparison shows which file won a lookup. Files are written before the
 * TestApplication is created, and the order of adding, removing and refreshing is itself under
 * test.
 */
#include <support/LogCapture.h>
#include <support/Test.h>
#include <support/TestApplication.h>
#include <support/skin/Rcc.h>

#include <tavorin/runtime/settings/Settings.h>
#include <tavorin/skin/resources/KLiteUiRes_p.h>
#include <tavorin/skin/resources/KResourceLoader_p.h>
#include <tavorin/skin/resources/RccFormat_p.h>

using namespace tavorin::test;

namespace {

// The existence check turns an unregistered path into "none", a value that no compiled file here
// contains.
QByteArray contentOf(const QString &path)
{
    return QFile::exists(path) ? readFile(path) : "none";
}

} // namespace

TEST(Resources, TheUsersLanguageComesBeforeTheNeutralFile)
{
    // "a" has an en_US version and gives "English"; "b" is translated only for zh_CN, so the
    // neutral file still answers for it.
    writeTree(scratchPath("skin"),
              {{"s.rcc", compileRcc({{"a", "neutral"}, {"b", "neutral"}})},
               {"en_US/s.rcc", compileRcc({{"a", "English"}})},
               {"zh_CN/s.rcc", compileRcc({{"b", "Chinese"}})}});
    writeFile(installationPath("mui/default/pack.rcc"), compileRcc({{"c", "pack"}}));
    const TestApplication app;
    KResourceLoader loader;

    EXPECT_TRUE(loader.addResource("s.rcc", scratchPath("skin")));
    // Adding the same file again succeeds but is not counted: the single removal below is enough
    // to make it disappear.
    EXPECT_TRUE(loader.addResource("s.rcc", scratchPath("skin")));
    EXPECT_TRUE(loader.addResource("pack.rcc", {}));
    EXPECT_FALSE(loader.addResource("missing.rcc", scratchPath("skin")));
    EXPECT_FALSE(loader.addResource({}, scratchPath("skin")));
    EXPECT_EQ(contentOf("res:/a"), "English");
    EXPECT_EQ(contentOf("res:/b"), "neutral");
    EXPECT_EQ(contentOf("res:/c"), "pack");

    // One removal takes the language's file and the neutral one together, otherwise "a" would now
    // read "neutral".
    loader.removeResource("s.rcc", scratchPath("skin"));
    EXPECT_EQ(contentOf("res:/a"), "none");
    EXPECT_FALSE(loader.isHasResource("s.rcc", scratchPath("skin")));
    EXPECT_TRUE(loader.isHasResource("pack.rcc", {}));
}

TEST(Resources, AreExchangedInOneStepAndEndWithTheirBytes)
{
    const QString folder = scratchPath();
    writeTree(folder,
              {{"old.rcc", compileRcc({{"a", "old"}, {"b", "old"}})},
               {"dropped.rcc", compileRcc({{"b", "dropped"}})},
               {"derived.rcc", compileRcc({{"a", "derived"}})},
               {"base.rcc", compileRcc({{"a", "base"}, {"c", "base"}})}});
    auto app = std::make_unique<TestApplication>();
    auto loader = std::make_unique<KResourceLoader>();
    loader->addResource("old.rcc", folder);

    // From here until refreshResource() changes are only queued, which is why "a" still reads
    // "old" after old.rcc was removed.
    loader->setResourceBuilding(true);
    // The earlier file wins, so "a" comes from derived.rcc and only "c" from base.rcc. dropped.rcc
    // is queued twice, yet one removal cancels it.
    for (const QString &name : QStringList{"dropped.rcc", "derived.rcc", "base.rcc", "dropped.rcc"})
        EXPECT_TRUE(loader->addResource(name, folder));
    loader->removeResource("dropped.rcc", folder);
    loader->removeResource("old.rcc", folder);
    EXPECT_EQ(contentOf("res:/a"), "old");

    loader->refreshResource();
    EXPECT_FALSE(loader->isHasResource("old.rcc", folder));
    // Registered resources outlive their loader and go only with the application.
    loader.reset();
    EXPECT_EQ(contentOf("res:/a"), "derived");
    EXPECT_EQ(contentOf("res:/b"), "none");
    EXPECT_EQ(contentOf("res:/c"), "base");

    app.reset();
    EXPECT_EQ(contentOf(":/a"), "none");
}

TEST(Resources, ATruncatedFileIsRefused)
{
    const FileTree files{{"a", "One"}, {"icons/b", QByteArray(500, 'b')}};
    for (const QString &version : QStringList{"1", "2", "3"}) {
        const QByteArray rcc = compileRcc(files, {"--format-version", version});
        EXPECT_TRUE(tavorin::isSoundRcc(tavorin::asBytes(rcc))) << version;
        // Tries each proper prefix, from no bytes to one byte short. The assertion stops at the
        // first accepted one.
        for (int size = 0; size < rcc.size(); ++size)
            ASSERT_FALSE(tavorin::isSoundRcc(tavorin::asBytes(rcc).first(size))) << version << ": " << size;
    }

    writeFile(scratchPath("cut.rcc"), compileRcc(files).chopped(30));
    const TestApplication app;
    const LogCapture log;
    // A damaged skin is told of on the standard error too, where a host's developer looks first.
    static QStringList printed;
    // The handler must be a plain function pointer, so the lambda can capture nothing and the list
    // it fills is static.
    const QtMessageHandler previous =
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &text) { printed += text; });
    EXPECT_FALSE(KResourceLoader().addResource("cut.rcc", scratchPath()));
    qInstallMessageHandler(previous);
    EXPECT_TRUE(log.contains("Warning", "cut.rcc")) << log.text();
    EXPECT_EQ(printed.filter("The resource file is damaged: " + scratchPath("cut.rcc")).size(), 1)
        << printed.join('\n');
    EXPECT_EQ(contentOf("res:/icons/b"), "none");
}

TEST(LiteUiRes, LastFromTheFirstRequestUntilQuit)
{
    writeTree(installationPath("mui"),
              {{"zh_CN/kliteui.rcc", compileRcc({{"kliteui/probe", "Chinese"}})},
               {"en_US/kliteui.rcc", compileRcc({{"kliteui/probe", "English"}}).chopped(30)},
               {"default/kliteui.rcc", compileRcc({{"kliteui/probe", "shared"}})},
               {"zh_CN/kliteui.qm", readFile(buildPath("tests/i18n/mui/zh_CN/sample.qm"))}});
    // Without an application there is nothing to hold the resources, so the answer is null.
    EXPECT_EQ(KLiteUiRes::ensure(), nullptr);

    TestApplication app;
    zrt::settings::setValue("languages", "zh_CN;en_US", true);
    app.setupTranslators({});
    const LogCapture log;
    const KLiteUiRes *resources = KLiteUiRes::ensure();
    EXPECT_NE(resources, nullptr);
    EXPECT_EQ(KLiteUiRes::ensure(), resources);
    // Each language has its own root under :/mui, so the Chinese and the shared file are readable
    // side by side. The cut English one is left out with a warning and does not stop the others.
    EXPECT_EQ(contentOf(":/mui/zh_CN/kliteui/probe"), "Chinese");
    EXPECT_EQ(contentOf(":/mui/en_US/kliteui/probe"), "none");
    EXPECT_TRUE(log.contains("Warning", "en_US/kliteui.rcc")) << log.text();
    EXPECT_EQ(contentOf(":/mui/default/kliteui/probe"), "shared");
    EXPECT_EQ(QCoreApplication::translate("Sample", "Open"), QStringLiteral("打开"));

    // Quitting ends the resources although the application object still exists, and a later
    // request does not bring them back.
    app.runAndQuit();
    EXPECT_EQ(KLiteUiRes::ensure(), nullptr);
    EXPECT_EQ(contentOf(":/mui/zh_CN/kliteui/probe"), "none");
}
