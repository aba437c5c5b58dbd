#include <support/LogCapture.h>
#include <support/Test.h>
#include <support/TestApplication.h>
#include <support/apps/Catalogue.h>

#include <tavorin/app/KAppContext.h>

#include <QSignalSpy>

using namespace tavorin::test;

namespace {

TEST(KAppObj, ReadsItsDescription)
{
    TestApplication application;
    Catalogue catalogue;
    const KAppObj *app = catalogue.add("given", R"("id": "own", "name": "@Notes", "version": 3, "canUninstall": "yes",
        "keywords": ["@a", "b"], "scenes": "none", "other": 1, "extendInfo": {"name": "x", "free": "@kept"})");

    for (const auto &[name, value] : std::initializer_list<std::pair<const char *, QVariant>>{
             {"id", "own"},
             {"name", "Notes"},
             {"version", ""},
             {"canUninstall", false},
             {"keywords", QStringList{"a", "b"}},
             {"scenes", QStringList()},
             {"other", {}},
             {"free", "@kept"},
         }) {
        EXPECT_EQ(app->getProp(name), value) << name;
    }
    EXPECT_EQ(catalogue.add("plain")->getProp("canUninstall"), true);
}

TEST(KAppObj, FindsTheModuleThatItsDescriptionNames)
{
    writeTree(installationPath("addons/kit"), {{"kit.so", ""}, {"launcher.so", ""}, {"entry.so", ""}});
    TestApplication application;
    Catalogue catalogue;
    for (const auto &[info, file] : std::initializer_list<std::pair<QByteArray, QString>>{
             {"", "kit.so"},
             {R"("entryDll": "entry.dll")", "entry.so"},
             {R"("entryDll": "entry", "launcherDll": "launcher")", "launcher.so"},
         }) {
        KAppObj *app = catalogue.add(file, R"("pluginName": "kit", "extendInfo": {)" + info + '}');
        EXPECT_TRUE(app->checkIsCanLoadInLocal());
        EXPECT_TRUE(app->checkIsValid());
        EXPECT_EQ(app->getPluginPath(), installationPath("addons/kit/" + file));
    }
}

TEST(KAppObj, TakesNoEntryModuleFromTheWorkingDirectory)
{
    writeTree(scratchPath(), readTree(buildPath("stage/plugins/appentryhost")));
    TestApplication application;
    Catalogue catalogue;
    KAppObj *app = catalogue.add("bare");
    const QSignalSpy successes(app, &KAppObj::loadSuccess);
    app->load(KAppObj::Automatic, false);
    app->load(KAppObj::Automatic, false);
    EXPECT_EQ(successes.count(), 1);
    EXPECT_EQ(app->entryLib(), nullptr);
    EXPECT_FALSE(app->run(KAppContext()));
}

TEST(KAppObj, ACancelAnswersAlsoWithoutALoad)
{
    TestApplication application;
    Catalogue catalogue;
    KAppObj *app = catalogue.add("bare");
    app->load(KAppObj::Automatic, false);
    QStringList heard;
    QObject::connect(app, &KAppObj::loadCancel, [&] { heard << "cancel"; });
    QObject::connect(app, &KAppObj::loadCanceled, [&] { heard << "canceled"; });
    EXPECT_TRUE(app->cancelLoad());
    EXPECT_EQ(heard, QStringList({"cancel", "canceled"}));
    EXPECT_TRUE(app->isLoaded());
}

class PublishedApp : public testing::Test
{
protected:
    void SetUp() override { publishSampleApp(publisher); }
    void TearDown() override { TestApplication::runAndQuit(); }

    Publisher publisher;
    TestApplication application;
    Catalogue catalogue;
};

TEST_F(PublishedApp, RunsThroughEitherEntryWithItsOwnSwitchesOverTheCallers)
{
    KAppObj *function = catalogue.addSample("clock", /*standalone=*/true);
    KAppObj *object = catalogue.addSample("notes");
    // Before there is a list: the load waits for it.
    function->load(KAppObj::Manual, false);
    ASSERT_TRUE(startPluginManager());
    object->load(KAppObj::Manual, false);
    ASSERT_TRUE(waitFor([&] { return function->isLoaded() && object->isLoaded(); }));

    KAppContext context;
    context.switchMap = {{"mode", "small"}, {"file", "a"}};
    ASSERT_TRUE(function->run(context));
    ASSERT_TRUE(object->run(context));
    const QVariantList runs = sampleAppRuns();
    ASSERT_EQ(runs.size(), 2);
    for (const auto &[run, id] : {std::pair(runs[0].toMap(), "clock"), std::pair(runs[1].toMap(), "notes")}) {
        EXPECT_EQ(run["app"], id);
        EXPECT_EQ(run["appId"], id);
        EXPECT_EQ(run["switches"], QVariant(QVariantMap{{"mode", "full"}, {"file", "a"}}));
        EXPECT_EQ(run["params"], "/mode=full");
    }
    EXPECT_EQ(context.switchMap["mode"], "small");

    // The entry object's answer is not read, so only the exported function can tell a refusal.
    const LogCapture log;
    context.switchMap.insert("refuse", {});
    EXPECT_FALSE(function->run(context));
    EXPECT_TRUE(object->run(context));
    EXPECT_TRUE(log.contains("Error", "clock failed")) << log.text();
    EXPECT_TRUE(log.contains("Error", "notes failed")) << log.text();
}

TEST_F(PublishedApp, AFailedDownloadIsAFailedLoad)
{
    ASSERT_TRUE(startPluginManager());
    publisher.server().fail(Publisher::packagePath("sample", kSampleVersion), 404);
    KAppObj *app = catalogue.addSample("notes");
    const QSignalSpy failures(app, &KAppObj::loadFailed);
    app->load(KAppObj::Manual, false);
    ASSERT_TRUE(waitFor([&] { return failures.count() == 1; }));
    EXPECT_FALSE(app->isLoading());
    EXPECT_EQ(app->entryObject(), nullptr);
    EXPECT_FALSE(app->run(KAppContext()));
}

TEST_F(PublishedApp, FailsAtOnceWhenItIsUnlistedOrMayNotBeFetched)
{
    ASSERT_TRUE(startPluginManager());
    for (const auto &[app, listed] : {std::pair(catalogue.add("lost", R"("pluginName": "unlisted")"), false),
                                      std::pair(catalogue.addSample("notes"), true)}) {
        const QSignalSpy failures(app, &KAppObj::loadFailed);
        app->load(KAppObj::Automatic, /*localOnly=*/listed);
        EXPECT_EQ(failures.count(), 1);
        EXPECT_FALSE(app->isLoading());
        EXPECT_EQ(app->checkIsValid(), listed);
    }
    EXPECT_EQ(publisher.server().count(Publisher::packagePath("sample", kSampleVersion)), 0);
}

TEST_F(PublishedApp, ACancelledLoadIsSilentAndCanBeRepeated)
{
    ASSERT_TRUE(startPluginManager());
    KAppObj *app = catalogue.addSample("notes");
    const QSignalSpy successes(app, &KAppObj::loadSuccess);
    const QSignalSpy failures(app, &KAppObj::loadFailed);

    // First while the dependency is on its way, then during the app's own plug-in.
    for (const QString &plugin : QStringList{"appentryhost", "sample"}) {
        const QString path = Publisher::packagePath(plugin, kSampleVersion);
        publisher.server().stall(path);
        app->load(KAppObj::Manual, false);
        ASSERT_TRUE(waitFor([&] { return publisher.server().count(path) > 0; }));
        app->cancelLoad();
        EXPECT_FALSE(app->isLoading()) << plugin;
        publisher.server().heal();
    }

    app->load(KAppObj::Manual, false);
    ASSERT_TRUE(waitFor([&] { return !app->isLoading(); }));
    EXPECT_EQ(successes.count(), 1);
    EXPECT_EQ(failures.count(), 0);
}

} // namespace
